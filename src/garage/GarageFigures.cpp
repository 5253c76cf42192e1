#include "garage/GarageFigures.h"

#include "extras/LogFillMarks.h"
#include "records/EntryBytes.h"
#include "records/EntryDate.h"
#include "records/FileNames.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleFile.h"
#include "reminders/OdometerReadings.h"
#include "reports/core/ExpenseSummary.h"
#include "trends/FuelEconomy.h"
#include "trends/ServiceLogScan.h"

#include <cerrno>

namespace vantrel {

namespace {

// The distance of the counted fills dated within `range` over the fuel used over it.
std::optional<float> economyWithin(const EconomySeries& series, const DateRange& range) {
    float distance = 0, fuel = 0;
    for (const Fill& fill : series.fills) {
        if (fill.note != FillNote::Counted)
            continue;
        const QDate date = fill.date();
        if (!date.isValid() || date < range.from || date > range.to)
            continue;
        distance += *fill.distance_miles();
        fuel += *fill.usedFuel_gallons();
    }
    if (!(fuel > 0))
        return std::nullopt;
    return distance / fuel;
}

// Every figure of a log, gathered as its entries go by once.
class LogFigures {
  public:
    LogFigures(float purchaseOdometer, const DateRange& thisYear, const DateRange& last12Months,
               FillMarks marks, bool withReadings)
        : lifetime_(purchaseOdometer), thisYear_(purchaseOdometer, thisYear),
          last12Months_(purchaseOdometer, last12Months), economyRange_(last12Months),
          economy_(std::move(marks)), withReadings_(withReadings) {}

    void expect(qint64 entries) {
        economy_.reserve(entries);
        if (withReadings_)
            readings_.dated.reserve(std::size_t(entries));
    }

    void add(const char* entries, qint64 count) {
        const qint64 size = count * ServiceRecordLength;
        lifetime_.add(entries, size);
        thisYear_.add(entries, size);
        last12Months_.add(entries, size);
        economy_.add(entries, count);
        if (withReadings_)
            addOdometerReadings(QByteArrayView(entries, size), readings_);
        const char* last = entries + size - ServiceRecordLength;
        lastDate_ = entryDate(last);
        lastOdometer_ = entry::single(last, serviceField::OdometerAt);
        entries_ += count;
    }

    // Fills `row` with the figures of the log read with `status`.
    void storeInto(GarageRow& row, const FileStatus& status) && {
        row.status = status;
        if (!status.ok())
            return;
        row.entries = entries_;
        if (entries_ > 0) {
            row.lastDate = lastDate_;
            row.lastOdometer = lastOdometer_;
        }
        const ExpenseSummary lifetime = lifetime_.finish(status);
        const ExpenseSummary thisYear = thisYear_.finish(status);
        const ExpenseSummary last12Months = last12Months_.finish(status);
        row.milesThisYear = thisYear.MilesDriven;
        row.costThisYear = thisYear.TotalCost;
        row.milesLast12Months = last12Months.MilesDriven;
        row.costLast12Months = last12Months.TotalCost;
        row.costPerMile = lifetime.CostPerMile;
        row.economyLast12Months_mpg = economyWithin(std::move(economy_).finish(), economyRange_);
    }

    const OdometerReadings& readings() const { return readings_; }

  private:
    ExpenseSum lifetime_, thisYear_, last12Months_;
    DateRange economyRange_;
    EconomyCollector economy_;
    bool withReadings_;
    OdometerReadings readings_;
    QDate lastDate_;
    float lastOdometer_ = 0;
    qint64 entries_ = 0;
};

// The most urgent of `rows` that is not done.
std::optional<ReminderRow> nextOf(std::vector<ReminderRow> rows) {
    sortByUrgency(rows);
    for (ReminderRow& row : rows) {
        if (row.state.urgency != Urgency::Done)
            return std::move(row);
    }
    return std::nullopt;
}

} // namespace

GarageRow garageRow(const QString& folder, const QString& vehicle, ReminderStore& reminders,
                    const QDate& today, const DueMargin& margin) {
    GarageRow row;
    row.vehicle = vehicle;
    if (!fileExists(vehicle)) {
        row.status = fileFailure("read", vehicle, ENOENT);
        return row;
    }
    VehicleRecord record;
    if (row.status = readVehicleRecord(resolveName(vehicle), record); !row.status.ok())
        return row;

    std::vector<Reminder> stored;
    if (const FileStatus read = reminders.reminders(vehicle, stored); !read.ok())
        row.warnings << read.error;

    const DateRange thisYear{QDate(today.year(), 1, 1), today};
    const DateRange last12Months{today.addYears(-1).addDays(1), today};
    const QString logName = serviceFileName(vehicle);
    std::optional<LogFigures> figures;
    const auto figuresWith = [&](FillMarks marks) {
        figures.emplace(purchaseOdometerOf(record.Odometer), thisYear, last12Months,
                        std::move(marks), needsReadings(stored));
    };
    FileStatus read;
    if (nameExists(logName)) {
        const QString logPath = resolveName(logName);
        // The marks as stored in the reminders' own database, checked as the log goes by; they
        // are placed, and the log read again, only when they do not hold.
        std::optional<StoredFillMarks> marks = StoredFillMarks::read(reminders.extras(), vehicle);
        if (marks) {
            figuresWith(marks->marks());
            read = scanServiceFile(
                logPath,
                [&](const char* entries, qint64 count) {
                    marks->check(entries, count);
                    figures->add(entries, count);
                },
                [&](qint64 entries) { figures->expect(entries); });
        }
        if (!marks || (read.ok() && !marks->held())) {
            LogFillMarks placed = readLogFillMarks(folder, vehicle, logPath);
            if (!placed.warning.isEmpty())
                row.warnings << placed.warning;
            figuresWith(std::move(placed.marks));
            read = scanServiceFile(
                logPath, [&](const char* entries, qint64 count) { figures->add(entries, count); },
                [&](qint64 entries) { figures->expect(entries); });
        }
    } else {
        figuresWith({});
    }
    const std::vector<ReminderRow> rows =
        reminderRows(vehicle, record, stored, figures->readings(), today, margin);
    std::move(*figures).storeInto(row, read);
    row.nextReminder = nextOf(rows);
    return row;
}

std::vector<GarageRow> garageRows(const QString& folder, const QStringList& vehicles,
                                  ReminderStore& reminders, const QDate& today,
                                  const DueMargin& margin) {
    std::vector<GarageRow> rows;
    rows.reserve(std::size_t(vehicles.size()));
    for (const QString& vehicle : vehicles)
        rows.push_back(garageRow(folder, vehicle, reminders, today, margin));
    return rows;
}

} // namespace vantrel
