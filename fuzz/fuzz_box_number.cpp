// Reading a number from the text of a box: any text, as UTF-8 or as raw UTF-16.

#include "FuzzCheck.h"

#include "records/NumberText.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace vantrel;

namespace {

constexpr double SingleEpsilon = std::numeric_limits<float>::epsilon();
constexpr double SmallestSingle = std::numeric_limits<float>::denorm_min();

QString textOf(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] % 2 == 1) {
        QString text(static_cast<qsizetype>((size - 1) / 2), Qt::Uninitialized);
        std::memcpy(text.data(), data + 1, (size - 1) / 2 * 2);
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// `single`, the single read from the same text as `exact`, is within rounding of it.
bool nearSingle(float single, double exact) {
    return std::fabs(double(single) - exact) <= std::fabs(exact) * SingleEpsilon + SmallestSingle;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = textOf(data, size);
    const BoxNumber number = readBoxNumber(text);
    const bool isNumber = number.status == NumberStatus::Ok;
    if (isNumber) {
        FUZZ_CHECK(std::isfinite(number.value));
        FUZZ_CHECK(number.value >= 0);
        // What a number shows as reads back as the same number.
        const BoxNumber shown = readBoxNumber(formatPattern(number.value, u"##0.000"));
        FUZZ_CHECK(shown.status == NumberStatus::Ok);
        FUZZ_CHECK(std::fabs(shown.value - number.value) <= 0.0005 + number.value * 1e-14);
    } else {
        FUZZ_CHECK(number.value == 0);
    }

    const std::optional<float> single = readSingle(text);
    FUZZ_CHECK(!single || isNumber);
    if (isNumber && number.value < 3.4e38)
        FUZZ_CHECK(single.has_value());
    if (single)
        FUZZ_CHECK(nearSingle(*single, number.value));

    const std::optional<qint16> whole = readInteger16(text);
    FUZZ_CHECK(!whole || isNumber);
    if (isNumber && number.value < 32767.49)
        FUZZ_CHECK(whole.has_value());
    if (whole) {
        FUZZ_CHECK(*whole >= 0);
        FUZZ_CHECK(std::fabs(*whole - number.value) <= 0.5 + number.value * 1e-15);
    }

    const std::optional<float> money = readMoney(text);
    FUZZ_CHECK(!money || isNumber);
    if (isNumber && number.value < 3.4e38)
        FUZZ_CHECK(money.has_value());
    if (money) {
        FUZZ_CHECK(std::fabs(*money - number.value) <=
                   0.005 + std::fabs(number.value) * SingleEpsilon + 1e-9);
        // The money display of the amount reads back as the same amount, within the seven
        // significant digits of a single's text.
        const std::optional<float> again = readMoney(moneyText(*money));
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(std::fabs(double(*again) - double(*money)) <=
                   0.005 + std::fabs(double(*money)) * 1e-6);
    }
    return 0;
}
