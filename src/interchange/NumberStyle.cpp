#include "interchange/NumberStyle.h"

#include <QList>
#include <QStringDecoder>

#include <charconv>
#include <cmath>

namespace vantrel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the blank at the start of `text`: a space, a tab, U+00A0 or U+202F in UTF-8.
qsizetype blankAt(QByteArrayView text) {
    if (text.startsWith(' ') || text.startsWith('\t'))
        return 1;
    if (text.startsWith("\xC2\xA0"))
        return 2;
    if (text.startsWith("\xE2\x80\xAF"))
        return 3;
    return 0;
}

QByteArrayView trimmedBlanks(QByteArrayView text) {
    for (qsizetype blank = blankAt(text); blank > 0; blank = blankAt(text))
        text = text.sliced(blank);
    for (;;) {
        qsizetype blank = 0;
        for (const qsizetype size : {1, 2, 3}) {
            if (text.size() >= size && blankAt(text.last(size)) == size)
                blank = size;
        }
        if (blank == 0)
            return text;
        text.chop(blank);
    }
}

// Whether `text` can be a currency written beside a figure: at most three characters, none of
// them a digit, a mark, a sign or a blank.
bool isCurrency(QByteArrayView text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString currency = utf8(text);
    if (utf8.hasError() || currency.isEmpty() || currency.size() > 3)
        return false;
    for (const QChar c : currency) {
        if (c.isDigit() || c.isSpace() || c == u'.' || c == u',' || c == u'-' || c == u'+')
            return false;
    }
    return true;
}

// The figure of a number cell without the blanks around it, its currency and its sign; nothing
// when what stands beside the figure is no currency.
struct Figure {
    QByteArray digits; // digits, marks and an exponent, the grouping blanks taken out
    bool negative = false;
};

std::optional<Figure> figureOf(QByteArrayView cell) {
    Figure figure;
    cell = trimmedBlanks(cell);
    if (cell.startsWith('-')) {
        figure.negative = true;
        cell = trimmedBlanks(cell.sliced(1));
    }
    qsizetype start = 0;
    while (start < cell.size() && !isDigit(cell[start]) && cell[start] != '.' &&
           cell[start] != '-' && cell[start] != ',')
        ++start;
    qsizetype end = cell.size();
    while (end > start && !isDigit(cell[end - 1]))
        --end;
    if ((start > 0 && !isCurrency(trimmedBlanks(cell.first(start)))) ||
        (end < cell.size() && !isCurrency(trimmedBlanks(cell.sliced(end)))))
        return std::nullopt;
    QByteArrayView rest = trimmedBlanks(cell.sliced(start, end - start));
    if (!figure.negative && rest.startsWith('-')) {
        figure.negative = true;
        rest = rest.sliced(1);
    }
    while (!rest.isEmpty()) {
        if (const qsizetype blank = blankAt(rest); blank > 0) {
            rest = rest.sliced(blank);
            continue;
        }
        figure.digits.append(rest.front());
        rest = rest.sliced(1);
    }
    return figure;
}

// The digits before `at` in `digits`, back to the start or the last mark before it.
qsizetype digitsBefore(const QByteArray& digits, qsizetype at) {
    qsizetype count = 0;
    while (at - count > 0 && isDigit(digits[at - count - 1]))
        ++count;
    return count;
}

} // namespace

QString decimalMarkName(DecimalMark mark) {
    return mark == DecimalMark::Comma ? QStringLiteral("comma") : QStringLiteral("point");
}

std::optional<DecimalMark> decimalMarkNamed(QStringView name) {
    if (name.compare(u"point", Qt::CaseInsensitive) == 0)
        return DecimalMark::Point;
    if (name.compare(u"comma", Qt::CaseInsensitive) == 0)
        return DecimalMark::Comma;
    return std::nullopt;
}

MarkShown markShownBy(QByteArrayView cell) {
    const std::optional<Figure> figure = figureOf(cell);
    if (!figure)
        return MarkShown::Nothing;
    const QByteArray& digits = figure->digits;
    const qsizetype lastPoint = digits.lastIndexOf('.');
    const qsizetype lastComma = digits.lastIndexOf(',');
    if (lastPoint >= 0 && lastComma >= 0)
        return lastPoint > lastComma ? MarkShown::Point : MarkShown::Comma;
    if (lastPoint < 0 && lastComma < 0)
        return MarkShown::Nothing;
    const char mark = lastPoint >= 0 ? '.' : ',';
    const MarkShown same = mark == '.' ? MarkShown::Point : MarkShown::Comma;
    const MarkShown other = mark == '.' ? MarkShown::Comma : MarkShown::Point;
    const qsizetype at = std::max(lastPoint, lastComma);
    // Several of one mark group digits: the decimal mark is the other.
    if (digits.count(mark) > 1)
        return other;
    // One mark with three digits after it and one to three before, not led by a 0, may group.
    const qsizetype after =
        digitsBefore(digits, digits.size()) == digits.size() - at - 1 ? digits.size() - at - 1 : -1;
    const qsizetype before = digitsBefore(digits, at);
    if (after == 3 && before >= 1 && before <= 3 && digits[at - before] != '0')
        return MarkShown::Either;
    return same;
}

std::optional<double> readLocalNumber(QByteArrayView cell, DecimalMark mark, QString& reason) {
    reason = QStringLiteral("not a number");
    if (trimmedBlanks(cell).isEmpty())
        return 0.0;
    const std::optional<Figure> figure = figureOf(cell);
    if (!figure || figure->digits.isEmpty())
        return std::nullopt;
    const char decimal = mark == DecimalMark::Comma ? ',' : '.';
    const char grouping = mark == DecimalMark::Comma ? '.' : ',';
    const QByteArray& digits = figure->digits;
    // Digits before the decimal mark may be grouped in threes: 1.234.567,89.
    qsizetype integerEnd = 0;
    while (integerEnd < digits.size() &&
           (isDigit(digits[integerEnd]) || digits[integerEnd] == grouping))
        ++integerEnd;
    QByteArray plain;
    const QList<QByteArray> groups = digits.first(integerEnd).split(grouping);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        if (groups.size() > 1 &&
            (i == 0 ? (size < 1 || size > 3 || groups[0].startsWith('0')) : size != 3))
            return std::nullopt;
        plain.append(groups[i]);
    }
    QByteArray fraction = digits.sliced(integerEnd);
    if (fraction.startsWith(decimal))
        fraction[0] = '.';
    plain.append(fraction);
    if (plain.isEmpty() || !(isDigit(plain.front()) || plain.front() == '.'))
        return std::nullopt;
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(plain.constBegin(), plain.constEnd(), value);
    if (read.ptr != plain.constEnd() || read.ec == std::errc::invalid_argument)
        return std::nullopt;
    if (read.ec != std::errc() || !std::isfinite(value)) {
        reason = QStringLiteral("out of the range of a single-precision number");
        return std::nullopt;
    }
    return figure->negative ? -value : value;
}

} // namespace vantrel
