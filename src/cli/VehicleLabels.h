#pragma once

#include "records/VehicleRecord.h"

#include <span>

namespace vantrel::cli {

// A field of the vehicle record under the label the vehicle or insurance window gives it.
struct VehicleLabel {
    const char* window; // "frmVehicleInfo" or "frmInsurance"
    const char* label;  // the label's name in that window
    const char* caption;
    QString VehicleRecord::*field;
};

// The 35 fields, in the order the two windows show them.
std::span<const VehicleLabel> vehicleLabels();

} // namespace vantrel::cli
