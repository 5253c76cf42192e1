#pragma once

#include "records/KeyRules.h"
#include "records/VehicleRecord.h"
#include "toolkit/Controls.h"

#include <span>

class QMainWindow;

namespace vantrel {

class Form;

// One labelled text box of the vehicle or the insurance window: where it stands (in twips, inside
// the container named `container`), how many characters it takes (0: no limit) and the field of
// the vehicle record it shows. A label stands left of its box, right-aligned, unless `labelAbove`.
struct VehicleBox {
    const char* container;
    const char* label;
    const char* caption;
    const char* box;
    int maxLength;
    QString VehicleRecord::*field;
    int labelLeft;
    int labelWidth;
    int boxLeft;
    int boxWidth;
    int top;
    bool labelAbove = false;
};

// Makes the labels and boxes of `boxes` in the window's containers.
void makeVehicleBoxes(QMainWindow& window, std::span<const VehicleBox> boxes, const Look& labelLook,
                      const Look& boxLook);

// Tab order follows the order of the key rules.
void setTabOrder(const Form& form, std::span<const BoxKeyRule> rules);

// Every box shows its field of `vehicle`, or nothing.
void fillBoxes(const Form& form, std::span<const VehicleBox> boxes, const VehicleRecord& vehicle);
void clearBoxes(const Form& form, std::span<const VehicleBox> boxes);

// Every field of `boxes` takes the text of its box.
void storeBoxes(const Form& form, std::span<const VehicleBox> boxes, VehicleRecord& vehicle);

// Shown when a date is too short to be a full date, in the vehicle and the insurance window.
QString fullDateMessage();

} // namespace vantrel
