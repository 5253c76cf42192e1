#include "reports/core/ExpenseSummary.h"

#include "records/NumberText.h"
#include "records/ProgramState.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace vantrel {

namespace {

// Whole records per read: a quarter of a mebibyte, small enough to stay in the processor's cache
// between the read and the sums, large enough that a log costs few system calls.
constexpr qint64 BlockRecords = 2570;

// Where the numbers of a service entry sit.
enum Offset : int {
    GallonsAt = 48,
    PricePerGallonAt = 52,
    QuartsAt = 56,
    PricePerQuartAt = 58,
    OilFilterAt = 62,
    FuelFilterAt = 66,
    AirFilterAt = 70,
    LubeAt = 74,
    FluidAt = 78,
    CoolantAt = 82,
    WarrantyAt = 86,
    NonWarrantyAt = 90,
    OdometerAt = 94,
    OtherAt = 98,
};

float single(const char* record, int offset) {
    return std::bit_cast<float>(qFromLittleEndian<quint32>(record + offset));
}

// The running totals of the log, held apart from the summary so that they stay in registers
// while a block of entries is summed.
// The eight costs that the record holds side by side are kept in the same order, so that the
// compiler can add them four at a time.
struct Totals {
    float oilFilter = 0, fuelFilter = 0, airFilter = 0, lube = 0, fluid = 0, coolant = 0,
          warranty = 0, nonWarranty = 0;
    float gallons = 0, fuelCost = 0, oilCost = 0, other = 0, high = 0;
    qint64 quarts = 0;
};

// Adds one entry to the totals, in the order the summary has always added them.
inline void addEntry(Totals& t, const char* record) {
    const float gallons = single(record, GallonsAt);
    const qint16 quarts = qFromLittleEndian<qint16>(record + QuartsAt);
    t.gallons += gallons;
    t.fuelCost += gallons * single(record, PricePerGallonAt);
    t.quarts += quarts;
    t.oilCost += static_cast<float>(quarts) * single(record, PricePerQuartAt);
    t.oilFilter += single(record, OilFilterAt);
    t.fuelFilter += single(record, FuelFilterAt);
    t.airFilter += single(record, AirFilterAt);
    t.lube += single(record, LubeAt);
    t.fluid += single(record, FluidAt);
    t.coolant += single(record, CoolantAt);
    t.warranty += single(record, WarrantyAt);
    t.nonWarranty += single(record, NonWarrantyAt);
    t.other += single(record, OtherAt);
    const float odometer = single(record, OdometerAt);
    t.high = odometer > t.high ? odometer : t.high;
}

// Adds `count` whole entries that follow each other from `records`. Kept out of line so that the
// totals live in registers for the whole block instead of being spilled around the reads.
[[gnu::noinline]] Totals addEntries(Totals t, const char* records, qint64 count) {
    for (qint64 i = 0; i < count; ++i, records += ServiceRecordLength)
        addEntry(t, records);
    return t;
}

void store(const Totals& t, ExpenseSummary& summary) {
    summary.TotalGallons = t.gallons;
    summary.FuelCost = t.fuelCost;
    summary.TotalQuarts = t.quarts;
    summary.OilCost = t.oilCost;
    summary.OilFilter = t.oilFilter;
    summary.FuelFilter = t.fuelFilter;
    summary.AirFilter = t.airFilter;
    summary.Lube = t.lube;
    summary.Fluid = t.fluid;
    summary.Coolant = t.coolant;
    summary.Warranty = t.warranty;
    summary.NonWarranty = t.nonWarranty;
    summary.Other = t.other;
    summary.HighOdometer = t.high;
}

std::optional<float> quotient(float dividend, float divisor) {
    if (divisor == 0)
        return std::nullopt;
    return dividend / divisor;
}

FileStatus readVehicleRecord(const QString& vehicleName) {
    gRecLen = VehicleRecordLength;
    gFileNum = static_cast<qint16>(files::freeFile());
    if (FileStatus status = files::open(gFileNum, vehicleName, gRecLen); !status.ok())
        return status;
    gRecNum = 1;
    QByteArray record;
    FileStatus status = files::get(gFileNum, gRecNum, record);
    files::close(gFileNum);
    if (status.ok())
        gVehicle = decodeVehicle(record);
    return status;
}

// Sums the first `count` entries of the service file, reading it front to back in blocks. A
// last entry that the file holds only in part reads its missing bytes as zero.
FileStatus sumEntries(const QString& onDisk, qint64 count, ExpenseSummary& summary) {
    QFile file(onDisk);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {QStringLiteral("Cannot read %1: %2").arg(onDisk, file.errorString())};

    QByteArray block(BlockRecords * ServiceRecordLength, Qt::Uninitialized);
    std::array<char, ServiceRecordLength> last{};
    qint64 remaining = count * ServiceRecordLength;
    qint64 filled = 0; // bytes of an entry that the last read cut short
    qint64 entries = 0;
    Totals totals;
    while (remaining > 0) {
        const qint64 got =
            file.read(block.data() + filled, std::min(block.size() - filled, remaining));
        if (got < 0)
            return {QStringLiteral("Cannot read %1: %2").arg(onDisk, file.errorString())};
        if (got == 0)
            break;
        filled += got;
        remaining -= got;
        const qint64 whole = filled / ServiceRecordLength;
        totals = addEntries(totals, block.constData(), whole);
        entries += whole;
        const char* rest = block.constData() + whole * ServiceRecordLength;
        if (whole > 0)
            std::memcpy(last.data(), rest - ServiceRecordLength, last.size());
        filled -= whole * ServiceRecordLength;
        std::memmove(block.data(), rest, static_cast<std::size_t>(filled));
    }
    if (filled > 0) {
        last.fill(0);
        std::memcpy(last.data(), block.constData(), static_cast<std::size_t>(filled));
        addEntry(totals, last.data());
        ++entries;
    }
    store(totals, summary);
    if (entries > 0) {
        gRecNum = static_cast<qint32>(entries);
        gService = decodeService(QByteArrayView(last.data(), filled > 0 ? filled : last.size()));
    }
    return {};
}

FileStatus readServiceFile(const QString& vehicleName, ExpenseSummary& summary) {
    gRecLen = ServiceRecordLength;
    gFileNum = static_cast<qint16>(files::freeFile());
    if (FileStatus status =
            files::open(gFileNum, serviceFileName(vehicleName), ServiceRecordLength);
        !status.ok())
        return status;
    const QString onDisk = files::nameOf(gFileNum);
    const qint64 count = countRecords(files::lengthOf(gFileNum), ServiceRecordLength);
    gRecCount = static_cast<qint32>(std::min<qint64>(count, std::numeric_limits<qint32>::max()));
    FileStatus status = sumEntries(onDisk, count, summary);
    files::close(gFileNum);
    return status;
}

} // namespace

float purchaseOdometerOf(const QString& odometerText) {
    QString digits = odometerText;
    digits.remove(u' ');
    return readSingle(digits).value_or(std::numeric_limits<float>::quiet_NaN());
}

ExpenseSummary ComputeExpenseSummary(const QString& vehicleName) {
    ExpenseSummary summary;
    summary.status = readVehicleRecord(vehicleName);
    if (!summary.status.ok())
        return summary;
    summary.PurchaseOdometer = purchaseOdometerOf(gVehicle.Odometer);

    summary.status = readServiceFile(vehicleName, summary);
    if (!summary.status.ok())
        return summary;

    summary.MilesDriven = summary.HighOdometer - summary.PurchaseOdometer;
    summary.MPG = quotient(summary.MilesDriven, summary.TotalGallons);
    summary.MPQ = quotient(summary.MilesDriven, static_cast<float>(summary.TotalQuarts));
    float total = summary.FuelCost;
    for (const float part : {summary.OilCost, summary.Fluid, summary.Coolant, summary.Lube,
                             summary.OilFilter, summary.AirFilter, summary.FuelFilter,
                             summary.Warranty, summary.NonWarranty, summary.Other})
        total += part;
    summary.TotalCost = total;
    summary.CostPerMile = quotient(summary.TotalCost, summary.MilesDriven);
    return summary;
}

} // namespace vantrel
