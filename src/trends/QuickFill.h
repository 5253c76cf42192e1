#pragma once

#include "history/OdometerMarks.h"
#include "records/ServiceRecord.h"
#include "trends/Units.h"

#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace vantrel {

// A fill-up typed in a few boxes, as the Quick Fill-up window takes it: the boxes read into a new
// entry of the log, the price or the total worked out from the other, the odometer reading
// weighed against the log's, and what is said once the entry is saved.

// The boxes, in the order Enter moves through them.
enum class QuickFillBox { Date, Odometer, Quantity, Price, Total, Fill, Station, Note };

// The texts of the boxes that make the entry; the quantity in gallons or litres and the price per
// gallon or per litre, by the units.
struct QuickFillTexts {
    QString date, odometer, quantity, price, total, station;
};

// Which of price and total was typed: the other follows from it.
enum class PriceGiven { PerUnit, Total };

// The date as the box starts with it and the log stores it: MM/DD/YY.
QString fillDateText(QDate date);

// The 8 characters MM/DD/YY of a typed date: MM/DD/YY, M/D/YYYY, YYYY-MM-DD, or the short date
// of `locale` (a two-digit year read by the log's rule, 70 to 99 for 1970 to 1999); nothing when
// it is none of them or names a year the log cannot store.
std::optional<QString> readFillDate(const QString& text, const QLocale& locale);

// The total that follows from a quantity and a price per unit, "##0.00"; the price per unit that
// follows from a quantity and a total, "##0.000". Empty when either text is no number or the
// quantity is not above 0.
QString totalText(const QString& quantity, const QString& price);
QString priceText(const QString& quantity, const QString& total);

// The entry the boxes give, every other field blank or zero as in a new entry of Browse, or the
// box that does not read and why.
struct QuickFillEntry {
    ServiceRecord entry;
    std::optional<QuickFillBox> wrongBox;
    QString reason;
};

// Reads the boxes. The date, odometer and quantity must be given. US quantities are read as the
// service window reads its boxes; metric ones (litres, kilometres, price per litre) as the
// import reads them, converted to the stored US units by exact factors before being rounded
// once. The price per gallon keeps the digits typed; from a total it is the total over the
// gallons. The station is the entry's dealer.
QuickFillEntry readQuickFill(const QuickFillTexts& texts, PriceGiven given, Units units,
                             const QLocale& locale);

// The log's entries as the odometer check weighs a new reading against them: their readings in
// log order, and the entries themselves, which give the date of the reading compared with.
struct LogReadings {
    std::vector<float> readings;
    QByteArrayView entries;
};

// The readings of the whole 102-byte entries of `log`, which must outlive them.
LogReadings logReadings(QByteArrayView log);

// The question asked before a reading that the history would mark (see oddReadings) is saved as
// the next entry: "Odometer 8,929 is below the last reading 89,210 (03/02/99). Save anyway?", or
// one of a jump far beyond the usual distance between fills. Nothing for a reading it would not
// mark. Readings are shown in kilometres when the units are metric.
std::optional<QString> readingQuestion(const LogReadings& log, float reading, Units units);

// "Saved entry 41: 10.41 gal, $40.60, 32.4 MPG": the entry's number, its fuel, its cost and, when
// the fill has one, its economy, in the units.
QString savedText(qint64 entryNumber, const ServiceRecord& entry, std::optional<float> economy_mpg,
                  Units units);

} // namespace vantrel
