/*
 * Keeps the chosen units in an INI file in the user's scope, through a new QSettings for each read
 * or write.
 */
#include "trends/UnitsSetting.h"

#include <QSettings>

namespace vantrel {

namespace {

const QString Key = QStringLiteral("units");

QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantrel"),
                     QStringLiteral("Vantrel"));
}

} // namespace

Units savedUnits() {
    return unitsNamed(settings().value(Key).toString()).value_or(Units::US);
}

void saveUnits(Units units) {
    QSettings kept = settings();
    kept.setValue(Key, unitsName(units));
    // Writes the value at once rather than when kept is destroyed.
    kept.sync();
}

} // namespace vantrel
