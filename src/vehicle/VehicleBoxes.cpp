/*
 * Turns a table of VehicleBox entries into labels and text boxes, and moves texts between those
 * boxes and the fields of a VehicleRecord, for both vehicle windows. makeVehicleBoxes runs while a
 * window is built. The other functions look boxes up by name through Form::control, so they rely
 * on it having run first.
 */
#include "vehicle/VehicleBoxes.h"

#include "toolkit/Form.h"
#include "toolkit/TextBox.h"
#include "toolkit/Twips.h"

#include <QLabel>
#include <QMainWindow>

namespace vantrel {

namespace {
constexpr int BoxHeight = 300;
// A label above its box is 270 twips tall and ends where the box begins. For example, the phone
// label at row(1) = 480 spans 210 to 480, and its box spans 480 to 780.
constexpr int LabelAboveHeight = 270;
} // namespace

void makeVehicleBoxes(QMainWindow& window, std::span<const VehicleBox> boxes, const Look& labelLook,
                      const Look& boxLook) {
    for (const VehicleBox& entry : boxes) {
        // Containers are found by object name, so the frames and panels must already exist;
        // Q_ASSERT checks this only in debug builds.
        auto* container = window.findChild<QWidget*>(QString::fromLatin1(entry.container));
        Q_ASSERT(container);
        const QString caption = QString::fromLatin1(entry.caption);
        QLabel* label = nullptr;
        if (entry.labelAbove) {
            label = makeLabel(container, entry.label, caption, entry.labelLeft,
                              entry.top - LabelAboveHeight, entry.labelWidth, LabelAboveHeight,
                              labelLook);
            // The text is bottom-aligned so it sits just over the box.
            label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        } else {
            label = makeLabel(container, entry.label, caption, entry.labelLeft, entry.top,
                              entry.labelWidth, BoxHeight, labelLook);
            // Beside its box, the label has the box's 300-twip height and is right-aligned, so its
            // text ends next to the box.
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        nameBox(label, makeTextBox(container, entry.box, entry.maxLength, entry.boxLeft, entry.top,
                                   entry.boxWidth, BoxHeight, boxLook));
    }
}

void setTabOrder(const Form& form, std::span<const BoxKeyRule> rules) {
    // Each rule's box is chained after the previous one, so n rules make n − 1 links, and zero or
    // one rule changes nothing.
    for (std::size_t i = 1; i < rules.size(); ++i)
        QWidget::setTabOrder(form.control<TextBox>(rules[i - 1].box),
                             form.control<TextBox>(rules[i].box));
}

void fillBoxes(const Form& form, std::span<const VehicleBox> boxes, const VehicleRecord& vehicle) {
    for (const VehicleBox& entry : boxes)
        form.control<TextBox>(entry.box)->setText(vehicle.*entry.field);
}

void clearBoxes(const Form& form, std::span<const VehicleBox> boxes) {
    for (const VehicleBox& entry : boxes)
        form.control<TextBox>(entry.box)->clear();
}

void storeBoxes(const Form& form, std::span<const VehicleBox> boxes, VehicleRecord& vehicle) {
    for (const VehicleBox& entry : boxes)
        vehicle.*entry.field = form.control<TextBox>(entry.box)->text();
}

QString fullDateMessage() {
    return QStringLiteral("Full Date must be entered, Example: 01/15/98");
}

} // namespace vantrel
