/*
 * Tests serviceDateOf, which reads a stored month/day/two-digit-year text, given either as a
 * QString or as raw bytes, into an optional QDate. Years 70 to 99 read as 19xx and 00 to 69 as
 * 20xx, surrounding blanks are accepted, and any text that is not exactly such a date reads as
 * nothing. Further tests check that entryDate on an encoded ServiceRecord agrees with
 * serviceDateOf on the entry's Date, and that reading an 8-byte stored field directly matches
 * reading it after takeFixedText. The last test compares every two-digit year, month and day
 * against QDate itself.
 */
#include "records/ServiceDate.h"
#include "records/EntryDate.h"
#include "records/ServiceRecord.h"

#include "records/FixedText.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The cases pin the edge of the century window: "12/31/69" lands in 2069 while "01/01/70" lands in
// 1970, and 02/29/00 is a real day because 2000 is a leap year.
TEST(ServiceDateTest, ReadsStoredDatesAsMonthDayTwoDigitYear) {
    struct Case {
        const char* stored;
        QDate date;
    };
    const Case cases[] = {
        {"02/17/95", QDate(1995, 2, 17)},  {"12/31/99", QDate(1999, 12, 31)},
        {"01/01/00", QDate(2000, 1, 1)},   {"01/01/70", QDate(1970, 1, 1)},
        {"12/31/69", QDate(2069, 12, 31)}, {"02/29/96", QDate(1996, 2, 29)},
        {"02/29/00", QDate(2000, 2, 29)},  {"  03/04/05  ", QDate(2005, 3, 4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(serviceDateOf(QString::fromLatin1(c.stored)), c.date) << c.stored;
        // A QByteArrayView built from a const char* takes its length up to the terminating nul, so
        // both overloads see the same characters and must agree.
        EXPECT_EQ(serviceDateOf(QByteArrayView(c.stored)), c.date) << c.stored << " as bytes";
    }
}

TEST(ServiceDateTest, TextsThatAreNoSuchDateReadAsNothing) {
    // Each text breaks one rule: a one-digit month, a four-digit year, dashes, month 13 or 00, day
    // 00, February 30, February 29 of non-leap 1997, a letter or extra character, or a high byte
    // in the year.
    for (const char* stored :
         {"", "        ", "2/17/95", "02/17/1995", "02-17-95", "13/01/95", "00/10/95", "02/30/95",
          "02/29/97", "02/00/95", "ab/cd/ef", "02/17/9x", "02/17/95x",
          "02/17/\xB9"
          "5"}) {
        EXPECT_EQ(serviceDateOf(QString::fromLatin1(stored)), std::nullopt) << stored;
        EXPECT_EQ(serviceDateOf(QByteArrayView(stored)), std::nullopt) << stored << " as bytes";
    }
}

// entryDate returns a plain QDate, so a text that is no date must give the invalid QDate(), which
// is what value_or(QDate()) yields here.
TEST(ServiceDateTest, AnEntrysDateReadsAsServiceDateOfReadsItsText) {
    for (const char* stored : {"02/17/95", "12/31/69", "02/30/95", "", "01/01/00", "13/01/95",
                               "01/02/00", "        ", "2/17/95"}) {
        ServiceRecord entry;
        entry.Date = QString::fromLatin1(stored);
        const QByteArray record = encodeService(entry);
        EXPECT_EQ(entryDate(record.constData()), serviceDateOf(entry.Date).value_or(QDate()))
            << stored;
    }
}

TEST(ServiceDateTest, TheStoredFieldReadsAsItsText) {
    for (const char* field :
         {"02/17/95", "12/31/69", "02/29/96", "02/29/97", "        ", " 2/17/95", "2/17/95 ",
          "02/17/9 ", "02-17-95", "13/01/95", "ab/cd/ef", "02/17/9x",
          "02/17/\xA0"
          "9",
          "\xA0"
          "02/17/9",
          "02/17/\x85\x85", "0\xB2/17/95"}) {
        // Every literal in the list is exactly 8 characters, so this takes the whole field and
        // nothing past it.
        const QByteArray bytes(field, 8);
        EXPECT_EQ(serviceDateOf(QByteArrayView(bytes)), serviceDateOf(takeFixedText(bytes, 0, 8)))
            << field;
    }
}

// Every month and day number of every year the two digits name, against the calendar's own
// reading of the same numbers: the days it has read as that day, the days it lacks as nothing.
TEST(ServiceDateTest, EveryDayOfTheCenturyReadsAsTheCalendarHasIt) {
    // The loops step from month 0 to 13 and from day 0 to 32, so impossible numbers are tried too;
    // that is 100 × 14 × 33 = 46,200 texts.
    for (int year = 0; year < 100; ++year) {
        // The same window as the stored dates: year 69 gives 2069 and year 70 gives 1970.
        const int fullYear = year >= 70 ? 1900 + year : 2000 + year;
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const QString text = QStringLiteral("%1/%2/%3")
                                         .arg(month, 2, 10, QChar(u'0'))
                                         .arg(day, 2, 10, QChar(u'0'))
                                         .arg(year, 2, 10, QChar(u'0'));
                const QDate expected(fullYear, month, day);
                const std::optional<QDate> read = serviceDateOf(QByteArrayView(text.toLatin1()));
                // ASSERT rather than EXPECT stops at the first mismatch, so a broken reader
                // reports one text instead of thousands.
                ASSERT_EQ(read.has_value(), expected.isValid()) << text.toStdString();
                if (read)
                    ASSERT_EQ(*read, expected) << text.toStdString();
            }
        }
    }
}

} // namespace
} // namespace vantrel
