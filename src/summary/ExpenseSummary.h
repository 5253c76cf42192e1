#pragma once

#include "records/RecordFiles.h"
#include "records/VehicleRecord.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace vantrel {

// One vehicle's whole service log reduced to totals. Every sum, product and quotient is a single
// rounded at each step, as the money and mileage arithmetic of the program always is.
struct ExpenseSummary {
    float PurchaseOdometer = 0;
    // The largest reading among the entries; 0 without entries.
    float HighOdometer = 0;
    // The reading the miles are counted from: the purchase odometer; for a date range, the
    // largest reading of the entries dated before it when that is larger.
    float StartOdometer = 0;
    // HighOdometer less StartOdometer; for a date range never below 0.
    float MilesDriven = 0;
    float TotalGallons = 0;
    float FuelCost = 0;
    // Wide enough that no log of 16-bit quart counts can overflow it.
    qint64 TotalQuarts = 0;
    float OilCost = 0;
    float OilFilter = 0, FuelFilter = 0, AirFilter = 0, Lube = 0, Fluid = 0, Coolant = 0,
          Warranty = 0, NonWarranty = 0, Other = 0;
    float TotalCost = 0;
    // Missing where the divisor is 0.
    std::optional<float> MPG;
    std::optional<float> MPQ;
    std::optional<float> CostPerMile;
    // The entries summed: every entry of the log, or those dated within the range asked for.
    qint64 EntryCount = 0;
    // Not ok when a file could not be opened or read; the figures are then not to be shown.
    FileStatus status;
};

// The days from `from` to `to`, both included.
struct DateRange {
    QDate from, to;
};

// The purchase odometer of a vehicle record: blanks ignored, commas taken as digit-group
// separators, blank as 0. A text that is no number gives NaN.
float purchaseOdometerOf(const QString& odometerText);

// Summarises the service log at `serviceFilePath` for a vehicle bought at `purchaseOdometer`. The
// log is N entries of 102 bytes, N its length in bytes divided by 102 and rounded to the nearest
// whole number (an exact half to the even neighbour); a last entry that the file holds only in
// part reads its missing bytes as zero. It is read once, front to back (sweepServiceLog); nothing
// is written or created.
// With `range` the totals cover only the entries whose stored date (serviceDateOf) lies within
// it, and the miles run from the last reading before it; without, every entry counts and no
// date is read. No program-wide variable is used.
ExpenseSummary summarizeServiceLog(const QString& serviceFilePath, float purchaseOdometer,
                                   const std::optional<DateRange>& range = std::nullopt);

class LogSum;

// Sums a service log handed to it in pieces, as summarizeServiceLog does, for a reader that goes
// over the log once for other figures as well.
class ExpenseSum {
  public:
    explicit ExpenseSum(float purchaseOdometer,
                        const std::optional<DateRange>& range = std::nullopt);
    ~ExpenseSum();
    ExpenseSum(ExpenseSum&&) noexcept;
    ExpenseSum& operator=(ExpenseSum&&) noexcept;

    // Adds the entries held in `size` bytes: whole entries, then at most one held in part.
    void add(const char* bytes, qint64 size);
    // The summary of the entries added, for a log read with `status`: without its figures when
    // that is not ok, as summarizeServiceLog leaves them.
    ExpenseSummary finish(const FileStatus& status) const;

  private:
    float purchaseOdometer_;
    bool withinRange_;
    std::unique_ptr<LogSum> sum_;
};

// Reads record 1 of the vehicle file of `vehicleName` and finds the name of its service file
// `<name>.DAT` (in any mixture of case, created empty when missing).
FileStatus readVehicleAndLogName(const QString& vehicleName, VehicleRecord& vehicle,
                                 QString& serviceFile);

// Summarises the vehicle named `vehicleName`: the purchase odometer from its vehicle file (record
// 1), the totals from its service file `<name>.DAT` (found in any mixture of case, and created
// empty when missing) as summarizeServiceLog makes them. No file is left open and no
// program-wide variable is used.
ExpenseSummary ComputeExpenseSummary(const QString& vehicleName,
                                     const std::optional<DateRange>& range = std::nullopt);

// Summarises the vehicle named `vehicleName` as ComputeExpenseSummary does, but creates nothing:
// a vehicle without a service file summarises as an empty log, and a missing vehicle file is an
// error. For commands that only read the records folder.
ExpenseSummary summarizeVehicle(const QString& vehicleName,
                                const std::optional<DateRange>& range = std::nullopt);

} // namespace vantrel
