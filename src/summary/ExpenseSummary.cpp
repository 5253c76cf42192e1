#include "summary/ExpenseSummary.h"

#include "records/EntryBytes.h"
#include "records/EntryDate.h"
#include "records/FileNames.h"
#include "records/NumberText.h"
#include "records/ServiceLog.h"
#include "records/ServiceLogSweep.h"
#include "records/ServiceRecord.h"
#include "records/VehicleFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

namespace vantrel {

namespace {

using namespace serviceField;

using entry::single;

// The running totals of the log, held apart from the summary so that they stay in registers
// while a run of entries is summed.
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
    const qint16 quarts = entry::quarts(record);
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
// totals live in registers for the whole run instead of being spilled around it.
[[gnu::noinline]] Totals addEntries(Totals t, const char* records, qint64 count) {
    for (qint64 i = 0; i < count; ++i, records += ServiceRecordLength) {
        __builtin_prefetch(records + entry::FetchAhead);
        addEntry(t, records);
    }
    return t;
}

// Entries dated within a range that are added together: about 26 KB, read a second time from
// the processor's cache rather than from memory.
constexpr qint64 RunEntries = 256;

} // namespace

// Sums the entries handed to it, all of them or those dated within a range, in the order given.
class LogSum {
  public:
    explicit LogSum(const std::optional<DateRange>& range) : range_(range) {}

    // Adds the entries held in `size` bytes: the whole ones, then a last one held in part, whose
    // missing bytes read as blanks for the texts and zero for the numbers.
    void add(const char* bytes, qint64 size) {
        const qint64 whole = size / ServiceRecordLength;
        addWhole(bytes, whole);
        const qint64 rest = size - whole * ServiceRecordLength;
        if (rest > 0) {
            std::array<char, ServiceRecordLength> last{};
            std::memset(last.data(), ' ', NumbersAt);
            std::memcpy(last.data(), bytes + whole * ServiceRecordLength, std::size_t(rest));
            if (!range_ || withinRange(last.data()))
                addRun(last.data(), 1);
        }
    }

    void storeInto(ExpenseSummary& summary) const {
        summary.TotalGallons = totals_.gallons;
        summary.FuelCost = totals_.fuelCost;
        summary.TotalQuarts = totals_.quarts;
        summary.OilCost = totals_.oilCost;
        summary.OilFilter = totals_.oilFilter;
        summary.FuelFilter = totals_.fuelFilter;
        summary.AirFilter = totals_.airFilter;
        summary.Lube = totals_.lube;
        summary.Fluid = totals_.fluid;
        summary.Coolant = totals_.coolant;
        summary.Warranty = totals_.warranty;
        summary.NonWarranty = totals_.nonWarranty;
        summary.Other = totals_.other;
        summary.HighOdometer = totals_.high;
        if (range_ && highBefore_ > summary.StartOdometer)
            summary.StartOdometer = highBefore_;
        summary.EntryCount = entries_;
    }

  private:
    void addWhole(const char* records, qint64 count) {
        if (!range_) {
            addRun(records, count);
            return;
        }
        // Runs of entries dated within the range are added as the whole log is, in file order;
        // a run is cut short while its entries are still in the processor's cache.
        const char* run = records;
        qint64 runLength = 0;
        for (qint64 i = 0; i < count; ++i, records += ServiceRecordLength) {
            entry::fetchAhead(records);
            if (withinRange(records)) {
                if (runLength == RunEntries) {
                    addRun(run, runLength);
                    runLength = 0;
                }
                if (runLength++ == 0)
                    run = records;
                continue;
            }
            addRun(run, runLength);
            runLength = 0;
        }
        addRun(run, runLength);
    }

    // Whether the entry at `record` is dated within the range; the reading of one dated before it
    // is kept when it is the largest so far.
    bool withinRange(const char* record) {
        const QDate date = entryDate(record);
        if (date.isValid() && date >= range_->from && date <= range_->to)
            return true;
        if (date.isValid() && date < range_->from) {
            const float odometer = single(record, OdometerAt);
            highBefore_ = odometer > highBefore_ ? odometer : highBefore_;
        }
        return false;
    }

    void addRun(const char* records, qint64 count) {
        if (count == 0)
            return;
        totals_ = addEntries(totals_, records, count);
        entries_ += count;
    }

    std::optional<DateRange> range_;
    // The largest reading of the entries dated before the range.
    float highBefore_ = 0;
    Totals totals_;
    qint64 entries_ = 0;
};

namespace {

std::optional<float> quotient(float dividend, float divisor) {
    if (divisor == 0)
        return std::nullopt;
    return dividend / divisor;
}

void addFigures(ExpenseSummary& summary, bool withinRange) {
    summary.MilesDriven = summary.HighOdometer - summary.StartOdometer;
    if (withinRange && !(summary.MilesDriven > 0))
        summary.MilesDriven = 0;
    summary.MPG = quotient(summary.MilesDriven, summary.TotalGallons);
    summary.MPQ = quotient(summary.MilesDriven, static_cast<float>(summary.TotalQuarts));
    float total = summary.FuelCost;
    for (const float part : {summary.OilCost, summary.Fluid, summary.Coolant, summary.Lube,
                             summary.OilFilter, summary.AirFilter, summary.FuelFilter,
                             summary.Warranty, summary.NonWarranty, summary.Other})
        total += part;
    summary.TotalCost = total;
    summary.CostPerMile = quotient(summary.TotalCost, summary.MilesDriven);
}

ExpenseSummary startedAt(float purchaseOdometer) {
    ExpenseSummary summary;
    summary.PurchaseOdometer = purchaseOdometer;
    summary.StartOdometer = purchaseOdometer;
    return summary;
}

} // namespace

float purchaseOdometerOf(const QString& odometerText) {
    QString digits = odometerText;
    digits.remove(u' ');
    return readSingle(digits).value_or(std::numeric_limits<float>::quiet_NaN());
}

ExpenseSum::ExpenseSum(float purchaseOdometer, const std::optional<DateRange>& range)
    : purchaseOdometer_(purchaseOdometer), withinRange_(range.has_value()),
      sum_(std::make_unique<LogSum>(range)) {}

ExpenseSum::~ExpenseSum() = default;
ExpenseSum::ExpenseSum(ExpenseSum&&) noexcept = default;
ExpenseSum& ExpenseSum::operator=(ExpenseSum&&) noexcept = default;

void ExpenseSum::add(const char* bytes, qint64 size) {
    sum_->add(bytes, size);
}

ExpenseSummary ExpenseSum::finish(const FileStatus& status) const {
    ExpenseSummary summary = startedAt(purchaseOdometer_);
    summary.status = status;
    sum_->storeInto(summary);
    if (summary.status.ok())
        addFigures(summary, withinRange_);
    return summary;
}

ExpenseSummary summarizeServiceLog(const QString& serviceFilePath, float purchaseOdometer,
                                   const std::optional<DateRange>& range) {
    ExpenseSum sum(purchaseOdometer, range);
    const FileStatus status = sweepServiceLog(
        serviceFilePath, [&sum](const char* bytes, qint64 size) { sum.add(bytes, size); });
    return sum.finish(status);
}

FileStatus readVehicleAndLogName(const QString& vehicleName, VehicleRecord& vehicle,
                                 QString& serviceFile) {
    if (FileStatus status = readVehicleRecord(vehicleName, vehicle); !status.ok())
        return status;
    return findServiceFile(vehicleName, serviceFile);
}

ExpenseSummary ComputeExpenseSummary(const QString& vehicleName,
                                     const std::optional<DateRange>& range) {
    VehicleRecord vehicle;
    QString serviceFile;
    ExpenseSummary unread;
    unread.status = readVehicleAndLogName(vehicleName, vehicle, serviceFile);
    if (!unread.status.ok())
        return unread;
    return summarizeServiceLog(serviceFile, purchaseOdometerOf(vehicle.Odometer), range);
}

ExpenseSummary summarizeVehicle(const QString& vehicleName, const std::optional<DateRange>& range) {
    // Whether each file is there is asked first: a missing name costs one look at the folder.
    if (!fileExists(vehicleName)) {
        ExpenseSummary missing;
        missing.status = fileFailure("read", vehicleName, ENOENT);
        return missing;
    }
    VehicleRecord vehicle;
    if (FileStatus read = readVehicleRecord(resolveName(vehicleName), vehicle); !read.ok()) {
        ExpenseSummary unread;
        unread.status = read;
        return unread;
    }
    const float purchaseOdometer = purchaseOdometerOf(vehicle.Odometer);
    // Whatever stands under the log's name is read as the log, or refused when it is no file.
    if (const QString serviceFile = serviceFileName(vehicleName); nameExists(serviceFile))
        return summarizeServiceLog(resolveName(serviceFile), purchaseOdometer, range);
    return ExpenseSum(purchaseOdometer, range).finish({});
}

} // namespace vantrel
