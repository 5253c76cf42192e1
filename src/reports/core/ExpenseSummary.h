#pragma once

#include "records/RecordFiles.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vantrel {

// One vehicle's whole service log reduced to totals. Every sum, product and quotient is a single
// rounded at each step, as the money and mileage arithmetic of the program always is.
struct ExpenseSummary {
    float PurchaseOdometer = 0;
    // The largest reading among the entries; 0 without entries.
    float HighOdometer = 0;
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
    // Not ok when a file could not be opened or read; the figures are then not to be shown.
    FileStatus status;
};

// The purchase odometer of a vehicle record: blanks ignored, commas taken as digit-group
// separators, blank as 0. A text that is no number gives NaN.
float purchaseOdometerOf(const QString& odometerText);

// Summarises the vehicle named `vehicleName` from its vehicle file (record 1) and its service
// file `<name>.DAT`, which is created empty when missing. The service file is read sequentially in
// large blocks. No file is left open; gVehicle holds the vehicle record afterwards and gService the
// last entry read.
ExpenseSummary ComputeExpenseSummary(const QString& vehicleName);

} // namespace vantrel
