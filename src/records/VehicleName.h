#pragma once

#include <QString>

#include <optional>

namespace vantrel {

inline constexpr int MaxVehicleNameLength = 20;

// Why `name` cannot name a new vehicle, or nothing when it can. A vehicle name is the name of a
// file in the working folder, so it may hold no path separator, no dot (that would make a file
// with an extension, which is no vehicle file), no wildcard and no control character, and it
// must hold more than blanks. The empty name is the caller's to handle.
std::optional<QString> vehicleNameRefusal(const QString& name);

} // namespace vantrel
