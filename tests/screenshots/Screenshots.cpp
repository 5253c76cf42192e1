// Draws the program's windows on the offscreen platform, filled with sample
// records, and saves each as a PNG in the folder given (default: screenshots).
#include "records/ProgramState.h"
#include "records/VehicleRecord.h"
#include "shell/FrmCar.h"
#include "shell/FrmOpener.h"
#include "shell/toolkit/FileListBox.h"
#include "shell/toolkit/Fonts.h"
#include "shell/toolkit/FormRegistry.h"
#include "support/ScriptedPlatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

using namespace vantrel;

void save(const Form& form, const QDir& out) {
    const QString file = out.filePath(form.name() + QStringLiteral(".png"));
    if (!form.window()->grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    else
        std::printf("%s\n", qPrintable(file));
}

void writeVehicle(const QString& name, const QString& make, const QString& model) {
    VehicleRecord record;
    record.Make = make;
    record.Model = model;
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write(encodeVehicle(record));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    const QDir out(QDir::current().absoluteFilePath(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                                             : QStringLiteral("screenshots")));
    QDir().mkpath(out.path());

    QTemporaryDir records;
    QDir::setCurrent(records.path());
    writeVehicle(QStringLiteral("BUICK"), QStringLiteral("BUICK"), QStringLiteral("CENTURY"));
    writeVehicle(QStringLiteral("FAMILY VAN"), QStringLiteral("DODGE"), QStringLiteral("CARAVAN"));
    writeVehicle(QStringLiteral("TRUCK"), QStringLiteral("FORD"), QStringLiteral("F150"));

    test::ScriptedPlatform platform;
    setPlatform(&platform);

    frmOpener().Load();
    save(frmOpener(), out);

    frmCar().Load();
    save(frmCar(), out);
    auto* list = frmCar().control<FileListBox>("lstSelect");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QDir::setCurrent(out.path());
    frmCar().window()->grab().save(out.filePath(QStringLiteral("frmCar-selected.png")));

    destroyAllForms();
    setPlatform(nullptr);
    return 0;
}
