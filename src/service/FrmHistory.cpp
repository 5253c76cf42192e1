/*
 * Shows one vehicle's service log as a table that can be sorted, filtered and searched, with a
 * panel for the chosen entry's extras beside it. The window opens `log_` (a HistoryLog) for the
 * current folder and `gVehicleName`, and `HistoryTableModel` draws the table straight from that
 * log. Filter controls pass through `log_.setFilter`, followed by a refresh of the table. The
 * current table row sets `chosen_`, and `chosen_` drives what the panel shows. Extras edits are
 * written by helper functions and then read back through `extrasChanged`. Deleting an entry closes
 * the log, changes the file, and reopens the log with the same sort and filter; printing and CSV
 * export read the shown rows from `log_`.
 */
#include "service/FrmHistory.h"

#include "common/Navigation.h"
#include "common/Pictures.h"
#include "common/PrintForm.h"
#include "extras/LogChanges.h"
#include "history/EntryKinds.h"
#include "history/ExtrasEdits.h"
#include "history/HistoryCsv.h"
#include "history/HistoryText.h"
#include "records/OutputFile.h"
#include "records/ProgramState.h"
#include "service/HistoryPages.h"
#include "service/HistoryTableModel.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "toolkit/PrintSetup.h"
#include "toolkit/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace vantrel {

namespace {

// The window's design size, in twips. TableWidth leaves three margins (left, between table and
// panel, right) plus the panel, so 17400 - 360 - 3600 = 13440.
constexpr int Width = 17400;
constexpr int Height = 9600;
constexpr int Margin = 120;
constexpr int BarTop = 120;
constexpr int TableTop = 570;
constexpr int PanelWidth = 3600;
constexpr int TableWidth = Width - 3 * Margin - PanelWidth;
// The orphans label sits under the table, so the table is 9600 - 570 - 240 - 300 = 8490 twips
// tall.
constexpr int OrphansHeight = 300;

const QString Title = QStringLiteral("Service History");

const Look Caption{{}, {}, true, false, 8.25};

// The column widths of the table, in twips.
constexpr int ColumnWidths[HistoryColumnCount] = {600,  1050, 1500, 900,  1000, 1300,
                                                  1100, 900,  800,  1700, 1000, 1200};

// The item of the year combo that stands for the undated entries, and for every year.
constexpr int UndatedItem = -1;
// filterChanged tells the three cases apart by these item data values alone, so a dated year equal
// to either value would be read as that case.
constexpr int AnyYearItem = 0;

// Gives the widget an object name so later `control<Box>(name)` lookups can find it. The geometry
// is given in twips.
template <class Box>
Box* makeBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* box = new Box(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(twipsRect(left, top, width, height));
    return box;
}

} // namespace

// Returns the form instance that the form registry keeps for FrmHistory.
FrmHistory& frmHistory() {
    return formInstance<FrmHistory>();
}

// Returns the same window as a plain Form, for callers that only need the Form interface.
Form& historyWindow() {
    return frmHistory();
}

FrmHistory::FrmHistory() : Form(QStringLiteral("frmHistory")) {}

void FrmHistory::build(QMainWindow& window) {
    // A title bar with no window buttons; a close request still arrives through onCloseRequest,
    // which runs mnuExitClick.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(Title);
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);

    QLabel* kindLabel = makeLabel(client, "Label1", QStringLiteral("&Kind:"), Margin, BarTop + 30,
                                  600, 285, Caption);
    auto* kind = makeBox<QComboBox>(client, "cboKind", Margin + 630, BarTop, 1500, 330);
    nameBox(kindLabel, kind);
    // "All kinds" carries 0 and the kind at index i carries bit 1 << i (the third kind, i = 2,
    // carries 4); filterChanged passes this value on as the filter's kind.
    kind->addItem(QStringLiteral("All kinds"), 0);
    for (int i = 0; i < EntryKindCount; ++i)
        kind->addItem(entryKindName(i), 1 << i);
    // `activated` fires only on a user's choice, so filling the year combo in onLoad does not
    // refilter.
    QObject::connect(kind, &QComboBox::activated, [this] { filterChanged(); });

    QLabel* yearLabel =
        makeLabel(client, "Label2", QStringLiteral("&Year:"), 2400, BarTop + 30, 600, 285, Caption);
    auto* year = makeBox<QComboBox>(client, "cboYear", 3030, BarTop, 1500, 330);
    nameBox(yearLabel, year);
    QObject::connect(year, &QComboBox::activated, [this] { filterChanged(); });

    QLabel* searchLabel = makeLabel(client, "Label3", QStringLiteral("&Search:"), 4800, BarTop + 30,
                                    800, 285, Caption);
    auto* search = makeBox<QLineEdit>(client, "txtSearch", 5630, BarTop, 3000, 330);
    search->setPlaceholderText(QStringLiteral("dealer, brand, note or tag"));
    nameBox(searchLabel, search);
    // Refilters on every keystroke the user types, but not when the text is set in code.
    QObject::connect(search, &QLineEdit::textEdited, [this] { filterChanged(); });

    QTableView* table = makeRowTable(client, "tblHistory", Margin, TableTop, TableWidth,
                                     Height - TableTop - 2 * Margin - OrphansHeight);
    table->setAccessibleName(QStringLiteral("Service history"));
    QHeaderView* header = table->horizontalHeader();
    // The model is parented to the table view, which is why onUnload only nulls the pointer.
    table_ = new HistoryTableModel(log_, table);
    table->setModel(table_);
    // The sort indicator is set before sorting is enabled, so the first sort is by entry,
    // ascending.
    header->setSortIndicator(ColEntry, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    // Wide enough for its values, and for its heading with the sort arrow in a larger font.
    for (int column = 0; column < HistoryColumnCount; ++column)
        header->resizeSection(
            column, std::max(twips(ColumnWidths[column]), header->sectionSizeHint(column)));
    QObject::connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged,
                     [this] { chosenChanged(); });
    // Each model reset chooses `chosen_` again, so the choice survives a re-sort or refilter; if
    // that entry is no longer shown, choose falls back to the first row.
    QObject::connect(table_, &QAbstractItemModel::modelReset, [this] { choose(chosen_); });

    QLabel* orphans = makeLabel(client, "lblOrphans", QString(), Margin,
                                Height - Margin - OrphansHeight, TableWidth, OrphansHeight);
    orphans->setWordWrap(true);

    // Places the extras panel to the right of the table.
    buildExtras(client);

    QObject::connect(addBarCommand("mnuPrint", QStringLiteral("&Print")), &QAction::triggered,
                     [this] { mnuPrintClick(); });
    QObject::connect(addBarCommand("mnuExport", QStringLiteral("Export &CSV\u2026")),
                     &QAction::triggered, [this] { mnuExportClick(); });
    // Hidden until setPrinting(true); triggering it only raises `cancelPrint_`, which the print
    // loop checks between pages.
    QAction* cancel = addBarCommand("mnuCancelPrint", QStringLiteral("&Cancel Printing"));
    cancel->setVisible(false);
    QObject::connect(cancel, &QAction::triggered, [this] { cancelPrint_ = true; });
    QObject::connect(addBarCommand("mnuExit", QStringLiteral("&Exit")), &QAction::triggered,
                     [this] { mnuExitClick(); });
}

void FrmHistory::buildExtras(QWidget* client) {
    // The panel starts after the table: 240 + 13440 = 13680, and 13680 + 3600 = 17280 leaves one
    // margin to the right edge at 17400.
    const int left = 2 * Margin + TableWidth;
    QGroupBox* frame = makeFrame(client, "fraEntry", QStringLiteral("Entry"), left, TableTop - 90,
                                 PanelWidth, Height - TableTop - Margin + 90, Caption);
    constexpr int Inner = 120;
    constexpr int InnerWidth = PanelWidth - 2 * Inner;
    makeLabel(frame, "lblChosen", QString(), Inner, 270, InnerWidth, 285);

    QLabel* fillLabel = makeLabel(frame, "Label4", QStringLiteral("&Fill:"), Inner, 660, 900, 285);
    auto* fill = makeBox<QComboBox>(frame, "cboFill", Inner + 960, 630, InnerWidth - 960, 330);
    // Each item carries its FillMark as int data; showChosen finds items by that data, and
    // cmdSaveExtrasClick casts it back.
    for (const FillMark mark : {FillMark::Full, FillMark::Partial, FillMark::Missed})
        fill->addItem(fillMarkName(mark), int(mark));
    nameBox(fillLabel, fill);

    QLabel* noteLabel = makeLabel(frame, "Label5", QStringLiteral("&Note:"), Inner, 1050, 900, 285);
    auto* note = makeBox<QPlainTextEdit>(frame, "txtNote", Inner, 1350, InnerWidth, 1800);
    // Makes Tab move to the next control instead of typing a tab into the note.
    note->setTabChangesFocus(true);
    nameBox(noteLabel, note);

    QLabel* tagsLabel = makeLabel(frame, "Label6", QStringLiteral("&Tags:"), Inner, 3260, 900, 285);
    auto* tags = makeBox<QLineEdit>(frame, "txtTags", Inner + 960, 3230, InnerWidth - 960, 330);
    tags->setPlaceholderText(QStringLiteral("words separated by ;"));
    nameBox(tagsLabel, tags);

    makeButton(frame, "cmdSaveExtras", QStringLiteral("Sa&ve Note, Fill and Tags"), Inner, 3680,
               InnerWidth, 400);

    QLabel* receiptsLabel =
        makeLabel(frame, "Label7", QStringLiteral("&Receipts:"), Inner, 4200, 1200, 285);
    auto* receipts = makeBox<QListWidget>(frame, "lstReceipts", Inner, 4500, InnerWidth, 1400);
    nameBox(receiptsLabel, receipts);
    // Three buttons with two 60-twip gaps share the inner width: (3360 - 120) / 3 = 1080 twips
    // each.
    const int third = (InnerWidth - 2 * 60) / 3;
    makeButton(frame, "cmdAttach", QStringLiteral("&Attach\u2026"), Inner, 6000, third, 400);
    makeButton(frame, "cmdOpenReceipt", QStringLiteral("&Open"), Inner + third + 60, 6000, third,
               400);
    makeButton(frame, "cmdRemoveReceipt", QStringLiteral("Re&move"), Inner + 2 * (third + 60), 6000,
               third, 400);

    makeButton(frame, "cmdBrowse", QStringLiteral("Correct in &Browse"), Inner, 6800, InnerWidth,
               400);
    makeButton(frame, "cmdDelete", QStringLiteral("&Delete Entry"), Inner, 7300, InnerWidth, 400);

    // Connects the named button to a member handler, with `window()` as the context so the
    // connection ends when the window is destroyed.
    const auto onClick = [this](const char* name, void (FrmHistory::*handler)()) {
        QObject::connect(control<QPushButton>(name), &QPushButton::clicked, window(),
                         [this, handler] { (this->*handler)(); });
    };
    onClick("cmdSaveExtras", &FrmHistory::cmdSaveExtrasClick);
    onClick("cmdAttach", &FrmHistory::cmdAttachClick);
    onClick("cmdOpenReceipt", &FrmHistory::cmdOpenReceiptClick);
    onClick("cmdRemoveReceipt", &FrmHistory::cmdRemoveReceiptClick);
    onClick("cmdBrowse", &FrmHistory::cmdBrowseClick);
    onClick("cmdDelete", &FrmHistory::cmdDeleteClick);
}

void FrmHistory::onLoad() {
    SetMousePointer(PointerHourglass);
    centre();
    setCaption(QStringLiteral("Service History for ") + gVehicleName.toUpper());
    // Cleared before opening so nothing chosen for an earlier vehicle carries over.
    chosen_ = 0;
    // If the log cannot open, the pointer is restored before the message, and the window unloads
    // without filling anything.
    if (const FileStatus opened = log_.open(QDir::currentPath(), gVehicleName); !opened.ok()) {
        SetMousePointer(PointerDefault);
        MsgBox(QStringLiteral("The service history cannot be shown.\n") + opened.error, MbCritical,
               Title);
        Unload();
        return;
    }
    QComboBox* year = control<QComboBox>("cboYear");
    // The year items are "All years" (data 0), each year the log holds, and then "Undated" (data
    // -1) only when some entry has no date.
    year->addItem(QStringLiteral("All years"), AnyYearItem);
    for (const int dated : log_.years())
        year->addItem(QString::number(dated), dated);
    if (log_.hasUndated())
        year->addItem(QStringLiteral("Undated"), UndatedItem);
    table_->refresh();
    showOrphans();
    SetMousePointer(PointerDefault);
    // Any notice about the extras is shown last, after the table is drawn and the pointer is
    // restored.
    if (!log_.extrasNotice().isEmpty())
        MsgBox(log_.extrasNotice(), MbExclamation, Title);
}

void FrmHistory::onUnload() {
    // Only the pointer is dropped here, because the table view owns the model.
    table_ = nullptr;
    log_.close();
    chosen_ = 0;
}

void FrmHistory::filterChanged() {
    HistoryFilter filter;
    filter.kind = quint8(control<QComboBox>("cboKind")->currentData().toInt());
    // For example, choosing "2021" gives data 2021, which becomes Dated with dated 2021. "Undated"
    // gives -1, which becomes Undated, and "All years" gives 0, which becomes Any.
    const int year = control<QComboBox>("cboYear")->currentData().toInt();
    filter.year = year == AnyYearItem   ? HistoryFilter::Year::Any
                  : year == UndatedItem ? HistoryFilter::Year::Undated
                                        : HistoryFilter::Year::Dated;
    filter.dated = year;
    filter.search = control<QLineEdit>("txtSearch")->text();
    SetMousePointer(PointerHourglass);
    const FileStatus filtered = log_.setFilter(filter);
    // The table is refreshed even when setFilter fails, and the error is shown only after the
    // pointer is restored.
    table_->refresh();
    SetMousePointer(PointerDefault);
    if (!filtered.ok())
        MsgBox(filtered.error, MbCritical, Title);
}

void FrmHistory::choose(qint64 entry) {
    auto* table = control<QTableView>("tblHistory");
    // Looks up a row only for a real entry number (entries count from 1).
    const std::optional<qint64> row = entry > 0 ? log_.rowOf(entry) : std::nullopt;
    // With no rows shown there is nothing to select, so the choice is cleared and the panel is
    // emptied.
    if (!row && log_.rowCount() == 0) {
        chosen_ = 0;
        showChosen();
        return;
    }
    const QModelIndex index = table_->index(int(row.value_or(0)), 0);
    table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    table->scrollTo(index);
    // setCurrentIndex signals only when the row actually changes, so the panel is updated
    // explicitly here in case the same row was chosen again.
    chosenChanged();
}

void FrmHistory::chosenChanged() {
    const QModelIndex current = control<QTableView>("tblHistory")->currentIndex();
    // The log maps the table row to its entry number; no current row means 0, which stands for
    // nothing chosen.
    chosen_ = current.isValid() ? log_.entryAt(current.row()) : 0;
    showChosen();
}

void FrmHistory::showChosen() {
    // An entry can be chosen and still have no stored extras. The panel then shows the defaults:
    // Full, an empty note, no tags and no receipts.
    const EntryExtras* extras = chosen_ > 0 ? log_.extrasOf(chosen_) : nullptr;
    const bool any = chosen_ > 0;
    control<QLabel>("lblChosen")
        ->setText(any ? QStringLiteral("Entry %1 of %2").arg(chosen_).arg(log_.entryCount())
                      : QStringLiteral("No entry chosen"));
    QComboBox* fill = control<QComboBox>("cboFill");
    fill->setCurrentIndex(fill->findData(int(extras ? extras->fill : FillMark::Full)));
    control<QPlainTextEdit>("txtNote")->setPlainText(extras ? extras->note : QString());
    control<QLineEdit>("txtTags")->setText(extras ? extras->tags.join(QStringLiteral("; "))
                                                  : QString());
    QListWidget* receipts = control<QListWidget>("lstReceipts");
    receipts->clear();
    if (extras) {
        for (const Attachment& attachment : extras->attachments) {
            auto* item = new QListWidgetItem(attachment.name, receipts);
            // Each list item keeps its attachment id, and the list follows the order of
            // `extras->attachments`, so a list row is also an index into that vector.
            item->setData(Qt::UserRole, attachment.id);
        }
    }
    // Every panel control is enabled only while an entry is chosen, so the handlers below can rely
    // on `chosen_` being above 0.
    for (const char* name :
         {"cboFill", "txtNote", "txtTags", "cmdSaveExtras", "lstReceipts", "cmdAttach",
          "cmdOpenReceipt", "cmdRemoveReceipt", "cmdBrowse", "cmdDelete"})
        control<QWidget>(name)->setEnabled(any);
}

void FrmHistory::showOrphans() {
    QStringList lines;
    // Describes extras kept for entries the log no longer has, listing only the parts that differ
    // from the defaults. An example is `last seen as entry 12: note “new tyres”, tags winter;
    // front`.
    for (const EntryExtras& orphan : log_.orphans()) {
        QStringList parts;
        if (orphan.fill != FillMark::Full)
            parts << fillMarkName(orphan.fill).toLower();
        if (!orphan.note.isEmpty())
            parts << QStringLiteral("note \u201C%1\u201D").arg(orphan.note.section(u'\n', 0, 0));
        if (!orphan.tags.isEmpty())
            parts << QStringLiteral("tags %1").arg(orphan.tags.join(QStringLiteral("; ")));
        for (const Attachment& attachment : orphan.attachments)
            parts << QStringLiteral("receipt %1").arg(attachment.name);
        lines << QStringLiteral("last seen as entry %1: %2")
                     .arg(orphan.number)
                     .arg(parts.join(QStringLiteral(", ")));
    }
    QLabel* label = control<QLabel>("lblOrphans");
    // With no orphans the label is left blank.
    label->setText(lines.isEmpty() ? QString()
                                   : QStringLiteral("Kept for entries no longer in the log: ") +
                                         lines.join(QStringLiteral("; ")) + u'.');
}

void FrmHistory::extrasChanged(const FileStatus& change, const QString& what) {
    SetMousePointer(PointerHourglass);
    // The extras are read again even when the change failed, so the panel and table show what is
    // actually stored.
    const FileStatus read = log_.reloadExtras();
    table_->refresh();
    showOrphans();
    SetMousePointer(PointerDefault);
    // Only one message is shown: a failed change takes precedence over a failed re-read.
    if (!change.ok())
        MsgBox(what + u'\n' + change.error, MbCritical, Title);
    else if (!read.ok())
        MsgBox(read.error, MbCritical, Title);
}

void FrmHistory::cmdSaveExtrasClick() {
    EntryEdit edit;
    edit.fill = FillMark(control<QComboBox>("cboFill")->currentData().toInt());
    edit.note = control<QPlainTextEdit>("txtNote")->toPlainText();
    // tagsOfText turns the text into the tag list; showChosen joins tags back with "; ".
    edit.tags = tagsOfText(control<QLineEdit>("txtTags")->text());
    extrasChanged(
        saveEntryExtras(QDir::currentPath(), gVehicleName, log_.logPath(), chosen_, edit),
        QStringLiteral("The note, fill and tags of entry %1 were not saved.").arg(chosen_));
}

void FrmHistory::cmdAttachClick() {
    const QString source =
        OpenFileDialog(QStringLiteral("Attach a Receipt"), QStringLiteral("All files (*)"));
    // An empty path means the dialog was cancelled.
    if (source.isEmpty())
        return;
    extrasChanged(attachReceipt(QDir::currentPath(), gVehicleName, log_.logPath(), chosen_, source),
                  QStringLiteral("The receipt was not attached to entry %1.").arg(chosen_));
}

void FrmHistory::cmdOpenReceiptClick() {
    const EntryExtras* extras = log_.extrasOf(chosen_);
    const int row = control<QListWidget>("lstReceipts")->currentRow();
    // Guards against a list row that no longer matches the extras, and against having no row
    // selected.
    if (!extras || row < 0 || row >= int(extras->attachments.size())) {
        MsgBox(QStringLiteral("Choose a receipt to open first."), MbExclamation, Title);
        return;
    }
    const Attachment& receipt = extras->attachments[std::size_t(row)];
    QString path;
    // receiptPath finds the stored file for the receipt in the working folder; the file is opened
    // only if that lookup succeeds.
    if (const FileStatus found = receiptPath(QDir::currentPath(), receipt, path); !found.ok()) {
        MsgBox(found.error, MbCritical, Title);
        return;
    }
    if (!platform().openFile(path))
        MsgBox(QStringLiteral("Cannot open %1: no program to open it was found.").arg(receipt.name),
               MbCritical, Title);
}

void FrmHistory::cmdRemoveReceiptClick() {
    const EntryExtras* extras = log_.extrasOf(chosen_);
    const int row = control<QListWidget>("lstReceipts")->currentRow();
    if (!extras || row < 0 || row >= int(extras->attachments.size())) {
        MsgBox(QStringLiteral("Choose a receipt to remove first."), MbExclamation, Title);
        return;
    }
    // Copied so that its name and id stay valid through the modal question and the re-read that
    // follows removal.
    const Attachment receipt = extras->attachments[std::size_t(row)];
    if (MsgBox(
            QStringLiteral("Remove the receipt %1 from entry %2?").arg(receipt.name).arg(chosen_),
            MbYesNoQuestion, Title) != MsgAnswer::Yes)
        return;
    extrasChanged(removeReceipt(QDir::currentPath(), gVehicleName, log_.logPath(), receipt.id),
                  QStringLiteral("The receipt %1 was not removed.").arg(receipt.name));
}

void FrmHistory::cmdBrowseClick() {
    // Saved before Unload, because onUnload sets `chosen_` back to 0.
    const qint64 entry = chosen_;
    Unload();
    openBrowseAt(qint32(entry));
}

bool FrmHistory::reopen() {
    QHeaderView* header = control<QTableView>("tblHistory")->horizontalHeader();
    FileStatus status = log_.open(QDir::currentPath(), gVehicleName);
    if (status.ok())
        status = log_.sortBy(header->sortIndicatorSection(),
                             header->sortIndicatorOrder() == Qt::DescendingOrder);
    // The table is refreshed even on failure, so it never shows rows from the log state before the
    // change.
    table_->refresh();
    if (status.ok()) {
        filterChanged();
        showOrphans();
        return true;
    }
    MsgBox(status.error, MbCritical, Title);
    return false;
}

void FrmHistory::cmdDeleteClick() {
    const QString title = QStringLiteral("Delete Entry");
    const qint64 entry = chosen_;
    const qint64 count = log_.entryCount();
    QByteArray record;
    // The entry's record is read first so the confirmation can describe it.
    if (const FileStatus read = log_.record(entry, record); !read.ok()) {
        MsgBox(read.error, MbCritical, title);
        return;
    }
    if (MsgBox(deleteQuestion(entry, count, record.constData()), MbYesNoQuestion, title) !=
        MsgAnswer::Yes)
        return;
    // The log is closed before deleteServiceEntry changes the file, and it is reopened afterward
    // whatever the result.
    log_.close();
    const LogChange removed = deleteServiceEntry(gVehicleName, count, entry);
    // The window is reopened before the delete result is checked, so the table matches the file
    // even when nothing was deleted.
    if (!reopen())
        return;
    if (!removed.ok()) {
        MsgBox(removed.error + QStringLiteral("\n\nThe entry was not deleted."), MbCritical, title);
        return;
    }
    // Keeps the same entry number where it still exists. Deleting entry 10 of 10 chooses 9;
    // deleting entry 4 of 10 chooses entry 4.
    choose(std::min(entry, log_.entryCount()));
    if (!removed.extrasWarning.isEmpty())
        MsgBox(removed.extrasWarning, MbExclamation, title);
}

QStringList FrmHistory::printHeading() {
    ShownTotals totals;
    const FileStatus summed = log_.shownTotals(totals);
    // Totals are added to the heading only when they could be summed; the period is always shown.
    QStringList heading{caption(), QStringLiteral("Period: ") + historyPeriodText(totals)};
    if (summed.ok())
        heading << QStringLiteral("Totals: ") + historyTotalsText(totals);
    QStringList shown;
    // A filter is listed only when it narrows the table: a kind or year past the first item, or a
    // search that is not blank once trimmed.
    if (const QComboBox* kind = control<QComboBox>("cboKind"); kind->currentIndex() > 0)
        shown << QStringLiteral("kind ") + kind->currentText();
    if (const QComboBox* year = control<QComboBox>("cboYear"); year->currentIndex() > 0)
        shown << QStringLiteral("year ") + year->currentText();
    if (const QString search = control<QLineEdit>("txtSearch")->text().trimmed(); !search.isEmpty())
        shown << QStringLiteral("holding \u201C%1\u201D").arg(search);
    if (!shown.isEmpty())
        heading << QStringLiteral("Entries shown: ") + shown.join(QStringLiteral(", "));
    return heading;
}

void FrmHistory::setPrinting(bool printing) {
    // Reset on both entry and exit, so a cancel from one printout cannot stop the next.
    cancelPrint_ = false;
    client()->setEnabled(!printing);
    // The client area and the commands are disabled while printing, and only Cancel Printing is
    // offered.
    for (const char* name : {"mnuPrint", "mnuExport", "mnuExit"})
        control<QAction>(name)->setEnabled(!printing);
    control<QAction>("mnuCancelPrint")->setVisible(printing);
}

void FrmHistory::mnuPrintClick() {
    // The printout keeps a pointer to `log_`, so pages come from the log's current sort and
    // filter.
    const HistoryPrintout printout{printHeading(), &log_};
    PrintPages(printoutName(gVehicleName.toUpper(), QStringLiteral("Service History")),
               [&](QPrinter& printer, const std::function<bool()>& goOn, bool& cancelled) {
                   setPrinting(true);
                   const QString error = printHistoryPages(
                       printout, printer, [&] { return goOn() && !cancelPrint_; }, cancelled);
                   setPrinting(false);
                   return error;
               });
}

void FrmHistory::mnuExportClick() {
    const QString title = QStringLiteral("Export Service History");
    const QString path = SaveFileDialog(title, gVehicleName + QStringLiteral(" history.csv"),
                                        QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    SetMousePointer(PointerHourglass);
    const FileStatus written =
        writeOutputFile(path, [this](QIODevice& out) { return writeHistoryCsv(log_, out); });
    SetMousePointer(PointerDefault);
    if (!written.ok()) {
        MsgBox(QStringLiteral("The service history was not exported.\n") + written.error,
               MbCritical, title);
        return;
    }
    // The message reports the number of rows shown, which is what the filter left in the table.
    MsgBox(
        QStringLiteral("The %1 entries shown were exported to %2.").arg(log_.rowCount()).arg(path),
        MbOk, title);
}

void FrmHistory::mnuExitClick() {
    // Exit and the close request both do nothing but show the main window.
    mainWindow().Show();
}

} // namespace vantrel
