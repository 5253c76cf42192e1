/*
 * Exercises the service window as a user reaches it from the main window: opening it in Add mode
 * with mnuGas or in Browse mode with mnuBrowse, paging, how stored numbers are shown, the running
 * total, Save, Delete, key filtering, Enter and Tab order, error messages, and keeping the extras
 * database's notes with their entries. The fixture writes a blank vehicle file MYCAR. Each test
 * writes the log MYCAR.DAT, opens the window through openLog, drives boxes and buttons with retype
 * and click, then checks the file's bytes and the messages, beeps, pointer and focus that the test
 * platform records. expectBackAtMainWindow checks the state every way out must leave behind.
 */
#include "service/FrmBrowse.h"

#include "ServiceFixtures.h"
#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "records/ProgramState.h"
#include "shell/FrmCar.h"
#include "support/AccessibleTree.h"
#include "support/StrayChords.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "toolkit/TextBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace vantrel::test {
namespace {

// The log name the window uses for vehicle MYCAR.
const QString ServiceFile = QStringLiteral("MYCAR.DAT");

class FrmBrowseTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile(QStringLiteral("MYCAR"), QByteArray(593, ' '));
    }

    // Selects MYCAR in the main window and opens the service window from the Care menu.
    void openLog(const char* command) {
        frmCar().Show();
        ASSERT_NO_FATAL_FAILURE(clickVehicle(QStringLiteral("MYCAR")));
        // Confirms the click selected MYCAR before the menu command runs, since the window opens
        // the log of the selected vehicle.
        ASSERT_EQ(gVehicleName, QStringLiteral("MYCAR"));
        choose(frmCar().control<QAction>(command));
    }
    // Writes the log first, so Browse opens on exactly these bytes.
    void browse(const QByteArray& log) {
        writeFile(ServiceFile, log);
        openLog("mnuBrowse");
    }
    // In Add mode the log is written too, so a saved entry can be checked as appended after it.
    void add(const QByteArray& log) {
        writeFile(ServiceFile, log);
        openLog("mnuGas");
    }

    // Controls are looked up by object name on every call, so no pointer is held across a close
    // and reopen of the window.
    static TextBox* box(const char* name) { return frmBrowse().control<TextBox>(name); }
    static QPushButton* button(const char* name) { return frmBrowse().control<QPushButton>(name); }
    static QString text(const char* name) { return box(name)->text(); }
    static QString total() { return frmBrowse().control<QLabel>("lblTotalCost")->text(); }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // Gives the box the focus, which selects its text, and types over it; an empty text
    // erases it with Backspace.
    static void retype(const char* name, const QString& keys) {
        TextBox* target = box(name);
        target->setFocus();
        target->selectAll();
        // With the whole text selected, Backspace empties the box, which typing an empty string
        // could not do.
        if (keys.isEmpty())
            pressKey(target, Qt::Key_Backspace);
        else
            typeInto(target, keys);
    }

    // Builds the window caption for record recNum of recCount, such as "Record 2 of 5 for MYCAR".
    static QString caption(int recNum, int recCount) {
        return QStringLiteral("Record %1 of %2 for MYCAR").arg(recNum).arg(recCount);
    }

    void expectMessage(const char* text, int code, const char* title) {
        // Only the last shown message is checked; the ASSERT keeps back() from running on an empty
        // list.
        ASSERT_FALSE(platform.messages.empty()) << "no message, expected " << text;
        const ShownMessage& last = platform.messages.back();
        EXPECT_EQ(last.text, QString::fromLatin1(text));
        EXPECT_EQ(last.code, code);
        EXPECT_EQ(last.title, QString::fromLatin1(title));
    }

    void expectBackAtMainWindow(qint16 newMode = VbFalse) {
        settle();
        EXPECT_FALSE(frmBrowse().isLoaded());
        EXPECT_TRUE(frmCar().isVisible());
        EXPECT_EQ(gNewMode, newMode);
        EXPECT_TRUE(gVehicleName.isEmpty()) << "every return lands with no vehicle selected";
        // A free file number of 1 means no file number is still in use.
        EXPECT_EQ(files::freeFile(), 1) << "every file is closed";
    }
};

TEST_F(FrmBrowseTest, AddModeStartsBlankWithTheAddButtonSet) {
    // Add mode with five entries already in the log: the window must still start blank, not on an
    // entry.
    add(sampleLog(5));
    ASSERT_TRUE(frmBrowse().isVisible());
    EXPECT_FALSE(frmCar().isLoaded()) << "a new entry unloads the main window";
    EXPECT_EQ(frmBrowse().caption(), QString());
    // An empty list means every accessible node of the window has a name.
    EXPECT_EQ(unnamedNodes(frmBrowse().window()).join(u'\n').toStdString(), "");
    EXPECT_EQ(accessibleNameOf(frmBrowse().window(), QStringLiteral("txtDate")).toStdString(),
              "Date");
    EXPECT_EQ(accessibleNameOf(frmBrowse().window(), QStringLiteral("txtGallons")).toStdString(),
              "Gallons");
    for (const char* name : {"txtDate", "txtDealer", "txtBrand"})
        EXPECT_EQ(text(name), QString()) << name;
    // Boxes from the fourth entry of KeyTable onward, gallons through odometer, start at 0, while
    // date, dealer and brand start empty.
    for (std::size_t i = 3; i < FrmBrowse::KeyTable.size(); ++i)
        EXPECT_EQ(text(FrmBrowse::KeyTable[i].box), QStringLiteral("0"));
    // The total reads plain 0, not $0.00, because it is only recomputed when a box changes.
    EXPECT_EQ(total(), QStringLiteral("0")) << "the boxes already held 0: no change, no total";
    for (const char* name : {"cmdFirst", "cmdNext", "cmdPrevious", "cmdLast", "cmdDelete"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    for (const char* name : {"cmdCancel", "cmdSave", "cmdExit"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(button("cmdSummary")->isVisible());
    // A new entry starts with the focus in the date box.
    EXPECT_EQ(focused(), box("txtDate"));
}

TEST_F(FrmBrowseTest, AnEntryTypedWithEnterBetweenBoxesIsAppendedAsRecordSix) {
    const QByteArray log = sampleLog(5);
    add(log);
    // One text per KeyTable box, in table order; the ninth, for Fluid, is empty and is erased with
    // Backspace, so Fluid is stored as zero.
    const char* typed[] = {"02/14/98", "quick lube", "mobil", "11.2",  "1.349", "5",
                           "2.1",      "15",         "",      "7.5",   "0",     "245.8",
                           "12",       "4.99",       "0",     "11.25", "45,678"};
    for (std::size_t i = 0; i < FrmBrowse::KeyTable.size(); ++i) {
        const BoxKeyRule& rule = FrmBrowse::KeyTable[i];
        ASSERT_EQ(focused(), box(rule.box)) << "Enter leads from box to box in tab order";
        // Backspace is pressed only for the empty text; every other text is typed over the box's
        // selected content.
        if (typed[i][0] == '\0')
            pressKey(box(rule.box), Qt::Key_Backspace);
        else
            typeInto(box(rule.box), QString::fromLatin1(typed[i]));
        pressKey(box(rule.box), Qt::Key_Return);
    }
    EXPECT_EQ(focused(), button("cmdSave"));
    // Seventeen boxes, less Dealer and Brand, which let every key through, leave 15 boxes whose
    // key set has no Enter, so each of those beeps once.
    EXPECT_EQ(platform.beeps, 15) << "Enter beeps in each box with a set";
    // 11.2 gallons at 1.349 gives 15.1088, shown as $15.11.
    EXPECT_EQ(total(), QStringLiteral("$15.11"));
    click(button("cmdSave"));

    ServiceRecord expected;
    expected.Date = QStringLiteral("02/14/98");
    // Dealer and brand are stored in capitals although typed in lower case.
    expected.Dealer = QStringLiteral("QUICK LUBE");
    expected.Brand = QStringLiteral("MOBIL");
    expected.Gallons = 11.2f;
    // A price typed as 1.349 is stored rounded to 1.35.
    expected.PricePerGallon = 1.35f;
    expected.Quarts = 5;
    expected.PricePerQuart = 2.1f;
    expected.Lube = 15;
    expected.Coolant = 7.5f;
    expected.NonWarranty = 245.8f;
    expected.Other = 12;
    expected.OilFilter = 4.99f;
    expected.AirFilter = 11.25f;
    // The odometer typed as 45,678 is stored without its comma.
    expected.Odometer = 45678;
    const QByteArray after = readFile(ServiceFile);
    ASSERT_EQ(after.size(), 6 * ServiceRecordLength);
    // The five existing records are untouched and the new one is appended as record six.
    EXPECT_EQ(after.left(5 * ServiceRecordLength), log);
    EXPECT_EQ(recordOf(after, 6), encodeService(expected));
    EXPECT_TRUE(platform.messages.empty());
    expectBackAtMainWindow();

    // Reopening in Browse mode counts six records.
    openLog("mnuBrowse");
    EXPECT_EQ(frmBrowse().caption(), caption(1, 6));
}

TEST_F(FrmBrowseTest, BrowseModeShowsTheFirstEntryWithTheFullButtonSet) {
    browse(sampleLog(3));
    ASSERT_TRUE(frmBrowse().isVisible());
    // Opening to browse leaves the file's size unchanged.
    EXPECT_EQ(readFile(ServiceFile).size(), 306);
    EXPECT_EQ(frmBrowse().caption(), caption(1, 3));
    EXPECT_TRUE(frmCar().isLoaded() && !frmCar().isVisible()) << "browsing hides the main window";
    for (const char* name : {"cmdFirst", "cmdNext", "cmdPrevious", "cmdLast", "cmdSummary",
                             "cmdDelete", "cmdCancel", "cmdExit", "cmdSave"}) {
        EXPECT_TRUE(button(name)->isEnabled()) << name;
        EXPECT_TRUE(button(name)->isVisible()) << name;
    }
    EXPECT_EQ(text("txtDate"), QStringLiteral("01/01/98"));
    EXPECT_EQ(text("txtDealer"), QStringLiteral("CORNER GARAGE 1"));
    EXPECT_EQ(text("txtGallons"), QStringLiteral("11.5"));
    EXPECT_EQ(total(), QStringLiteral("$14.84"));
    // The pointer shows the hourglass while the log loads and ends on the default pointer.
    EXPECT_EQ(platform.pointerChanges.back(), PointerDefault);
    EXPECT_NE(
        std::find(platform.pointerChanges.begin(), platform.pointerChanges.end(), PointerHourglass),
        platform.pointerChanges.end());
    EXPECT_EQ(focused(), box("txtDate"));
}

TEST_F(FrmBrowseTest, PagingThroughThreeEntriesWithMessagesAtBothEnds) {
    browse(sampleLog(3));
    struct Step {
        const char* button;
        int shown;
        const char* message;
    };
    // Each row gives the button, the record expected after it and the message it raises; Previous
    // on the first record and Next or Last on the last one warn and stay put, while First on the
    // first record moves silently.
    const Step steps[] = {
        {"cmdPrevious", 1, "Beginning of File!"},
        {"cmdFirst", 1, nullptr},
        {"cmdNext", 2, nullptr},
        {"cmdNext", 3, nullptr},
        {"cmdNext", 3, "End of File!"},
        {"cmdLast", 3, "End of File!"},
        {"cmdFirst", 1, nullptr},
        {"cmdLast", 3, nullptr},
        {"cmdPrevious", 2, nullptr},
        {"cmdPrevious", 1, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.button << " to " << step.shown);
        // Cleared before each click, so only that click's messages are counted.
        platform.messages.clear();
        click(button(step.button));
        EXPECT_EQ(frmBrowse().caption(), caption(step.shown, 3));
        EXPECT_EQ(text("txtDate"), sampleEntry(step.shown).Date);
        EXPECT_EQ(focused(), box("txtDate"));
        if (step.message) {
            ASSERT_EQ(platform.messages.size(), 1u);
            expectMessage(step.message, MbExclamation, "Browse Records");
        } else {
            EXPECT_TRUE(platform.messages.empty());
        }
    }
}

TEST_F(FrmBrowseTest, TheDisplayOfStoredNumbers) {
    // Entry 1 gets amounts that test the display rules; entry 2 gets a whole number of gallons.
    ServiceRecord entry = sampleEntry(1);
    entry.PricePerGallon = 1.29f;
    entry.Lube = 0;
    entry.PricePerQuart = 15;
    entry.Warranty = 123456.78f;
    entry.Gallons = 12.5f;
    entry.Quarts = 4;
    entry.Odometer = 123456;
    ServiceRecord whole = sampleEntry(2);
    whole.Gallons = 10;
    browse(encodeService(entry) + encodeService(whole));
    // Amounts are shown with a dollar sign, a space and two decimals, even when zero or whole, as
    // 0 becomes "$ 0.00" and 15 becomes "$ 15.00".
    EXPECT_EQ(text("txtPricePerGallon"), QStringLiteral("$ 1.29"));
    EXPECT_EQ(text("txtLube"), QStringLiteral("$ 0.00"));
    EXPECT_EQ(text("txtPricePerQuart"), QStringLiteral("$ 15.00"));
    // 123456.78 is shown as 123456.80, so the shown amount keeps fewer significant digits than its
    // two decimals suggest.
    EXPECT_EQ(text("txtWarranty"), QStringLiteral("$ 123456.80"))
        << "a shown amount is not cut to what the box takes by typing";
    // Gallons and quarts are shown without a dollar sign or trailing zeros, so 12.5 stays 12.5 and
    // 10 becomes 10.
    EXPECT_EQ(text("txtGallons"), QStringLiteral("12.5"));
    EXPECT_EQ(text("txtQuarts"), QStringLiteral("4"));
    EXPECT_EQ(text("txtOdometer"), QStringLiteral("123456"));
    // 12.5 gallons at 1.29 gives 16.125, shown as $16.13.
    EXPECT_EQ(total(), QStringLiteral("$16.13"));
    click(button("cmdNext"));
    EXPECT_EQ(text("txtGallons"), QStringLiteral("10"));
}

TEST_F(FrmBrowseTest, TypedAmountsComeBackRoundedAndWithoutCommas) {
    browse(sampleLog(5));
    // After saving, Next and Previous reload record 1 from the file, so the checks below read what
    // was stored rather than what was typed.
    retype("txtWarranty", QStringLiteral("123456.78"));
    retype("txtOdometer", QStringLiteral("123,456"));
    retype("txtPricePerQuart", QStringLiteral("1234.56"));
    click(button("cmdSave"));
    click(button("cmdNext"));
    click(button("cmdPrevious"));
    EXPECT_EQ(text("txtWarranty"), QStringLiteral("$ 123456.80"));
    EXPECT_EQ(text("txtOdometer"), QStringLiteral("123456"));
    EXPECT_EQ(text("txtPricePerQuart"), QStringLiteral("$ 1234.56"));
    // The stored odometer is 123456 with the comma dropped.
    EXPECT_EQ(decodeService(recordOf(readFile(ServiceFile), 1)).Odometer, 123456.0f);
}

TEST_F(FrmBrowseTest, TheRunningTotalFollowsGallonsAndPrice) {
    // An empty log is enough here; the test needs only the two boxes and the total.
    add({});
    struct Case {
        const char* gallons;
        const char* price;
        const char* total;
    };
    // Each row retypes both boxes; any text that is not one number, such as an empty box, a lone
    // dot or two dots, gives $0.00, while 3 at 1.299 gives 3.897, shown as $3.90.
    const Case cases[] = {
        {"12.5", "1.3", "$16.25"}, {"3", "1.299", "$3.90"}, {"", "1.299", "$0.00"},
        {"1.2.", "1.3", "$0.00"},  {".", "1.3", "$0.00"},   {"20", "1.2.9", "$0.00"},
        {"20", "1.29", "$25.80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gallons << " x " << c.price);
        retype("txtGallons", QString::fromLatin1(c.gallons));
        retype("txtPricePerGallon", QString::fromLatin1(c.price));
        EXPECT_EQ(total(), QString::fromLatin1(c.total));
    }
}

TEST_F(FrmBrowseTest, CorrectingEntryTwoOfFiveInPlace) {
    const QByteArray log = sampleLog(5);
    browse(log);
    // Moves to entry 2, so a correction there must not disturb its neighbours.
    click(button("cmdNext"));
    retype("txtDealer", QStringLiteral("gas n go"));
    retype("txtGallons", QStringLiteral("9.8"));
    click(button("cmdSave"));
    EXPECT_TRUE(platform.messages.empty());
    // Saving a correction keeps the window on the same record.
    EXPECT_EQ(frmBrowse().caption(), caption(2, 5));
    EXPECT_EQ(text("txtDealer"), QStringLiteral("GAS N GO"));
    // After the save the boxes are not reloaded: the untouched price keeps its shown "$ 1.29".
    EXPECT_EQ(text("txtPricePerGallon"), QStringLiteral("$ 1.29")) << "the boxes keep their text";

    ServiceRecord corrected = sampleEntry(2);
    corrected.Dealer = QStringLiteral("GAS N GO");
    corrected.Gallons = 9.8f;
    QByteArray expected = log;
    // Only the bytes of the second record change; the others stay as written.
    expected.replace(ServiceRecordLength, ServiceRecordLength, encodeService(corrected));
    EXPECT_EQ(readFile(ServiceFile), expected);
}

TEST_F(FrmBrowseTest, SavingAShownEntryUnchangedWritesBackTheSameBytes) {
    const QByteArray log = sampleLog(5);
    browse(log);
    // Saving every record unchanged must reproduce the file byte for byte, which proves the shown
    // texts read back exactly as stored.
    for (int n = 1; n <= 5; ++n) {
        click(button("cmdSave"));
        click(button("cmdNext"));
    }
    EXPECT_EQ(readFile(ServiceFile), log);
}

TEST_F(FrmBrowseTest, DeletingEntryTwoOfFive) {
    browse(sampleLog(5));
    click(button("cmdNext"));
    // The answer is queued before the click, because Delete first asks for confirmation.
    platform.answer(MsgAnswer::Yes);
    click(button("cmdDelete"));
    ASSERT_EQ(platform.messages.size(), 1u);
    expectMessage("Delete this Record?", MbYesNoQuestion, "Delete Record");
    QByteArray expected;
    for (int n : {1, 3, 4, 5})
        expected += encodeService(sampleEntry(n));
    EXPECT_EQ(readFile(ServiceFile), expected);
    // The scratch file used for rewriting the log is gone afterward.
    EXPECT_FALSE(fileExists(QStringLiteral("MYCAR.TMP")));
    // The window stays at position 2, which now holds what was sample entry 3, in a log of four
    // records.
    EXPECT_EQ(frmBrowse().caption(), caption(2, 4));
    EXPECT_EQ(text("txtDate"), sampleEntry(3).Date);
    click(button("cmdLast"));
    EXPECT_EQ(frmBrowse().caption(), caption(4, 4));
    EXPECT_EQ(text("txtDate"), sampleEntry(5).Date);
}

TEST_F(FrmBrowseTest, AStaleScratchFileIsReplaced) {
    // A leftover MYCAR.TMP, larger than the log, must not end up in the rewritten file.
    writeFile(QStringLiteral("MYCAR.TMP"), QByteArray(7 * ServiceRecordLength, 'x'));
    browse(sampleLog(5));
    platform.answer(MsgAnswer::Yes);
    click(button("cmdDelete"));
    EXPECT_EQ(readFile(ServiceFile).size(), 4 * ServiceRecordLength);
    // Deleting from record 1 leaves sample entry 2 first, not bytes of the stale scratch file.
    EXPECT_EQ(recordOf(readFile(ServiceFile), 1), encodeService(sampleEntry(2)));
    EXPECT_FALSE(fileExists(QStringLiteral("MYCAR.TMP")));
}

// Notes on entries 1 to `count` of MYCAR, each naming its sample entry.
void noteSampleEntries(int count) {
    ExtrasStore store;
    ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
    for (int n = 1; n <= count; ++n) {
        // The note is tied to the entry both by its number and by a fingerprint of its exact
        // record bytes.
        const QByteArray bytes = encodeService(sampleEntry(n));
        ASSERT_TRUE(store
                        .setNote(QStringLiteral("MYCAR"), n,
                                 entryFingerprint(bytes.constData(), bytes.size()),
                                 QStringLiteral("sample %1").arg(n))
                        .ok());
    }
}

// The notes of MYCAR's entries, in order of their numbers; an orphan's as "orphan: " and it.
QStringList notesOfEntries() {
    // Opened for reading only, so reading the notes does not change the database.
    ExtrasStore store;
    EXPECT_TRUE(store.openForReading(QDir::currentPath()).ok());
    std::vector<EntryExtras> extras;
    EXPECT_TRUE(store.vehicleEntries(QStringLiteral("MYCAR"), extras).ok());
    QStringList notes;
    for (const EntryExtras& extra : extras)
        notes << (extra.orphan ? QStringLiteral("orphan: ") : QString()) + extra.note;
    return notes;
}

TEST_F(FrmBrowseTest, DeleteAndSaveKeepTheNotesWithTheirEntriesWithoutAWord) {
    noteSampleEntries(5);
    browse(sampleLog(5));
    click(button("cmdNext"));
    platform.answer(MsgAnswer::Yes);
    click(button("cmdDelete"));
    // After deleting entry 2 its note is gone, and the remaining notes follow their entries to
    // their new numbers with no orphan left.
    EXPECT_EQ(notesOfEntries(), (QStringList{"sample 1", "sample 3", "sample 4", "sample 5"}));
    retype("txtDealer", QStringLiteral("corrected"));
    click(button("cmdSave"));
    // The nine bytes from offset 8 of record 2 hold the typed dealer in capitals, showing the save
    // reached the file.
    EXPECT_EQ(recordOf(readFile(ServiceFile), 2).mid(8, 9), QByteArray("CORRECTED"));
    // A save changes the entry's bytes, yet its note stays attached and no orphan appears.
    EXPECT_EQ(notesOfEntries(), (QStringList{"sample 1", "sample 3", "sample 4", "sample 5"}));
    // Neither delete nor save adds a message of its own beyond the confirmation.
    ASSERT_EQ(platform.messages.size(), 1u) << "only the question";
    expectMessage("Delete this Record?", MbYesNoQuestion, "Delete Record");
}

TEST_F(FrmBrowseTest, ADamagedDatabaseIsToldOfAfterTheChangeAndLeftAsItWas) {
    // A file of plain text under the database's name, large enough to be read and refused as no
    // database.
    const QByteArray damaged = QByteArray("no database ").repeated(50);
    writeFile(ExtrasStore::fileName(), damaged);
    browse(sampleLog(5));
    click(button("cmdNext"));
    platform.answer(MsgAnswer::Yes);
    click(button("cmdDelete"));
    // The delete still goes through in the log, and the database problem is reported afterward.
    EXPECT_EQ(readFile(ServiceFile).size(), 4 * ServiceRecordLength);
    ASSERT_EQ(platform.messages.size(), 2u);
    const QString warning =
        QStringLiteral("Cannot read Vantrel Extras.db: it is not a database\nThe notes, marks, "
                       "tags and attachments of the entries were not changed with the service "
                       "log.");
    EXPECT_EQ(platform.messages[1].text, warning);
    EXPECT_EQ(platform.messages[1].code, MbExclamation);
    // The warning's title names the action that raised it: Delete Record here, Save below.
    EXPECT_EQ(platform.messages[1].title, QStringLiteral("Delete Record"));
    retype("txtDealer", QStringLiteral("corrected"));
    click(button("cmdSave"));
    EXPECT_EQ(recordOf(readFile(ServiceFile), 2).mid(8, 9), QByteArray("CORRECTED"));
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[2].text, warning);
    EXPECT_EQ(platform.messages[2].title, QStringLiteral("Save"));
    // The damaged file is left byte for byte as it was.
    EXPECT_EQ(readFile(ExtrasStore::fileName()), damaged);
}

TEST_F(FrmBrowseTest, TheLastEntryCannotBeDeleted) {
    struct Case {
        int entries;
        bool answer;
    };
    // The last record of the log is refused whatever the count, even with five; the third case
    // answers No and sees only the question.
    for (const Case c : {Case{5, true}, Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, answer " << c.answer);
        const QByteArray log = sampleLog(c.entries);
        browse(log);
        // Last moves onto the final record, the only one this test tries to delete.
        click(button("cmdLast"));
        platform.messages.clear();
        platform.answer(c.answer ? MsgAnswer::Yes : MsgAnswer::No);
        click(button("cmdDelete"));
        if (c.answer) {
            ASSERT_EQ(platform.messages.size(), 2u);
            expectMessage("Cannot Delete Last Record!", MbCritical, "Delete Record");
        } else {
            EXPECT_EQ(platform.messages.size(), 1u);
        }
        EXPECT_EQ(readFile(ServiceFile), log);
        // The window stays on the last record, and the log is unchanged in every case.
        EXPECT_EQ(frmBrowse().caption(), caption(c.entries, c.entries));
        // Each case exits so the next one reopens the window from the main window.
        click(button("cmdExit"));
        expectBackAtMainWindow();
    }
}

TEST_F(FrmBrowseTest, TypedChangesAreDroppedByPagingAndByCancel) {
    const QByteArray log = sampleLog(3);
    browse(log);
    click(button("cmdNext"));
    retype("txtDealer", QStringLiteral("typed"));
    retype("txtGallons", QStringLiteral("99"));
    // Next and then Previous reload entry 2 from the file, which discards the typed dealer and
    // gallons.
    click(button("cmdNext"));
    click(button("cmdPrevious"));
    EXPECT_EQ(text("txtDealer"), sampleEntry(2).Dealer);
    EXPECT_EQ(text("txtGallons"), QStringLiteral("12.5"));
    retype("txtDealer", QStringLiteral("typed"));
    retype("txtOdometer", QStringLiteral("1"));
    // Cancel in Browse mode reloads the shown entry from the file and stays on the same record.
    click(button("cmdCancel"));
    EXPECT_EQ(text("txtDealer"), sampleEntry(2).Dealer);
    EXPECT_EQ(text("txtOdometer"), QStringLiteral("12500"));
    EXPECT_EQ(frmBrowse().caption(), caption(2, 3));
    // In Browse mode gNewMode stays false after Cancel.
    EXPECT_EQ(gNewMode, VbFalse);
    EXPECT_EQ(readFile(ServiceFile), log);
}

TEST_F(FrmBrowseTest, SaveChecksTheDateThenTheOdometer) {
    struct Case {
        const char* date;
        const char* odometer;
        const char* message; // nullptr: saved
        int code;
        const char* title;
        const char* focus;
    };
    // Rows run in order against record 1; a date is accepted only in full eight-character form,
    // checked before the odometer, and among these rows only the exact text 0 fails the mileage
    // check, while 00, 0.0 and an empty box are saved as zero.
    const Case cases[] = {
        {"1/15/98", "0", "Full Date must be entered, Example: 01/15/98", MbCritical, "Error",
         "txtDate"},
        {"1/15/98", "500", "Full Date must be entered, Example: 01/15/98", MbCritical, "Error",
         "txtDate"},
        {"01/15/98", "0", "You must enter Current Mileage!", MbOk, "Vantrel", "txtOdometer"},
        {"01/15/98", "00", nullptr, 0, nullptr, nullptr},
        {"01151998", "0.0", nullptr, 0, nullptr, nullptr},
        {"01/15/98", "", nullptr, 0, nullptr, nullptr},
    };
    const QByteArray log = sampleLog(2);
    browse(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << " / " << c.odometer);
        platform.messages.clear();
        retype("txtDate", QString::fromLatin1(c.date));
        retype("txtOdometer", QString::fromLatin1(c.odometer));
        click(button("cmdSave"));
        // Decoded after every row, but checked only when the row expects a save.
        const ServiceRecord stored = decodeService(recordOf(readFile(ServiceFile), 1));
        if (c.message) {
            ASSERT_EQ(platform.messages.size(), 1u);
            expectMessage(c.message, c.code, c.title);
            EXPECT_EQ(focused(), box(c.focus));
            // A refused save writes nothing, so the file still holds the original log.
            EXPECT_EQ(readFile(ServiceFile), log) << "nothing written";
            EXPECT_EQ(text("txtDate"), QString::fromLatin1(c.date)) << "the typed text stays";
        } else {
            EXPECT_TRUE(platform.messages.empty());
            // The accepted date is stored exactly as typed, 01151998 included.
            EXPECT_EQ(stored.Date, QString::fromLatin1(c.date));
            EXPECT_EQ(stored.Odometer, 0.0f);
        }
    }
}

TEST_F(FrmBrowseTest, ABoxThatIsNoNumberStopsSave) {
    struct Case {
        const char* box;
        const char* typed;
        const char* name;
    };
    // Each row names a box, a text that is not a number, and the box label the message must use;
    // the forty-two nines are included because they are refused just as the text with two dots is.
    const Case cases[] = {
        {"txtGallons", "1.2.3", "Gallons"},
        {"txtPricePerQuart", ".", "Price / Quart"},
        {"txtOther", "999999999999999999999999999999999999999999", "Other Expenses"},
        {"txtOdometer", "12.3.4", "Odometer"},
    };
    const QByteArray log = sampleLog(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Both modes are run, since a new entry and a correction take different paths through
        // Save.
        for (const char* command : {"mnuGas", "mnuBrowse"}) {
            SCOPED_TRACE(command);
            writeFile(ServiceFile, log);
            openLog(command);
            // Date and odometer are filled validly first, so the number check is the only thing
            // that can stop the save.
            retype("txtDate", QStringLiteral("03/01/98"));
            retype("txtOdometer", QStringLiteral("1234"));
            retype(c.box, QString::fromLatin1(c.typed));
            platform.messages.clear();
            click(button("cmdSave"));
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text,
                      QStringLiteral("Please enter a valid number for %1!").arg(c.name));
            EXPECT_EQ(platform.messages[0].code, MbCritical);
            // Focus goes back to the faulty box and its text stays as typed.
            EXPECT_EQ(focused(), box(c.box));
            EXPECT_EQ(text(c.box), QString::fromLatin1(c.typed));
            EXPECT_EQ(readFile(ServiceFile), log);
            EXPECT_TRUE(frmBrowse().isVisible());
            // Exit leaves without writing, so the next round starts again from the main window.
            click(button("cmdExit"));
            expectBackAtMainWindow();
        }
    }
}

TEST_F(FrmBrowseTest, AnEmptiedNumberBoxIsStoredAsZero) {
    add(sampleLog(1));
    retype("txtDate", QStringLiteral("03/01/98"));
    retype("txtOdometer", QStringLiteral("1234"));
    // Emptied with Backspace, so the boxes hold no text at all when saved.
    retype("txtLube", QString());
    retype("txtGallons", QString());
    // The box stays empty on screen rather than turning back into 0.
    EXPECT_EQ(text("txtLube"), QString());
    click(button("cmdSave"));
    EXPECT_TRUE(platform.messages.empty());
    const ServiceRecord stored = decodeService(recordOf(readFile(ServiceFile), 2));
    // Empty boxes are stored as zero, with no message.
    EXPECT_EQ(stored.Lube, 0.0f);
    EXPECT_EQ(stored.Gallons, 0.0f);
    EXPECT_EQ(stored.Odometer, 1234.0f);
}

TEST_F(FrmBrowseTest, AFailedSaveKeepsTheTypingAndTheFile) {
    for (const char* command : {"mnuBrowse", "mnuGas"}) {
        SCOPED_TRACE(command);
        const QByteArray log = sampleLog(3);
        writeFile(ServiceFile, log);
        openLog(command);
        retype("txtDate", QStringLiteral("04/01/98"));
        retype("txtDealer", QStringLiteral("typed"));
        retype("txtOdometer", QStringLiteral("777"));
        platform.messages.clear();
        // Add mode appends a new record, while Browse mode rewrites record 1 in place.
        const bool adding = command == std::string("mnuGas");
        {
            // A new entry finds room for half a record, as on a disk that fills up during the
            // write; a correction finds none.
            const FileSizeLimit fullDisk(adding ? 3 * ServiceRecordLength + 50 : 0);
            // The limit holds only while this block runs, so the second Save below meets a disk
            // with room.
            click(button("cmdSave"));
        }
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(
            platform.messages[0].text,
            QStringLiteral("Cannot write MYCAR.DAT: File too large\n\nThe entry was not saved."));
        EXPECT_EQ(platform.messages[0].code, MbCritical);
        // Even a partly written new record is not left behind: the file equals the log.
        EXPECT_EQ(readFile(ServiceFile), log);
        ASSERT_TRUE(frmBrowse().isVisible()) << "the window stays open";
        // The typed dealer, already shown in capitals, stays in the box after the failure.
        EXPECT_EQ(text("txtDealer"), QStringLiteral("TYPED"));
        click(button("cmdSave"));
        // A correction keeps three records, while a new entry makes four.
        EXPECT_EQ(readFile(ServiceFile).size(), (adding ? 4 : 3) * ServiceRecordLength)
            << "once the disk has room, Save writes";
        // A successful save in Add mode has already closed the window, so Exit is needed only in
        // Browse mode.
        if (frmBrowse().isLoaded())
            click(button("cmdExit"));
        expectBackAtMainWindow();
    }
}

TEST_F(FrmBrowseTest, AFailedDeleteKeepsTheEntryAndTheFile) {
    const QByteArray log = sampleLog(5);
    browse(log);
    click(button("cmdNext"));
    retype("txtDealer", QStringLiteral("typed"));
    platform.answer(MsgAnswer::Yes);
    {
        // The limit is the size of a single record and applies to the scratch file the delete
        // writes into.
        const FileSizeLimit fullDisk(ServiceRecordLength);
        click(button("cmdDelete"));
    }
    // The first message is the confirmation question; the second reports the failed write.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(
        platform.messages[1].text,
        QStringLiteral("Cannot write MYCAR.TMP: File too large\n\nThe entry was not deleted."));
    EXPECT_EQ(platform.messages[1].title, QStringLiteral("Delete Record"));
    EXPECT_EQ(readFile(ServiceFile), log);
    // The half-written scratch file is removed.
    EXPECT_FALSE(fileExists(QStringLiteral("MYCAR.TMP")));
    // The window stays on the same record and keeps the typed dealer.
    EXPECT_EQ(frmBrowse().caption(), caption(2, 5));
    EXPECT_EQ(text("txtDealer"), QStringLiteral("TYPED"));
    click(button("cmdNext"));
    // Next still reads entry 3, so the log remains open and intact after the failed delete.
    EXPECT_EQ(text("txtDate"), sampleEntry(3).Date) << "the file is still open and whole";
}

TEST_F(FrmBrowseTest, EnterInAnEmptyDateAsksForIt) {
    // Starts a new entry with the date box empty.
    add({});
    pressKey(box("txtDate"), Qt::Key_Return);
    ASSERT_EQ(platform.messages.size(), 1u);
    // Enter in an empty date asks for a date and keeps the focus there.
    expectMessage("Date entry is Required!", MbOk, "Vantrel");
    EXPECT_EQ(focused(), box("txtDate"));
    // No beep shows the key went past the key filter, unlike Enter once the date has text.
    EXPECT_EQ(platform.beeps, 0) << "the key goes on to the box unfiltered";
    typeInto(box("txtDate"), QStringLiteral("1"));
    pressKey(box("txtDate"), Qt::Key_Return);
    EXPECT_EQ(focused(), box("txtDealer"));
    EXPECT_EQ(platform.messages.size(), 1u);
    // With text in the date, Enter moves to Dealer and beeps once, because Enter is in none of the
    // date box's allowed keys.
    EXPECT_EQ(platform.beeps, 1) << "Enter is in no set";
}

TEST_F(FrmBrowseTest, TheKeystrokeRulesOfAllSeventeenBoxes) {
    struct Row {
        const char* box;
        const char* probed; // what "aZ7.,-/()$" leaves
        int maxLength;      // 0: none
        const char* enterTo;
    };
    // One row per box in KeyTable order; probed is what the box keeps from the probe keys, in
    // capitals where letters pass, maxLength is what forty typed digits are cut to, and enterTo is
    // where Enter leads.
    const Row rows[] = {
        {"txtDate", "7-/", 8, "txtDealer"},           {"txtDealer", "AZ7.,-/()$", 25, "txtBrand"},
        {"txtBrand", "AZ7.,-/()$", 15, "txtGallons"}, {"txtGallons", "7.", 5, "txtPricePerGallon"},
        {"txtPricePerGallon", "7.", 7, "txtQuarts"},  {"txtQuarts", "7", 2, "txtPricePerQuart"},
        {"txtPricePerQuart", "7.", 7, "txtLube"},     {"txtLube", "7.", 7, "txtFluid"},
        {"txtFluid", "7.", 7, "txtCoolant"},          {"txtCoolant", "7.", 7, "txtWarranty"},
        {"txtWarranty", "7.", 10, "txtNonWarranty"},  {"txtNonWarranty", "7.", 10, "txtOther"},
        {"txtOther", "7.", 0, "txtOilFilter"},        {"txtOilFilter", "7.", 7, "txtFuelFilter"},
        {"txtFuelFilter", "7.", 7, "txtAirFilter"},   {"txtAirFilter", "7.", 7, "txtOdometer"},
        {"txtOdometer", "7.,", 8, "cmdSave"},
    };
    // Forces the table here to cover every box the window lists.
    static_assert(std::size(rows) == FrmBrowse::KeyTable.size());
    browse(sampleLog(1));
    const QString probe = QStringLiteral("aZ7.,-/()$");
    const QString digits(40, QLatin1Char('1'));
    QWidget* previous = nullptr;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box);
        TextBox* target = box(row.box);
        if (previous) {
            // Tab is pressed from the previous box, so the check follows the chain of focus box by
            // box.
            previous->setFocus();
            pressKey(previous, Qt::Key_Tab);
            EXPECT_EQ(focused(), target) << "Tab follows the table";
        }
        previous = target;

        retype(row.box, probe);
        EXPECT_EQ(target->text(), QString::fromLatin1(row.probed));
        retype(row.box, digits);
        // txtOther has no limit and so keeps all forty digits.
        EXPECT_EQ(target->text().size(), row.maxLength ? row.maxLength : digits.size());
        pressKey(target, Qt::Key_Backspace);
        EXPECT_EQ(target->text().size(), (row.maxLength ? row.maxLength : digits.size()) - 1)
            << "Backspace erases in every box";

        // A box whose probe comes back whole, Dealer or Brand, lets every key through and so does
        // not beep on Enter.
        const bool filtered = std::string(row.probed) != "AZ7.,-/()$";
        const int beepsBefore = platform.beeps;
        target->setFocus();
        pressKey(target, Qt::Key_Return);
        EXPECT_EQ(focused()->objectName(), QString::fromLatin1(row.enterTo));
        EXPECT_EQ(platform.beeps - beepsBefore, filtered ? 1 : 0);
        // Enter leaves the whole text of the next box selected, ready to be typed over.
        if (auto* next = qobject_cast<TextBox*>(focused())) {
            EXPECT_EQ(next->selectedText(), next->text()) << "the next box's text is selected";
        }
    }
    // After Save, Tab runs through the remaining buttons in this order.
    for (const char* name : {"cmdFirst", "cmdNext", "cmdPrevious", "cmdLast", "cmdDelete",
                             "cmdCancel", "cmdExit", "cmdSummary"}) {
        pressKey(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused()->objectName(), QString::fromLatin1(name)) << "Tab after Save";
    }
}

// A key held with Alt, Ctrl or Meta that is no mnemonic is refused by all seventeen boxes with a
// beep, for a new entry and in browsing; it never replaces the selected text.
TEST_F(FrmBrowseTest, KeysHeldWithAltCtrlOrMetaTypeIntoNoBox) {
    const QByteArray log = sampleLog(2);
    writeFile(ServiceFile, log);
    for (const char* command : {"mnuGas", "mnuBrowse"}) {
        SCOPED_TRACE(command);
        openLog(command);
        // Each box is checked in both modes, with 12 as the selected text the chord must not
        // replace.
        ASSERT_TRUE(frmBrowse().isVisible());
        for (const BoxKeyRule& rule : FrmBrowse::KeyTable)
            expectStrayChordsRefused(box(rule.box), QStringLiteral("12"), platform);
        click(button("cmdExit"));
        expectBackAtMainWindow();
    }
    // Neither mode wrote to the log.
    EXPECT_EQ(readFile(ServiceFile), log);
}

// Alt with any key but a button's letter leaves the shown entry as stored; Alt with a button's
// letter still presses that button.
TEST_F(FrmBrowseTest, AltKeysThatAreNoButtonsLetterLeaveTheEntryAsStored) {
    const QByteArray log = sampleLog(3);
    browse(log);
    click(button("cmdNext"));
    for (const char* name : {"txtDealer", "txtGallons", "txtOdometer"}) {
        box(name)->setFocus();
        // Neither V nor 1 is a button's letter, so both keys are refused in each of the three
        // boxes.
        pressKey(box(name), Qt::Key_V, Qt::AltModifier);
        pressKey(box(name), Qt::Key_1, Qt::AltModifier);
    }
    EXPECT_EQ(text("txtDealer"), sampleEntry(2).Dealer);
    // Two refused chords in each of three boxes give six beeps.
    EXPECT_EQ(platform.beeps, 6);
    click(button("cmdSave"));
    // The refused keys left nothing to save, so Save writes back the same bytes and raises no
    // message.
    EXPECT_EQ(readFile(ServiceFile), log);
    EXPECT_TRUE(platform.messages.empty());

    pressKey(box("txtOdometer"), Qt::Key_N, Qt::AltModifier);
    // Alt+N is a button's letter: it presses Next and adds no beep.
    EXPECT_TRUE(button("cmdNext")->isDown()) << "Alt+N presses Next";
    EXPECT_EQ(platform.beeps, 6);
}

TEST_F(FrmBrowseTest, BrowsingAnEmptyLogSaysSoAndReturns) {
    // Covers both a missing log and an empty one.
    for (const bool fileExists : {false, true}) {
        SCOPED_TRACE(fileExists ? "empty file" : "no file");
        if (fileExists)
            writeFile(ServiceFile, {});
        else
            QFile::remove(path(ServiceFile));
        platform.messages.clear();
        openLog("mnuBrowse");
        ASSERT_EQ(platform.messages.size(), 1u);
        expectMessage("No Records Exist!", MbOk, "Vantrel");
        EXPECT_EQ(readFile(ServiceFile), QByteArray());
        // When no log was there, opening it leaves an empty MYCAR.DAT behind.
        EXPECT_TRUE(QFile::exists(path(ServiceFile))) << "the service file is made empty";
        EXPECT_EQ(platform.mousePointer(), PointerDefault);
        expectBackAtMainWindow();
    }
}

TEST_F(FrmBrowseTest, AServiceFileThatCannotBeOpenedIsReportedInBothModes) {
    // A directory under the log's name makes the open fail in both modes.
    ASSERT_TRUE(QDir(folder->path()).mkdir(ServiceFile));
    for (const char* command : {"mnuBrowse", "mnuGas"}) {
        SCOPED_TRACE(command);
        platform.messages.clear();
        openLog(command);
        ASSERT_EQ(platform.messages.size(), 1u);
        expectMessage("Cannot open MYCAR.DAT: Is a directory", MbCritical, "Vantrel");
        EXPECT_EQ(platform.mousePointer(), PointerDefault);
        // mnuGas sets gNewMode before the open fails, so it stays true; mnuBrowse leaves it false.
        expectBackAtMainWindow(command == std::string("mnuGas") ? VbTrue : VbFalse);
    }
}

TEST_F(FrmBrowseTest, CancelAndExitLeaveWithoutWriting) {
    struct Case {
        const char* command;
        const char* button;
    };
    for (const Case c :
         {Case{"mnuGas", "cmdCancel"}, Case{"mnuGas", "cmdExit"}, Case{"mnuBrowse", "cmdExit"}}) {
        SCOPED_TRACE(testing::Message() << c.command << ' ' << c.button);
        const QByteArray log = sampleLog(2);
        writeFile(ServiceFile, log);
        openLog(c.command);
        // Valid typing that Save would accept, so leaving without writing is not caused by a
        // refused entry.
        retype("txtDate", QStringLiteral("05/05/98"));
        retype("txtOdometer", QStringLiteral("99"));
        click(button(c.button));
        EXPECT_EQ(readFile(ServiceFile), log);
        // Cancel of a new entry leaves gNewMode as it was; the next menu command sets it.
        expectBackAtMainWindow(c.button == std::string("cmdCancel") ? VbTrue : VbFalse);
    }
}

} // namespace
} // namespace vantrel::test
