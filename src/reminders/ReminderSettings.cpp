/*
 * Reads and writes the reminder settings in the user's INI settings file. Each call opens its own
 * QSettings, and the writers sync at once so that settings opened later read the new values.
 */
#include "reminders/ReminderSettings.h"

#include <QSettings>

#include <algorithm>

namespace vantrel {

namespace {

const QString SoonDays = QStringLiteral("reminders/soonDays");
const QString SoonMiles = QStringLiteral("reminders/soonMiles");
const QString ShowAtStart = QStringLiteral("reminders/showAtStart");

QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantrel"),
                     QStringLiteral("Vantrel"));
}

// The kept value of `key` when it is a positive whole number, else `fallback`.
qint64 positive(const QSettings& kept, const QString& key, qint64 fallback) {
    bool ok = false;
    const qint64 value = kept.value(key).toLongLong(&ok);
    // A missing key, a value that is no number, zero or a negative value all give the fallback:
    // "-5" gives the default.
    return ok && value > 0 ? value : fallback;
}

} // namespace

DueMargin savedDueMargin() {
    const QSettings kept = settings();
    const DueMargin standard;
    DueMargin margin;
    // Days are capped at 3650, which also keeps the value within int; miles have no cap.
    margin.days = int(std::min<qint64>(positive(kept, SoonDays, standard.days), 3650));
    margin.miles = positive(kept, SoonMiles, standard.miles);
    return margin;
}

void saveDueMargin(const DueMargin& margin) {
    QSettings kept = settings();
    kept.setValue(SoonDays, margin.days);
    kept.setValue(SoonMiles, margin.miles);
    kept.sync();
}

bool showDueAtStart() {
    // A missing key reads as true, so the list shows until it is turned off.
    return settings().value(ShowAtStart, true).toBool();
}

void setShowDueAtStart(bool shown) {
    QSettings kept = settings();
    kept.setValue(ShowAtStart, shown);
    kept.sync();
}

} // namespace vantrel
