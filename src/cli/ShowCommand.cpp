/*
 * Prints one vehicle's record as a vehicle block and then an insurance block, following the label
 * table's order and starting a heading each time the window changes.
 */
#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/VehicleLabels.h"

#include <algorithm>
#include <cstring>

namespace vantrel::cli {

int showCommand(const Context& context) {
    const QString& asked = context.invocation.arguments.at(0);
    const auto name = context.vehicleNamed(FolderNames(), asked);
    if (!name)
        return ExitFailure;
    const VehicleRead read = readVehicle(*name);
    if (!read.error.isEmpty())
        return context.fail(read.error, ExitFailure);

    // Values start one column past the widest caption, so they line up across both blocks.
    qsizetype width = 0;
    for (const VehicleLabel& label : vehicleLabels())
        width = std::max(width, static_cast<qsizetype>(std::strlen(label.caption)));
    const char* window = "";
    for (const VehicleLabel& label : vehicleLabels()) {
        if (std::strcmp(window, label.window) != 0) {
            // A blank line separates the blocks but does not precede the first heading.
            context.out << (*window ? "\n" : "")
                        << (std::strcmp(label.window, "frmInsurance") == 0
                                ? "Insurance Information for "
                                : "Vehicle Information for ")
                        << name->toUpper() << '\n';
            window = label.window;
        }
        const QString caption = QString::fromLatin1(label.caption);
        const QString& value = read.vehicle.*label.field;
        // An empty value prints the caption unpadded, leaving no trailing blanks.
        context.out << "  " << (value.isEmpty() ? caption : caption.leftJustified(width + 1))
                    << value << '\n';
    }
    return ExitOk;
}

} // namespace vantrel::cli
