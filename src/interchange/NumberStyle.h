#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace vantrel {

// How the numbers of another tracker's file are written: the decimal mark, decided for the whole
// file, the other mark and blanks (also U+00A0 and U+202F) grouping the digits before it, and a
// currency sign or code ("$", "€", "£", "kr", "zł", "EUR") before or after the figure.
enum class DecimalMark { Point, Comma };

// "point" and "comma", the names the command line uses.
QString decimalMarkName(DecimalMark mark);
std::optional<DecimalMark> decimalMarkNamed(QStringView name);

// What a number cell shows of its decimal mark: nothing (digits alone), the one mark, or either
// ("1,234" is 1234 with a point and 1.234 with a comma).
enum class MarkShown { Nothing, Point, Comma, Either };
MarkShown markShownBy(QByteArrayView cell);

// The value of a number cell written with `mark`; an empty cell is 0. Nothing, and the reason in
// `reason` (worded to follow "column NAME: "), when it is no such number.
std::optional<double> readLocalNumber(QByteArrayView cell, DecimalMark mark, QString& reason);

} // namespace vantrel
