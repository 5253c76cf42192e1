#include "garage/GarageFigures.h"

#include "extras/ExtrasStore.h"
#include "extras/LogFillMarks.h"
#include "records/EntryBytes.h"
#include "records/EntryDate.h"
#include "records/FileNames.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleFile.h"
#include "reminders/OdometerReadings.h"
#include "summary/ExpenseSummary.h"
#include "trends/FuelEconomy.h"
#include "trends/ServiceLogScan.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>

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

// A vehicle's row on its way: the vehicle file and what the database holds of the vehicle, read
// first, then its log.
class RowReading {
  public:
    RowReading(const QString& vehicle, const QDate& today)
        : thisYear_{QDate(today.year(), 1, 1), today}, last12Months_{today.addYears(-1).addDays(1),
                                                                     today} {
        row_.vehicle = vehicle;
    }

    // Reads the vehicle file, then the vehicle's reminders and its fill marks as stored.
    void readStored(ReminderStore& reminders) {
        const QString& vehicle = row_.vehicle;
        if (!fileExists(vehicle)) {
            row_.status = fileFailure("read", vehicle, ENOENT);
            return;
        }
        if (row_.status = readVehicleRecord(resolveName(vehicle), record_); !row_.status.ok())
            return;
        if (const FileStatus read = reminders.reminders(vehicle, reminders_); !read.ok())
            row_.warnings << read.error;
        marks_ = StoredFillMarks::read(reminders.extras(), vehicle);
    }

    // Reads the log with the marks as stored. Touches no database and no file but the log, so
    // that the logs of several vehicles can be read at once, each on its own thread.
    void readLog() {
        if (!row_.status.ok())
            return;
        const QString logName = serviceFileName(row_.vehicle);
        if (!nameExists(logName)) {
            figuresWith({});
            return;
        }
        logPath_ = resolveName(logName);
        if (!marks_)
            return;
        figuresWith(marks_->marks());
        read_ = scanServiceFile(
            logPath_,
            [this](const char* entries, qint64 count) {
                marks_->check(entries, count);
                figures_->add(entries, count);
            },
            [this](qint64 entries) { figures_->expect(entries); });
        if (read_.ok() && !marks_->held())
            figures_.reset();
    }

    // Whether the marks as stored did not hold (or could not be read), so that they must be
    // placed through the database and the log read again.
    bool needsPlacing() const { return row_.status.ok() && !figures_; }

    void readPlaced(const QString& folder) {
        LogFillMarks placed = readLogFillMarks(folder, row_.vehicle, logPath_);
        if (!placed.warning.isEmpty())
            row_.warnings << placed.warning;
        figuresWith(std::move(placed.marks));
        read_ = scanServiceFile(
            logPath_, [this](const char* entries, qint64 count) { figures_->add(entries, count); },
            [this](qint64 entries) { figures_->expect(entries); });
    }

    GarageRow finish(const QDate& today, const DueMargin& margin) && {
        if (!row_.status.ok())
            return std::move(row_);
        const std::vector<ReminderRow> rows =
            reminderRows(row_.vehicle, record_, reminders_, figures_->readings(), today, margin);
        std::move(*figures_).storeInto(row_, read_);
        figures_.reset();
        row_.nextReminder = nextOf(rows);
        return std::move(row_);
    }

  private:
    void figuresWith(FillMarks marks) {
        figures_.emplace(purchaseOdometerOf(record_.Odometer), thisYear_, last12Months_,
                         std::move(marks), needsReadings(reminders_));
    }

    GarageRow row_;
    DateRange thisYear_, last12Months_;
    VehicleRecord record_;
    std::vector<Reminder> reminders_;
    std::optional<StoredFillMarks> marks_;
    QString logPath_;
    std::optional<LogFigures> figures_;
    FileStatus read_;
};

// Runs `work` for each index below `count` on a few threads at once; returns when all are done.
void forEachAtOnce(std::size_t count, const std::function<void(std::size_t)>& work) {
    const std::size_t threads =
        std::min<std::size_t>({count, std::max(1U, std::thread::hardware_concurrency()), 8});
    std::atomic<std::size_t> next = 0;
    const auto takeEach = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::jthread> helpers;
    for (std::size_t i = 1; i < threads; ++i)
        helpers.emplace_back(takeEach);
    takeEach();
}

} // namespace

GarageRow garageRow(const QString& folder, const QString& vehicle, ReminderStore& reminders,
                    const QDate& today, const DueMargin& margin) {
    RowReading reading(vehicle, today);
    reading.readStored(reminders);
    reading.readLog();
    if (reading.needsPlacing())
        reading.readPlaced(folder);
    return std::move(reading).finish(today, margin);
}

std::vector<GarageRow> garageRows(const QString& folder, const QStringList& vehicles,
                                  ReminderStore& reminders, const QDate& today,
                                  const DueMargin& margin) {
    // The vehicle files and the database are read on this thread, the logs on several at once,
    // each row finished as soon as its log is read so that only a few logs' figures are held at
    // a time. The few vehicles whose marks must be placed go back through the database here.
    std::vector<RowReading> readings;
    readings.reserve(std::size_t(vehicles.size()));
    for (const QString& vehicle : vehicles) {
        readings.emplace_back(vehicle, today);
        readings.back().readStored(reminders);
    }
    std::vector<GarageRow> rows(readings.size());
    std::vector<char> placing(readings.size(), false);
    forEachAtOnce(readings.size(), [&](std::size_t i) {
        readings[i].readLog();
        if (readings[i].needsPlacing())
            placing[i] = true;
        else
            rows[i] = std::move(readings[i]).finish(today, margin);
    });
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (placing[i]) {
            readings[i].readPlaced(folder);
            rows[i] = std::move(readings[i]).finish(today, margin);
        }
    }
    return rows;
}

Garage readGarage(const QString& folder, const QStringList& vehicles, const QDate& today,
                  const DueMargin& margin) {
    Garage garage;
    ExtrasStore extras;
    if (const FileStatus opened = extras.openForReading(folder);
        !opened.ok() && extras.state() != ExtrasStore::State::ReadOnly)
        garage.databaseError = opened.error;
    ReminderStore reminders(extras);
    garage.rows = garageRows(folder, vehicles, reminders, today, margin);
    for (const GarageRow& row : garage.rows)
        garage.warnings << row.warnings;
    garage.warnings.removeDuplicates();
    return garage;
}

} // namespace vantrel
