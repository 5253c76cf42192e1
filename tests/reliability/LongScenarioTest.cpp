/*
 * Drives the whole program through its windows in one test, as a user would. The opener creates a
 * vehicle, and its info and insurance are saved. Two gas entries are added and browsed, one report
 * is printed and another cancelled, and then the vehicle is deleted, which ends the program. The
 * fixture's static helpers look up named controls in the car and browse windows and type into
 * them. platform holds the answers, typed text and print targets that the windows' prompts take,
 * so each is set up before the action that asks for it.
 */
#include "reports/FrmInfoReport.h"
#include "reports/FrmPrintSummary.h"
#include "reports/FrmSummary.h"
#include "service/FrmBrowse.h"
#include "shell/FrmAbout.h"
#include "shell/FrmOpener.h"
#include "vehicle/VehicleWindowTest.h"

#include <QPushButton>
#include <QTimer>

namespace vantrel::test {
namespace {

class LongScenarioTest : public VehicleWindowTest {
  protected:
    // Controls are found by their object names, so these lookups depend on the names set in each
    // window.
    static QAction* carCommand(const char* name) { return frmCar().control<QAction>(name); }
    static QPushButton* browseButton(const char* name) {
        return frmBrowse().control<QPushButton>(name);
    }
    static void typeEntryBox(const char* name, const QString& keys) {
        TextBox* box = frmBrowse().control<TextBox>(name);
        box->setFocus();
        // Selecting all first makes the typed keys replace what the box holds instead of adding to
        // it.
        box->selectAll();
        typeInto(box, keys);
    }
    static void reselect(const QString& name) {
        // Pending events are settled before the vehicle is picked in the main window, so the pick
        // comes after the last window has closed.
        settle();
        selectVehicle(name);
    }
};

// One person's session through every window, from the splash to the end of the program: it is
// the scenario that scripts/valgrind.sh runs under memcheck.
TEST_F(LongScenarioTest, EveryWindowOpenedAndClosedFromStartToEnd) {
    // The answer and the typed name are set before Load, ahead of the prompts that take them. The
    // name is typed as "van" but is selected below as "VAN".
    platform.answer(MsgAnswer::Yes);
    platform.type(QStringLiteral("van"));
    frmOpener().Load();
    // Fires the splash timer's timeout slot at once instead of waiting for the timer to elapse.
    QMetaObject::invokeMethod(frmOpener().control<QTimer>("Timer1"), "timeout");
    ASSERT_TRUE(frmVehicleInfo().isVisible());
    typeFields(sampleVehicle(), false);
    chooseVehicleCommand("mnuInsInfo");
    ASSERT_TRUE(frmInsurance().isVisible());
    typeFields(sampleVehicle(), true);
    chooseInsuranceCommand("mnuVehicleInfo");
    chooseVehicleCommand("mnuSave");
    expectBackInMainWindow();

    reselect(QStringLiteral("VAN"));
    choose(carCommand("mnuInfo"));
    chooseVehicleCommand("mnuInsInfo");
    chooseInsuranceCommand("mnuVehicleInfo");
    chooseVehicleCommand("mnuExit");

    // Two fuel entries are saved, so the browse window below counts "Record 1 of 2".
    for (const char* date : {"02/03/95", "02/17/95"}) {
        reselect(QStringLiteral("VAN"));
        choose(carCommand("mnuGas"));
        settle();
        ASSERT_TRUE(frmBrowse().isVisible());
        typeEntryBox("txtDate", QString::fromLatin1(date));
        typeEntryBox("txtGallons", QStringLiteral("11.2"));
        typeEntryBox("txtPricePerGallon", QStringLiteral("1.19"));
        typeEntryBox("txtOdometer", QStringLiteral("12,610"));
        click(browseButton("cmdSave"));
        settle();
    }

    reselect(QStringLiteral("VAN"));
    choose(carCommand("mnuBrowse"));
    ASSERT_EQ(frmBrowse().caption(), QStringLiteral("Record 1 of 2 for VAN"));
    click(browseButton("cmdNext"));
    click(browseButton("cmdPrevious"));
    click(browseButton("cmdLast"));
    click(browseButton("cmdFirst"));
    typeEntryBox("txtDealer", QStringLiteral("corner garage"));
    click(browseButton("cmdSave"));
    click(browseButton("cmdSummary"));
    ASSERT_TRUE(frmSummary().isVisible());
    choose(frmSummary().control<QAction>("mnuExit"));
    // Yes confirms the delete that follows, which leaves one record.
    platform.answer(MsgAnswer::Yes);
    click(browseButton("cmdDelete"));
    EXPECT_EQ(frmBrowse().caption(), QStringLiteral("Record 1 of 1 for VAN"));
    click(browseButton("cmdCancel"));
    click(browseButton("cmdExit"));
    settle();

    reselect(QStringLiteral("VAN"));
    choose(carCommand("mnuViewVehicle"));
    ASSERT_TRUE(frmInfoReport().isVisible());
    platform.printTo(folder->filePath(QStringLiteral("report.pdf")));
    choose(frmInfoReport().control<QAction>("mnuPrint"));
    choose(frmInfoReport().control<QAction>("mnuExit"));

    reselect(QStringLiteral("VAN"));
    choose(carCommand("mnuSummary"));
    ASSERT_TRUE(frmPrintSummary().isVisible());
    platform.cancelPrint(folder->filePath(QStringLiteral("summary.pdf")));
    choose(frmPrintSummary().control<QAction>("mnuPrint"));
    choose(frmPrintSummary().control<QAction>("mnuExit"));

    choose(carCommand("mnuAbout"));
    ASSERT_TRUE(frmAbout().isVisible());
    click(frmAbout().control<QPushButton>("Command1"));
    settle();

    reselect(QStringLiteral("VAN"));
    // Two answers are set before the vehicle is deleted. Afterwards the program must have ended
    // once, with no vehicle left and a last message saying it terminates.
    platform.answer(MsgAnswer::Yes);
    platform.answer(MsgAnswer::No);
    choose(carCommand("mnuDelVehicle"));
    EXPECT_EQ(platform.ends, 1);
    EXPECT_EQ(listedVehicles(), QStringList());
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Terminating Program!"));
}

} // namespace
} // namespace vantrel::test
