/*
 * Records one fill-up quickly through eight boxes: date, odometer, quantity, price, total, fill
 * mark, station and note. Enter moves through the boxes in order and saves from the last one. The
 * price or total is recomputed from the other and the quantity, depending on which was typed last
 * (`given_`). Saving checks the texts with readQuickFill and asks about an odd odometer reading
 * against `log_`. It then appends a record to the vehicle's service file along with its extras,
 * shows the new entry and its economy, and clears the form for the next fill-up.
 */
#include "service/FrmQuickFill.h"

#include "common/Navigation.h"
#include "common/Pictures.h"
#include "extras/LogChanges.h"
#include "records/ProgramState.h"
#include "records/RecordCount.h"
#include "records/RecordFiles.h"
#include "records/ServiceLog.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "toolkit/Twips.h"
#include "trends/UnitsSetting.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace vantrel {

namespace {

constexpr int Width = 5400;
constexpr int Height = 4680;
constexpr int LabelLeft = 120;
constexpr int LabelWidth = 1800;
constexpr int BoxLeft = 2000;
// The boxes run from twip 2000 to 120 short of the right edge, making them 3280 wide.
constexpr int BoxWidth = Width - BoxLeft - 120;
constexpr int RowHeight = 420;

const QString Title = QStringLiteral("Quick Fill-up");

// Each box's control, in the order Enter moves through them.
constexpr std::array<const char*, 8> BoxNames = {"txtDate",    "txtOdometer", "txtQuantity",
                                                 "txtPrice",   "txtTotal",    "cboFill",
                                                 "txtStation", "txtNote"};

// The fill marks in the order the box offers them.
constexpr std::array<FillMark, 3> Marks = {FillMark::Full, FillMark::Partial, FillMark::Missed};

// Row n sits at 120 + n * 420 twips. The label's name is the box's name with its three-letter
// prefix replaced by "lbl", so "txtOdometer" gets "lblOdometer".
template <class Box>
Box* makeRow(QWidget* client, int row, const QString& caption, const char* boxName,
             int width = BoxWidth) {
    const int top = 120 + row * RowHeight;
    const QString labelName = QStringLiteral("lbl%1").arg(QString::fromLatin1(boxName + 3));
    QLabel* label = makeLabel(client, labelName.toLatin1().constData(), caption, LabelLeft,
                              top + 30, LabelWidth, 285);
    auto* box = new Box(client);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setGeometry(twipsRect(BoxLeft, top, width, 330));
    nameBox(label, box);
    return box;
}

} // namespace

FrmQuickFill& frmQuickFill() {
    return formInstance<FrmQuickFill>();
}

FrmQuickFill::FrmQuickFill() : Form(QStringLiteral("frmQuickFill")) {}

void FrmQuickFill::build(QMainWindow& window) {
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);
    // `units_` is set only here, so the labels and the parsing of numbers follow the units saved
    // when the window was built.
    units_ = savedUnits();
    const bool metric = units_ == Units::Metric;

    makeRow<QLineEdit>(client, 0, QStringLiteral("&Date:"), "txtDate", 1500)
        ->setPlaceholderText(QStringLiteral("MM/DD/YY"));
    makeRow<QLineEdit>(client, 1,
                       metric ? QStringLiteral("&Odometer (km):") : QStringLiteral("&Odometer:"),
                       "txtOdometer", 1500);
    makeRow<QLineEdit>(client, 2, metric ? QStringLiteral("&Litres:") : QStringLiteral("&Gallons:"),
                       "txtQuantity", 1500);
    makeRow<QLineEdit>(
        client, 3, metric ? QStringLiteral("&Price / Litre:") : QStringLiteral("&Price / Gallon:"),
        "txtPrice", 1500);
    makeRow<QLineEdit>(client, 4, QStringLiteral("&Total:"), "txtTotal", 1500);
    auto* fill = makeRow<QComboBox>(client, 5, QStringLiteral("&Fill:"), "cboFill", 1500);
    // The item order matches Marks, so the combo index maps straight to a mark in cmdSaveClick.
    fill->addItems({QStringLiteral("Full"), QStringLiteral("Partial"), QStringLiteral("Missed")});
    makeRow<QLineEdit>(client, 6, QStringLiteral("&Station:"), "txtStation")->setMaxLength(25);
    makeRow<QLineEdit>(client, 7, QStringLiteral("&Note:"), "txtNote");
    // Lets eventFilter turn Enter in any box into moving to the next box.
    for (const char* name : BoxNames)
        control<QWidget>(name)->installEventFilter(this);

    auto* saved = makeLabel(client, "lblSaved", QString(), LabelLeft, 120 + 8 * RowHeight + 60,
                            Width - 2 * LabelLeft, 285);
    saved->setAccessibleName(QStringLiteral("Saved"));
    auto* save = makeButton(client, "cmdSave", QStringLiteral("&Save"), Width - 2 * 1320,
                            Height - 520, 1200, 400);
    makeButton(client, "cmdClose", QStringLiteral("C&lose"), Width - 1320, Height - 520, 1200, 400);
    QObject::connect(save, &QPushButton::clicked, &window, [this] { cmdSaveClick(); });
    QObject::connect(control<QPushButton>("cmdClose"), &QPushButton::clicked, &window,
                     [this] { cmdCloseClick(); });
    // A typed price recomputes the total, and a typed total recomputes the price; each also
    // records which one the user gave.
    QObject::connect(control<QLineEdit>("txtPrice"), &QLineEdit::textEdited, &window,
                     [this] { priceEdited(); });
    QObject::connect(control<QLineEdit>("txtTotal"), &QLineEdit::textEdited, &window,
                     [this] { totalEdited(); });
    // A new quantity recomputes whichever of price or total was not typed last.
    QObject::connect(control<QLineEdit>("txtQuantity"), &QLineEdit::textEdited, &window,
                     [this] { quantityEdited(); });
}

void FrmQuickFill::onLoad() {
    centre();
    // The log is forgotten and then read anew for the current vehicle's service file.
    log_.forget();
    log_.update(QDir::currentPath(), gVehicleName, serviceFileName(gVehicleName));
    setCaption(Title + QStringLiteral(" for ") + gVehicleName.toUpper());
    clearForNextFill();
}

// Consumes only Return and Enter pressed in one of the eight boxes; every other event passes on.
// Enter in txtTotal (index 4) moves to cboFill, and Enter in txtNote (the last box) saves.
bool FrmQuickFill::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    for (std::size_t i = 0; i < BoxNames.size(); ++i) {
        if (watched != control<QWidget>(BoxNames[i]))
            continue;
        if (i + 1 == BoxNames.size())
            cmdSaveClick();
        else
            control<QWidget>(BoxNames[i + 1])->setFocus();
        return true;
    }
    return false;
}

// QuickFillBox values index BoxNames directly, so that enum's order must match the array.
QWidget* FrmQuickFill::box(QuickFillBox which) const {
    return control<QWidget>(BoxNames[static_cast<std::size_t>(which)]);
}

void FrmQuickFill::priceEdited() {
    given_ = PriceGiven::PerUnit;
    control<QLineEdit>("txtTotal")
        ->setText(totalText(control<QLineEdit>("txtQuantity")->text(),
                            control<QLineEdit>("txtPrice")->text()));
}

void FrmQuickFill::totalEdited() {
    given_ = PriceGiven::Total;
    control<QLineEdit>("txtPrice")
        ->setText(priceText(control<QLineEdit>("txtQuantity")->text(),
                            control<QLineEdit>("txtTotal")->text()));
}

void FrmQuickFill::quantityEdited() {
    if (given_ == PriceGiven::PerUnit)
        priceEdited();
    else
        totalEdited();
}

void FrmQuickFill::clearForNextFill() {
    // The date is set to today, and focus goes to the odometer, so the date is usually kept as it
    // is.
    control<QLineEdit>("txtDate")->setText(fillDateText(QDate::currentDate()));
    for (const char* name :
         {"txtOdometer", "txtQuantity", "txtPrice", "txtTotal", "txtStation", "txtNote"})
        control<QLineEdit>(name)->clear();
    control<QComboBox>("cboFill")->setCurrentIndex(0);
    // Until a total is typed, a new quantity recomputes the total from the price.
    given_ = PriceGiven::PerUnit;
    box(QuickFillBox::Odometer)->setFocus();
}

void FrmQuickFill::cmdSaveClick() {
    QuickFillTexts texts;
    texts.date = control<QLineEdit>("txtDate")->text();
    texts.odometer = control<QLineEdit>("txtOdometer")->text();
    texts.quantity = control<QLineEdit>("txtQuantity")->text();
    texts.price = control<QLineEdit>("txtPrice")->text();
    texts.total = control<QLineEdit>("txtTotal")->text();
    texts.station = control<QLineEdit>("txtStation")->text();
    const QuickFillEntry read = readQuickFill(texts, given_, units_, QLocale::system());
    // readQuickFill names the first box it could not accept; its reason is shown and that box gets
    // focus.
    if (read.wrongBox) {
        MsgBox(read.reason, MbCritical, Title);
        box(*read.wrongBox)->setFocus();
        return;
    }

    const QString logName = serviceFileName(gVehicleName);
    // The log is read again before the check, so the odometer is compared against the file as it
    // is now.
    log_.update(QDir::currentPath(), gVehicleName, logName);
    if (const auto question = readingQuestion(log_.readings(), read.entry.Odometer, units_);
        question && MsgBox(*question, MbYesNoQuestion, Title) != MsgAnswer::Yes) {
        box(QuickFillBox::Odometer)->setFocus();
        return;
    }

    EntryExtras extras;
    extras.fill = Marks[std::size_t(control<QComboBox>("cboFill")->currentIndex())];
    extras.note = control<QLineEdit>("txtNote")->text();
    // The new entry number is one past the records the file holds; a file of 10 records gives 11.
    const int fileNum = files::freeFile();
    LogChange change;
    // Holds the open result in the FileStatus part of `change`, so a single ok() check covers both
    // opening and adding.
    static_cast<FileStatus&>(change) = files::open(fileNum, logName, ServiceRecordLength);
    qint64 number = 0;
    QByteArray stored;
    if (change.ok()) {
        number = countRecords(files::lengthOf(fileNum), ServiceRecordLength) + 1;
        change = addServiceEntry(gVehicleName, fileNum, number, read.entry, extras);
    }
    // The record is read back as stored; if that fails, `stored` is empty when it is handed to the
    // log.
    if (change.ok() && !files::get(fileNum, number, stored).ok())
        stored.clear();
    // The file is closed before any message is shown.
    files::close(fileNum);
    if (!change.ok()) {
        MsgBox(change.error + QStringLiteral("\n\nThe entry was not saved."), MbCritical, Title);
        return;
    }
    if (!change.extrasWarning.isEmpty())
        MsgBox(change.extrasWarning, MbExclamation, Title);

    // The economy by the log kept with the entry appended; by the marks as the companion database
    // now has them when it could not take the entry's.
    const bool kept = log_.appended(number, stored, extras.fill);
    // After a warning about the extras, the log is rebuilt so its fill marks come from what the
    // companion database actually holds.
    if (!change.extrasWarning.isEmpty()) {
        log_.forget();
        log_.update(QDir::currentPath(), gVehicleName, logName);
    }
    // The economy is shown only when the log kept the appended entry.
    const std::optional<float> economy = kept ? log_.economyOf(number) : std::nullopt;
    control<QLabel>("lblSaved")->setText(savedText(number, read.entry, economy, units_));
    clearForNextFill();
}

void FrmQuickFill::cmdCloseClick() {
    mainWindow().Show();
}

} // namespace vantrel
