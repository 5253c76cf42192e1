/*
 * Builds and runs the service-log window: labelled entry boxes in framed groups, a column of
 * command buttons, and record paging behind them. onLoad opens the vehicle's service file through
 * OpenBrowseFile. It then either blanks the boxes for a new entry (gNewMode) or shows entry RecNum
 * through ShowThisRecord, which reads, decodes and displays it. FileNum, RecLen, RecNum, RecCount
 * and CurEntry are shared by every handler. Paging changes RecNum and rereads, Save converts the
 * boxes with FillTypeSer before writing CurEntry, and Delete reopens the file under a fresh
 * number. The exits close the files and show the main window.
 */
#include "service/FrmBrowse.h"

#include "common/Navigation.h"
#include "common/Pictures.h"
#include "extras/LogChanges.h"
#include "records/NumberText.h"
#include "records/ProgramState.h"
#include "records/RecordCount.h"
#include "records/ServiceLog.h"
#include "toolkit/Colours.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/KeyBinding.h"
#include "toolkit/Platform.h"
#include "toolkit/TextBox.h"
#include "toolkit/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace vantrel {

namespace {

using namespace colour;

// The window's design size in twips; the button column's height is also taken from Height.
constexpr int Width = 8400;
constexpr int Height = 5370;
// Character code of Enter, checked in txtDateKeyPress before the Date key rule sees the key.
constexpr qint16 KeyEnter = 13;

const Look FrameLook{Red, {}, true};
const Look BoxLook{Blue, {}, true};
const Look LabelLook{};

// Rows of labelled boxes inside a frame, in twips.
constexpr int FirstRowTop = 270;
// RowPitch exceeds RowHeight by 45 twips, which is the gap between rows.
constexpr int RowPitch = 330;
constexpr int RowHeight = 285;

// Height for a frame of `rows` rows: the first row's offset, one pitch per row and 60 twips below,
// e.g. 3 rows give 270 + 990 + 60 = 1320.
constexpr int frameHeight(int rows) {
    return FirstRowTop + rows * RowPitch + 60;
}

// Top of a row inside its frame, e.g. row 0 at 270 and row 2 at 270 + 660 = 930.
constexpr int rowTop(int row) {
    return FirstRowTop + row * RowPitch;
}

// EntryBox values double as indexes into KeyTable, MaxLengths and EntryTexts, so the enum order
// must match the tab order of those arrays.
std::size_t indexOf(EntryBox box) {
    return static_cast<std::size_t>(box);
}

// The buttons from top to bottom; the last two rows of the tab order follow the boxes.
struct ButtonDesign {
    // Object name used by every control<> lookup and click connection below.
    const char* name;
    // The character after & is the button's keyboard mnemonic.
    const char* caption;
};
// The order here sets only vertical placement: button i sits 150 + i * 555 twips down, so cmdSave,
// the ninth, sits at 4590.
constexpr std::array<ButtonDesign, 9> Buttons = {{
    {"cmdFirst", "&First"},
    {"cmdNext", "&Next"},
    {"cmdPrevious", "&Previous"},
    {"cmdLast", "&Last"},
    {"cmdSummary", "&Summary"},
    {"cmdDelete", "&Delete"},
    {"cmdCancel", "&Cancel"},
    {"cmdExit", "E&xit"},
    {"cmdSave", "&Save"},
}};

// After the boxes, Tab goes through the buttons in this order.
constexpr std::array<const char*, 9> ButtonTabOrder = {
    "cmdSave",   "cmdFirst",  "cmdNext", "cmdPrevious", "cmdLast",
    "cmdDelete", "cmdCancel", "cmdExit", "cmdSummary",
};

// The buttons CommandsOff disables and CommandsOn enables again, in that order.
constexpr std::array<const char*, 7> CommandButtons = {
    "cmdFirst", "cmdNext", "cmdPrevious", "cmdLast", "cmdDelete", "cmdCancel", "cmdSave",
};

} // namespace

// Both free functions below reach the window through this accessor.
FrmBrowse& frmBrowse() {
    return formInstance<FrmBrowse>();
}

// Gives callers that know only Form the same window.
Form& browseWindow() {
    return frmBrowse();
}

// Opens the window in browse mode at a given entry; see openAtEntry.
void openBrowseAt(qint32 entry) {
    frmBrowse().openAtEntry(entry);
}

// Only names the form; its widgets are created in build.
FrmBrowse::FrmBrowse() : Form(QStringLiteral("frmBrowse")) {}

// Lays out the window, then fixes the tab order, fills the boxes with cleared texts and attaches
// the change and key handlers.
void FrmBrowse::build(QMainWindow& window) {
    // CustomizeWindowHint with only WindowTitleHint gives a title bar without the default
    // minimise, maximise and close buttons.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);
    keepDesignColours(window, client, Face);
    buildEntryFrames(client);
    buildButtons(client);

    // Chains the boxes in EntryBox order, so Tab runs through the enum from Date to Odometer.
    for (std::size_t i = 1; i < EntryBoxCount; ++i)
        QWidget::setTabOrder(box(EntryBox(i - 1)), box(EntryBox(i)));
    // Odometer is the last box, so the chain continues from it through the buttons in
    // ButtonTabOrder.
    QWidget* previous = box(EntryBox::Odometer);
    for (const char* name : ButtonTabOrder) {
        QWidget* next = control<QPushButton>(name);
        QWidget::setTabOrder(previous, next);
        previous = next;
    }

    // The boxes get their cleared texts here, before any record is loaded.
    const EntryTexts design = clearedEntryTexts();
    for (std::size_t i = 0; i < EntryBoxCount; ++i)
        box(EntryBox(i))->setText(design[i]);
    // Only these two boxes feed lblTotalCost, so only their edits recompute it.
    for (const EntryBox totalled : {EntryBox::Gallons, EntryBox::PricePerGallon})
        box(totalled)->onChange = [this] { showRunningTotal(); };
    bindKeyRules(*this, KeyTable);
    // The Date handler ends in handleBoxKey with the Date rule from KeyTable, so the table rule
    // still applies once the empty-date check passes.
    box(EntryBox::Date)->onKeyPress = [this](qint16& keyCode) { txtDateKeyPress(keyCode); };
}

// Places seven frames in two columns (left at 60, right at 3480), each lower frame 60 twips under
// the one above, and fills them with label and box rows.
void FrmBrowse::buildEntryFrames(QWidget* client) {
    // Each row is a right-aligned label starting 120 twips in, with its box starting at 180 +
    // labelWidth, i.e. 60 twips after the label ends.
    auto row = [this](QWidget* frame, const char* label, const char* caption, EntryBox which,
                      int rowIndex, int labelWidth, int boxWidth) {
        QLabel* text = makeLabel(frame, label, QString::fromLatin1(caption), 120, rowTop(rowIndex),
                                 labelWidth, RowHeight, LabelLook);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nameBox(text,
                makeTextBox(frame, entryBoxName(which), MaxLengths[indexOf(which)],
                            180 + labelWidth, rowTop(rowIndex), boxWidth, RowHeight, BoxLook));
    };

    QGroupBox* frame1 = makeFrame(client, "Frame1", QStringLiteral("Vantrel    "), 60, 60, 3360,
                                  frameHeight(3), {Blue, {}, true, true, 12});
    makeLabel(frame1, "Label15", QStringLiteral("95"), 1020, rowTop(0) + 30, 420, 240,
              {Red, {}, false, true});
    row(frame1, "lblDate", "Date :", EntryBox::Date, 1, 780, 1020);
    row(frame1, "Label1", "Dealer :", EntryBox::Dealer, 2, 780, 2280);

    QGroupBox* gasoline = makeFrame(client, "Frame2", QStringLiteral("Gasoline"), 3480, 60, 3600,
                                    frameHeight(3), FrameLook);
    row(gasoline, "Label2", "Brand :", EntryBox::Brand, 0, 1200, 2100);
    row(gasoline, "Label3", "Gallons :", EntryBox::Gallons, 1, 1200, 780);
    row(gasoline, "Label4", "Price / Gallon :", EntryBox::PricePerGallon, 2, 1200, 780);
    // Sits on the Price / Gallon row to the right of that box: the box ends at 180 + 1200 + 780 =
    // 2160, and this caption starts at 2220.
    QLabel* totalText = makeLabel(gasoline, "Label17", QStringLiteral("Total :"), 2220, rowTop(2),
                                  540, RowHeight, LabelLook);
    totalText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Shows runningTotalText of the Gallons and Price / Gallon texts; it reads 0 until either box
    // changes.
    QLabel* total = makeLabel(gasoline, "lblTotalCost", QStringLiteral("0"), 2820, rowTop(2), 720,
                              RowHeight, {Red, Qt::white});
    total->setFrameStyle(QFrame::Box | QFrame::Plain);
    total->setIndent(3);

    // The second band starts 60 twips under the first: 60 + 1320 + 60 = 1440.
    const int leftTop = 60 + frameHeight(3) + 60;
    QGroupBox* oil = makeFrame(client, "Frame3", QStringLiteral("Oil"), 60, leftTop, 3360,
                               frameHeight(2), FrameLook);
    row(oil, "Label5", "Quarts :", EntryBox::Quarts, 0, 1800, 480);
    row(oil, "Label6", "Price / Quart :", EntryBox::PricePerQuart, 1, 1800, 1140);

    // 1440 + frameHeight(2) (990) + 60 = 2490.
    const int otherTop = leftTop + frameHeight(2) + 60;
    QGroupBox* other = makeFrame(client, "Frame5", QStringLiteral("Other"), 60, otherTop, 3360,
                                 frameHeight(3), FrameLook);
    row(other, "Label10", "Lubrication :", EntryBox::Lube, 0, 1800, 1140);
    row(other, "Label11", "Transmission Fluid :", EntryBox::Fluid, 1, 1800, 1140);
    row(other, "Label12", "Coolant :", EntryBox::Coolant, 2, 1800, 1140);
    box(EntryBox::Lube)->setAlignment(Qt::AlignRight);

    // 2490 + 1320 + 60 = 3870.
    const int maintenanceTop = otherTop + frameHeight(3) + 60;
    QGroupBox* maintenance = makeFrame(client, "Frame6", QStringLiteral("Maintenance"), 60,
                                       maintenanceTop, 3360, frameHeight(3), FrameLook);
    row(maintenance, "Label13", "Warranty Repairs :", EntryBox::Warranty, 0, 1800, 1140);
    row(maintenance, "Label14", "Non-Warranty Repairs :", EntryBox::NonWarranty, 1, 1800, 1140);
    row(maintenance, "Label16", "Other Expenses :", EntryBox::Other, 2, 1800, 1140);

    QGroupBox* filters = makeFrame(client, "Frame4", QStringLiteral("Filters"), 3480, leftTop, 3600,
                                   frameHeight(3), FrameLook);
    row(filters, "Label7", "Oil :", EntryBox::OilFilter, 0, 1200, 1140);
    row(filters, "Label8", "Fuel :", EntryBox::FuelFilter, 1, 1200, 1140);
    row(filters, "Label9", "Air :", EntryBox::AirFilter, 2, 1200, 1140);

    // Starts under Filters at 1440 + 1320 + 60 = 2820. Its height, 3870 + 1320 - 2820 = 2370,
    // makes its bottom line up with Maintenance.
    const int odometerTop = leftTop + frameHeight(3) + 60;
    const int odometerHeight = maintenanceTop + frameHeight(3) - odometerTop;
    QGroupBox* odometer = makeFrame(client, "Frame7", QStringLiteral("Odometer"), 3480, odometerTop,
                                    3600, odometerHeight, FrameLook);
    // The frame's caption names the odometer box; it has no label of its own.
    makeTextBox(odometer, "txtOdometer", MaxLengths[indexOf(EntryBox::Odometer)], 1140, rowTop(0),
                1320, RowHeight, BoxLook)
        ->setAccessibleName(odometer->title());
    // The picture fills the frame below the box, leaving 120 twips at the bottom: 2370 - 660 - 120
    // = 1590 twips high.
    const int pictureTop = rowTop(1) + 60;
    makePicture(odometer, "Image1",
                carPicture(QSize(twips(3120), twips(odometerHeight - pictureTop - 120)), Red), 240,
                pictureTop, 3120, odometerHeight - pictureTop - 120);
}

void FrmBrowse::buildButtons(QWidget* client) {
    // 420-twip buttons with a 135-twip gap between them.
    constexpr int ButtonPitch = 555;
    // A plain panel: a frame's colours would also paint the text of disabled buttons.
    QFrame* column = makePanel(client, "Frame8", 7140, 60, 1200, Height - 240, LightGrey);
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        makeButton(column, Buttons[i].name, QString::fromLatin1(Buttons[i].caption), 120,
                   150 + static_cast<int>(i) * ButtonPitch, 960, 420);
    }
    // window() is the connection's context, so Qt drops these connections when that window is
    // destroyed.
    auto onClick = [this](const char* name, void (FrmBrowse::*handler)()) {
        QObject::connect(control<QPushButton>(name), &QPushButton::clicked, window(),
                         [this, handler] { (this->*handler)(); });
    };
    onClick("cmdFirst", &FrmBrowse::cmdFirstClick);
    onClick("cmdNext", &FrmBrowse::cmdNextClick);
    onClick("cmdPrevious", &FrmBrowse::cmdPreviousClick);
    onClick("cmdLast", &FrmBrowse::cmdLastClick);
    onClick("cmdSave", &FrmBrowse::cmdSaveClick);
    onClick("cmdDelete", &FrmBrowse::cmdDeleteClick);
    onClick("cmdCancel", &FrmBrowse::cmdCancelClick);
    onClick("cmdExit", &FrmBrowse::cmdExitClick);
    onClick("cmdSummary", &FrmBrowse::cmdSummaryClick);
}

// Ends in one of four ways: the file fails to open, a blank new entry, a browse of the stored
// entries, or a report that the log is empty.
void FrmBrowse::onLoad() {
    centre();
    // On an open failure the error is shown and returnToMainWindow closes every file before
    // showing the main window again.
    if (const FileStatus opened = OpenBrowseFile(); !opened.ok()) {
        mainWindow().Hide();
        SetMousePointer(PointerDefault);
        MsgBox(opened.error, MbCritical);
        returnToMainWindow();
        return;
    }
    mainWindow().Hide();
    // Every command is disabled except Save and Cancel, so the new entry can only be saved or
    // abandoned; the main window is unloaded rather than hidden.
    if (gNewMode != VbFalse) {
        AddNewRecord();
        CommandsOff();
        control<QPushButton>("cmdCancel")->setEnabled(true);
        control<QPushButton>("cmdSave")->setEnabled(true);
        mainWindow().Unload();
        Show();
        focusDate();
        return;
    }
    if (RecCount != 0) {
        // An out-of-range start falls back to 1; e.g. startEntry_ 0 (a plain browse) or 12 with 10
        // entries both show entry 1.
        RecNum = startEntry_ >= 1 && startEntry_ <= RecCount ? startEntry_ : 1;
        ShowThisRecord();
        Show();
        focusDate();
        SetMousePointer(PointerDefault);
        return;
    }
    // An empty log: the window is shown only long enough to report it before the main window takes
    // over.
    Show();
    mainWindow().Hide();
    SetMousePointer(PointerDefault);
    MsgBox(QStringLiteral("No Records Exist!"));
    returnToMainWindow();
}

// startEntry_ is read only in onLoad; resetting it after Load keeps any later load from reusing
// it.
void FrmBrowse::openAtEntry(qint32 entry) {
    SetMousePointer(PointerHourglass);
    gNewMode = VbFalse;
    startEntry_ = entry;
    Load();
    startEntry_ = 0;
}

// Sets RecLen and a free file number, opens the vehicle's service file and derives RecCount from
// its length. RecCount stays 0 when the open fails.
FileStatus FrmBrowse::OpenBrowseFile() {
    RecLen = ServiceRecordLength;
    FileNum = static_cast<qint16>(files::freeFile());
    RecCount = 0;
    if (FileStatus opened = files::open(FileNum, serviceFileName(gVehicleName), RecLen);
        !opened.ok())
        return opened;
    RecCount = static_cast<qint32>(countRecords(files::lengthOf(FileNum), RecLen));
    return {};
}

// Reads record RecNum from FileNum; on a read error the boxes and caption keep what they showed
// before.
void FrmBrowse::ShowThisRecord() {
    QByteArray record;
    if (const FileStatus read = files::get(FileNum, RecNum, record); !read.ok()) {
        MsgBox(read.error, MbCritical);
        return;
    }
    CurEntry = decodeService(record);
    setEntryTexts(shownEntryTexts(CurEntry));
    // E.g. "Record 3 of 10 for " followed by the vehicle name in upper case.
    setCaption(QStringLiteral("Record %1 of %2 for %3")
                   .arg(RecNum)
                   .arg(RecCount)
                   .arg(gVehicleName.toUpper()));
}

void FrmBrowse::AddNewRecord() {
    setEntryTexts(clearedEntryTexts());
}

// Converts every box text at once. The first box storedEntry reports as not a number gets the
// message and the focus, and CurEntry is left unchanged.
bool FrmBrowse::FillTypeSer() {
    EntryTexts texts;
    for (std::size_t i = 0; i < EntryBoxCount; ++i)
        texts[i] = box(EntryBox(i))->text();
    const StoredEntry stored = storedEntry(texts);
    if (stored.notANumber) {
        MsgBox(QStringLiteral("Please enter a valid number for %1!")
                   .arg(entryBoxTitle(*stored.notANumber)),
               MbCritical, QStringLiteral("Error"));
        box(*stored.notANumber)->setFocus();
        return false;
    }
    CurEntry = stored.entry;
    return true;
}

// Summary is hidden rather than disabled, and CommandsOn reverses both.
void FrmBrowse::CommandsOff() {
    for (const char* name : CommandButtons)
        control<QPushButton>(name)->setEnabled(false);
    control<QPushButton>("cmdSummary")->setVisible(false);
}

void FrmBrowse::CommandsOn() {
    for (const char* name : CommandButtons)
        control<QPushButton>(name)->setEnabled(true);
    control<QPushButton>("cmdSummary")->setVisible(true);
}

// Enter in an empty Date box keeps the focus there instead of letting the Date rule move on to
// Dealer; every other key goes to the rule.
void FrmBrowse::txtDateKeyPress(qint16& keyCode) {
    TextBox* date = box(EntryBox::Date);
    if (keyCode == KeyEnter && date->text().isEmpty()) {
        MsgBox(QStringLiteral("Date entry is Required!"));
        date->setFocus();
        return;
    }
    handleBoxKey(*this, KeyTable[indexOf(EntryBox::Date)], keyCode);
}

void FrmBrowse::showRunningTotal() {
    control<QLabel>("lblTotalCost")
        ->setText(runningTotalText(box(EntryBox::Gallons)->text(),
                                   box(EntryBox::PricePerGallon)->text()));
}

void FrmBrowse::cmdFirstClick() {
    RecNum = 1;
    ShowThisRecord();
    focusDate();
}

void FrmBrowse::cmdNextClick() {
    // RecNum equal to RecCount marks the last entry; paging does not wrap.
    if (RecNum == RecCount) {
        showEndOfFile();
    } else {
        ++RecNum;
        ShowThisRecord();
    }
    focusDate();
}

void FrmBrowse::cmdPreviousClick() {
    if (RecNum <= 1) {
        MsgBox(QStringLiteral("Beginning of File!"), MbExclamation,
               QStringLiteral("Browse Records"));
    } else {
        --RecNum;
        ShowThisRecord();
    }
    focusDate();
}

void FrmBrowse::cmdLastClick() {
    // On the last entry this reports the end instead of rereading it.
    if (RecNum == RecCount) {
        showEndOfFile();
    } else {
        RecNum = RecCount;
        ShowThisRecord();
    }
    focusDate();
}

// Checks in order: a full date, an odometer other than "0", valid numbers. It then writes CurEntry
// at RecCount + 1 when adding, or over RecNum when correcting.
void FrmBrowse::cmdSaveClick() {
    TextBox* date = box(EntryBox::Date);
    // Fewer than 8 characters is refused: 1/15/98 (7) fails and 01/15/98 (8) passes.
    if (date->text().size() <= 7) {
        MsgBox(QStringLiteral("Full Date must be entered, Example: 01/15/98"), MbCritical,
               QStringLiteral("Error"));
        date->setFocus();
        return;
    }
    TextBox* odometer = box(EntryBox::Odometer);
    // Only the exact text 0 is refused; an empty box or 0.0 passes this check.
    if (odometer->text() == QStringLiteral("0")) {
        MsgBox(QStringLiteral("You must enter Current Mileage!"));
        odometer->setFocus();
        return;
    }
    if (!FillTypeSer())
        return;
    const bool adding = gNewMode != VbFalse;
    const qint32 target = adding ? RecCount + 1 : RecNum;
    const LogChange written = saveServiceEntry(gVehicleName, FileNum, target, CurEntry);
    if (!written.ok()) {
        MsgBox(written.error + QStringLiteral("\n\nThe entry was not saved."), MbCritical,
               QStringLiteral("Error"));
        return;
    }
    // The warning does not undo the save, which has already succeeded.
    if (!written.extrasWarning.isEmpty())
        MsgBox(written.extrasWarning, MbExclamation, QStringLiteral("Save"));
    // A correction stays in the window with the file open; an addition closes the file and returns
    // to the main window.
    if (!adding)
        return;
    RecNum = target;
    files::close(FileNum);
    gNewMode = VbFalse;
    mainWindow().Show();
    Unload();
}

// Asks for confirmation first, then refuses the last entry, then deletes and reopens the file.
void FrmBrowse::cmdDeleteClick() {
    const QString title = QStringLiteral("Delete Record");
    if (MsgBox(QStringLiteral("Delete this Record?"), MbYesNoQuestion, title) != MsgAnswer::Yes)
        return;
    // Because the last entry is refused, RecNum stays within the reduced RecCount when the record
    // is shown again below.
    if (RecNum == RecCount) {
        MsgBox(QStringLiteral("Cannot Delete Last Record!"), MbCritical, title);
        return;
    }
    const LogChange removed = deleteServiceEntry(gVehicleName, RecCount, RecNum);
    if (!removed.ok()) {
        MsgBox(removed.error + QStringLiteral("\n\nThe entry was not deleted."), MbCritical, title);
        return;
    }
    // Every file is closed and the service file reopened under a fresh number before the entry now
    // at RecNum is read.
    files::closeAll();
    FileNum = static_cast<qint16>(files::freeFile());
    if (const FileStatus reopened = files::open(FileNum, serviceFileName(gVehicleName), RecLen);
        !reopened.ok()) {
        MsgBox(reopened.error, MbCritical, title);
        returnToMainWindow();
        return;
    }
    --RecCount;
    ShowThisRecord();
    if (!removed.extrasWarning.isEmpty())
        MsgBox(removed.extrasWarning, MbExclamation, title);
}

// In new mode the file is closed and the main window shown. While browsing, the boxes are reloaded
// from the stored entry, discarding any edits.
void FrmBrowse::cmdCancelClick() {
    if (gNewMode != VbFalse) {
        files::close(FileNum);
        mainWindow().Show();
        return;
    }
    gNewMode = VbFalse;
    ShowThisRecord();
}

// Clears new mode and restores the buttons CommandsOff may have disabled before leaving; closing
// the window runs this too.
void FrmBrowse::cmdExitClick() {
    gNewMode = VbFalse;
    CommandsOn();
    files::closeAll();
    mainWindow().Show();
}

// This window is hidden only if the summary window finished loading; if its load fails, this one
// stays up.
void FrmBrowse::cmdSummaryClick() {
    SetMousePointer(PointerHourglass);
    summaryWindow().Load();
    if (summaryWindow().isLoaded())
        Hide();
}

TextBox* FrmBrowse::box(EntryBox which) const {
    return control<TextBox>(entryBoxName(which));
}

void FrmBrowse::setEntryTexts(const EntryTexts& texts) {
    for (std::size_t i = 0; i < EntryBoxCount; ++i)
        box(EntryBox(i))->setText(texts[i]);
}

void FrmBrowse::focusDate() {
    box(EntryBox::Date)->setFocus();
}

void FrmBrowse::showEndOfFile() {
    MsgBox(QStringLiteral("End of File!"), MbExclamation, QStringLiteral("Browse Records"));
}

void FrmBrowse::returnToMainWindow() {
    files::closeAll();
    mainWindow().Show();
}

} // namespace vantrel
