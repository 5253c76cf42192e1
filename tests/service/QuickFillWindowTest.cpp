/*
 * Drives the quick fill-up window from the vehicle list's Care menu. It checks the bytes the
 * window appends to the vehicle's log and what it writes to the companion extras store. SetUp
 * writes a default vehicle record and a log of three 10-gallon fills. open() shows the car window,
 * clicks MYCAR and chooses the menu command, and enter() then types into whichever box has the
 * focus and presses Enter. A saved entry is read back as the last fixed-length record and compared
 * in hex with what browseSaves() gets from Browse's conversion of the same texts. Message boxes
 * answer from a script set with platform.answer and are recorded in platform.messages, so each
 * test checks both the questions asked and the log left behind.
 */
#include "service/FrmQuickFill.h"

#include "extras/ExtrasStore.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "service/ServiceEntryText.h"
#include "shell/FrmCar.h"
#include "support/AccessibleTree.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "trends/UnitsSetting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <map>

namespace vantrel::test {
namespace {

// The log of the vehicle MYCAR; every test starts from the three entries SetUp writes here.
const QString Log = QStringLiteral("MYCAR.DAT");
// Today's date as the date box shows it, with a two-digit year; the window puts it in the box on
// opening and again after each Save.
const QString Today = QDate::currentDate().toString(u"MM/dd/yy");

// Builds one encoded log entry at a fixed 1.25 a gallon; fields not set keep ServiceRecord's
// defaults, and with no extras stored the entry counts as a full fill.
QByteArray fillOf(const char* date, float odometer, float gallons) {
    ServiceRecord entry;
    entry.Date = QString::fromLatin1(date);
    entry.Gallons = gallons;
    entry.PricePerGallon = 1.25f;
    entry.Odometer = odometer;
    return encodeService(entry);
}

// MYCAR: three full fills 300 miles apart, the last at 89,210 on 03/02/99.
class QuickFillWindowTest : public WindowTest {
  protected:
    // The readings 88,610, 88,910 and 89,210 are 300 miles apart, the usual distance the odometer
    // question reports; the last, 03/02/99 at 89,210, is what economy and the below-reading
    // question measure against.
    void SetUp() override {
        WindowTest::SetUp();
        writeFile(QStringLiteral("MYCAR"), encodeVehicle(VehicleRecord()));
        writeFile(Log, fillOf("02/01/99", 88610, 10) + fillOf("02/15/99", 88910, 10) +
                           fillOf("03/02/99", 89210, 10));
    }

    // The command acts on the vehicle chosen in the list, so the vehicle is clicked first. Callers
    // wrap this in ASSERT_NO_FATAL_FAILURE because a failed ASSERT here returns only from open()
    // itself, not from the test.
    void open() {
        frmCar().Show();
        ASSERT_NO_FATAL_FAILURE(clickVehicle(QStringLiteral("MYCAR")));
        choose(frmCar().control<QAction>("mnuQuickFill"));
        ASSERT_TRUE(frmQuickFill().isVisible());
    }

    // Defaults to QLineEdit since most of the window's boxes are line edits; the buttons and the
    // fill combo box are named with their own type.
    template <class T = QLineEdit> static T* control(const char* name) {
        return frmQuickFill().control<T>(name);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // Types `text` into the box that has the focus and presses Enter.
    void enter(const QString& text) {
        // An empty text presses Enter alone, which the tests use to pass a box while keeping its
        // value, such as a computed total or the fill choice. Typing goes to whatever has the
        // focus, so each call depends on where the previous Enter moved it.
        QWidget* box = focused();
        ASSERT_NE(box, nullptr);
        if (!text.isEmpty())
            typeInto(box, text);
        pressKey(box, Qt::Key_Return);
    }

    // The last entry of the log.
    QByteArray lastEntry() const {
        // Log entries have a fixed length, so the final ServiceRecordLength bytes are the newest
        // entry.
        const QByteArray log = readFile(Log);
        return log.right(ServiceRecordLength);
    }

    // Opens the extras store read-only in the test folder and returns the MYCAR entry whose number
    // matches; the first quick fill after SetUp is entry 4. A default EntryExtras comes back when
    // none matches, which the tests read as no extras. EXPECT is used here because ASSERT cannot
    // be used in a function that returns a value.
    EntryExtras extrasOf(qint64 entry) const {
        ExtrasStore store;
        EXPECT_TRUE(store.openForReading(folder->path()).ok());
        std::vector<EntryExtras> all;
        EXPECT_TRUE(store.vehicleEntries(QStringLiteral("MYCAR"), all).ok());
        for (const EntryExtras& extras : all)
            if (extras.number == entry)
                return extras;
        return {};
    }

    // The bytes Save of a new entry in Browse stores for the boxes given.
    static QByteArray browseSaves(const std::map<EntryBox, QString>& boxes) {
        // Starts from the texts of a cleared Browse form, replaces only the boxes given and runs
        // them through storedEntry, the conversion Browse's Save uses. A box that did not read
        // would give other bytes, so notANumber is checked first.
        EntryTexts texts = clearedEntryTexts();
        for (const auto& [box, text] : boxes)
            texts[static_cast<std::size_t>(box)] = text;
        const StoredEntry stored = storedEntry(texts);
        EXPECT_FALSE(stored.notANumber);
        return encodeService(stored.entry);
    }
};

TEST_F(QuickFillWindowTest, OpensFromTheCareMenuWithTodayAndTheOdometerToType) {
    frmCar().Show();
    const QList<QAction*> care = frmCar().control<QMenu>("mnuCare")->actions();
    ASSERT_FALSE(care.isEmpty());
    EXPECT_EQ(care.last()->objectName(), QStringLiteral("mnuQuickFill"));
    EXPECT_EQ(care.last()->text(), QStringLiteral("&Quick Fill-up"));
    EXPECT_EQ(care.last()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(frmCar().isVisible());
    EXPECT_EQ(frmQuickFill().caption(), QStringLiteral("Quick Fill-up for MYCAR"));
    EXPECT_EQ(control("txtDate")->text(), Today);
    EXPECT_EQ(focused(), control("txtOdometer"));
    // Every accessible node must have a name; the unnamed ones are joined into one string so a
    // failure prints them all at once.
    EXPECT_EQ(unnamedNodes(frmQuickFill().window()).join(u'\n').toStdString(), "");
    EXPECT_EQ(accessibleNameOf(frmQuickFill().window(), QStringLiteral("cboFill")).toStdString(),
              "Fill");
    EXPECT_EQ(
        accessibleNameOf(frmQuickFill().window(), QStringLiteral("txtOdometer")).toStdString(),
        "Odometer");
    // The quantity label follows the units setting: gallons by default, litres in the metric test;
    // the ampersand marks the mnemonic letter.
    EXPECT_EQ(frmQuickFill().control<QLabel>("lblQuantity")->text(), QStringLiteral("&Gallons:"));
    // Close brings the car window back and unloads the quick fill window rather than only hiding
    // it.
    click(control<QPushButton>("cmdClose"));
    EXPECT_TRUE(frmCar().isVisible());
    EXPECT_FALSE(frmQuickFill().isLoaded());
}

TEST_F(QuickFillWindowTest, EnterMovesThroughTheBoxesAndSavesTheBytesOfBrowsesSave) {
    ASSERT_NO_FATAL_FAILURE(open());
    control("txtDate")->setFocus();
    // The eight backspaces erase the eight characters of the MM/dd/yy date put in on opening
    // before the new date is typed.
    enter(QStringLiteral("\b\b\b\b\b\b\b\b03/16/99"));
    EXPECT_EQ(focused(), control("txtOdometer"));
    enter(QStringLiteral("89510"));
    EXPECT_EQ(focused(), control("txtQuantity"));
    // Gallons, then price per gallon; Enter on the price fills the total, 10.41 × 3.90 = 40.599,
    // shown as 40.60, and moves the focus to the total box.
    enter(QStringLiteral("10.41"));
    enter(QStringLiteral("3.90"));
    EXPECT_EQ(control("txtTotal")->text(), QStringLiteral("40.60"));
    EXPECT_EQ(focused(), control("txtTotal"));
    // Enter on the total keeps the computed value and moves on to the fill choice; the next Enter
    // leaves it on full and moves to the station box.
    enter({});
    EXPECT_EQ(focused(), control<QComboBox>("cboFill"));
    enter({});
    enter(QStringLiteral("SHELL #12"));
    EXPECT_EQ(focused(), control("txtNote"));
    // Enter in every box but the note only moves the focus; the log keeps its three entries until
    // Enter in the note saves.
    EXPECT_EQ(readFile(Log).size(), 3 * ServiceRecordLength) << "nothing saved before the last";
    enter({});

    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(readFile(Log).size(), 4 * ServiceRecordLength);
    // The station text goes where Browse's Dealer box goes; comparing hex strings makes a mismatch
    // readable byte by byte.
    EXPECT_EQ(lastEntry().toHex(), browseSaves({{EntryBox::Date, "03/16/99"},
                                                {EntryBox::Dealer, "SHELL #12"},
                                                {EntryBox::Gallons, "10.41"},
                                                {EntryBox::PricePerGallon, "3.90"},
                                                {EntryBox::Odometer, "89510"}})
                                       .toHex());
    // Economy is 300 miles since the last full fill (89,510 − 89,210) over 10.41 gallons, 28.82,
    // shown as 28.8 MPG.
    EXPECT_EQ(frmQuickFill().control<QLabel>("lblSaved")->text(),
              QStringLiteral("Saved entry 4: 10.41 gal, $40.60, 28.8 MPG"));
    // The window stays on the vehicle, cleared for the next fill.
    EXPECT_TRUE(frmQuickFill().isVisible());
    EXPECT_EQ(frmQuickFill().caption(), QStringLiteral("Quick Fill-up for MYCAR"));
    EXPECT_EQ(control("txtDate")->text(), Today);
    // After a Save every box but the date is emptied, and the date goes back to today.
    for (const char* name :
         {"txtOdometer", "txtQuantity", "txtPrice", "txtTotal", "txtStation", "txtNote"})
        EXPECT_TRUE(control(name)->text().isEmpty()) << name;
    EXPECT_EQ(focused(), control("txtOdometer"));
    EXPECT_TRUE(extrasOf(4).isEmpty()) << "a full fill without a note needs no extras";
}

TEST_F(QuickFillWindowTest, ThePriceKeepsItsDigitsAndTheTotalGivesThePrice) {
    ASSERT_NO_FATAL_FAILURE(open());
    enter(QStringLiteral("89510"));
    enter(QStringLiteral("10.41"));
    enter(QStringLiteral("3.899"));
    // 10.41 × 3.899 = 40.58859, shown as 40.59, while the price box keeps its third decimal.
    EXPECT_EQ(control("txtTotal")->text(), QStringLiteral("40.59"));
    click(control<QPushButton>("cmdSave"));
    // The price is stored with all three decimals; setting it to 3.9 afterwards lets the rest of
    // the record be compared with Browse given the text 3.90.
    ServiceRecord saved = decodeService(lastEntry());
    EXPECT_EQ(saved.PricePerGallon, 3.899f);
    saved.PricePerGallon = 3.9f;
    EXPECT_EQ(encodeService(saved).toHex(), browseSaves({{EntryBox::Date, Today},
                                                         {EntryBox::Gallons, "10.41"},
                                                         {EntryBox::PricePerGallon, "3.90"},
                                                         {EntryBox::Odometer, "89510"}})
                                                .toHex())
        << "every other byte as Browse saves it";

    // The total typed: the price follows, and the gallons times it give the total back.
    enter(QStringLiteral("89810"));
    enter(QStringLiteral("12"));
    pressKey(focused(), Qt::Key_Return);
    enter(QStringLiteral("45"));
    // A typed total of 45 over 12 gallons gives the price 3.75, shown with three decimals.
    EXPECT_EQ(control("txtPrice")->text(), QStringLiteral("3.750"));
    // Two backspaces erase "12" and 10 is typed; the total of 45 is kept and the price follows, 45
    // / 10 = 4.500.
    typeInto(control("txtQuantity"), QStringLiteral("\b\b10"));
    EXPECT_EQ(control("txtPrice")->text(), QStringLiteral("4.500")) << "the total stays";
    click(control<QPushButton>("cmdSave"));
    EXPECT_EQ(decodeService(lastEntry()).PricePerGallon, 4.5f);
    // 300 miles since entry 4 at 89,510 over 10 gallons gives 30.0 MPG.
    EXPECT_EQ(frmQuickFill().control<QLabel>("lblSaved")->text(),
              QStringLiteral("Saved entry 5: 10.00 gal, $45.00, 30.0 MPG"));
}

TEST_F(QuickFillWindowTest, MetricBoxesAreStoredInUsUnitsByExactFactors) {
    saveUnits(Units::Metric);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(frmQuickFill().control<QLabel>("lblQuantity")->text(), QStringLiteral("&Litres:"));
    // 144,000 km is 144000 / 1.609344, about 89,477 miles, some 267 past the last reading, so no
    // question is asked.
    enter(QStringLiteral("144000"));
    // 37.85411784 litres is exactly 10 US gallons at 3.785411784 litres a gallon, so Gallons
    // stores 10 with nothing left over.
    enter(QStringLiteral("37.85411784"));
    enter(QStringLiteral("1.20"));
    // 37.85411784 × 1.20 = 45.4249…, shown as 45.42.
    EXPECT_EQ(control("txtTotal")->text(), QStringLiteral("45.42"));
    click(control<QPushButton>("cmdSave"));
    EXPECT_TRUE(platform.messages.empty());
    const ServiceRecord saved = decodeService(lastEntry());
    EXPECT_EQ(saved.Gallons, 10.0f);
    // The expected values are worked in double and only then narrowed to float, so an exact match
    // needs the window to use these same factors; a price per litre becomes a price per gallon by
    // multiplying by litres per gallon.
    EXPECT_EQ(saved.Odometer, float(144000 / 1.609344));
    EXPECT_EQ(saved.PricePerGallon, float(1.20 * 3.785411784));
    // The metric message gives litres and L/100 km; only its start and end are checked, not the
    // economy figure itself.
    EXPECT_TRUE(frmQuickFill()
                    .control<QLabel>("lblSaved")
                    ->text()
                    .startsWith(QStringLiteral("Saved entry 4: 37.85 L, $45.42, ")));
    EXPECT_TRUE(
        frmQuickFill().control<QLabel>("lblSaved")->text().endsWith(QStringLiteral(" L/100 km")));
}

TEST_F(QuickFillWindowTest, AReadingBelowTheLastOrFarBeyondItAsksFirst) {
    ASSERT_NO_FATAL_FAILURE(open());
    // No: nothing is saved and the odometer box has the focus, its text kept.
    platform.answer(MsgAnswer::No);
    // 8,929 is below 89,210, the last reading; answering No keeps the log, the focus and the typed
    // text as they were.
    enter(QStringLiteral("8929"));
    enter(QStringLiteral("10"));
    enter(QStringLiteral("3"));
    click(control<QPushButton>("cmdSave"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Odometer 8,929 is below the last reading 89,210 (03/02/99). "
                             "Save anyway?"));
    EXPECT_EQ(platform.messages[0].code, MbYesNoQuestion);
    EXPECT_EQ(readFile(Log).size(), 3 * ServiceRecordLength);
    EXPECT_EQ(focused(), control("txtOdometer"));
    EXPECT_EQ(control("txtOdometer")->text(), QStringLiteral("8929"));

    // Yes: saved as typed.
    platform.answer(MsgAnswer::Yes);
    // Saving the same boxes again asks the question a second time, and the scripted Yes lets the
    // entry through as typed.
    click(control<QPushButton>("cmdSave"));
    ASSERT_EQ(readFile(Log).size(), 4 * ServiceRecordLength);
    EXPECT_EQ(decodeService(lastEntry()).Odometer, 8929.0f);
    EXPECT_EQ(frmQuickFill().control<QLabel>("lblSaved")->text(),
              QStringLiteral("Saved entry 4: 10.00 gal, $30.00"))
        << "a reading below the full fill before has no economy";

    // A jump of ten times the usual 300 miles and more, from the last reading not marked.
    platform.answer(MsgAnswer::No);
    // 99,999 − 89,210 = 10,789, past ten times the usual 300; the question still names 89,210 on
    // 03/02/99, not the 8,929 entry just saved.
    enter(QStringLiteral("99999"));
    enter(QStringLiteral("10"));
    enter(QStringLiteral("3"));
    click(control<QPushButton>("cmdSave"));
    // The two questions about 8,929 come first, so this third message is the one about the jump.
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[2].text,
              QStringLiteral("Odometer 99,999 is 10,789 beyond the last reading 89,210 "
                             "(03/02/99); the usual distance between fills is 300. Save anyway?"));
    EXPECT_EQ(readFile(Log).size(), 4 * ServiceRecordLength);
    // All three scripted answers were consumed.
    EXPECT_TRUE(platform.scriptUsedUp());
}

// A log changed behind the window's back, since it opened or since its last Save, is read again:
// the odometer question weighs the reading against the log as it is now.
TEST_F(QuickFillWindowTest, ALogChangedBehindTheWindowIsReadAgain) {
    // The three-entry log as SetUp wrote it, and its first two entries, from which each case
    // builds the log it writes while the window is open.
    const QByteArray opened = readFile(Log);
    const QByteArray firstTwo = opened.first(2 * ServiceRecordLength);
    const struct {
        const char* change;
        bool afterSave; // a fill at 89,500 saved before the change
        QByteArray log;
        const char* reading;
        QString question;
    } cases[] = {
        {"an entry added", false, opened + fillOf("03/10/99", 89800, 10), "89500",
         QStringLiteral("Odometer 89,500 is below the last reading 89,800 (03/10/99). "
                        "Save anyway?")},
        {"the last entry changed", false, firstTwo + fillOf("03/09/99", 89800, 10), "89500",
         QStringLiteral("Odometer 89,500 is below the last reading 89,800 (03/09/99). "
                        "Save anyway?")},
        {"the last entry taken off", false, firstTwo, "88800",
         QStringLiteral("Odometer 88,800 is below the last reading 88,910 (02/15/99). "
                        "Save anyway?")},
        {"the entry saved changed", true, opened + fillOf("03/12/99", 89800, 10), "89600",
         QStringLiteral("Odometer 89,600 is below the last reading 89,800 (03/12/99). "
                        "Save anyway?")},
    };
    // In each case the reading passes against the log read at opening but not against the changed
    // one: 89,500 is above 89,210 but below 89,800; 88,800 is named against 88,910, the entry left
    // last; 89,600 is above the window's own 89,500 save but below 89,800.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from the SetUp log and a newly opened window, since the previous case
        // closed it.
        writeFile(Log, opened);
        ASSERT_NO_FATAL_FAILURE(open());
        if (c.afterSave) {
            enter(QStringLiteral("89500"));
            enter(QStringLiteral("10"));
            enter(QStringLiteral("3"));
            click(control<QPushButton>("cmdSave"));
            ASSERT_EQ(readFile(Log).size(), 4 * ServiceRecordLength);
        }
        // The change comes after opening, and after the Save when afterSave is set, so only
        // reading the log again can see it.
        writeFile(Log, c.log);
        // Messages pile up across cases, so the count before this Save is kept to pick out the one
        // new question.
        const std::size_t asked = platform.messages.size();
        platform.answer(MsgAnswer::No);
        enter(QString::fromLatin1(c.reading));
        enter(QStringLiteral("10"));
        enter(QStringLiteral("3"));
        click(control<QPushButton>("cmdSave"));
        ASSERT_EQ(platform.messages.size(), asked + 1);
        EXPECT_EQ(platform.messages.back().text, c.question);
        // The log must be exactly the changed one: No saved nothing, and the window wrote nothing
        // back from its older copy.
        EXPECT_EQ(readFile(Log), c.log);
        // Closing unloads the window, so the next case opens a fresh one.
        click(control<QPushButton>("cmdClose"));
    }
    // One No was scripted per case, and each was used.
    EXPECT_TRUE(platform.scriptUsedUp());
}

TEST_F(QuickFillWindowTest, TheFillMarkAndTheNoteGoToTheCompanionDatabase) {
    ASSERT_NO_FATAL_FAILURE(open());
    enter(QStringLiteral("89400"));
    enter(QStringLiteral("5"));
    enter(QStringLiteral("3"));
    enter({});
    // Index 1 is the partial mark, as checked below; the following Enter passes from the combo box
    // to the station.
    control<QComboBox>("cboFill")->setCurrentIndex(1);
    enter({});
    enter(QStringLiteral("ARCO"));
    enter(QStringLiteral("half a tank"));
    // Enter in the note saved entry 4; the fill mark and the note are looked up in the extras
    // store, not in the log record.
    ASSERT_EQ(readFile(Log).size(), 4 * ServiceRecordLength);
    const EntryExtras partial = extrasOf(4);
    EXPECT_EQ(partial.fill, FillMark::Partial);
    EXPECT_EQ(partial.note, QStringLiteral("half a tank"));
    EXPECT_EQ(frmQuickFill().control<QLabel>("lblSaved")->text(),
              QStringLiteral("Saved entry 4: 5.00 gal, $15.00"))
        << "a partial fill has no economy of its own";
    // After the Save the fill choice goes back to full for the next entry.
    EXPECT_EQ(control<QComboBox>("cboFill")->currentIndex(), 0) << "cleared to full";

    // The next full fill counts the partial fill's fuel: 300 miles over 15 gallons.
    enter(QStringLiteral("89510"));
    enter(QStringLiteral("10"));
    enter(QStringLiteral("3"));
    click(control<QPushButton>("cmdSave"));
    EXPECT_EQ(frmQuickFill().control<QLabel>("lblSaved")->text(),
              QStringLiteral("Saved entry 5: 10.00 gal, $30.00, 20.0 MPG"));
}

TEST_F(QuickFillWindowTest, ABoxThatDoesNotReadIsSaidAndGetsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(open());
    enter(QStringLiteral("89510"));
    // Enter on the empty gallons box passes over it with no message; the box is checked only when
    // Save is clicked.
    enter({});
    enter(QStringLiteral("3"));
    click(control<QPushButton>("cmdSave"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Please enter the gallons bought!"));
    // The focus goes to the box that did not read, and nothing is appended.
    EXPECT_EQ(focused(), control("txtQuantity"));
    EXPECT_EQ(readFile(Log).size(), 3 * ServiceRecordLength);
}

} // namespace
} // namespace vantrel::test
