/*
 * Exercises the service history window for MYCAR, whose five-entry log is written in SetUp and
 * opened from the main window's Care menu. The helpers read the table through its model, so rows
 * follow the current sort and filters. Combo items are picked by pressing Down in the focused box.
 * The tests cover the odd-reading mark, sorting, the kind, year and search filters, export of the
 * shown rows, and notes, fill marks, tags and receipts kept in ExtrasStore. Deleting, printing
 * with cancellation and opening an entry in the browse window are covered too.
 */
#include "service/FrmHistory.h"

#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"
#include "service/FrmBrowse.h"
#include "shell/FrmCar.h"
#include "support/AccessibleTree.h"
#include "support/PdfText.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <vector>

namespace vantrel::test {
namespace {

const QString Log = QStringLiteral("MYCAR.DAT");

// Price is $2 a gallon only when gallons are given, so 10 gallons cost $20 and a repair-only entry
// has no fuel cost; repair costs go in NonWarranty.
ServiceRecord entryOf(const char* date, const char* dealer, float gallons, float odometer,
                      float repairs = 0) {
    ServiceRecord e;
    e.Date = QString::fromLatin1(date);
    e.Dealer = QString::fromLatin1(dealer);
    e.Gallons = gallons;
    e.PricePerGallon = gallons > 0 ? 2 : 0;
    e.NonWarranty = repairs;
    e.Odometer = odometer;
    return e;
}

// Five entries typed out of date order: fuel at SHELL twice, a repair, an undated fill whose
// reading is a typo, and the newest fill.
QByteArray sampleLog() {
    return encodeService(entryOf("03/14/98", "SHELL", 10, 89210)) +
           encodeService(entryOf("01/02/97", "GARAGE", 0, 89300, 120.5f)) +
           encodeService(entryOf("", "SUNOCO", 8, 8929)) +
           encodeService(entryOf("02/01/98", "Shell Station", 9, 89600)) +
           encodeService(entryOf("04/01/98", "BP", 11, 89900));
}

class HistoryWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The vehicle file holds only spaces; the log beside it holds the five sample entries.
        writeFile(QStringLiteral("MYCAR"), QByteArray(593, ' '));
        writeFile(Log, sampleLog());
    }

    // History opens for the vehicle clicked in the list, so MYCAR is chosen first.
    void open() {
        frmCar().Show();
        ASSERT_NO_FATAL_FAILURE(clickVehicle(QStringLiteral("MYCAR")));
        choose(frmCar().control<QAction>("mnuHistory"));
        ASSERT_TRUE(frmHistory().isVisible());
    }

    static QTableView* table() { return frmHistory().control<QTableView>("tblHistory"); }
    template <class T = QWidget> static T* control(const char* name) {
        return frmHistory().control<T>(name);
    }

    // The texts of one column, row by row.
    static QStringList column(int c) {
        QStringList texts;
        const QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, c).data().toString();
        return texts;
    }
    // Column 0 holds each entry's 1-based position in the log, which stays with the entry through
    // sorting and filtering.
    static QStringList entries() { return column(0); }

    static void clickHeading(int c) {
        QHeaderView* header = table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2,
                                 header->height() / 2));
    }
    // Clicks the centre of the column-1 cell of a row counted in the order shown.
    static void clickRow(int row) {
        const QRect cell = table()->visualRect(table()->model()->index(row, 1));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Each Down moves one item on from the current one. From the first item, one press picks item
    // 1 (Fuel in cboKind); two pick item 2 (1998 in cboYear).
    static void pickItem(const char* combo, int presses) {
        auto* box = control<QComboBox>(combo);
        box->setFocus();
        for (int i = 0; i < presses; ++i)
            pressKey(box, Qt::Key_Down);
    }

    // Reads what was saved from the store on disk, not from the window. EXPECT is used so that a
    // failed read still returns default extras.
    EntryExtras storedExtras(qint64 entry) {
        ExtrasStore store;
        EXPECT_TRUE(store.openForReading(folder->path()).ok());
        EntryExtras extras;
        EXPECT_TRUE(store.entryExtras(QStringLiteral("MYCAR"), entry, extras).ok());
        return extras;
    }
};

TEST_F(HistoryWindowTest, OpensFromTheCareMenuAfterItsOwnEntriesWithTheOddReadingMarked) {
    frmCar().Show();
    // The Care menu must list History between Browse and Reminders, with H as its mnemonic.
    QStringList care;
    for (const QAction* command : frmCar().control<QMenu>("mnuCare")->actions())
        care << command->objectName();
    EXPECT_EQ(care,
              (QStringList{"mnuGas", "mnuBrowse", "mnuHistory", "mnuReminders", "mnuQuickFill"}));
    EXPECT_EQ(frmCar().control<QAction>("mnuHistory")->text(), QStringLiteral("Service &History"));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(frmCar().isVisible());
    EXPECT_EQ(frmHistory().caption(), QStringLiteral("Service History for MYCAR"));
    EXPECT_EQ(unnamedNodes(frmHistory().window()).join(u'\n').toStdString(), "");
    EXPECT_EQ(accessibleNameOf(frmHistory().window(), QStringLiteral("tblHistory")).toStdString(),
              "Service history");
    EXPECT_EQ(accessibleNameOf(frmHistory().window(), QStringLiteral("cboKind")).toStdString(),
              "Kind");
    EXPECT_EQ(accessibleNameOf(frmHistory().window(), QStringLiteral("cboYear")).toStdString(),
              "Year");
    EXPECT_EQ(entries(), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(5), (QStringList{"Fuel", "Repairs", "Fuel", "Fuel", "Fuel"}));
    // Entry 3's 8929 is below entry 2's 89300, the reading before it in log order, so it gets a
    // tooltip and a background brush. Entry 2 gets no brush.
    const QModelIndex typo = table()->model()->index(2, 4);
    EXPECT_EQ(typo.data().toString(), QStringLiteral("8929"));
    EXPECT_EQ(typo.data(Qt::ToolTipRole).toString(),
              QStringLiteral("Odometer 8929 is below the reading before it, 89300."));
    EXPECT_TRUE(typo.data(Qt::BackgroundRole).value<QBrush>().color().isValid());
    EXPECT_FALSE(table()->model()->index(1, 4).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(control<QLabel>("lblChosen")->text(), QStringLiteral("Entry 1 of 5"));
    // Exit must bring back the main window and unload the history form.
    choose(control<QAction>("mnuExit"));
    settle();
    EXPECT_TRUE(frmCar().isVisible());
    EXPECT_FALSE(frmHistory().isLoaded());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(HistoryWindowTest, AClickOnAHeadingSortsByItAndAgainTheOtherWay) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Upwards by date: 2 (01/02/97), 4, 1, 5 (04/01/98), with the undated 3 last. The second click
    // reverses the whole order, so 3 comes first.
    clickHeading(1);
    EXPECT_EQ(entries(), (QStringList{"2", "4", "1", "5", "3"})) << "by the calendar, undated last";
    clickHeading(1);
    EXPECT_EQ(entries(), (QStringList{"3", "5", "1", "4", "2"}));
    // Dealers compare without regard to case; a case-sensitive order would put SUNOCO before Shell
    // Station, since U sorts before h.
    clickHeading(2);
    EXPECT_EQ(column(2), (QStringList{"BP", "GARAGE", "SHELL", "Shell Station", "SUNOCO"}));
    EXPECT_EQ(control<QLabel>("lblChosen")->text(), QStringLiteral("Entry 1 of 5"))
        << "the chosen entry stays chosen";
}

TEST_F(HistoryWindowTest, KindYearAndSearchFilterTheRowsAndTheShownRowsAreExported) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Fuel drops the repair, entry 2. Then 1998 drops the undated 3, and the search keeps the
    // dealers containing shell in any case, 1 and 4. Sorting by date puts 4 (02/01/98) before 1.
    pickItem("cboKind", 1);
    EXPECT_EQ(control<QComboBox>("cboKind")->currentText(), QStringLiteral("Fuel"));
    EXPECT_EQ(entries(), (QStringList{"1", "3", "4", "5"}));
    QComboBox* year = control<QComboBox>("cboYear");
    ASSERT_EQ(year->count(), 4); // All years, 1997, 1998, Undated
    pickItem("cboYear", 2);
    EXPECT_EQ(year->currentText(), QStringLiteral("1998"));
    EXPECT_EQ(entries(), (QStringList{"1", "4", "5"}));
    typeInto(control<QLineEdit>("txtSearch"), QStringLiteral("shell"));
    EXPECT_EQ(entries(), (QStringList{"1", "4"}));
    clickHeading(1);
    EXPECT_EQ(entries(), (QStringList{"4", "1"}));

    // Only the two shown rows are exported, in shown order, with costs of gallons times $2. The
    // rows end in CRLF, and the suggested file name joins the vehicle name and history.csv.
    const QString csv = path(QStringLiteral("shown.csv"));
    platform.chooseFile(csv);
    choose(control<QAction>("mnuExport"));
    EXPECT_EQ(readFile(QStringLiteral("shown.csv")),
              "Entry,Date,Dealer,Brand,Odometer,Kind,Quantities,Cost,Fill,Note,Tags,Receipts\r\n"
              "4,02/01/98,Shell Station,,89600,Fuel,9 gal,$18.00,Full,,,\r\n"
              "1,03/14/98,SHELL,,89210,Fuel,10 gal,$20.00,Full,,,\r\n");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The 2 entries shown were exported to %1.").arg(csv));
    EXPECT_EQ(platform.fileDialogs,
              (QStringList{"save: Export Service History: MYCAR history.csv: CSV files (*.csv)"}));
}

TEST_F(HistoryWindowTest, ANoteMarkAndTagsTypedAreStoredOnTheChosenEntry) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Unsorted, row 3 is entry 4, Shell Station.
    clickRow(3);
    EXPECT_EQ(control<QLabel>("lblChosen")->text(), QStringLiteral("Entry 4 of 5"));
    auto* note = control<QPlainTextEdit>("txtNote");
    note->setFocus();
    typeInto(note, QStringLiteral("Tyres rotated"));
    pickItem("cboFill", 1);
    // Text typed with a semicolon is stored as two trimmed tags, trip and work.
    typeInto(control<QLineEdit>("txtTags"), QStringLiteral("trip; work"));
    click(control<QPushButton>("cmdSaveExtras"));
    EXPECT_TRUE(platform.messages.empty());

    const EntryExtras stored = storedExtras(4);
    EXPECT_EQ(stored.note, QStringLiteral("Tyres rotated"));
    EXPECT_EQ(stored.fill, FillMark::Partial);
    EXPECT_EQ(stored.tags, (QStringList{"trip", "work"}));
    // The stored fingerprint must equal the log's fourth entry fingerprint, index 3, tying the
    // extras to that entry's bytes.
    EXPECT_EQ(stored.fingerprint, logFingerprints(readFile(Log))[3]);
    EXPECT_EQ(table()->model()->index(3, 9).data().toString(), QStringLiteral("Tyres rotated"));
    EXPECT_EQ(table()->model()->index(3, 8).data().toString(), QStringLiteral("Partial"));
    EXPECT_EQ(control<QLabel>("lblChosen")->text(), QStringLiteral("Entry 4 of 5"));
    // The search also matches note text, so tyres leaves only entry 4.
    typeInto(control<QLineEdit>("txtSearch"), QStringLiteral("tyres"));
    EXPECT_EQ(entries(), (QStringList{"4"}));
}

TEST_F(HistoryWindowTest, AReceiptIsAttachedOpenedAndRemovedAndAnExtraOnNoEntryIsShown) {
    {
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(folder->path()).ok());
        // Entry 6 does not exist in the five-entry log, so its note must be listed as kept for an
        // entry no longer there.
        ASSERT_TRUE(store.setNote(QStringLiteral("MYCAR"), 6, 0x1234, "a lost entry's note").ok());
    }
    writeFile(QStringLiteral("tyres.pdf"), "%PDF-1.4 tyres");
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(control<QLabel>("lblOrphans")->text(),
              QStringLiteral("Kept for entries no longer in the log: last seen as entry 6: note "
                             "\u201Ca lost entry's note\u201D."));
    // Row 1 is entry 2. The attached file must show in the receipt list, in table column 11 and in
    // the stored extras.
    clickRow(1);
    platform.chooseFile(path(QStringLiteral("tyres.pdf")));
    click(control<QPushButton>("cmdAttach"));
    EXPECT_TRUE(platform.messages.empty());
    auto* receipts = control<QListWidget>("lstReceipts");
    ASSERT_EQ(receipts->count(), 1);
    EXPECT_EQ(receipts->item(0)->text(), QStringLiteral("tyres.pdf"));
    EXPECT_EQ(table()->model()->index(1, 11).data().toString(), QStringLiteral("tyres.pdf"));
    const EntryExtras stored = storedExtras(2);
    ASSERT_EQ(stored.attachments.size(), 1u);

    // The receipt opens as a copy under an Attachments folder holding the chosen file's bytes.
    QTest::mouseClick(receipts->viewport(), Qt::LeftButton, {},
                      receipts->visualItemRect(receipts->item(0)).center());
    click(control<QPushButton>("cmdOpenReceipt"));
    ASSERT_EQ(platform.openedFiles.size(), 1);
    QFile opened(platform.openedFiles[0]);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), QByteArray("%PDF-1.4 tyres"));
    EXPECT_TRUE(platform.openedFiles[0].contains(QStringLiteral("/Attachments/")));

    // With Yes scripted, removal empties the list and the stored extras and deletes the copy that
    // was opened.
    platform.answer(MsgAnswer::Yes);
    click(control<QPushButton>("cmdRemoveReceipt"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Remove the receipt tyres.pdf from entry 2?"));
    EXPECT_EQ(receipts->count(), 0);
    EXPECT_TRUE(storedExtras(2).attachments.empty());
    EXPECT_FALSE(QFile::exists(platform.openedFiles[0])) << "nothing refers to it any more";
}

TEST_F(HistoryWindowTest, TheNewestEntryIsDeletedAfterTheQuestionIsAnsweredYes) {
    ASSERT_NO_FATAL_FAILURE(open());
    const QByteArray before = readFile(Log);
    // Row 4 is entry 5, the newest: BP, 11 gallons at $2, hence $22.00 in the question.
    clickRow(4);
    platform.answer(MsgAnswer::No);
    click(control<QPushButton>("cmdDelete"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Delete entry 5 of 5, 04/01/98, BP, $22.00?"));
    EXPECT_EQ(platform.messages[0].code, MbYesNoQuestion);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Delete Entry"));
    EXPECT_EQ(readFile(Log), before) << "No deletes nothing";

    platform.answer(MsgAnswer::Yes);
    click(control<QPushButton>("cmdDelete"));
    EXPECT_EQ(platform.messages.size(), 2u);
    // Yes cuts exactly the last record, leaving the first four records' bytes. The choice moves to
    // the new last entry, and both scripted answers must be used.
    EXPECT_EQ(readFile(Log), before.left(4 * ServiceRecordLength));
    EXPECT_EQ(entries(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(control<QLabel>("lblChosen")->text(), QStringLiteral("Entry 4 of 4"));
    EXPECT_TRUE(platform.scriptUsedUp());
}

TEST_F(HistoryWindowTest, PrintCancelledInTheDialogOrBetweenPagesPrintsNothing) {
    QByteArray longLog;
    // 400 fills whose odometer rises by 300 from 1000 make a long printout with no reading below
    // the one before it.
    for (int i = 0; i < 400; ++i)
        longLog += encodeService(entryOf("05/01/99", "SHELL", 10, 1000.0f + 300.0f * float(i)));
    writeFile(Log, longLog);
    ASSERT_NO_FATAL_FAILURE(open());
    const QString pdf = path(QStringLiteral("history.pdf"));
    platform.cancelPrint(pdf);
    choose(control<QAction>("mnuPrint"));
    EXPECT_FALSE(fileExists(QStringLiteral("history.pdf")));

    platform.printTo(pdf);
    // The zero-delay timer chooses Cancel Print once the print job lets queued events run. Both
    // attempts show a dialog, and neither may leave a file.
    QTimer::singleShot(0, [this] { choose(control<QAction>("mnuCancelPrint")); });
    choose(control<QAction>("mnuPrint"));
    EXPECT_EQ(platform.printDialogs, 2);
    EXPECT_FALSE(fileExists(QStringLiteral("history.pdf"))) << "nothing printed after Cancel";
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(control<QAction>("mnuCancelPrint")->isVisible());
    EXPECT_TRUE(control<QAction>("mnuPrint")->isEnabled());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
}

TEST_F(HistoryWindowTest, ThePrintedPagesAreHeadedWithTheVehicleThePeriodAndTheTotals) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Fuel leaves entries 1, 3, 4 and 5. The dated ones span 02/01/98 to 04/01/98, and entry 3 is
    // undated. 10+8+9+11 gives 38.0 gal, at $2 each $76.00.
    pickItem("cboKind", 1);
    const QString pdf = path(QStringLiteral("history.pdf"));
    platform.printTo(pdf);
    choose(control<QAction>("mnuPrint"));
    EXPECT_TRUE(platform.messages.empty());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Service History for MYCAR")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("Period: 02/01/1998 to 04/01/1998 and 1 undated entry")));
    EXPECT_TRUE(text.contains(QStringLiteral("Totals: 4 entries, $76.00, 38.0 gal")));
    EXPECT_TRUE(text.contains(QStringLiteral("Entries shown: kind Fuel")));
    EXPECT_TRUE(text.contains(QStringLiteral("Shell Station")));
    EXPECT_FALSE(text.contains(QStringLiteral("GARAGE"))) << "the repair is not shown";
}

TEST_F(HistoryWindowTest, TheChosenEntryOpensInBrowseForCorrection) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Row 2 is entry 3, so browse must open at record 3 of 5, and the history window unloads.
    clickRow(2);
    click(control<QPushButton>("cmdBrowse"));
    settle();
    EXPECT_FALSE(frmHistory().isLoaded());
    ASSERT_TRUE(frmBrowse().isVisible());
    EXPECT_EQ(frmBrowse().caption(), QStringLiteral("Record 3 of 5 for MYCAR"));
    // Closing browse returns straight to the main window, after which files::freeFile() is
    // expected to give 1 again.
    click(frmBrowse().control<QPushButton>("cmdExit"));
    settle();
    EXPECT_TRUE(frmCar().isVisible());
    EXPECT_EQ(files::freeFile(), 1);
}

} // namespace
} // namespace vantrel::test
