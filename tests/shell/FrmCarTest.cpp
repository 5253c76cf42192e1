/*
 * Exercises the main vehicle window: the splash hand-off, how the working folder is listed and
 * sorted, what selecting a vehicle shows, the About box round trip and ending the program. The
 * fixture writes three vehicle files, a .DAT log and a .txt file. The list must leave the last two
 * out, so it shows ALPHA, BETA and gamma unless a test adds files. expectNoVehicleSelected is the
 * shared check for the state after start-up or after returning from About.
 */
#include "shell/FrmCar.h"
#include "records/FileNames.h"
#include "records/ProgramState.h"
#include "shell/FrmAbout.h"
#include "shell/FrmOpener.h"
#include "support/AccessibleTree.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "toolkit/FileListBox.h"

#include <QAccessible>
#include <QAction>
#include <QCollator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

namespace vantrel::test {
namespace {

class FrmCarTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const char* name : {"ALPHA", "BETA", "gamma"})
            writeFile(QString::fromLatin1(name), QByteArray(593, ' '));
        // A .DAT log and a file with an extension are both present so that their absence from the
        // list means something.
        writeFile(QStringLiteral("ALPHA.DAT"), {});
        writeFile(QStringLiteral("notes.txt"), "not a vehicle");
    }

    QAction* command(const char* name) { return frmCar().control<QAction>(name); }
    FileListBox* list() { return vehicleList(); }
    QLabel* label(const char* name) { return frmCar().control<QLabel>(name); }

    void selectVehicle(const QString& name) {
        click(list()->viewport());
        clickVehicle(name);
    }

    // The state with no vehicle: an empty current name, the four vehicle menus and the
    // current-vehicle label hidden, Image3 shown instead of Image4, and the menus that need no
    // vehicle still visible.
    void expectNoVehicleSelected() {
        EXPECT_TRUE(gVehicleName.isEmpty());
        for (const char* name : {"mnuDelVehicle", "mnuInfo", "mnuCare", "mnuReports"})
            EXPECT_FALSE(command(name)->isVisible()) << name;
        EXPECT_FALSE(label("lblCurrentVehicle")->isVisible());
        EXPECT_TRUE(label("Label2")->isVisible());
        EXPECT_TRUE(label("Image3")->isVisible());
        EXPECT_FALSE(label("Image4")->isVisible());
        for (const char* name :
             {"mnuAdd", "mnuSep3", "mnuAllReminders", "mnuSep2", "mnuExit", "mnuAbout"})
            EXPECT_TRUE(command(name)->isVisible()) << name << " is never hidden";
    }
};

TEST_F(FrmCarTest, TheSplashGivesWayToTheMainWindowAfterTwoSeconds) {
    frmOpener().Load();
    EXPECT_TRUE(frmOpener().isVisible());
    // The hourglass shows only while the splash waits; it is back to the default once the main
    // window shows.
    EXPECT_EQ(platform.mousePointer(), PointerHourglass);
    QTimer* timer = frmOpener().control<QTimer>("Timer1");
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_TRUE(timer->isActive());
    // Invoking the timeout signal directly runs the splash's hand-off at once, without waiting the
    // 2000 ms interval.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(frmOpener().isLoaded()) << "the main window's load unloads the splash";
    EXPECT_TRUE(frmCar().isVisible());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
    EXPECT_EQ(Form::activeForm(), &frmCar());
    expectNoVehicleSelected();
}

TEST_F(FrmCarTest, ListsEveryFileWithoutExtensionAsListed) {
    frmCar().Load();
    EXPECT_EQ(shownVehicles(), (QStringList{"ALPHA", "BETA", "gamma"}));
    // Joining the reported nodes into one string puts any unnamed ones in the failure message; an
    // empty string passes.
    EXPECT_EQ(unnamedNodes(frmCar().window()).join(u'\n').toStdString(), "");
    EXPECT_EQ(accessibleNameOf(frmCar().window(), QStringLiteral("lstSelect")).toStdString(),
              "Vehicles");
    EXPECT_EQ(frmCar().caption(), QStringLiteral("Vantrel"));
}

TEST_F(FrmCarTest, StartUpAndEachReturnReadTheFolderOnceAndFillTheListOnce) {
    frmOpener().Load();
    // Counting from just before the timer fires separates the main window's load from anything the
    // splash read.
    const quint64 atStart = workingFolderListings();
    QMetaObject::invokeMethod(frmOpener().control<QTimer>("Timer1"), "timeout");
    EXPECT_EQ(workingFolderListings() - atStart, 1u) << "each refresh of the list reads it once";
    EXPECT_EQ(list()->count(), 3);
    expectNoVehicleSelected();

    // The spy counts rowsInserted signals on the list's model; exactly one on return means the
    // list was filled in a single insert.
    QSignalSpy filled(list()->model(), &QAbstractItemModel::rowsInserted);
    const quint64 beforeReturn = workingFolderListings();
    frmAbout().Show();
    click(frmAbout().control<QPushButton>("Command1"));
    EXPECT_EQ(workingFolderListings() - beforeReturn, 1u);
    EXPECT_EQ(filled.count(), 1);
    EXPECT_EQ(list()->count(), 3);
}

TEST_F(FrmCarTest, TheListFollowsTheLanguagesOrderAndNamesAlikeInCaseFollowCodeOrder) {
    // Case variants of one word, a leading underscore, numbers that order differently as text and
    // as values, and spaces make each language's collation visible in the order.
    const QStringList ascii = {"car", "CAR", "Car", "_spare", "10 TON", "9 TON", "alpha 2", "Zeta"};
    // These accented names sort differently under Swedish rules than under English ones, which is
    // why sv_SE is among the languages tried.
    const QStringList accented = {"\u00C5SA", "\u00E4ta", "\u00DFe"};
    for (const bool withAccents : {false, true}) {
        for (const char* language : {"C", "en_US", "sv_SE"}) {
            SCOPED_TRACE(testing::Message() << language << (withAccents ? " with accents" : ""));
            // The current default locale is kept and restored at the end of each pass, so later
            // passes and tests start from it.
            const QLocale previous;
            QLocale::setDefault(QLocale(QString::fromLatin1(language)));
            const QStringList more = withAccents ? ascii + accented : ascii;
            for (const QString& name : more)
                writeFile(name, QByteArray(593, ' '));
            frmCar().Load();

            QStringList expected = more + QStringList{"ALPHA", "BETA", "gamma"};
            // The expected order uses a case-insensitive collator in the new default locale. Names
            // it ranks equal fall back to QString's operator<, which compares UTF-16 code units.
            // For example, "CAR" comes before "Car" because 'A' (0x41) is below 'a' (0x61), and
            // "Car" comes before "car" because 'C' is below 'c'.
            QCollator collator;
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            std::sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
                const int order = collator.compare(a, b);
                return order != 0 ? order < 0 : a < b;
            });
            const QStringList shown = shownVehicles();
            EXPECT_EQ(shown, expected);
            EXPECT_LT(shown.indexOf("CAR"), shown.indexOf("Car"));
            EXPECT_LT(shown.indexOf("Car"), shown.indexOf("car"));
            // Unloading lets the next pass's Load read the folder again under its own locale.
            frmCar().Unload();
            QLocale::setDefault(previous);
        }
    }
}

TEST_F(FrmCarTest, EveryNameIsShownWholeHoweverLongAndWhereverInTheList) {
    // Wide letters make the name much wider than the list, so showing it whole needs horizontal
    // scrolling.
    const QString longName = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW MMMM");
    writeFile(longName, QByteArray(593, ' '));
    frmCar().Load();
    // Events run first so the list lays out its entries before their rectangles are measured.
    QCoreApplication::processEvents();
    const auto items = entriesShowing(longName);
    ASSERT_EQ(items.size(), 1);
    // ALPHA, BETA and gamma sort before W, so the long name is not row 0, and row 0 can be checked
    // to be just as wide.
    ASSERT_NE(items.first().row(), 0) << "the long name is not the first entry";
    const int needed = list()->fontMetrics().horizontalAdvance(longName);
    EXPECT_GE(list()->visualRect(items.first()).width(), needed);
    EXPECT_GE(list()->visualRect(list()->model()->index(0, 0)).width(), needed)
        << "entries are alike";
    EXPECT_GT(list()->horizontalScrollBar()->maximum(), 0) << "the list scrolls across to it";
}

TEST_F(FrmCarTest, SelectingAVehicleShowsItsMenusAndNameInUpperCase) {
    frmCar().Load();
    selectVehicle(QStringLiteral("gamma"));
    // gVehicleName keeps the list's spelling, while the label below upper-cases it.
    EXPECT_EQ(gVehicleName, QStringLiteral("gamma")) << "the name as the list shows it";
    for (const char* name : {"mnuDelVehicle", "mnuInfo", "mnuCare", "mnuReports"})
        EXPECT_TRUE(command(name)->isVisible()) << name;
    EXPECT_TRUE(label("lblCurrentVehicle")->isVisible());
    EXPECT_EQ(label("lblCurrentVehicle")->text(), QStringLiteral("Current Vehicle is GAMMA"));
    EXPECT_FALSE(label("Image3")->isVisible());
    EXPECT_TRUE(label("Image4")->isVisible());
}

TEST_F(FrmCarTest, TheKeyboardSelectsInTheListAndNoEntryCanBeEdited) {
    frmCar().Load();
    // With nothing current, Down moves to the first entry, and that alone selects the vehicle.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(gVehicleName, QStringLiteral("ALPHA")) << "the first entry";
    QTest::keyClick(list(), Qt::Key_End);
    EXPECT_EQ(gVehicleName, QStringLiteral("gamma"));
    QTest::keyClick(list(), Qt::Key_B);
    EXPECT_EQ(gVehicleName, QStringLiteral("BETA")) << "typing finds an entry ignoring case";
    EXPECT_EQ(label("lblCurrentVehicle")->text(), QStringLiteral("Current Vehicle is BETA"));

    const QModelIndex beta = list()->currentIndex();
    // Entries carry no editable flag. F2 and a double-click, the usual ways a view opens an
    // editor, are tried anyway, and no QLineEdit child may appear.
    EXPECT_FALSE(list()->model()->flags(beta).testFlag(Qt::ItemIsEditable));
    QTest::keyClick(list(), Qt::Key_F2);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(beta).center());
    EXPECT_EQ(list()->findChild<QLineEdit*>(), nullptr) << "no entry opens for editing";
    EXPECT_EQ(list()->model()->index(1, 0).data().toString(), QStringLiteral("BETA"));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::List);
    // One accessible child per listed vehicle.
    EXPECT_EQ(accessible->childCount(), 3);
}

TEST_F(FrmCarTest, AVehicleNameThatLooksLikeMarkupIsShownAsItIs) {
    writeFile(QStringLiteral("<i>odd"), QByteArray(593, ' '));
    frmCar().Load();
    selectVehicle(QStringLiteral("<i>odd"));
    QLabel* current = label("lblCurrentVehicle");
    EXPECT_EQ(current->text(), QStringLiteral("Current Vehicle is <I>ODD"));
    // The text is upper-cased before it is shown, hence <I>ODD; plain-text format keeps the label
    // from reading <I> as an italic tag.
    EXPECT_EQ(current->textFormat(), Qt::PlainText);
}

TEST_F(FrmCarTest, AboutAndOkReturnToTheStateWithNoVehicleSelected) {
    frmCar().Load();
    selectVehicle(QStringLiteral("BETA"));
    choose(command("mnuAbout"));
    ASSERT_TRUE(frmAbout().isVisible());
    EXPECT_FALSE(frmCar().isVisible()) << "the About box hides the main window";
    EXPECT_EQ(frmAbout().caption(), QStringLiteral("About Vantrel"));
    EXPECT_EQ(frmAbout().control<QLabel>("lblCopyright")->text(), FrmAbout::RightsLine);
    // The About box's own "Ver. 1.00" stays; the line under the rights gives this build's version,
    // the one of `vantrel --version`, whole and above the rule.
    EXPECT_EQ(frmAbout().control<QLabel>("Label3")->text(), QStringLiteral("Ver. 1.00"));
    const QLabel* build = frmAbout().control<QLabel>("lblBuild");
    // VANTREL_VERSION is a string-literal macro joined at compile time to the expected text.
    EXPECT_EQ(build->text(), QStringLiteral("This build: version " VANTREL_VERSION));
    EXPECT_TRUE(build->isVisible());
    // The label must fit its whole text on one line in its own font, and its top must clear at
    // least one text line of lblCopyright.
    EXPECT_GE(build->width(), build->fontMetrics().horizontalAdvance(build->text()));
    EXPECT_GE(build->height(), build->fontMetrics().height());
    EXPECT_LE(build->geometry().bottom(), frmAbout().control<QWidget>("Line1")->geometry().top());
    EXPECT_GE(build->geometry().top(),
              frmAbout().control<QLabel>("lblCopyright")->geometry().top() +
                  frmAbout().control<QLabel>("lblCopyright")->fontMetrics().height());

    click(frmAbout().control<QPushButton>("Command1"));
    // Command1 unloads the About box rather than only hiding it, and the main window comes back
    // with its selection cleared.
    EXPECT_FALSE(frmAbout().isLoaded());
    EXPECT_TRUE(frmCar().isVisible());
    expectNoVehicleSelected();
}

TEST_F(FrmCarTest, TheListIsReadAnewAtEachReturn) {
    frmCar().Load();
    // DELTA is written after the load, so it can appear only if the return from About reads the
    // folder again.
    writeFile(QStringLiteral("DELTA"), QByteArray(593, ' '));
    choose(command("mnuAbout"));
    click(frmAbout().control<QPushButton>("Command1"));
    EXPECT_EQ(entriesShowing(QStringLiteral("DELTA")).size(), 1);
}

TEST_F(FrmCarTest, ExitAndTheCloseBoxEndTheProgram) {
    frmCar().Load();
    choose(command("mnuExit"));
    // platform.ends counts each request to end the program; the Exit menu adds one and the close
    // box another.
    EXPECT_EQ(platform.ends, 1);
    frmCar().window()->close();
    EXPECT_EQ(platform.ends, 2);
    frmCar().Unload();
}

} // namespace
} // namespace vantrel::test
