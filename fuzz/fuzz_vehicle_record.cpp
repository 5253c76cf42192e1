// Decoding a vehicle record from any bytes, and encoding any texts into one.

#include "FuzzCheck.h"

#include "records/Cp1252.h"
#include "records/VehicleRecord.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace vantrel;

namespace {

// What a field gives back after `text` was written into it: its code-page image, cut to the
// width, without trailing spaces.
QString storedText(const QString& text, int width) {
    QString stored = fromCp1252(toCp1252(text)).left(width);
    while (stored.endsWith(u' '))
        stored.chop(1);
    return stored;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Every byte of a stored record comes back as it was; bytes missing from a short one are
    // blanks, bytes beyond the record are ignored.
    const VehicleRecord vehicle = decodeVehicle(bytes);
    const QByteArray encoded = encodeVehicle(vehicle);
    FUZZ_CHECK(encoded.size() == VehicleRecordLength);
    QByteArray expected =
        bytes.first(std::min<qsizetype>(bytes.size(), VehicleRecordLength)).toByteArray();
    expected.append(VehicleRecordLength - expected.size(), ' ');
    FUZZ_CHECK(encoded == expected);
    FUZZ_CHECK(decodeVehicle(encoded) == vehicle);
    for (const VehicleField& field : vehicleFields()) {
        const QString& text = vehicle.*field.member;
        FUZZ_CHECK(text.size() <= field.width);
        FUZZ_CHECK(!text.endsWith(u' '));
    }

    // The first bytes read as UTF-16 text put into every field, whatever characters it holds:
    // unpaired surrogates, characters the code page lacks, more than the widest field takes
    // even when every character is a surrogate pair.
    const std::size_t units = std::min<std::size_t>(size / 2, 64);
    QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
    std::memcpy(text.data(), data, units * 2);
    VehicleRecord typed;
    for (const VehicleField& field : vehicleFields())
        typed.*field.member = text;
    const QByteArray written = encodeVehicle(typed);
    FUZZ_CHECK(written.size() == VehicleRecordLength);
    const VehicleRecord read = decodeVehicle(written);
    for (const VehicleField& field : vehicleFields())
        FUZZ_CHECK(read.*field.member == storedText(text, field.width));
    FUZZ_CHECK(encodeVehicle(read) == written);
    return 0;
}
