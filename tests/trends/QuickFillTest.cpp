/*
 * Tests the quick fill helpers that turn typed text into a service entry. Dates are read in the
 * log's form or the locale's and stored month first with a two-digit year, and the price and the
 * total are each worked out from the other. readQuickFill builds a ServiceRecord in US units or
 * names the box that fails, readingQuestion asks before saving an odometer reading out of line
 * with the log, and savedText describes the saved fill.
 */
#include "trends/QuickFill.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace vantrel {
namespace {

const QLocale Us(QLocale::English, QLocale::UnitedStates);
// The German locale writes dates as day.month.year.
const QLocale German(QLocale::German, QLocale::Germany);

TEST(QuickFill, DatesAreReadAsTheLogOrTheDesktopWritesThem) {
    struct Case {
        const char* text;
        const QLocale& locale;
        const char* stored; // nullptr: no date
    };
    // German 02.03.99 is the 2nd of March, stored month first as 03/02/99; a day past the month's
    // end, free text and an empty box give no date.
    const Case cases[] = {
        {"03/02/99", Us, "03/02/99"},
        {"3/2/1999", Us, "03/02/99"},
        {"1999-03-02", Us, "03/02/99"},
        {" 03/02/69 ", Us, "03/02/69"},
        {"02.03.99", German, "03/02/99"},
        {"02.03.05", German, "03/02/05"},
        {"02/30/99", Us, nullptr},
        {"yesterday", Us, nullptr},
        {"", Us, nullptr},
        {"1969-12-31", Us, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto stored = readFillDate(QString::fromUtf8(c.text), c.locale);
        if (c.stored)
            EXPECT_EQ(stored, QString::fromLatin1(c.stored));
        else
            EXPECT_FALSE(stored);
    }
    // Writing a date keeps a two-digit year, so 2024 becomes 24.
    EXPECT_EQ(fillDateText(QDate(2024, 1, 5)), QStringLiteral("01/05/24"));
}

TEST(QuickFill, ThePriceAndTheTotalFollowEachOther) {
    // 10.41 × 3.899 = 40.588... rounds to 40.59; a leading $ is accepted, and 10.41 × 3.90 =
    // 40.599 gives 40.60.
    EXPECT_EQ(totalText("10.41", "3.899"), QStringLiteral("40.59"));
    EXPECT_EQ(totalText("10.41", "$3.90"), QStringLiteral("40.60"));
    // The price has three decimal places: 40.60 / 10.41 = 3.9001 and 45 / 12 = 3.75.
    EXPECT_EQ(priceText("10.41", "40.60"), QStringLiteral("3.900"));
    EXPECT_EQ(priceText("12", "$45.00"), QStringLiteral("3.750"));
    // A zero, empty, unreadable or negative quantity, or an unreadable or blank other box, gives
    // empty text rather than a figure.
    for (const auto& [quantity, other] :
         {std::pair{"0", "3"}, {"", "3"}, {"abc", "3"}, {"10", "x"}, {"10", " "}, {"-2", "3"}}) {
        EXPECT_TRUE(totalText(quantity, other).isEmpty()) << quantity << " " << other;
        EXPECT_TRUE(priceText(quantity, other).isEmpty()) << quantity << " " << other;
    }
}

// Boxes of a fill dated 03/02/99 at dealer SHELL, with the total box empty unless one is given.
QuickFillTexts fill(const char* odometer, const char* quantity, const char* price,
                    const char* total = "") {
    return {QStringLiteral("03/02/99"), odometer, quantity, price, total, QStringLiteral("SHELL")};
}

TEST(QuickFill, TheBoxesMakeANewEntryKeepingThePriceTyped) {
    const QuickFillEntry us =
        readQuickFill(fill("89,350", "10.41", "3.899"), PriceGiven::PerUnit, Units::US, Us);
    ASSERT_FALSE(us.wrongBox) << us.reason.toStdString();
    EXPECT_EQ(us.entry.Date, QStringLiteral("03/02/99"));
    EXPECT_EQ(us.entry.Dealer, QStringLiteral("SHELL"));
    EXPECT_EQ(us.entry.Gallons, 10.41f);
    EXPECT_EQ(us.entry.PricePerGallon, 3.899f) << "not rounded to cents";
    EXPECT_EQ(us.entry.Odometer, 89350.0f);
    EXPECT_EQ(us.entry.Quarts, 0);
    EXPECT_EQ(us.entry.Other, 0.0f);

    const QuickFillEntry byTotal =
        readQuickFill(fill("89350", "10.41", "", "40.60"), PriceGiven::Total, Units::US, Us);
    ASSERT_FALSE(byTotal.wrongBox);
    // From a total, the price per gallon is the quotient taken in double and then narrowed to
    // float.
    EXPECT_EQ(byTotal.entry.PricePerGallon, float(double(40.60f) / double(10.41f)));

    // 40 litres at 1.20 a litre at 160 km: converted once, by the exact factors.
    const QuickFillEntry metric = readQuickFill(fill("160.9344", "37.85411784", "1.20"),
                                                PriceGiven::PerUnit, Units::Metric, Us);
    ASSERT_FALSE(metric.wrongBox);
    EXPECT_EQ(metric.entry.Odometer, 100.0f);
    EXPECT_EQ(metric.entry.Gallons, 10.0f);
    EXPECT_EQ(metric.entry.PricePerGallon, float(1.20 * 3.785411784));
    const QuickFillEntry metricTotal = readQuickFill(fill("160.9344", "37.85411784", "", "45.42"),
                                                     PriceGiven::Total, Units::Metric, Us);
    ASSERT_FALSE(metricTotal.wrongBox);
    // 45.42 over the 10 gallons gives 4.542 a gallon.
    EXPECT_EQ(metricTotal.entry.PricePerGallon, 4.542f);
}

TEST(QuickFill, ABoxThatDoesNotReadIsNamed) {
    struct Case {
        QuickFillTexts texts;
        PriceGiven given;
        QuickFillBox box;
    };
    // Fields are date, odometer, quantity, price, total and dealer; 1e5 is refused as an odometer
    // reading.
    const Case cases[] = {
        {{"13/45/99", "100", "10", "3", "", ""}, PriceGiven::PerUnit, QuickFillBox::Date},
        {{"03/02/99", "", "10", "3", "", ""}, PriceGiven::PerUnit, QuickFillBox::Odometer},
        {{"03/02/99", "1e5", "10", "3", "", ""}, PriceGiven::PerUnit, QuickFillBox::Odometer},
        {{"03/02/99", "100", "0", "3", "", ""}, PriceGiven::PerUnit, QuickFillBox::Quantity},
        {{"03/02/99", "100", "10", "three", "", ""}, PriceGiven::PerUnit, QuickFillBox::Price},
        {{"03/02/99", "100", "10", "", "x", ""}, PriceGiven::Total, QuickFillBox::Total},
    };
    for (const Case& c : cases) {
        const QuickFillEntry read = readQuickFill(c.texts, c.given, Units::US, Us);
        EXPECT_EQ(read.wrongBox, c.box)
            << c.texts.date.toStdString() << " " << c.texts.odometer.toStdString();
        // Each wrong box also comes with a reason text.
        EXPECT_FALSE(read.reason.isEmpty());
    }
}

// A log of entries with the readings given, dated 03/01/99, 03/02/99 and so on.
QByteArray logOf(const std::vector<float>& odometers) {
    QByteArray log;
    for (std::size_t i = 0; i < odometers.size(); ++i) {
        ServiceRecord entry;
        // The day is the entry's position, padded to two digits, so 31 readings at most keep the
        // dates real.
        entry.Date = QStringLiteral("03/%1/99").arg(i + 1, 2, 10, QLatin1Char('0'));
        entry.Odometer = odometers[i];
        log += encodeService(entry);
    }
    return log;
}

TEST(QuickFill, AReadingTheHistoryWouldMarkIsQuestioned) {
    const QByteArray entries = logOf({88610, 88910, 89210});
    const LogReadings log = logReadings(entries);
    // 8929 is below the last reading 89210, so the question names both, with that entry's date.
    EXPECT_EQ(readingQuestion(log, 8929, Units::US),
              QStringLiteral("Odometer 8,929 is below the last reading 89,210 (03/03/99). "
                             "Save anyway?"));
    EXPECT_FALSE(readingQuestion(log, 89510, Units::US));
    EXPECT_FALSE(readingQuestion(log, 89210, Units::US)) << "the same reading is not lower";
    // Two readings give only one step between fills, too few to judge a jump, so even 95000
    // passes.
    EXPECT_FALSE(readingQuestion(logReadings(logOf({88610, 88910})), 95000, Units::US))
        << "too few steps to know a jump";
    EXPECT_FALSE(readingQuestion(LogReadings{}, 10, Units::US));

    const QByteArray longer = logOf({88610, 88910, 89210, 89510});
    const LogReadings usual = logReadings(longer);
    // Steps of 300 make the usual distance 300; 99510 is 10,000 beyond 89510 and is questioned,
    // while 92000, 2,490 beyond, is not.
    EXPECT_EQ(readingQuestion(usual, 99510, Units::US),
              QStringLiteral("Odometer 99,510 is 10,000 beyond the last reading 89,510 "
                             "(03/04/99); the usual distance between fills is 300. "
                             "Save anyway?"));
    EXPECT_FALSE(readingQuestion(usual, 92000, Units::US));
    // Readings and the value asked about are in miles and shown in km: 50 mi is 80.5 km, and the
    // reading named is 100 mi (160.9 km) of 03/01/99, the highest reading rather than the latest
    // entry.
    EXPECT_EQ(readingQuestion(logReadings(logOf({100, 0})), 50, Units::Metric),
              QStringLiteral("Odometer 80.5 km is below the last reading 160.9 km (03/01/99). "
                             "Save anyway?"));
}

TEST(QuickFill, TheSavedTextSaysTheFillAndItsEconomyWhenItHasOne) {
    ServiceRecord entry;
    entry.Gallons = 10.41f;
    entry.PricePerGallon = 3.9f;
    // 10.41 × 3.9 gives $40.60 and 32.43 MPG shows as 32.4; with no economy the MPG part is left
    // off.
    EXPECT_EQ(savedText(41, entry, 32.43f, Units::US),
              QStringLiteral("Saved entry 41: 10.41 gal, $40.60, 32.4 MPG"));
    EXPECT_EQ(savedText(41, entry, std::nullopt, Units::US),
              QStringLiteral("Saved entry 41: 10.41 gal, $40.60"));
    entry.Gallons = 10;
    // 10 gallons shows as 37.85 L, and 23.5214583 MPG as 10.0 L/100 km.
    EXPECT_EQ(savedText(2, entry, 23.5214583f, Units::Metric),
              QStringLiteral("Saved entry 2: 37.85 L, $39.00, 10.0 L/100 km"));
}

} // namespace
} // namespace vantrel
