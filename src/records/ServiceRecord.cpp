/*
 * Converts one service entry between its fixed 102-byte record and a ServiceRecord. Both
 * directions walk the same table of float fields through member pointers, so encoder and decoder
 * cannot drift apart. The three texts go through the fixed-text helpers, and the 16-bit Quarts is
 * handled on its own.
 */
#include "records/ServiceRecord.h"

#include "records/EntryBytes.h"
#include "records/FixedText.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace vantrel {

namespace {

using namespace serviceField;

// Pairs a byte offset with the ServiceRecord member stored there, so one loop can write or read
// every single.
struct SingleField {
    int offset;
    float ServiceRecord::*member;
};

// Lists every float member; Quarts is the only number left out, because it is 16-bit rather than a
// single.
constexpr std::array<SingleField, 13> Singles = {{
    {GallonsAt, &ServiceRecord::Gallons},
    {PricePerGallonAt, &ServiceRecord::PricePerGallon},
    {PricePerQuartAt, &ServiceRecord::PricePerQuart},
    {OilFilterAt, &ServiceRecord::OilFilter},
    {FuelFilterAt, &ServiceRecord::FuelFilter},
    {AirFilterAt, &ServiceRecord::AirFilter},
    {LubeAt, &ServiceRecord::Lube},
    {FluidAt, &ServiceRecord::Fluid},
    {CoolantAt, &ServiceRecord::Coolant},
    {WarrantyAt, &ServiceRecord::Warranty},
    {NonWarrantyAt, &ServiceRecord::NonWarranty},
    {OdometerAt, &ServiceRecord::Odometer},
    {OtherAt, &ServiceRecord::Other},
}};

} // namespace

QByteArray encodeService(const ServiceRecord& service) {
    // Starts from zeros, so any byte that no field writes stays zero.
    QByteArray record(ServiceRecordLength, '\0');
    putFixedText(record, DateAt, DateWidth, service.Date);
    putFixedText(record, DealerAt, DealerWidth, service.Dealer);
    putFixedText(record, BrandAt, BrandWidth, service.Brand);
    qToLittleEndian(service.Quarts, record.data() + QuartsAt);
    for (const SingleField& field : Singles)
        entry::putSingle(record.data(), field.offset, service.*field.member);
    return record;
}

ServiceRecord decodeService(QByteArrayView bytes) {
    // A short record is completed with blanks for the texts and zeros for the numbers.
    QByteArray record(NumbersAt, ' ');
    // Example: given 40 bytes, bytes 40 to 47 keep their spaces and bytes 48 to 101 keep their
    // zeros, so the missing texts read blank and the numbers zero.
    record.append(ServiceRecordLength - NumbersAt, '\0');
    // Caps the copy at 102 bytes, so a longer view never overruns the record.
    const qsizetype present = std::min<qsizetype>(bytes.size(), ServiceRecordLength);
    if (present > 0)
        std::memcpy(record.data(), bytes.data(), present);

    ServiceRecord service;
    service.Date = takeFixedText(record, DateAt, DateWidth);
    service.Dealer = takeFixedText(record, DealerAt, DealerWidth);
    service.Brand = takeFixedText(record, BrandAt, BrandWidth);
    service.Quarts = entry::quarts(record.constData());
    for (const SingleField& field : Singles)
        service.*field.member = entry::single(record.constData(), field.offset);
    return service;
}

} // namespace vantrel
