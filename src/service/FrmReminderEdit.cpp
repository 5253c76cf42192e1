/*
 * Builds and runs the reminder form. build lays out a column of labelled boxes sized in twips.
 * openToAdd or openToEdit set the starting reminder and pass on to open, which fills the boxes and
 * shows the form. OK gathers the boxes into a ReminderFields, has readReminderFields turn them
 * into a copy of the starting reminder, and hands that copy to the caller's save function; a
 * failure at either step shows a message and keeps the form open. A good save and Cancel both end
 * in finish, which unloads the form and only then runs the caller's done callback.
 */
#include "service/FrmReminderEdit.h"

#include "common/Pictures.h"
#include "reminders/ReminderInput.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "toolkit/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

namespace {

// Sizes are in twips. The box column starts at BoxLeft and stops 120 twips short of the right
// edge, so BoxWidth is 6000 - 2000 - 120 = 3880.
constexpr int Width = 6000;
constexpr int Height = 5160;
constexpr int LabelLeft = 120;
constexpr int LabelWidth = 1800;
constexpr int BoxLeft = 2000;
constexpr int BoxWidth = Width - BoxLeft - 120;
constexpr int RowHeight = 420;

const QString Title = QStringLiteral("Reminder");

// The kinds of entry offered, after "(none)", in their order.
constexpr ReminderKind Kinds[] = {
    ReminderKind::Oil,       ReminderKind::OilFilter, ReminderKind::FuelFilter,
    ReminderKind::AirFilter, ReminderKind::Lube,      ReminderKind::Fluid,
    ReminderKind::Coolant,   ReminderKind::Repairs,   ReminderKind::Other};

// Puts one labelled box on row `row`. Rows are RowHeight apart below a 120-twip margin, so row 3
// starts at 120 + 3 * 420 = 1380. Its label sits 30 twips lower so it lines up with the text of
// the 330-twip box. The object name given here is the one that open and cmdOkClick later pass to
// control.
template <class Box>
Box* makeRow(QWidget* client, int row, const char* labelName, const QString& caption,
             const char* boxName, int width = BoxWidth) {
    const int top = 120 + row * RowHeight;
    QLabel* label = makeLabel(client, labelName, caption, LabelLeft, top + 30, LabelWidth, 285);
    auto* box = new Box(client);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setGeometry(twipsRect(BoxLeft, top, width, 330));
    nameBox(label, box);
    return box;
}

} // namespace

FrmReminderEdit& frmReminderEdit() {
    return formInstance<FrmReminderEdit>();
}

FrmReminderEdit::FrmReminderEdit() : Form(QStringLiteral("frmReminderEdit")) {}

void FrmReminderEdit::build(QMainWindow& window) {
    // CustomizeWindowHint drops the default title-bar hints, so only the ones named here apply;
    // closing still comes through onCloseRequest, which acts as Cancel.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(Title);
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);

    makeRow<QComboBox>(client, 0, "Label1", QStringLiteral("&Vehicle:"), "cboVehicle");
    makeRow<QLineEdit>(client, 1, "Label2", QStringLiteral("&Reminder:"), "txtText")
        ->setPlaceholderText(QStringLiteral("Oil and filter"));
    // The date and the three number boxes are cut to 1500 twips, since their values are short.
    makeRow<QLineEdit>(client, 2, "Label3", QStringLiteral("Due &date:"), "txtDueDate", 1500)
        ->setPlaceholderText(QStringLiteral("MM/DD/YY"));
    makeRow<QLineEdit>(client, 3, "Label4", QStringLiteral("Due &odometer:"), "txtDueOdometer",
                       1500);
    makeRow<QLineEdit>(client, 4, "Label5", QStringLiteral("Every N &months:"), "txtEveryMonths",
                       1500);
    makeRow<QLineEdit>(client, 5, "Label6", QStringLiteral("Every N m&iles:"), "txtEveryMiles",
                       1500);
    auto* kind =
        makeRow<QComboBox>(client, 6, "Label7", QStringLiteral("Done by &kind:"), "cboKind");
    kind->setToolTip(QStringLiteral("An entry with a cost of this kind completes the reminder."));
    // "(none)" carries -1 so it can never match a kind. Each kind carries its enum value as an
    // int, which open finds with findData and cmdOkClick turns back into a ReminderKind.
    kind->addItem(QStringLiteral("(none)"), -1);
    for (const ReminderKind each : Kinds)
        kind->addItem(reminderKindName(each), int(each));
    // The note is made as an ordinary row and then stretched to 1000 twips. Row 7 starts at 120 +
    // 7 * 420 = 3060 and so ends at 4060, above the buttons at 5160 - 520 = 4640.
    auto* note = makeRow<QPlainTextEdit>(client, 7, "Label8", QStringLiteral("&Note:"), "txtNote");
    note->setGeometry(twipsRect(BoxLeft, 120 + 7 * RowHeight, BoxWidth, 1000));
    // Tab leaves the note instead of typing a tab character, so keyboard movement goes on to OK
    // and Cancel.
    note->setTabChangesFocus(true);

    // The buttons are right-aligned with a 120-twip gap: Cancel at 6000 - 1320 = 4680 and OK at
    // 6000 - 2640 = 3360, each 1200 wide. OK is the default, so Enter in a line edit presses it.
    auto* ok = makeButton(client, "cmdOK", QStringLiteral("OK"), Width - 2 * 1320, Height - 520,
                          1200, 400);
    ok->setDefault(true);
    makeButton(client, "cmdCancel", QStringLiteral("Cancel"), Width - 1320, Height - 520, 1200,
               400);
    QObject::connect(ok, &QPushButton::clicked, &window, [this] { cmdOkClick(); });
    QObject::connect(control<QPushButton>("cmdCancel"), &QPushButton::clicked, &window,
                     [this] { cmdCancelClick(); });
}

void FrmReminderEdit::openToAdd(const QStringList& vehicles, const QString& vehicle, Save save,
                                std::function<void()> done) {
    // A default Reminder makes the new reminder's boxes start empty, and cmdOkClick builds the new
    // reminder on top of it.
    reminder_ = Reminder{};
    open(vehicles, vehicle, std::move(save), std::move(done));
    setCaption(QStringLiteral("New Reminder"));
}

void FrmReminderEdit::openToEdit(const QString& vehicle, const Reminder& reminder, Save save,
                                 std::function<void()> done) {
    reminder_ = reminder;
    // Only the reminder's own vehicle is offered, so open disables the vehicle box and the
    // reminder cannot move to another vehicle.
    open({vehicle}, vehicle, std::move(save), std::move(done));
    setCaption(QStringLiteral("Change Reminder"));
}

void FrmReminderEdit::open(const QStringList& vehicles, const QString& vehicle, Save save,
                           std::function<void()> done) {
    // The callbacks are kept until finish or onUnload drops them.
    save_ = std::move(save);
    done_ = std::move(done);
    Load();
    centre();
    auto* vehicleBox = control<QComboBox>("cboVehicle");
    vehicleBox->clear();
    vehicleBox->addItems(vehicles);
    // indexOf gives -1 for a vehicle not in the list, and max turns that into the first entry; for
    // {"A", "B"} and "C", "A" is chosen.
    vehicleBox->setCurrentIndex(std::max(0, int(vehicles.indexOf(vehicle))));
    vehicleBox->setEnabled(vehicles.size() > 1);
    const ReminderFields fields = fieldsOf(reminder_);
    control<QLineEdit>("txtText")->setText(fields.text);
    control<QLineEdit>("txtDueDate")->setText(fields.dueDate);
    control<QLineEdit>("txtDueOdometer")->setText(fields.dueOdometer);
    control<QLineEdit>("txtEveryMonths")->setText(fields.everyMonths);
    control<QLineEdit>("txtEveryMiles")->setText(fields.everyMiles);
    auto* kind = control<QComboBox>("cboKind");
    // A reminder with no kind looks up -1, which selects "(none)".
    kind->setCurrentIndex(kind->findData(fields.kind ? int(*fields.kind) : -1));
    control<QPlainTextEdit>("txtNote")->setPlainText(fields.note);
    Show();
    control<QLineEdit>("txtText")->setFocus();
}

void FrmReminderEdit::cmdOkClick() {
    ReminderFields fields;
    fields.text = control<QLineEdit>("txtText")->text();
    fields.dueDate = control<QLineEdit>("txtDueDate")->text();
    fields.dueOdometer = control<QLineEdit>("txtDueOdometer")->text();
    fields.everyMonths = control<QLineEdit>("txtEveryMonths")->text();
    fields.everyMiles = control<QLineEdit>("txtEveryMiles")->text();
    // "(none)" gives -1, which leaves fields.kind empty.
    if (const int kind = control<QComboBox>("cboKind")->currentData().toInt(); kind >= 0)
        fields.kind = ReminderKind(kind);
    fields.note = control<QPlainTextEdit>("txtNote")->toPlainText();
    // The fields are read into a copy, so a field that fails to read leaves reminder_ as it was
    // for the next try, and anything the boxes do not carry comes from the stored reminder.
    Reminder reminder = reminder_;
    if (const FileStatus read = readReminderFields(fields, reminder); !read.ok()) {
        MsgBox(read.error, MbExclamation, Title);
        return;
    }
    const QString vehicle = control<QComboBox>("cboVehicle")->currentText();
    // The vehicle is taken from the box as shown when OK is pressed, not as it was when the form
    // opened.
    if (const FileStatus saved = save_(vehicle, reminder); !saved.ok()) {
        MsgBox(QStringLiteral("The reminder was not saved.\n") + saved.error, MbCritical, Title);
        return;
    }
    finish();
}

void FrmReminderEdit::cmdCancelClick() {
    finish();
}

void FrmReminderEdit::finish() {
    // done_ is moved out before Unload because onUnload clears it; without the move, the callback
    // would be gone before it could run.
    const std::function<void()> done = std::move(done_);
    Unload();
    if (done)
        done();
}

// Both callbacks are dropped whichever way the form goes, so what they captured does not outlive
// the form.
void FrmReminderEdit::onUnload() {
    save_ = {};
    done_ = {};
}

} // namespace vantrel
