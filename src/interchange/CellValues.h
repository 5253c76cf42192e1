#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace vantrel {

// Reading the cells of an imported row into the fields of an entry. Each reader gives the value,
// or nothing and the reason in `reason`, worded to follow "column NAME: ".

// A number: blanks around it, a "$" at its start (after a minus sign, if any) and digit-group
// commas ("1,234.50") are ignored, "." is the decimal point and an exponent is allowed
// ("1e+07"); an empty cell is 0. The nearest single, which must be finite.
std::optional<float> readNumberCell(QByteArrayView cell, QString& reason);

// A number cell read as readNumberCell reads it, in double precision, and given to `convert`: the
// nearest single to what that gives, which must be finite. For a quantity given in another unit
// than the one the field holds, converted before it is rounded once.
std::optional<float> readConvertedCell(QByteArrayView cell, double (*convert)(double),
                                       QString& reason);

// The value of a number cell that is digits with perhaps a point among them, at least one digit,
// at most 2^24 without the point and at most ten digits after it, as readNumberCell reads it; -1
// for any other cell. Most cells are such numbers, and this reads them quickly.
float readShortDecimal(QByteArrayView cell);

// A whole number that fits a 16-bit integer, with the same blanks and commas ignored.
std::optional<qint16> readWholeCell(QByteArrayView cell, QString& reason);

// A date written YYYY-MM-DD, M/D/YYYY, MM/DD/YYYY or MM/DD/YY, possibly followed by a time
// ("14:05", "2:05 PM", or after a "T" in ISO 8601), which is ignored: the 8 characters MM/DD/YY
// it is stored as. A four-digit year must lie between 1970 and 2069, the years two digits stand
// for when the log is read.
std::optional<QByteArray> readDateCell(QByteArrayView cell, QString& reason);

// The value of one to four digits, or -1 when `text` holds anything else or is empty.
int digitsValue(QByteArrayView text);
// Whether `text` is a time of day as trackers write it after a date: H:MM, HH:MM:SS, with
// fractions of a second, a zone or AM/PM after it.
bool isTime(QByteArrayView text);

// A true or false cell: "true", "yes", "1" or "false", "no", "0", without regard to case;
// empty gives nothing.
std::optional<bool> readFlagCell(QByteArrayView cell);

// A text cell (UTF-8) written into the field of `width` bytes at `field` in Windows-1252:
// characters the code page lacks stored as "?", then cut to the width. The rest of the field is
// left as it is. Nothing is written when the cell is not UTF-8.
struct StoredText {
    int size = 0; // the bytes written
    bool cut = false;
    int replaced = 0;
    bool valid = true; // false when the cell is not UTF-8
};
StoredText storeText(QByteArrayView cell, char* field, int width);

} // namespace vantrel
