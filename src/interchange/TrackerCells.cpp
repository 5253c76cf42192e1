#include "interchange/TrackerCells.h"

#include "interchange/CellValues.h"
#include "trends/Units.h"

#include <QDate>

#include <algorithm>

namespace vantrel {

namespace {

bool isDigits(QByteArrayView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

double same(double value) {
    return value;
}
double milesOfKilometres(double kilometres) {
    return kilometres / KilometresPerMile;
}
double usGallonsOfLitres(double litres) {
    return litres / LitresPerUsGallon;
}
double usGallonsOfImperial(double gallons) {
    return gallons * LitresPerImperialGallon / LitresPerUsGallon;
}
double perUsGallonOfPerLitre(double price) {
    return price * LitresPerUsGallon;
}
double perUsGallonOfPerImperial(double price) {
    return price * LitresPerUsGallon / LitresPerImperialGallon;
}

using Convert = double (*)(double);

Convert conversionOf(Figure figure, const FileUnits& units) {
    switch (figure) {
    case Figure::Distance:
        return units.distance == Distance::Kilometres ? milesOfKilometres : same;
    case Figure::Volume:
        return units.volume == Volume::Litres            ? usGallonsOfLitres
               : units.volume == Volume::ImperialGallons ? usGallonsOfImperial
                                                         : same;
    case Figure::PricePerVolume:
        return units.volume == Volume::Litres            ? perUsGallonOfPerLitre
               : units.volume == Volume::ImperialGallons ? perUsGallonOfPerImperial
                                                         : same;
    case Figure::Money:
        return same;
    }
    return same;
}

} // namespace

std::optional<QByteArray> readDateIn(QByteArrayView cell, DateForm form, QString& reason) {
    const QByteArrayView date = cell.trimmed();
    const QByteArrayView rest = date.sliced(std::min<qsizetype>(date.size(), 10));
    const bool timeFollows = rest.isEmpty() || rest.front() == ' ' || rest.front() == '\t' ||
                             (form == DateForm::YearMonthDay && rest.front() == 'T');
    const QByteArrayView day = date.first(std::min<qsizetype>(date.size(), 10));
    if (form == DateForm::YearMonthDay) {
        if (day.size() == 10 && isDigits(day.first(4)) && day[4] == '-' &&
            isDigits(day.sliced(5, 2)) && day[7] == '-' && isDigits(day.sliced(8)) && timeFollows)
            return readDateCell(date, reason);
        reason = QStringLiteral("not a date (YYYY-MM-DD)");
        return std::nullopt;
    }
    if (day.size() == 10 && isDigits(day.first(2)) && day[2] == '.' && isDigits(day.sliced(3, 2)) &&
        day[5] == '.' && isDigits(day.sliced(6)) && timeFollows) {
        // Read as the same date written YYYY-MM-DD, with what follows it.
        QByteArray iso = day.sliced(6).toByteArray();
        iso.append('-').append(day.sliced(3, 2)).append('-').append(day.first(2)).append(rest);
        return readDateCell(iso, reason);
    }
    reason = QStringLiteral("not a date (DD.MM.YYYY)");
    return std::nullopt;
}

std::optional<float> readFigure(QByteArrayView cell, Figure figure, const FileUnits& units,
                                QString& reason) {
    const Convert convert = conversionOf(figure, units);
    if (units.decimal == DecimalMark::PointOrComma && cell.contains(',')) {
        // A file that groups no digits writes a comma only as the decimal mark.
        if (cell.contains('.') || cell.count(',') > 1) {
            reason = QStringLiteral("not a number");
            return std::nullopt;
        }
        QByteArray pointed = cell.toByteArray();
        pointed.replace(',', '.');
        return readConvertedCell(pointed, convert, reason);
    }
    return readConvertedCell(cell, convert, reason);
}

int dayNumberOf(const char* storedDate) {
    const QByteArrayView date(storedDate, 8);
    const int month = date.first(2).toInt();
    const int day = date.sliced(3, 2).toInt();
    const int twoDigits = date.sliced(6, 2).toInt();
    const int year = twoDigits >= 70 ? 1900 + twoDigits : 2000 + twoDigits;
    return int(QDate(1970, 1, 1).daysTo(QDate(year, month, day)));
}

} // namespace vantrel
