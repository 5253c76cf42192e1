/*
 * Opens each of the four printable windows for vehicle civic, prints from it and checks the PDF
 * name offered first. Each table entry pairs a window name with a lambda that reaches that window
 * through the main menus, and with the expected file name. The expected folder is worked out here
 * by the same rule the class comment gives. After each print every form is destroyed, so the next
 * entry starts from a fresh main window.
 */
#include "reports/FrmInfoReport.h"
#include "reports/FrmPrintSummary.h"
#include "service/FrmGarage.h"
#include "service/FrmHistory.h"
#include "shell/FrmCar.h"
#include "support/SampleRecords.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "toolkit/FormRegistry.h"

#include <QAction>
#include <QDir>
#include <QStandardPaths>

#include <functional>

namespace vantrel::test {
namespace {

// The PDF file each print offers first: named for the vehicle and the report, in the documents
// folder (the home folder where there is none), whatever the window.
class PrintFileNamesTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile(QStringLiteral("civic"), encodeVehicle(sampleVehicle()));
        writeFile(QStringLiteral("civic.DAT"), logOf(sampleServiceEntries()));
    }

    // Static so that the capture-less lambdas in the test table can call it.
    static void chooseForVehicle(const char* command) {
        frmCar().Show();
        clickVehicle(QStringLiteral("civic"));
        choose(frmCar().control<QAction>(command));
    }
};

TEST_F(PrintFileNamesTest, EachPrintOffersAFileNamedForTheVehicleAndTheReport) {
    const struct {
        const char* window;
        std::function<Form&()> open;
        const char* offered;
    } prints[] = {
        {"frmHistory",
         [] {
             chooseForVehicle("mnuHistory");
             // std::ref<Form> wraps each window as its base Form, so every lambda returns the same
             // type for std::function<Form&()>.
             return std::ref<Form>(frmHistory());
         },
         "CIVIC \u2013 Service History.pdf"},
        {"frmGarage",
         [] {
             frmCar().Show();
             choose(frmCar().control<QAction>("mnuGarage"));
             // The garage print needs no vehicle, so its offered name is the report's name alone.
             return std::ref<Form>(frmGarage());
         },
         "Garage.pdf"},
        {"frmPrintSummary",
         [] {
             chooseForVehicle("mnuSummary");
             return std::ref<Form>(frmPrintSummary());
         },
         "CIVIC \u2013 Vehicle Summary.pdf"},
        {"frmInfoReport",
         [] {
             chooseForVehicle("mnuViewVehicle");
             return std::ref<Form>(frmInfoReport());
         },
         "CIVIC \u2013 Vehicle Information.pdf"},
    };
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty documents location, or one that does not exist, falls back to the home folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    for (const auto& print : prints) {
        const Form& form = print.open();
        ASSERT_TRUE(form.isVisible()) << print.window;
        const QString pdf = path(QString::fromLatin1(print.window) + QStringLiteral(".pdf"));
        // The print itself goes to a PDF in the working folder named for the window, so that
        // file's existence shows the print ran.
        platform.printTo(pdf);
        choose(form.control<QAction>("mnuPrint"));
        ASSERT_FALSE(platform.offeredPdfFiles.empty()) << print.window;
        EXPECT_EQ(platform.offeredPdfFiles.back().toStdString(),
                  QDir(folder).filePath(QString::fromUtf8(print.offered)).toStdString())
            << print.window;
        EXPECT_TRUE(QFile::exists(pdf)) << print.window;
        EXPECT_TRUE(platform.messages.empty()) << print.window;
        // Destroying every form and settling stops one entry's windows from affecting the next.
        destroyAllForms();
        settle();
    }
    // One print dialog for each of the four entries.
    EXPECT_EQ(platform.printDialogs, 4);
}

} // namespace
} // namespace vantrel::test
