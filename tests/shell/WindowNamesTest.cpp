/*
 * Checks what a screen reader is told in ten windows of the program, with CAVALIER and its sample
 * entries in the working folder. Each entry opens its window as a person would, through the main
 * window's menus and the buttons of the windows in between. unnamedNodes must then find nothing,
 * and accessibleNameOf must give each listed widget its expected name. destroyAllForms runs
 * between entries so that each window starts from fresh forms.
 */
#include "reports/FrmInfoReport.h"
#include "reports/FrmPrintSummary.h"
#include "service/FrmGarage.h"
#include "service/FrmHistory.h"
#include "service/FrmQuickFill.h"
#include "service/FrmReminderEdit.h"
#include "service/FrmReminders.h"
#include "shell/FrmCar.h"
#include "support/AccessibleTree.h"
#include "support/SampleRecords.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "toolkit/FormRegistry.h"
#include "vehicle/FrmInsurance.h"
#include "vehicle/FrmVehicleInfo.h"

#include <QAction>
#include <QPushButton>

#include <functional>
#include <vector>

namespace vantrel::test {
namespace {

// What a screen reader meets in each window: nothing it would have to guess at, and the names of
// its values (caption and value), boxes, lists, tables, charts and buttons.
class WindowNamesTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The sample entries give the summary and report labels values to be named with.
        writeFile(QStringLiteral("CAVALIER"), encodeVehicle(sampleVehicle()));
        writeFile(QStringLiteral("CAVALIER.DAT"), logOf(sampleServiceEntries()));
    }

    // Static so that the captureless lambdas in the table can call it.
    static void chooseForVehicle(const char* command) {
        frmCar().Show();
        clickVehicle(QStringLiteral("CAVALIER"));
        choose(frmCar().control<QAction>(command));
    }
};

// Object name of a widget and the accessible name it must have.
struct Named {
    const char* widget;
    const char* name;
};

struct NamedWindow {
    const char* window;
    // Opens the window and returns its form by reference.
    std::function<Form&()> open;
    std::vector<Named> names;
};

TEST_F(WindowNamesTest, EveryWindowNamesItsValuesBoxesListsChartsAndButtonsForWhatTheyAre) {
    const NamedWindow windows[] = {
        {"frmCar",
         [] {
             frmCar().Show();
             // std::ref makes the lambda return a reference_wrapper, which std::function<Form&()>
             // turns into Form&. Returning frmCar() directly would deduce Form by value.
             return std::ref<Form>(frmCar());
         },
         {{"lstSelect", "Vehicles"}}},
        {"frmVehicleInfo",
         [] {
             chooseForVehicle("mnuInfo");
             return std::ref<Form>(frmVehicleInfo());
         },
         {{"txtMake", "Make"},
          {"txtSerialNumber", "Serial Number"},
          {"txtDealerzip", "Zip"},
          {"txtAccountNumber", "Account Number"}}},
        {"frmInsurance",
         [] {
             chooseForVehicle("mnuInfo");
             choose(frmVehicleInfo().control<QAction>("mnuInsInfo"));
             return std::ref<Form>(frmInsurance());
         },
         {{"txtInsCompany", "Company"}, {"txtPolicyNumber", "Policy Number"}}},
        {"frmReminders",
         [] {
             chooseForVehicle("mnuReminders");
             return std::ref<Form>(frmReminders());
         },
         {{"tblReminders", "Reminders"},
          {"cmdAdd", "Add\u2026"},
          {"cmdClose", "Close"},
          {"chkShowAtStart", "Show what is due at start"}}},
        {"frmReminderEdit",
         [] {
             chooseForVehicle("mnuReminders");
             click(frmReminders().control<QPushButton>("cmdAdd"));
             return std::ref<Form>(frmReminderEdit());
         },
         {{"cboVehicle", "Vehicle"},
          {"txtText", "Reminder"},
          {"txtDueDate", "Due date"},
          {"txtEveryMiles", "Every N miles"},
          {"cboKind", "Done by kind"},
          {"txtNote", "Note"},
          {"cmdOK", "OK"},
          {"cmdCancel", "Cancel"}}},
        {"frmHistory",
         [] {
             chooseForVehicle("mnuHistory");
             return std::ref<Form>(frmHistory());
         },
         {{"tblHistory", "Service history"},
          {"cboKind", "Kind"},
          {"txtSearch", "Search"},
          {"cboFill", "Fill"},
          {"lstReceipts", "Receipts"},
          {"cmdDelete", "Delete Entry"}}},
        {"frmGarage",
         [] {
             // The garage is opened without selecting a vehicle first.
             frmCar().Show();
             choose(frmCar().control<QAction>("mnuGarage"));
             return std::ref<Form>(frmGarage());
         },
         {{"tblGarage", "Garage"}, {"chtCosts", "Costs chart"}}},
        {"frmQuickFill",
         [] {
             chooseForVehicle("mnuQuickFill");
             return std::ref<Form>(frmQuickFill());
         },
         {{"txtOdometer", "Odometer"},
          {"cboFill", "Fill"},
          {"txtPrice", "Price / Gallon"},
          {"cmdSave", "Save"}}},
        {"frmPrintSummary",
         [] {
             chooseForVehicle("mnuSummary");
             return std::ref<Form>(frmPrintSummary());
         },
         {{"lblFuelGallons", "Total Gallons Used: 23.7"},
          {"lblQuarts", "Quarts Used: 4"},
          {"lblOilFilter", "Oil Filter: $6.95"},
          {"lblNonWarranty", "Non-Warranty: $0.00"}}},
        {"frmInfoReport",
         [] {
             chooseForVehicle("mnuViewVehicle");
             return std::ref<Form>(frmInfoReport());
         },
         {{"lblMake", "Make: CHEVROLET"},
          {"lblSN", "Serial Number: 1G1JC1249S7123456"},
          {"lblDealerPhone", "Phone: (614)555-0123"},
          {"lblLienHolder", "Lien Holder: BANC ONE"},
          {"lblInsCompany", "Company: STATE FARM INSURANCE"},
          {"lblInsPremium", "Premium: $412.50"},
          {"lblInsDeductable", "Deductable: $250"}}},
    };
    for (const NamedWindow& entry : windows) {
        const Form& form = entry.open();
        ASSERT_TRUE(form.isVisible()) << entry.window;
        QWidget* window = form.window();
        // The unnamed nodes are joined and compared with "" so that a failure prints the whole
        // list at once.
        EXPECT_EQ(unnamedNodes(window).join(u'\n').toStdString(), "") << entry.window;
        for (const Named& named : entry.names)
            EXPECT_EQ(accessibleNameOf(window, QString::fromLatin1(named.widget)).toStdString(),
                      named.name)
                << entry.window << "." << named.widget;
        // Destroys the forms so the next entry's opener builds them fresh.
        destroyAllForms();
        settle();
    }
}

} // namespace
} // namespace vantrel::test
