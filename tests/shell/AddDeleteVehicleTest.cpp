/*
 * Checks the Add New Vehicle and Delete Vehicle commands of the main window frmCar, and the
 * start-up path through the splash frmOpener. A scripted platform supplies queued answers to
 * message boxes and text for input prompts, and it records every message, prompt and program end.
 * Each test writes vehicle files named by the vehicle alone and service files named with ".DAT"
 * into its working folder. It then checks the folder contents, the listed vehicles, the globals
 * gNewMode and gVehicleName, and which windows are visible. Answers are queued before the command
 * that asks and are used in the order they are asked.
 */
#include "extras/ExtrasStore.h"
#include "shell/FrmOpener.h"
#include "vehicle/VehicleWindowTest.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <functional>

namespace vantrel::test {
namespace {

class AddDeleteVehicleTest : public VehicleWindowTest {
  protected:
    // Finds a menu command of the main window by its object name.
    static QAction* command(const char* name) { return frmCar().control<QAction>(name); }

    void expectMessages(const std::vector<ShownMessage>& expected) {
        // The count is checked first with ASSERT, so the loop never indexes past the recorded
        // messages.
        ASSERT_EQ(platform.messages.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(platform.messages[i].text, expected[i].text) << i;
            EXPECT_EQ(platform.messages[i].code, expected[i].code) << i;
            EXPECT_EQ(platform.messages[i].title, expected[i].title) << i;
        }
    }

    void emptyFolder() {
        QDir working(folder->path());
        for (const QString& entry : folderEntries()) {
            // An entry that cannot be removed as a file is taken for a folder, as the delete cases
            // create, and removed with its contents.
            if (!QFile::remove(working.filePath(entry)))
                QDir(working.filePath(entry)).removeRecursively();
        }
    }

    // A vehicle file holds the encoded sample vehicle under the bare name, with no extension.
    void makeVehicle(const QString& name) { writeFile(name, encodeVehicle(sampleVehicle())); }
};

// Titles are compared exactly, so "VANTREL" here and "Vantrel" below are both expected as written.
const ShownMessage NoRecords{QStringLiteral("No Records Exist, OK to add?"), MbYesNoInformation,
                             QStringLiteral("VANTREL")};
const ShownMessage Terminating{QStringLiteral("Terminating Program!"), MbOk,
                               QStringLiteral("Vantrel")};
const ShownMessage SureToDelete{QStringLiteral("Sure you want to Delete this Vehicle?"),
                                MbYesNoQuestion, QStringLiteral("Delete Vehicle")};

TEST_F(AddDeleteVehicleTest, AnEmptyFolderAtStartUpLeadsToTheNamePromptAndAsksAgainAfterExit) {
    platform.answer(MsgAnswer::Yes);
    platform.type(QStringLiteral("van"));
    frmOpener().Load();
    // Fires the splash timer's timeout slot directly instead of waiting for the timer.
    QMetaObject::invokeMethod(frmOpener().control<QTimer>("Timer1"), "timeout");

    EXPECT_FALSE(frmOpener().isLoaded());
    // Two snapshots are expected, one for the question and one for the name prompt, each showing
    // frmCar alone behind the box.
    const std::vector<QStringList> mainWindowAlone(2, QStringList{QStringLiteral("frmCar")});
    EXPECT_EQ(platform.showingBehindBox, mainWindowAlone)
        << "the splash is gone before the question and the name prompt";
    EXPECT_EQ(platform.inputPrompts,
              QStringList{QStringLiteral("Create New Vehicle File: Enter Name for Vehicle File!")});
    ASSERT_TRUE(frmVehicleInfo().isVisible()) << "the main window's load leaves the new vehicle";
    EXPECT_FALSE(frmCar().isVisible());
    EXPECT_EQ(gNewMode, VbTrue);
    EXPECT_EQ(gVehicleName, QStringLiteral("van"));
    // The name typed as "van" shows upper-cased in the caption, while gVehicleName keeps the typed
    // case.
    EXPECT_EQ(frmVehicleInfo().caption(), QStringLiteral("Vehicle Information for VAN"));

    // The No answers the question asked again after Exit. The messages are therefore the start-up
    // question, the repeated one, then Terminating.
    platform.answer(MsgAnswer::No);
    chooseVehicleCommand("mnuExit");
    expectMessages({NoRecords, NoRecords, Terminating});
    EXPECT_EQ(platform.ends, 1);
    EXPECT_TRUE(folderEntries().isEmpty()) << "a new vehicle left by Exit leaves no file";
}

// Add New Vehicle refuses, before anything is written, a name that is too long, that names a
// vehicle already there in any case, or that is no plain file name; an empty answer ends it
// silently. Whatever vehicle was selected before, none is afterwards.
TEST_F(AddDeleteVehicleTest, RefusedNamesTouchNoFileAndLeaveNoVehicleSelected) {
    struct Case {
        QString name;
        QString message; // empty: none
        // code and title are ignored when message is empty.
        int code;
        QString title;
    };
    const QString addVehicle = QStringLiteral("Add Vehicle");
    const auto reserved = [](char ch) {
        return QStringLiteral("Vehicle name may not contain \"%1\"! "
                              "The characters / \\ . * ? are not allowed.")
            .arg(QLatin1Char(ch));
    };
    // "abc" clashes with the file ABC regardless of case. Both "..\\x" and "../x" are refused for
    // the dot, which is reported first. A 21-character name, a tab and a name of blanks only each
    // have their own message.
    const Case cases[] = {
        {QString(), QString(), 0, QString()},
        {QStringLiteral("A23456789012345678901"),
         QStringLiteral("Vehicle name exceeds 20 characters!"), MbCritical, addVehicle},
        {QStringLiteral("abc"), QStringLiteral("Vehicle Record Already Exists!"), MbOk,
         QStringLiteral("Vantrel")},
        {QStringLiteral("..\\x"), reserved('.'), MbCritical, addVehicle},
        {QStringLiteral("../x"), reserved('.'), MbCritical, addVehicle},
        {QStringLiteral("a/b"), reserved('/'), MbCritical, addVehicle},
        {QStringLiteral("x.dat"), reserved('.'), MbCritical, addVehicle},
        {QStringLiteral("*"), reserved('*'), MbCritical, addVehicle},
        {QStringLiteral("a?b"), reserved('?'), MbCritical, addVehicle},
        {QStringLiteral("tab\tname"),
         QStringLiteral("Vehicle name may not contain control characters!"), MbCritical,
         addVehicle},
        {QStringLiteral("   "), QStringLiteral("Vehicle name must contain more than blanks!"),
         MbCritical, addVehicle},
    };
    makeVehicle(QStringLiteral("ABC"));
    // ABC has a service file as well. OTHER is selected before each case, so "none selected
    // afterwards" is a real change.
    writeFile(QStringLiteral("ABC.DAT"), QByteArray(102, '\0'));
    makeVehicle(QStringLiteral("OTHER"));
    const QStringList before = folderEntries();
    // The folder above is shared with other tests running at the same time: look for the one
    // name an unsafe answer would reach there.
    const QString escaped = folder->path() + QStringLiteral("/../x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        platform.messages.clear();
        // Each case loads a fresh main window and unloads it at the end of the loop.
        frmCar().Load();
        selectVehicle(QStringLiteral("OTHER"));
        platform.type(c.name);
        choose(command("mnuAdd"));

        if (c.message.isEmpty())
            expectMessages({});
        else
            expectMessages({{c.message, c.code, c.title}});
        EXPECT_FALSE(frmVehicleInfo().isLoaded());
        EXPECT_TRUE(frmCar().isVisible());
        expectNoVehicleSelected();
        EXPECT_EQ(folderEntries(), before);
        EXPECT_FALSE(QFileInfo::exists(escaped));
        frmCar().Unload();
    }
}

TEST_F(AddDeleteVehicleTest, TakesNamesOfUpToTwentyCharactersBlanksInsideIncluded) {
    makeVehicle(QStringLiteral("OTHER"));
    for (const QString& name :
         {QStringLiteral("12345678901234567890"), QStringLiteral("my car"), QStringLiteral("Q")}) {
        SCOPED_TRACE(name.toStdString());
        frmCar().Load();
        selectVehicle(QStringLiteral("OTHER"));
        platform.type(name);
        choose(command("mnuAdd"));
        ASSERT_TRUE(frmVehicleInfo().isVisible());
        EXPECT_FALSE(frmCar().isVisible());
        EXPECT_EQ(gNewMode, VbTrue);
        EXPECT_EQ(gVehicleName, name);
        // A new vehicle starts with empty boxes.
        EXPECT_EQ(vehicleBox(QStringLiteral("txtMake"))->text(), QString()) << "empty boxes";
        typeIntoBox(vehicleBox(QStringLiteral("txtDatePurchased")), QStringLiteral("01/15/98"));
        typeIntoBox(vehicleBox(QStringLiteral("txtOdometer")), QStringLiteral("10"));
        chooseVehicleCommand("mnuSave");
        expectBackInMainWindow();
        // The list shows the name upper-cased, whatever case was typed.
        EXPECT_TRUE(listedVehicles().contains(name.toUpper()));
        frmCar().Unload();
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AddDeleteVehicleTest, VehicleInfoAfterANewVehicleOpensItInEditMode) {
    makeVehicle(QStringLiteral("OTHER"));
    frmCar().Load();
    platform.type(QStringLiteral("new"));
    choose(command("mnuAdd"));
    typeIntoBox(vehicleBox(QStringLiteral("txtMake")), QStringLiteral("saab"));
    typeIntoBox(vehicleBox(QStringLiteral("txtDatePurchased")), QStringLiteral("01/15/98"));
    typeIntoBox(vehicleBox(QStringLiteral("txtOdometer")), QStringLiteral("10"));
    chooseVehicleCommand("mnuSave");
    // Saving a new vehicle leaves gNewMode at VbTrue until another vehicle is opened.
    ASSERT_EQ(gNewMode, VbTrue);

    selectVehicle(QStringLiteral("NEW"));
    choose(command("mnuInfo"));
    // Opening a listed vehicle through Vehicle Info switches to edit mode.
    EXPECT_EQ(gNewMode, VbFalse);
    EXPECT_EQ(vehicleBox(QStringLiteral("txtMake"))->text(), QStringLiteral("SAAB"));
    // A premium never entered reads "0".
    EXPECT_EQ(insuranceBox(QStringLiteral("txtInsPremium"))->text(), QStringLiteral("0"));
    chooseVehicleCommand("mnuExit");
}

// Yes removes the vehicle file and its service file, each step going on when one fails, and
// returns to the state with no vehicle selected.
TEST_F(AddDeleteVehicleTest, DeleteRemovesBothFilesAndSkipsWhatCannotBeRemoved) {
    struct Case {
        const char* what;
        // prepare runs before the window loads, and beforeDelete runs after the vehicle is
        // selected, so a file can be changed after it is listed.
        std::function<void()> prepare;
        std::function<void()> beforeDelete;
        // left is the expected folder contents after the delete, and listed is the expected
        // vehicle list.
        QStringList left;
        QStringList listed;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"one of several",
         [this] { writeFile(QStringLiteral("ALPHA.DAT"), "x"); },
         none,
         {"BETA", "BETA.DAT"},
         {"BETA"}},
        {"a vehicle with no service file", none, none, {"BETA", "BETA.DAT"}, {"BETA"}},
        {"a service file named in other case",
         [this] { writeFile(QStringLiteral("alpha.dat"), "x"); },
         none,
         {"BETA", "BETA.DAT"},
         {"BETA"}},
        {"a service file that can't be removed",
         [this] { QDir(folder->path()).mkpath(QStringLiteral("ALPHA.DAT/kept")); },
         none,
         {"ALPHA.DAT", "BETA", "BETA.DAT"},
         {"BETA"}},
        {"a vehicle file that can't be removed",
         [this] { writeFile(QStringLiteral("ALPHA.DAT"), "x"); },
         [this] {
             // Swaps the listed vehicle file for a non-empty folder, so its removal fails while
             // its service file still goes.
             QFile::remove(path(QStringLiteral("ALPHA")));
             QDir(folder->path()).mkpath(QStringLiteral("ALPHA/kept"));
         },
         {"ALPHA", "BETA", "BETA.DAT"},
         {"BETA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the folder so that each case starts from only what it writes.
        emptyFolder();
        makeVehicle(QStringLiteral("ALPHA"));
        makeVehicle(QStringLiteral("BETA"));
        writeFile(QStringLiteral("BETA.DAT"), QByteArray(102, '\0'));
        c.prepare();
        platform.messages.clear();
        frmCar().Load();
        selectVehicle(QStringLiteral("ALPHA"));
        c.beforeDelete();
        platform.answer(MsgAnswer::Yes);
        choose(command("mnuDelVehicle"));

        expectMessages({SureToDelete});
        // In the case where the service file is "alpha.dat", it is removed too, so the service
        // file is matched regardless of case.
        EXPECT_EQ(folderEntries(), c.left);
        EXPECT_EQ(listedVehicles(), c.listed);
        expectNoVehicleSelected();
        // Label2 showing is part of the state with no vehicle selected.
        EXPECT_TRUE(frmCar().control<QLabel>("Label2")->isVisible());
        EXPECT_TRUE(frmCar().isVisible());
        frmCar().Unload();
    }
}

TEST_F(AddDeleteVehicleTest, DeleteVehicleTakesItsExtrasAndTellsOfADatabaseItCannotChange) {
    const QString database = ExtrasStore::fileName();
    // Six hundred bytes of plain text, so the file exists but cannot be opened as a database.
    const QByteArray damaged = QByteArray("no database ").repeated(50);
    for (const bool damage : {false, true}) {
        SCOPED_TRACE(damage ? "damaged" : "whole");
        emptyFolder();
        for (const QString& name : {QStringLiteral("ALPHA"), QStringLiteral("BETA")}) {
            makeVehicle(name);
            writeFile(name + QStringLiteral(".DAT"), QByteArray(102, '\0'));
        }
        if (damage) {
            writeFile(database, damaged);
        } else {
            // Both vehicles get a note, so the check below can tell the deleted vehicle's extras
            // from the kept ones.
            ExtrasStore store;
            ASSERT_TRUE(store.openForWriting(folder->path()).ok());
            ASSERT_TRUE(store.setVehicleNote(QStringLiteral("ALPHA"), QStringLiteral("a")).ok());
            ASSERT_TRUE(store.setVehicleNote(QStringLiteral("BETA"), QStringLiteral("b")).ok());
        }
        platform.messages.clear();
        frmCar().Load();
        selectVehicle(QStringLiteral("ALPHA"));
        platform.answer(MsgAnswer::Yes);
        choose(command("mnuDelVehicle"));

        // The extras database stays in the folder in both cases. Only the vehicle's files go.
        EXPECT_EQ(folderEntries(), (QStringList{"BETA", "BETA.DAT", database}));
        if (damage) {
            // A damaged database does not stop the delete, but it adds an exclamation message
            // after the question and is left byte for byte as it was.
            expectMessages({SureToDelete,
                            {QStringLiteral("Cannot read Vantrel Extras.db: it is not a "
                                            "database\nThe notes, marks, tags and attachments of "
                                            "the entries were not changed with the service log."),
                             MbExclamation, QStringLiteral("Delete Vehicle")}});
            EXPECT_EQ(readFile(database), damaged);
        } else {
            expectMessages({SureToDelete});
            ExtrasStore store;
            ASSERT_TRUE(store.openForReading(folder->path()).ok());
            VehicleExtras extras;
            ASSERT_TRUE(store.vehicleExtras(QStringLiteral("ALPHA"), extras).ok());
            // ALPHA's note is gone while BETA's is kept.
            EXPECT_TRUE(extras.note.isEmpty());
            ASSERT_TRUE(store.vehicleExtras(QStringLiteral("BETA"), extras).ok());
            EXPECT_EQ(extras.note, QStringLiteral("b"));
        }
        frmCar().Unload();
    }
}

TEST_F(AddDeleteVehicleTest, NoToTheDeleteQuestionChangesNothing) {
    makeVehicle(QStringLiteral("ALPHA"));
    writeFile(QStringLiteral("ALPHA.DAT"), QByteArray(102, '\0'));
    const QStringList before = folderEntries();
    frmCar().Load();
    selectVehicle(QStringLiteral("ALPHA"));
    platform.answer(MsgAnswer::No);
    choose(command("mnuDelVehicle"));
    expectMessages({SureToDelete});
    EXPECT_EQ(folderEntries(), before);
    // After No, the vehicle stays selected and the delete command stays visible.
    EXPECT_EQ(gVehicleName, QStringLiteral("ALPHA"));
    EXPECT_TRUE(command("mnuDelVehicle")->isVisible());
}

TEST_F(AddDeleteVehicleTest, DeletingTheLastVehicleAsksToAddOneAndNoEndsTheProgram) {
    makeVehicle(QStringLiteral("ALPHA"));
    writeFile(QStringLiteral("ALPHA.DAT"), QByteArray(102, '\0'));
    frmCar().Load();
    selectVehicle(QStringLiteral("ALPHA"));
    // Yes answers the delete question and No answers the later question about adding a vehicle,
    // which leads to Terminating.
    platform.answer(MsgAnswer::Yes);
    platform.answer(MsgAnswer::No);
    choose(command("mnuDelVehicle"));
    expectMessages({SureToDelete, NoRecords, Terminating});
    EXPECT_EQ(platform.ends, 1);
    // The service file goes with the vehicle, leaving the folder empty.
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(AddDeleteVehicleTest, DeletingTheLastVehicleAndYesGoesOnToANewVehicle) {
    // ALPHA has no service file here. The second Yes and the typed "beta" lead straight to a new
    // vehicle.
    makeVehicle(QStringLiteral("ALPHA"));
    frmCar().Load();
    selectVehicle(QStringLiteral("ALPHA"));
    platform.answer(MsgAnswer::Yes);
    platform.answer(MsgAnswer::Yes);
    platform.type(QStringLiteral("beta"));
    choose(command("mnuDelVehicle"));
    expectMessages({SureToDelete, NoRecords});
    ASSERT_TRUE(frmVehicleInfo().isVisible());
    EXPECT_EQ(gVehicleName, QStringLiteral("beta"));
    EXPECT_EQ(gNewMode, VbTrue);
    typeIntoBox(vehicleBox(QStringLiteral("txtDatePurchased")), QStringLiteral("01/15/98"));
    typeIntoBox(vehicleBox(QStringLiteral("txtOdometer")), QStringLiteral("10"));
    chooseVehicleCommand("mnuSave");
    // Only the new vehicle is listed, upper-cased.
    EXPECT_EQ(listedVehicles(), QStringList{QStringLiteral("BETA")});
}

} // namespace
} // namespace vantrel::test
