/*
 * Keeps the Quick Fill-up window's log between Saves. update reads the file whole only when
 * nothing is kept, the path has changed, or the file's length or its last eight entries no longer
 * match. appended extends the kept bytes, readings and economy with the entry just written, and
 * economyOf finishes a copy of the economy to find that entry's figure. The bytes, the readings
 * and the economy must stay in step, so a mismatch in appended forgets them all and the next
 * update reads the file again.
 */
#include "trends/QuickFillLog.h"

#include "extras/LogFillMarks.h"
#include "records/EntryBytes.h"

#include <QFile>

namespace vantrel {

namespace {

// How many of the log's last entries are compared with the kept ones before each Save.
constexpr qint64 ComparedEntries = 8;

} // namespace

void QuickFillLog::update(const QString& folder, const QString& vehicle, const QString& logPath) {
    // Any one of these is enough to read again: nothing kept, another file, or a file that no
    // longer matches the kept bytes.
    if (!kept_ || logPath != path_ || !isStill(logPath))
        read(folder, vehicle, logPath);
}

bool QuickFillLog::isStill(const QString& logPath) const {
    QFile file(logPath);
    // A file that cannot be opened matches only an empty kept log, since read keeps such a file as
    // empty.
    if (!file.open(QIODevice::ReadOnly))
        return log_.isEmpty();
    if (file.size() != log_.size())
        return false;
    // Only the last entries are compared, so a Save reads at most 8 × 102 = 816 bytes; a shorter
    // log is compared whole.
    const qint64 compared = std::min<qint64>(log_.size(), ComparedEntries * ServiceRecordLength);
    return file.seek(log_.size() - compared) && file.read(compared) == log_.right(compared);
}

void QuickFillLog::read(const QString& folder, const QString& vehicle, const QString& logPath) {
    QFile file(logPath);
    log_ = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    path_ = logPath;
    kept_ = true;
    readings_ = logReadings(log_);
    economy_ = EconomyCollector(readLogFillMarks(folder, vehicle, logPath).marks);
    // One more place is kept for the entry the next Save appends.
    economy_.reserve(entries() + 1);
    economy_.add(log_.constData(), entries());
}

bool QuickFillLog::appended(qint64 number, const QByteArray& entry, FillMark mark) {
    // The kept log must hold exactly the entries before `number`: for entry 5 that is 4 × 102 =
    // 408 bytes.
    if (!kept_ || log_.size() != (number - 1) * ServiceRecordLength ||
        entry.size() != ServiceRecordLength) {
        forget();
        return false;
    }
    log_ += entry;
    readings_.readings.push_back(entry::single(entry.constData(), serviceField::OdometerAt));
    // The append may have moved log_'s bytes, so the view over them is taken again.
    readings_.entries = log_;
    if (mark != FillMark::Full)
        economy_.addMark({number, mark});
    economy_.add(entry.constData(), 1);
    return true;
}

std::optional<float> QuickFillLog::economyOf(qint64 number) const {
    if (!kept_ || log_.size() != number * ServiceRecordLength)
        return std::nullopt;
    // Finishing uses up the collector, so a copy is finished and the kept one can still take later
    // entries.
    EconomyCollector collector = economy_;
    const EconomySeries series = std::move(collector).finish();
    // The search runs from the back, since the entry asked for is the last.
    for (auto fill = series.fills.rbegin(); fill != series.fills.rend(); ++fill) {
        if (fill->entryNumber == number)
            return fill->economy_mpg();
    }
    return std::nullopt;
}

} // namespace vantrel
