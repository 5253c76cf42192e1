// Decoding a service record from any bytes, and encoding any values into one: NaN with any
// payload, infinities, denormals, negative zero and texts the code page lacks.

#include "FuzzCheck.h"

#include "records/Cp1252.h"
#include "records/ServiceRecord.h"

#include <QByteArray>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace vantrel;

namespace {

// checkStoredBytes pads an input shorter than this with blanks up to it, and with zero bytes after
// it.
constexpr int TextBytes = 48; // Date, Dealer and Brand; the numbers follow

using Single = float ServiceRecord::*;
// All thirteen float members, read from the input and compared in this same order, four bytes
// each; Quarts is a qint16 and is handled apart.
constexpr std::array<Single, 13> Singles = {
    &ServiceRecord::Gallons,   &ServiceRecord::PricePerGallon, &ServiceRecord::PricePerQuart,
    &ServiceRecord::OilFilter, &ServiceRecord::FuelFilter,     &ServiceRecord::AirFilter,
    &ServiceRecord::Lube,      &ServiceRecord::Fluid,          &ServiceRecord::Coolant,
    &ServiceRecord::Warranty,  &ServiceRecord::NonWarranty,    &ServiceRecord::Odometer,
    &ServiceRecord::Other};

// Floats are compared by bit pattern, since NaN never equals itself and negative zero equals zero.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Any 32 bits become a float, so NaN payloads, infinities, denormals and negative zero all occur.
float singleOf(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString storedText(const QString& text, int width) {
    QString stored = fromCp1252(toCp1252(text)).left(width);
    while (stored.endsWith(u' '))
        stored.chop(1);
    return stored;
}

// Pairs of up to 64 input bytes become UTF-16 code units, and an odd last byte is dropped: 5 bytes
// give 2 units. Unpaired surrogates can occur.
QString anyText(FuzzedDataProvider& input) {
    const std::string raw = input.ConsumeRandomLengthString(64);
    QString text(static_cast<qsizetype>(raw.size() / 2), Qt::Uninitialized);
    std::memcpy(text.data(), raw.data(), raw.size() / 2 * 2);
    return text;
}

void checkStoredBytes(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ServiceRecord service = decodeService(bytes);
    const QByteArray encoded = encodeService(service);
    FUZZ_CHECK(encoded.size() == ServiceRecordLength);

    // Every byte comes back, number bits included; missing text bytes are blanks and missing
    // number bytes zeros.
    QByteArray expected =
        bytes.first(std::min<qsizetype>(bytes.size(), ServiceRecordLength)).toByteArray();
    // For a 10-byte input, 38 blanks bring it to 48, then zero bytes fill the rest; a 60-byte
    // input gets only zeros.
    if (expected.size() < TextBytes)
        expected.append(TextBytes - expected.size(), ' ');
    expected.append(ServiceRecordLength - expected.size(), '\0');
    FUZZ_CHECK(encoded == expected);
    // A second round trip must change nothing.
    FUZZ_CHECK(encodeService(decodeService(encoded)) == encoded);
}

void checkWrittenValues(const std::uint8_t* data, std::size_t size) {
    // This provider starts afresh on the same bytes, independent of checkStoredBytes.
    FuzzedDataProvider input(data, size);
    ServiceRecord service;
    service.Quarts = input.ConsumeIntegral<qint16>();
    for (const Single member : Singles)
        service.*member = singleOf(input.ConsumeIntegral<std::uint32_t>());
    service.Date = anyText(input);
    service.Dealer = anyText(input);
    service.Brand = anyText(input);

    const QByteArray written = encodeService(service);
    FUZZ_CHECK(written.size() == ServiceRecordLength);
    const ServiceRecord read = decodeService(written);
    // Date, Dealer and Brand hold 8, 25 and 15 characters.
    FUZZ_CHECK(read.Date == storedText(service.Date, 8));
    FUZZ_CHECK(read.Dealer == storedText(service.Dealer, 25));
    FUZZ_CHECK(read.Brand == storedText(service.Brand, 15));
    FUZZ_CHECK(read.Quarts == service.Quarts);
    for (const Single member : Singles)
        FUZZ_CHECK(bitsOf(read.*member) == bitsOf(service.*member));
    // Encoding what was read must give back the written bytes.
    FUZZ_CHECK(encodeService(read) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkStoredBytes(data, size);
    checkWrittenValues(data, size);
    return 0;
}
