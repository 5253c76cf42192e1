/*
 * Runs the Reminders window, which lists and changes the reminders of the current vehicle or of
 * every vehicle in the working folder. Each refresh reopens the extras store, loads the table
 * model, puts store and read messages in the notice label, selects a row and sets the buttons. Add
 * and Edit hide this window and hand over to the reminder form, whose done callback comes back
 * through backFromEdit. Complete, Snooze and Delete ask through small dialogs and pass their
 * change to changed, which refreshes and reports any failure. The settings frame keeps the "soon"
 * margin and the start-up flag.
 */
#include "service/FrmReminders.h"

#include "common/Navigation.h"
#include "common/Pictures.h"
#include "extras/ExtrasStore.h"
#include "records/FileNames.h"
#include "records/ProgramState.h"
#include "records/RecordFolder.h"
#include "reminders/ReminderCells.h"
#include "reminders/ReminderChanges.h"
#include "reminders/ReminderInput.h"
#include "reminders/ReminderSettings.h"
#include "reminders/TypedDay.h"
#include "reminders/VehicleReminders.h"
#include "service/FrmReminderEdit.h"
#include "service/ReminderTableModel.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/NameOrder.h"
#include "toolkit/Platform.h"
#include "toolkit/Twips.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <memory>
#include <optional>

namespace vantrel {

namespace {

// The layout is in twips, top to bottom. The table is 4500 tall. The notice starts at 120 + 4500 +
// 60 = 4680. The buttons sit at 4680 + 540 + 60 = 5280. The settings frame starts at 5280 + 400 +
// 150 = 5830 and gets 6750 - 5830 - 120 = 800 twips.
constexpr int Width = 14400;
constexpr int Height = 6750;
constexpr int Margin = 120;
constexpr int TableHeight = 4500;
constexpr int NoticeTop = Margin + TableHeight + 60;
constexpr int NoticeHeight = 540;
constexpr int ButtonTop = NoticeTop + NoticeHeight + 60;
constexpr int ButtonWidth = 1500;
constexpr int ButtonHeight = 400;
constexpr int SettingsTop = ButtonTop + ButtonHeight + 150;

const QString Title = QStringLiteral("Reminders");

const Look Caption{{}, {}, true, false, 8.25};

// The widths of the columns, in twips, the vehicle's first.
constexpr int ColumnWidths[ReminderTableModel::ColumnCount] = {1400, 800,  2200, 1000, 1200,
                                                               1500, 2800, 900,  1000};

// The buttons that change the chosen reminder.
constexpr const char* RowButtons[] = {"cmdEdit", "cmdComplete", "cmdSnooze", "cmdDelete"};

// A whole number above 0 of at most nine digits, as typed; nothing for anything else.
std::optional<qint64> positiveNumber(const QString& typed) {
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,9}$)"));
    // Spaces are trimmed and commas removed before the match, so " 12,500 " gives 12500. "0" fails
    // the above-zero test, and "-5" or "1.5" fail the pattern. Nine digits at most stays well
    // inside qint64.
    const QString plain = typed.trimmed().remove(u',');
    if (!digits.match(plain).hasMatch() || plain.toLongLong() <= 0)
        return std::nullopt;
    return plain.toLongLong();
}

// Wraps the text in typographic double quotes for prompts and messages.
QString quoted(const QString& text) {
    return QStringLiteral("\u201C%1\u201D").arg(text);
}

} // namespace

FrmReminders& frmReminders() {
    return formInstance<FrmReminders>();
}

Form& remindersWindow(bool allVehicles) {
    // The mode is set before the form is returned, so onLoad and refresh read the right
    // allVehicles_ when the caller shows it.
    frmReminders().setAllVehicles(allVehicles);
    return frmReminders();
}

FrmReminders::FrmReminders() : Form(QStringLiteral("frmReminders")) {}

void FrmReminders::build(QMainWindow& window) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(Title);
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);

    QTableView* table =
        makeRowTable(client, "tblReminders", Margin, Margin, Width - 2 * Margin, TableHeight);
    table->setAccessibleName(QStringLiteral("Reminders"));
    // The model is parented to the table view, so it goes when the view goes; onUnload clears the
    // pointer for that reason.
    table_ = new ReminderTableModel(table);
    table->setModel(table_);
    QObject::connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, &window,
                     [this] { chosenChanged(); });
    // A double-click edits only when Edit is enabled, so read-only stores, rows that follow a
    // record and an empty table are refused the same way as by the button.
    QObject::connect(table, &QTableView::doubleClicked, &window, [this] {
        if (control<QPushButton>("cmdEdit")->isEnabled())
            cmdEditClick();
    });

    QLabel* notice = makeLabel(client, "lblNotice", QString(), Margin, NoticeTop,
                               Width - 2 * Margin, NoticeHeight);
    notice->setWordWrap(true);

    // Places the button in slot `place` at Margin + place * 1620 twips, so Delete in slot 4 starts
    // at 6600. Close is right-aligned on its own at 14400 - 120 - 1500 = 12780.
    const auto button = [&](int place, const char* name, const QString& caption,
                            void (FrmReminders::*handler)()) {
        QPushButton* made = makeButton(client, name, caption, Margin + place * (ButtonWidth + 120),
                                       ButtonTop, ButtonWidth, ButtonHeight);
        QObject::connect(made, &QPushButton::clicked, &window,
                         [this, handler] { (this->*handler)(); });
    };
    button(0, "cmdAdd", QStringLiteral("&Add\u2026"), &FrmReminders::cmdAddClick);
    button(1, "cmdEdit", QStringLiteral("&Edit\u2026"), &FrmReminders::cmdEditClick);
    button(2, "cmdComplete", QStringLiteral("&Complete\u2026"), &FrmReminders::cmdCompleteClick);
    button(3, "cmdSnooze", QStringLiteral("S&nooze\u2026"), &FrmReminders::cmdSnoozeClick);
    button(4, "cmdDelete", QStringLiteral("&Delete"), &FrmReminders::cmdDeleteClick);
    QPushButton* close =
        makeButton(client, "cmdClose", QStringLiteral("C&lose"), Width - Margin - ButtonWidth,
                   ButtonTop, ButtonWidth, ButtonHeight);
    QObject::connect(close, &QPushButton::clicked, &window, [this] { cmdCloseClick(); });

    buildSettings(client);
}

void FrmReminders::buildSettings(QWidget* client) {
    QGroupBox* frame =
        makeFrame(client, "fraSettings", QStringLiteral("Settings"), Margin, SettingsTop,
                  Width - 2 * Margin, Height - SettingsTop - Margin, Caption);
    constexpr int Top = 330;
    QLabel* soon =
        makeLabel(frame, "Label1", QStringLiteral("S&oon within:"), 120, Top + 30, 1200, 285);
    auto* days = new QLineEdit(frame);
    days->setObjectName(QStringLiteral("txtSoonDays"));
    days->setGeometry(twipsRect(1350, Top, 700, 330));
    nameBox(soon, days);
    makeLabel(frame, "Label2", QStringLiteral("days or"), 2110, Top + 30, 700, 285);
    auto* miles = new QLineEdit(frame);
    miles->setObjectName(QStringLiteral("txtSoonMiles"));
    miles->setGeometry(twipsRect(2830, Top, 900, 330));
    miles->setAccessibleName(QStringLiteral("Soon within miles"));
    makeLabel(frame, "Label3", QStringLiteral("miles"), 3790, Top + 30, 600, 285);
    QPushButton* save = makeButton(frame, "cmdSaveMargin", QStringLiteral("Sa&ve Margin"), 4500,
                                   Top - 35, 1500, 400);
    QObject::connect(save, &QPushButton::clicked, window(), [this] { cmdSaveMarginClick(); });

    auto* atStart = new QCheckBox(QStringLiteral("Show what is due at s&tart"), frame);
    atStart->setObjectName(QStringLiteral("chkShowAtStart"));
    atStart->setGeometry(twipsRect(6600, Top, 3600, 330));
    // clicked fires only on a user click, not on setChecked, so onLoad can set the box without
    // saving the flag again.
    QObject::connect(atStart, &QCheckBox::clicked, window(), [this] { chkShowAtStartClick(); });
}

void FrmReminders::onLoad() {
    SetMousePointer(PointerHourglass);
    centre();
    // today_ is fixed when the window loads, so every refresh in this session judges what is due
    // against that day.
    today_ = QDate::currentDate();
    margin_ = savedDueMargin();
    setCaption(allVehicles_ ? QStringLiteral("Reminders for All Vehicles")
                            : QStringLiteral("Reminders for ") + gVehicleName.toUpper());
    control<QLineEdit>("txtSoonDays")->setText(QString::number(margin_.days));
    control<QLineEdit>("txtSoonMiles")->setText(QString::number(margin_.miles));
    control<QCheckBox>("chkShowAtStart")->setChecked(showDueAtStart());
    // The columns are sized after refresh so that the size hints reflect the loaded rows. Each
    // section gets the wider of its design width and its hint; ColumnWidths is indexed by the
    // model's columnAt for the section, not by the section number.
    QHeaderView* header = control<QTableView>("tblReminders")->horizontalHeader();
    refresh();
    for (int section = 0; section < table_->columnCount(); ++section)
        header->resizeSection(section, std::max(twips(ColumnWidths[table_->columnAt(section)]),
                                                header->sectionSizeHint(section)));
    SetMousePointer(PointerDefault);
    // refresh has set readOnly_ and put the store's message in the notice, so the same text is
    // also shown in a box when the window opens.
    if (readOnly_)
        MsgBox(control<QLabel>("lblNotice")->text(), MbExclamation, Title);
}

// The model goes with the window, and chosen checks table_ for null. readOnly_ is reset so the
// next load decides it afresh.
void FrmReminders::onUnload() {
    table_ = nullptr;
    readOnly_ = false;
}

QStringList FrmReminders::vehicles() const {
    if (!allVehicles_)
        return {gVehicleName};
    return sortedForPeople(workingFolderVehicles());
}

void FrmReminders::refresh(const QString& vehicle, qint64 id) {
    // The store is reopened on every refresh, so a change in its state since the window loaded is
    // picked up.
    ExtrasStore extras;
    extras.openForReading(QDir::currentPath());
    // A damaged store and a read-only one are treated alike: the rows are shown, but Add and every
    // row button are turned off.
    readOnly_ = extras.state() == ExtrasStore::State::Damaged ||
                extras.state() == ExtrasStore::State::ReadOnly;
    ReminderStore store(extras);
    std::vector<ReminderRow> rows;
    QStringList notices;
    if (readOnly_)
        notices << extras.message() + QStringLiteral(" The reminders cannot be changed.");
    if (allVehicles_) {
        FolderReminders read = folderReminders(store, vehicles(), today_, margin_);
        rows = std::move(read.rows);
        notices << read.errors;
    } else {
        VehicleReminders read = vehicleReminders(store, gVehicleName, today_, margin_);
        rows = std::move(read.rows);
        sortByUrgency(rows);
        if (!read.error.isEmpty())
            notices << read.error.split(u'\n');
    }
    control<QLabel>("lblNotice")->setText(notices.join(u'\n'));
    table_->setRows(std::move(rows), allVehicles_);

    auto* table = control<QTableView>("tblReminders");
    const std::vector<ReminderRow>& shown = table_->rows();
    // The row with the same id and vehicle is selected again after a change. When id is 0 or no
    // row matches, the first row is selected; Delete passes 0 because its row is gone.
    const auto found = std::find_if(shown.begin(), shown.end(), [&](const ReminderRow& row) {
        return row.reminder.id == id && row.vehicle == vehicle;
    });
    const int row = found == shown.end() || id == 0 ? 0 : int(found - shown.begin());
    // With no rows there is no current index, so chosen gives nullptr and chosenChanged turns
    // every row button off.
    if (!shown.empty())
        table->selectionModel()->setCurrentIndex(
            table_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Add needs a writable store and at least one vehicle to put the reminder on.
    control<QPushButton>("cmdAdd")->setEnabled(!readOnly_ && !vehicles().isEmpty());
    chosenChanged();
}

// The pointer points into the model's rows and is good only until the next setRows. The handlers
// copy the vehicle and reminder before anything that could refresh.
const ReminderRow* FrmReminders::chosen() const {
    const QModelIndex current = control<QTableView>("tblReminders")->currentIndex();
    if (!table_ || !current.isValid() || current.row() >= int(table_->rows().size()))
        return nullptr;
    return &table_->rows()[std::size_t(current.row())];
}

void FrmReminders::chosenChanged() {
    const ReminderRow* row = chosen();
    const bool follows = row && row->reminder.followsRecord;
    // A row that follows a record cannot be changed here, and its buttons say why in their
    // tooltip. A done reminder keeps only Edit and Delete.
    const bool changeable = !readOnly_ && row && !follows;
    for (const char* name : RowButtons) {
        auto* button = control<QPushButton>(name);
        button->setEnabled(changeable);
        button->setToolTip(follows ? followsRecordText() : QString());
    }
    if (changeable && row->reminder.done) {
        control<QPushButton>("cmdComplete")->setEnabled(false);
        control<QPushButton>("cmdSnooze")->setEnabled(false);
    }
}

void FrmReminders::changed(const FileStatus& change, const QString& what, const QString& vehicle,
                           qint64 id) {
    // The table is refreshed even when the change failed, so it shows what the store holds; the
    // failure message comes after the refresh.
    SetMousePointer(PointerHourglass);
    refresh(vehicle, id);
    SetMousePointer(PointerDefault);
    if (!change.ok())
        MsgBox(what + u'\n' + change.error, MbCritical, Title);
}

void FrmReminders::backFromEdit(const QString& vehicle, qint64 id) {
    // The window is shown again before the refresh that reselects the added or edited reminder.
    Show();
    refresh(vehicle, id);
}

void FrmReminders::cmdAddClick() {
    const QStringList names = vehicles();
    const ReminderRow* row = chosen();
    const QString first = row ? row->vehicle : names.value(0);
    // The save callback fills this pair and the done callback reads it, and both hold the same
    // shared_ptr. After a cancel or a failed save it stays empty with id 0, so refresh selects the
    // first row.
    auto saved = std::make_shared<std::pair<QString, qint64>>();
    Hide();
    frmReminderEdit().openToAdd(
        names, first,
        [this, saved](const QString& vehicle, Reminder& reminder) {
            // A new reminder starts today, and at the highest odometer reading when that can be
            // read and is above 0.
            reminder.startDate = today_;
            OdometerReadings readings;
            if (readOdometerReadings(vehicle, readings).ok() && readings.highest > 0)
                reminder.startOdometer = qint64(readings.highest);
            const FileStatus added =
                changeReminders(QDir::currentPath(),
                                [&](ReminderStore& store) { return store.add(vehicle, reminder); });
            if (added.ok())
                *saved = {vehicle, reminder.id};
            return added;
        },
        [this, saved] { backFromEdit(saved->first, saved->second); });
}

// The vehicle and id are copied before Hide and the hand-over, so the done callback does not
// depend on the row pointer.
void FrmReminders::cmdEditClick() {
    const ReminderRow* row = chosen();
    if (!row || row->reminder.followsRecord)
        return;
    const QString vehicle = row->vehicle;
    const qint64 id = row->reminder.id;
    Hide();
    frmReminderEdit().openToEdit(
        vehicle, row->reminder,
        [](const QString& owner, Reminder& reminder) {
            return changeReminders(QDir::currentPath(), [&](ReminderStore& store) {
                return store.update(owner, reminder);
            });
        },
        [this, vehicle, id] { backFromEdit(vehicle, id); });
}

void FrmReminders::cmdCompleteClick() {
    const ReminderRow* row = chosen();
    if (!row || row->reminder.followsRecord)
        return;
    const QString title = QStringLiteral("Complete Reminder");
    const QString vehicle = row->vehicle;
    const Reminder reminder = row->reminder;
    const QString dateText =
        InputBox(QStringLiteral("The date %1 was done (MM/DD/YY):").arg(quoted(reminder.text)),
                 title, reminderDateText(today_));
    // A cancelled or cleared date box stops here without changing anything.
    if (dateText.trimmed().isEmpty())
        return;
    const QDate date = typedDay(dateText);
    if (!date.isValid()) {
        MsgBox(QStringLiteral("%1 is no date: type it as MM/DD/YY.").arg(dateText.trimmed()),
               MbExclamation, title);
        return;
    }
    OdometerReadings readings;
    const QString highest = readOdometerReadings(vehicle, readings).ok() && readings.highest > 0
                                ? QString::number(qint64(readings.highest))
                                : QString();
    // With a reading offered, an empty answer is the Cancel button, so the box says to leave it
    // empty only when there is none to offer.
    const QString readingText = InputBox(
        highest.isEmpty() ? QStringLiteral("The odometer reading then (leave it empty when it is "
                                           "not known):")
                          : QStringLiteral("The odometer reading then:"),
        title, highest);
    if (readingText.trimmed().isEmpty() && !highest.isEmpty())
        return;
    // When no reading was offered, an empty answer means the reading is unknown, and odometer
    // stays empty.
    std::optional<qint64> odometer;
    if (!readingText.trimmed().isEmpty()) {
        odometer = positiveNumber(readingText);
        if (!odometer) {
            MsgBox(QStringLiteral("The odometer reading must be a whole number of miles."),
                   MbExclamation, title);
            return;
        }
    }
    changed(changeReminders(QDir::currentPath(),
                            [&](ReminderStore& store) {
                                return store.complete(vehicle, reminder.id, date, odometer);
                            }),
            QStringLiteral("%1 was not completed.").arg(quoted(reminder.text)), vehicle,
            reminder.id);
}

void FrmReminders::cmdSnoozeClick() {
    const ReminderRow* row = chosen();
    if (!row || row->reminder.followsRecord)
        return;
    const QString title = QStringLiteral("Snooze Reminder");
    const QString vehicle = row->vehicle;
    const Reminder reminder = row->reminder;
    // A reminder with only a due date is moved by days. One with only a due reading, or with
    // neither, is moved by miles. One with both asks, and closing that choice returns.
    bool byMiles = !reminder.dueDate.isValid();
    if (reminder.dueDate.isValid() && reminder.dueOdometer) {
        const int picked =
            ChooseItem(QStringLiteral("Move %1 on by days or by miles?").arg(quoted(reminder.text)),
                       title, {QStringLiteral("Days"), QStringLiteral("Miles")});
        if (picked < 0)
            return;
        byMiles = picked == 1;
    }
    const QString unit = byMiles ? QStringLiteral("miles") : QStringLiteral("days");
    const QString typed =
        InputBox(QStringLiteral("Move %1 on by how many %2?").arg(quoted(reminder.text), unit),
                 title, QString::number(byMiles ? margin_.miles : margin_.days));
    if (typed.trimmed().isEmpty())
        return;
    const std::optional<qint64> amount = positiveNumber(typed);
    // Days above 36500 are refused; miles are limited only by positiveNumber's nine digits. The
    // offered amount is the current margin.
    if (!amount || (!byMiles && *amount > 36500)) {
        MsgBox(QStringLiteral("Type the %1 as a whole number above 0.").arg(unit), MbExclamation,
               title);
        return;
    }
    changed(changeReminders(QDir::currentPath(),
                            [&](ReminderStore& store) {
                                return byMiles
                                           ? store.snoozeMiles(vehicle, reminder.id, *amount)
                                           : store.snoozeDays(vehicle, reminder.id, int(*amount));
                            }),
            QStringLiteral("%1 was not snoozed.").arg(quoted(reminder.text)), vehicle, reminder.id);
}

void FrmReminders::cmdDeleteClick() {
    const ReminderRow* row = chosen();
    if (!row || row->reminder.followsRecord)
        return;
    const QString title = QStringLiteral("Delete Reminder");
    const QString vehicle = row->vehicle;
    const Reminder reminder = row->reminder;
    if (MsgBox(QStringLiteral("Delete the reminder %1 of %2?")
                   .arg(quoted(reminder.text), vehicle.toUpper()),
               MbYesNoQuestion, title) != MsgAnswer::Yes)
        return;
    // Id 0 makes refresh select the first row, since the deleted row is gone.
    changed(
        changeReminders(QDir::currentPath(),
                        [&](ReminderStore& store) { return store.remove(vehicle, reminder.id); }),
        QStringLiteral("%1 was not deleted.").arg(quoted(reminder.text)), vehicle, 0);
}

void FrmReminders::cmdSaveMarginClick() {
    const std::optional<qint64> days = positiveNumber(control<QLineEdit>("txtSoonDays")->text());
    const std::optional<qint64> miles = positiveNumber(control<QLineEdit>("txtSoonMiles")->text());
    // Days must be from 1 to 3650; miles may be any whole number above 0 of up to nine digits.
    // Nothing is saved unless both read.
    if (!days || *days > 3650 || !miles) {
        MsgBox(QStringLiteral("Type the days (up to 3650) and the miles of the margin as whole "
                              "numbers above 0."),
               MbExclamation, Title);
        return;
    }
    margin_.days = int(*days);
    margin_.miles = *miles;
    saveDueMargin(margin_);
    const ReminderRow* row = chosen();
    // The new margin changes which rows count as soon, so the table is refreshed with the chosen
    // row kept.
    refresh(row ? row->vehicle : QString(), row ? row->reminder.id : 0);
}

void FrmReminders::chkShowAtStartClick() {
    // The flag is saved as soon as the box is clicked; there is no separate Save for it.
    setShowDueAtStart(control<QCheckBox>("chkShowAtStart")->isChecked());
}

void FrmReminders::cmdCloseClick() {
    // Closing hands over to the main window by showing it.
    mainWindow().Show();
}

} // namespace vantrel
