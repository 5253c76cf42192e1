#include "cli/Context.h"
#include "cli/Folder.h"
#include "cli/VehicleLabels.h"

#include <algorithm>
#include <cstring>

namespace vantrel::cli {

int showCommand(const Context& context) {
    const QString& asked = context.invocation.arguments.at(0);
    const auto name = FolderNames().findVehicle(asked);
    if (!name)
        return context.fail(QStringLiteral("%1: no such vehicle in %2.").arg(asked, context.folder),
                            ExitFailure);
    const VehicleRead read = readVehicle(*name);
    if (!read.error.isEmpty())
        return context.fail(read.error, ExitFailure);

    qsizetype width = 0;
    for (const VehicleLabel& label : vehicleLabels())
        width = std::max(width, static_cast<qsizetype>(std::strlen(label.caption)));
    const char* window = nullptr;
    for (const VehicleLabel& label : vehicleLabels()) {
        if (!window || std::strcmp(window, label.window) != 0) {
            window = label.window;
            const bool vehicle = std::strcmp(window, "frmVehicleInfo") == 0;
            context.out << (window == vehicleLabels().front().window ? "" : "\n")
                        << (vehicle ? "Vehicle Information for " : "Insurance Information for ")
                        << name->toUpper() << '\n';
        }
        const QString caption = QString::fromLatin1(label.caption);
        const QString& value = read.vehicle.*label.field;
        context.out << "  " << (value.isEmpty() ? caption : caption.leftJustified(width + 1))
                    << value << '\n';
    }
    return ExitOk;
}

} // namespace vantrel::cli
