// Display patterns, the money display and the general number form over any double and single,
// NaN payloads, infinities and denormals included, and over any pattern text.

#include "FuzzCheck.h"

#include "records/NumberText.h"

#include <QRegularExpression>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

using namespace vantrel;

namespace {

struct Shape {
    int decimals = 0;
    int minIntDigits = 1;
};

// The pattern read the way the display rules state it: '0's before the point are digits always
// printed, every character after the point is a decimal.
Shape shapeOf(const QString& pattern) {
    Shape shape;
    const qsizetype point = pattern.indexOf(u'.');
    const QString integral = point < 0 ? pattern : pattern.first(point);
    shape.minIntDigits = std::max<int>(1, static_cast<int>(integral.count(u'0')));
    shape.decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    return shape;
}

bool isSpecial(const QString& text) {
    return text == u"NaN" || text == u"Infinity" || text == u"-Infinity";
}

// `text` is a fixed-point number of the pattern's shape, within rounding of `value`; `relative`
// is the precision of the decimal text the value is first written as.
void checkPatternText(const QString& text, double value, const Shape& shape, double relative) {
    if (!std::isfinite(value)) {
        FUZZ_CHECK(isSpecial(text));
        FUZZ_CHECK(std::isnan(value) == (text == u"NaN"));
        FUZZ_CHECK(std::isnan(value) || (value < 0) == text.startsWith(u'-'));
        return;
    }
    const QString decimals =
        shape.decimals == 0 ? QString() : QStringLiteral("\\.[0-9]{%1}").arg(shape.decimals);
    const QRegularExpression form(QStringLiteral("^-?[0-9]+%1$").arg(decimals));
    FUZZ_CHECK(form.match(text).hasMatch());
    const QString digits = text.startsWith(u'-') ? text.sliced(1) : text;
    const qsizetype intDigits = shape.decimals == 0 ? digits.size() : digits.indexOf(u'.');
    FUZZ_CHECK(intDigits >= shape.minIntDigits);
    FUZZ_CHECK(intDigits == shape.minIntDigits || digits[0] != u'0');
    // A minus sign exactly before a negative value that did not round to zero.
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    FUZZ_CHECK(!text.startsWith(u'-') || text.contains(nonZero));
    FUZZ_CHECK(!text.startsWith(u'-') || value < 0);
    FUZZ_CHECK(text.startsWith(u'-') || value >= 0 || !text.contains(nonZero));

    bool parsed = false;
    const double shown = text.toDouble(&parsed);
    FUZZ_CHECK(parsed || std::fabs(value) > 1e307);
    if (parsed && shape.decimals < 300) {
        const double halfUnit = 0.5 * std::pow(10.0, -shape.decimals);
        FUZZ_CHECK(std::fabs(shown - value) <= halfUnit * (1 + 1e-9) + std::fabs(value) * relative);
    }
}

// `text` is the general form of `value` with at most `significant` digits.
void checkGeneralText(const QString& text, double value, int significant, double relative) {
    if (!std::isfinite(value)) {
        FUZZ_CHECK(isSpecial(text));
        return;
    }
    static const QRegularExpression form(
        QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?(E[+-][0-9]{2,3})?$"));
    FUZZ_CHECK(form.match(text).hasMatch());
    QString mantissa = text.first(text.contains(u'E') ? text.indexOf(u'E') : text.size());
    mantissa.remove(u'-').remove(u'.');
    while (mantissa.startsWith(u'0') && mantissa.size() > 1)
        mantissa.remove(0, 1);
    while (mantissa.endsWith(u'0') && mantissa.size() > 1)
        mantissa.chop(1);
    FUZZ_CHECK(mantissa.size() <= significant);
    bool parsed = false;
    const double shown = text.toDouble(&parsed);
    FUZZ_CHECK(parsed || std::fabs(value) > 1e307);
    if (parsed)
        FUZZ_CHECK(std::fabs(shown - value) <= std::fabs(value) * relative);
    FUZZ_CHECK(text != u"-0");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto doubleBits = input.ConsumeIntegral<std::uint64_t>();
    const auto singleBits = input.ConsumeIntegral<std::uint32_t>();
    double value = 0;
    float single = 0;
    std::memcpy(&value, &doubleBits, sizeof value);
    std::memcpy(&single, &singleBits, sizeof single);
    const std::string patternBytes = input.ConsumeRemainingBytesAsString();
    QString pattern =
        QString::fromLatin1(patternBytes.data(), static_cast<qsizetype>(patternBytes.size()));
    // Patterns are made of '#', '0' and one '.'; other characters are mapped onto those.
    for (QChar& c : pattern)
        c = QLatin1Char("#0."[c.unicode() % 3]);
    if (pattern.count(u'.') > 1)
        pattern = pattern.first(pattern.indexOf(u'.', pattern.indexOf(u'.') + 1));
    const Shape shape = shapeOf(pattern);

    checkPatternText(formatPattern(value, pattern), value, shape, 1e-14);
    checkPatternText(formatSingle(single, pattern), single, shape, 1e-6);
    checkGeneralText(generalNumber(single), single, 7, 5.000001e-7);
    // Half a unit of the 15th digit, and the rounding of reading the text back into a double,
    // which a value lying almost halfway between two 15-digit texts can show.
    checkGeneralText(generalNumberDouble(value), value, 15,
                     5.000001e-15 + 2 * std::numeric_limits<double>::epsilon());

    const QString money = moneyText(single);
    FUZZ_CHECK(money.startsWith(u"$ "));
    checkPatternText(money.sliced(2), single, Shape{2, 1}, 1e-6);
    return 0;
}
