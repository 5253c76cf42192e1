#include "records/ServiceRecord.h"

#include "records/FixedText.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace vantrel {

namespace {

constexpr int DateOffset = 0, DateWidth = 8;
constexpr int DealerOffset = 8, DealerWidth = 25;
constexpr int BrandOffset = 33, BrandWidth = 15;
constexpr int NumbersOffset = 48;
constexpr int QuartsOffset = 56;

struct SingleField {
    int offset;
    float ServiceRecord::*member;
};

constexpr std::array<SingleField, 13> Singles = {{
    {48, &ServiceRecord::Gallons},
    {52, &ServiceRecord::PricePerGallon},
    {58, &ServiceRecord::PricePerQuart},
    {62, &ServiceRecord::OilFilter},
    {66, &ServiceRecord::FuelFilter},
    {70, &ServiceRecord::AirFilter},
    {74, &ServiceRecord::Lube},
    {78, &ServiceRecord::Fluid},
    {82, &ServiceRecord::Coolant},
    {86, &ServiceRecord::Warranty},
    {90, &ServiceRecord::NonWarranty},
    {94, &ServiceRecord::Odometer},
    {98, &ServiceRecord::Other},
}};

void putSingle(QByteArray& record, int offset, float value) {
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, record.data() + offset);
}

float takeSingle(const char* record, int offset) {
    const quint32 bits = qFromLittleEndian<quint32>(record + offset);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

QByteArray encodeService(const ServiceRecord& service) {
    QByteArray record(ServiceRecordLength, '\0');
    putFixedText(record, DateOffset, DateWidth, service.Date);
    putFixedText(record, DealerOffset, DealerWidth, service.Dealer);
    putFixedText(record, BrandOffset, BrandWidth, service.Brand);
    qToLittleEndian(service.Quarts, record.data() + QuartsOffset);
    for (const SingleField& field : Singles)
        putSingle(record, field.offset, service.*field.member);
    return record;
}

ServiceRecord decodeService(QByteArrayView bytes) {
    // A short record is completed with blanks for the texts and zeros for the numbers.
    QByteArray record(NumbersOffset, ' ');
    record.append(ServiceRecordLength - NumbersOffset, '\0');
    const qsizetype present = std::min<qsizetype>(bytes.size(), ServiceRecordLength);
    if (present > 0)
        std::memcpy(record.data(), bytes.data(), present);

    ServiceRecord service;
    service.Date = takeFixedText(record, DateOffset, DateWidth);
    service.Dealer = takeFixedText(record, DealerOffset, DealerWidth);
    service.Brand = takeFixedText(record, BrandOffset, BrandWidth);
    service.Quarts = qFromLittleEndian<qint16>(record.constData() + QuartsOffset);
    for (const SingleField& field : Singles)
        service.*field.member = takeSingle(record.constData(), field.offset);
    return service;
}

} // namespace vantrel
