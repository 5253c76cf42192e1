#pragma once

#include "records/FillMark.h"
#include "records/ServiceRecord.h"
#include "trends/FuelEconomy.h"
#include "trends/QuickFill.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantrel {

// The log the Quick Fill-up window saves to, kept from one Save to the next: its entries, the
// readings the odometer check weighs a new reading against, and the economy of its fills with
// their marks from the companion database. The window reads the log whole when it opens; a Save
// then reads only the log's length and its last kept entries to see that it is still the log
// kept, and keeps the entry it appends. A log changed in the meantime, by its length or by the
// bytes of its last entries, is read again whole.
class QuickFillLog {
  public:
    // Makes the kept log that of `vehicle` at `logPath`, its marks from the companion database in
    // `folder`: the one kept when it is still the file's, else the file read again. A log that
    // cannot be read is kept as empty, as a missing one is.
    void update(const QString& folder, const QString& vehicle, const QString& logPath);
    // Makes the next update read the log again whatever it finds.
    void forget() { kept_ = false; }
    bool isKept() const { return kept_; }

    qint64 entries() const { return log_.size() / ServiceRecordLength; }
    const LogReadings& readings() const { return readings_; }

    // Keeps `entry`, just appended as entry `number` with the fill mark `mark`. False, and the log
    // forgotten, when the kept log was not that log one entry short.
    bool appended(qint64 number, const QByteArray& entry, FillMark mark);

    // The economy of the fill of entry `number`, the last of the kept log; nothing when it has
    // none or is not the last.
    std::optional<float> economyOf(qint64 number) const;

  private:
    void read(const QString& folder, const QString& vehicle, const QString& logPath);
    bool isStill(const QString& logPath) const;

    bool kept_ = false;
    QString path_;
    QByteArray log_; // the whole entries
    LogReadings readings_;
    EconomyCollector economy_;
};

} // namespace vantrel
