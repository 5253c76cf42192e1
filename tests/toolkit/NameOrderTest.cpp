#include "toolkit/NameOrder.h"

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

namespace vantrel::test {
namespace {

// The order the list promises, compared name against name: QString::compare ignoring case,
// names alike in code-unit order.
QStringList sortedByComparison(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

// The order people see, compared name against name: their language's as the collator has it,
// names it holds alike in code-unit order; in the C locale that of sortedByComparison.
QStringList sortedByCollator(QStringList names) {
    if (QLocale().language() == QLocale::C)
        return sortedByComparison(std::move(names));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

// Names that differ only past the part of a name the quick sort keys hold, only in case, only in
// length, or where a character between the capitals and the small letters ('[', '_', '`') meets
// a letter; names of one character and of twenty; and names outside ASCII.
const QStringList Table = {
    "car",
    "CAR",
    "Car",
    "cAr",
    "c",
    "C",
    "_spare",
    "[old]",
    "`quoted`",
    "Zeta",
    "zeta_",
    "ZETA[",
    "10 TON",
    "9 TON",
    "alpha 2",
    "Alpha 10",
    "MY CAR",
    "my car ",
    "Ford Transit 2019 A",
    "FORD TRANSIT 2019 a",
    "Ford Transit 2019 B",
    "Ford Transit 2019",
    "Ford Transit 20190",
    "ford transit 2019 ab",
    "ABCDEFGHIJKLMNOP",
    "abcdefghijklmnop",
    "ABCDEFGHIJKLMNO",
    "ABCDEFGHIJKLMNOPQ",
    "abcdefghijklmnopQ",
    "abcdefghijklmnopq",
    "ABCDEFGHIJKLMNOPR",
    "ABCDEFGH",
    "chata",
    "Cihla",
    "czech",
    "Hrad",
    "aarhus",
    "Abe",
    "Zoo",
    "csó",
    "Csak",
    "dzsungel",
    "Istanbul",
    "ilk",
    "Irmak",
    "llama",
    "Luz",
    "vw",
    "Wv",
    "Ypsilon",
    "ijs",
    "abcdefgh!",
    "~tilde",
    "{brace}",
    "Mum's car",
    "work-van",
    "work van",
    "work_van",
    "\u00C5SA",
    "\u00E4ta",
    "\u00DFe",
    "caf\u00E9",
    "CAF\u00C9",
    "Caf\u00E9 racer 1234567",
    "\u00C9cole",
    "ecole",
    "\U0001F697 car",
    "zzzzzzzzzzzzzzzz\u00E9",
    "ZZZZZZZZZZZZZZZZ\u00C9",
};

// The names of the table that are all of printable ASCII.
QStringList printableAscii(QStringList names) {
    names.removeIf([](const QString& name) {
        return std::any_of(name.begin(), name.end(),
                           [](QChar c) { return c.unicode() < 0x20 || c.unicode() >= 0x7F; });
    });
    return names;
}

TEST(NameOrder, TheQuickSortAgreesWithTheComparisonOverATableOfNames) {
    const QStringList ascii = printableAscii(Table);
    ASSERT_GT(ascii.size(), 30);
    for (const QStringList& names : {ascii, Table}) {
        QStringList shuffled = names;
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(round);
            std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::global());
            EXPECT_EQ(sortedIgnoringCase(shuffled), sortedByComparison(names));
        }
    }
}

TEST(NameOrder, TheQuickSortAgreesWithTheComparisonOverThousandsOfMadeUpNames) {
    const QString letters = QStringLiteral("aAbBeEzZ09 _-'[`~\u00E9\u00C9");
    QRandomGenerator random(11);
    for (const bool asciiOnly : {true, false}) {
        const qsizetype alphabet = asciiOnly ? letters.size() - 2 : letters.size();
        QStringList names;
        for (int i = 0; i < 5000; ++i) {
            // A shared start now and then, so that many names are alike in their first sixteen.
            QString name = i % 3 == 0 ? QStringLiteral("Sprinter Van 20") : QString();
            const int length = 1 + random.bounded(20);
            while (name.size() < length || name.isEmpty())
                name += letters[random.bounded(int(alphabet))];
            names << name.left(20);
        }
        names.removeDuplicates();
        SCOPED_TRACE(asciiOnly ? "ASCII" : "with accents");
        EXPECT_EQ(sortedIgnoringCase(names), sortedByComparison(names));
    }
}

TEST(NameOrder, PeopleSeeTheirLanguagesOrderAndTheCLocaleTheComparisons) {
    // Czech, Slovak and Hungarian join letters ("ch", "cs", "dz"), Danish and Norwegian "aa",
    // Turkish holds 'I' and 'i' apart, Lithuanian puts 'y' after 'i', Spanish sorts "ll" as two.
    for (const char* language : {"C", "en_US", "sv_SE", "de_DE", "fr_FR", "cs_CZ", "sk_SK", "hu_HU",
                                 "da_DK", "nb_NO", "tr_TR", "lt_LT", "es_ES", "nl_NL", "ja_JP"}) {
        SCOPED_TRACE(language);
        const QLocale previous;
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        QStringList reversed = Table;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(sortedForPeople(reversed), sortedByCollator(Table));
        const QStringList ascii = sortedByCollator(printableAscii(Table));
        QStringList shuffled = ascii;
        std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::global());
        EXPECT_EQ(sortedForPeople(shuffled), ascii) << "names all of printable ASCII";
        QLocale::setDefault(previous);
    }
}

} // namespace
} // namespace vantrel::test
