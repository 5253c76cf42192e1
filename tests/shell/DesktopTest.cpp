/*
 * Drives each window of the program through the menus and buttons a person uses. The fixture
 * writes a vehicle file and a log holding every sample service entry. It keeps the bytes read back
 * from disk so tests can prove nothing was written. openings() pairs each window's name with how
 * to reach it and the accessor for its form, and openingOf looks a row up by that name so each
 * test table lists only names. Loops that open several windows end each case with closeEverything,
 * so every row starts with no forms and no open files.
 */
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "reports/FrmFuelEconomy.h"
#include "reports/FrmInfoReport.h"
#include "reports/FrmPrintSummary.h"
#include "reports/FrmSummary.h"
#include "service/FrmBrowse.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCar.h"
#include "shell/FrmOpener.h"
#include "support/SampleRecords.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/TextBox.h"
#include "vehicle/FrmInsurance.h"
#include "vehicle/FrmVehicleInfo.h"
#include "vehicle/VehicleBoxes.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <functional>

namespace vantrel::test {
namespace {

const QString Vehicle = QStringLiteral("CAVALIER");
const QString Log = QStringLiteral("CAVALIER.DAT");

// Every window of the program as a person reaches it on a desktop, with a vehicle and its log.
class DesktopTest : public WindowTest {
  public:
    using WindowTest::choose;
    using WindowTest::click;

    // Selects the vehicle in the main window and chooses one of its commands.
    void chooseForVehicle(const char* command) {
        frmCar().Show();
        // If clicking the vehicle fails fatally, this returns from the helper before the command
        // is chosen with nothing selected.
        ASSERT_NO_FATAL_FAILURE(clickVehicle(Vehicle));
        choose(frmCar().control<QAction>(command));
    }

  protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile(Vehicle, encodeVehicle(sampleVehicle()));
        QByteArray log;
        for (const ServiceRecord& entry : sampleServiceEntries())
            log += encodeService(entry);
        writeFile(Log, log);
        // The fixture keeps what is actually on disk after writing, so later comparisons in
        // expectFilesUnchanged match byte for byte.
        vehicleBytes_ = readFile(Vehicle);
        logBytes_ = readFile(Log);
    }

    void expectFilesUnchanged() {
        EXPECT_EQ(readFile(Vehicle), vehicleBytes_);
        EXPECT_EQ(readFile(Log), logBytes_);
    }

    // Every window gone, every file closed and the arrow pointer back, for the next case.
    static void closeEverything() {
        // Forms go first, then pending events run, then files close, so nothing queued during
        // teardown runs after the files are closed.
        destroyAllForms();
        settle();
        files::closeAll();
        SetMousePointer(PointerDefault);
    }

    // The form at the front: showing, and the one the program treats as active.
    static void expectInFront(Form& form) {
        settle();
        EXPECT_TRUE(form.isVisible()) << form.name().toStdString();
        EXPECT_EQ(Form::activeForm(), &form) << form.name().toStdString();
    }

    QByteArray logBytes_;

  private:
    QByteArray vehicleBytes_;
};

// Turns a form accessor into a plain Form& (*)() so that rows can store it as a function pointer.
// For example, formOf<frmCar> calls frmCar() and returns its result as a Form&.
template <auto instance> Form& formOf() {
    return instance();
}

// How a person reaches each window, and the form it is.
struct Opening {
    const char* window;
    std::function<void(DesktopTest&)> open;
    Form& (*form)();
};

// The table is built once, on the first call. The service window appears twice: mnuGas opens it
// for a new entry and mnuBrowse opens it for browsing.
const std::vector<Opening>& openings() {
    // clang-format off
    static const std::vector<Opening> all = {
        {"main window", [](DesktopTest&) { frmCar().Show(); }, formOf<frmCar>},
        {"vehicle information", [](DesktopTest& t) { t.chooseForVehicle("mnuInfo"); },
         formOf<frmVehicleInfo>},
        {"insurance information",
         [](DesktopTest& t) {
             t.chooseForVehicle("mnuInfo");
             DesktopTest::choose(frmVehicleInfo().control<QAction>("mnuInsInfo"));
         },
         formOf<frmInsurance>},
        {"service window, new entry", [](DesktopTest& t) { t.chooseForVehicle("mnuGas"); },
         formOf<frmBrowse>},
        {"service window, browsing", [](DesktopTest& t) { t.chooseForVehicle("mnuBrowse"); },
         formOf<frmBrowse>},
        {"summary",
         [](DesktopTest& t) {
             t.chooseForVehicle("mnuBrowse");
             DesktopTest::click(frmBrowse().control<QPushButton>("cmdSummary"));
         },
         formOf<frmSummary>},
        {"printable summary", [](DesktopTest& t) { t.chooseForVehicle("mnuSummary"); },
         formOf<frmPrintSummary>},
        {"vehicle report", [](DesktopTest& t) { t.chooseForVehicle("mnuViewVehicle"); },
         formOf<frmInfoReport>},
        {"fuel economy", [](DesktopTest& t) { t.chooseForVehicle("mnuFuelEconomy"); },
         formOf<frmFuelEconomy>},
        {"about",
         [](DesktopTest&) {
             frmCar().Show();
             DesktopTest::choose(frmCar().control<QAction>("mnuAbout"));
         },
         formOf<frmAbout>},
    };
    // clang-format on
    return all;
}

// How a person reaches the window named `window` in openings().
const Opening& openingOf(const std::string& window) {
    // The name must match a row's window string exactly, character for character.
    return *std::ranges::find_if(openings(), [&](const Opening& o) { return o.window == window; });
}

// landing is the form that must be in front after the desktop closes the window. For rows with
// typeFirst, the typed text must be dropped: no message and no file change.
TEST_F(DesktopTest, ClosingAWindowTakesItsOwnWayBack) {
    struct Row {
        const char* window;
        std::function<void()> typeFirst; // what the person typed before closing
        Form& (*landing)();
    };
    const Row rows[] = {
        {"vehicle information",
         [] { typeInto(frmVehicleInfo().control<TextBox>("txtMake"), QStringLiteral("X")); },
         formOf<frmCar>},
        {"insurance information", {}, formOf<frmVehicleInfo>},
        {"service window, new entry",
         [] { typeInto(frmBrowse().control<TextBox>("txtDate"), QStringLiteral("03/01/95")); },
         formOf<frmCar>},
        {"service window, browsing", {}, formOf<frmCar>},
        {"summary", {}, formOf<frmBrowse>},
        {"printable summary", {}, formOf<frmCar>},
        {"vehicle report", {}, formOf<frmCar>},
        {"fuel economy", {}, formOf<frmCar>},
        {"about", {}, formOf<frmCar>},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        const Opening& opening = openingOf(row.window);
        opening.open(*this);
        Form& closed = opening.form();
        ASSERT_TRUE(closed.isVisible());
        if (row.typeFirst)
            row.typeFirst();

        closeByDesktop(closed.window());

        expectInFront(row.landing());
        EXPECT_FALSE(closed.isVisible());
        EXPECT_TRUE(platform.messages.empty());
        expectFilesUnchanged();
        // Only closings that land on the main window also check unloading. They check that the
        // closed form is unloaded, that the current vehicle name is cleared, and that file number
        // 1 is free again.
        if (&row.landing() == static_cast<Form*>(&frmCar())) {
            EXPECT_FALSE(closed.isLoaded()) << "the main window's activation unloads it";
            EXPECT_TRUE(gVehicleName.isEmpty());
            EXPECT_EQ(files::freeFile(), 1) << "a file was left open";
        }
        closeEverything();
    }
}

// "07/15" has no year, so closing is refused with the full-date message. The form stays up with
// focus back in the date, and the vehicle information window does not reappear.
TEST_F(DesktopTest, ClosingTheInsuranceWindowWithAShortDateSaysSoAndStays) {
    openingOf("insurance information").open(*this);
    TextBox* date = frmInsurance().control<TextBox>("txtInsDate");
    date->setText(QStringLiteral("07/15"));

    closeByDesktop(frmInsurance().window());

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, fullDateMessage());
    EXPECT_TRUE(frmInsurance().isVisible());
    EXPECT_FALSE(frmVehicleInfo().isVisible());
    EXPECT_TRUE(date->hasFocus());
    expectFilesUnchanged();
}

TEST_F(DesktopTest, ClosingTheMainWindowEndsTheProgramWithItsFilesClosed) {
    frmCar().Show();
    closeByDesktop(frmCar().window());
    // platform.ends counts how often the program asked to end; exactly one end is expected.
    EXPECT_EQ(platform.ends, 1);
    EXPECT_EQ(files::freeFile(), 1);
    destroyAllForms();
}

TEST_F(DesktopTest, EveryWindowOpensCentredOnItsScreenWithItsWholeDesignShown) {
    // The list is a copy, so adding the splash here leaves the shared table unchanged for the
    // other tests.
    std::vector<Opening> all = openings();
    all.push_back({"splash", [](DesktopTest&) { frmOpener().Load(); }, formOf<frmOpener>});
    for (const Opening& opening : all) {
        SCOPED_TRACE(opening.window);
        opening.open(*this);
        Form& form = opening.form();
        ASSERT_TRUE(form.isVisible());
        QMainWindow* window = form.window();
        const QRect screen = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(screen.contains(frame));
        // A tolerance of 1 pixel allows for rounding when the difference between screen and frame
        // sizes is odd.
        EXPECT_NEAR(frame.center().x(), screen.center().x(), 1);
        EXPECT_NEAR(frame.center().y(), screen.center().y(), 1);
        auto* area = qobject_cast<QAbstractScrollArea*>(window->centralWidget());
        ASSERT_NE(area, nullptr);
        // A window as large as its design where the screen has room for it; else as large as
        // the screen, scrolling over the rest of the design.
        const QSize design = form.client()->size();
        const QSize room = area->viewport()->size();
        if (frame.width() < screen.width()) {
            EXPECT_EQ(room.width(), design.width()) << "the window is as wide as its design";
        }
        if (frame.height() < screen.height()) {
            EXPECT_EQ(room.height(), design.height()) << "the window is as tall as its design";
        }
        // For example, a design 800 pixels wide in a 600-pixel viewport gives a scroll maximum of
        // 200; a design that fits gives 0.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(),
                  std::max(0, design.width() - room.width()));
        EXPECT_EQ(area->verticalScrollBar()->maximum(),
                  std::max(0, design.height() - room.height()));
        closeEverything();
    }
}

// Each key is tried on every row, so every button is checked with both the main Enter key and the
// keypad Enter, which carries KeypadModifier.
TEST_F(DesktopTest, EnterAndKeypadEnterPressTheFocusedButtonOfEveryWindowThatHasButtons) {
    struct Row {
        const char* window;
        const char* button;
        std::function<void(DesktopTest&)> expect;
    };
    const Row rows[] = {
        {"about", "Command1", [](DesktopTest&) { expectInFront(frmCar()); }},
        {"service window, browsing", "cmdNext",
         [](DesktopTest&) {
             // Browsing opens on the first record, so one Next gives record 2 of the 3 sample
             // entries.
             EXPECT_EQ(frmBrowse().caption(), QStringLiteral("Record 2 of 3 for CAVALIER"));
         }},
        {"service window, browsing", "cmdLast",
         [](DesktopTest&) {
             EXPECT_EQ(frmBrowse().caption(), QStringLiteral("Record 3 of 3 for CAVALIER"));
         }},
        {"service window, browsing", "cmdSummary",
         [](DesktopTest&) { expectInFront(frmSummary()); }},
        {"service window, browsing", "cmdExit", [](DesktopTest&) { expectInFront(frmCar()); }},
        {"service window, new entry", "cmdCancel", [](DesktopTest&) { expectInFront(frmCar()); }},
    };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* name;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier, "Enter"},
                {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"}};
    for (const auto& key : keys) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.window) + ", " + row.button + ", " + key.name);
            const Opening& opening = openingOf(row.window);
            opening.open(*this);
            auto* button = opening.form().control<QPushButton>(row.button);
            button->setFocus();
            pressKey(button, key.key, key.mods);
            row.expect(*this);
            closeEverything();
        }
    }
}

// Enter in the odometer only moves focus to Save; the log must still match the bytes kept at setup
// until Save is pressed.
TEST_F(DesktopTest, EnterInTheOdometerMovesToSaveAndASecondEnterSavesTheEntry) {
    openingOf("service window, new entry").open(*this);
    TextBox* date = frmBrowse().control<TextBox>("txtDate");
    date->setFocus();
    typeInto(date, QStringLiteral("03/01/95"));
    TextBox* odometer = frmBrowse().control<TextBox>("txtOdometer");
    odometer->setFocus();
    typeInto(odometer, QStringLiteral("13500"));

    pressKey(odometer, Qt::Key_Return);
    QWidget* save = frmBrowse().control<QPushButton>("cmdSave");
    ASSERT_TRUE(save->hasFocus());
    EXPECT_EQ(readFile(Log), logBytes_) << "the first Enter only moves on";
    pressKey(save, Qt::Key_Return);

    expectInFront(frmCar());
    const QByteArray log = readFile(Log);
    // The log grows by exactly one record, and the new entry is the last ServiceRecordLength
    // bytes, so it was appended.
    ASSERT_EQ(log.size(), logBytes_.size() + ServiceRecordLength);
    const ServiceRecord saved = decodeService(log.right(ServiceRecordLength));
    EXPECT_EQ(saved.Date, QStringLiteral("03/01/95"));
    EXPECT_EQ(saved.Odometer, 13500.0f);
}

} // namespace
} // namespace vantrel::test
