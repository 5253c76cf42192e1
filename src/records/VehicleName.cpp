/*
 * Checks a proposed vehicle name in a fixed order and returns the first refusal's message: length
 * first, then each character for control or reserved ones, then blankness.
 */
#include "records/VehicleName.h"

namespace vantrel {

namespace {

bool isControl(QChar ch) {
    return ch.category() == QChar::Other_Control;
}

bool isReserved(QChar ch) {
    return QStringView(u"/\\.*?").contains(ch);
}

} // namespace

std::optional<QString> vehicleNameRefusal(const QString& name) {
    if (name.size() > MaxVehicleNameLength)
        return QStringLiteral("Vehicle name exceeds 20 characters!");
    for (const QChar ch : name) {
        if (isControl(ch))
            return QStringLiteral("Vehicle name may not contain control characters!");
        if (isReserved(ch))
            return QStringLiteral("Vehicle name may not contain \"%1\"! "
                                  "The characters / \\ . * ? are not allowed.")
                .arg(ch);
    }
    // Because this check comes last, a name made of tabs is refused for its control characters,
    // not for being blank. An empty name also gets this message.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Vehicle name must contain more than blanks!");
    return std::nullopt;
}

} // namespace vantrel
