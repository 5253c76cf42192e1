/*
 * Lists, over the main window at start, the reminders of every vehicle that are due or soon.
 * listDueAtStartLater posts a zero-delay timer on the main window. When it fires, listDueAtStart
 * checks that the main window is shown and that the list is turned on, reads the rows for the
 * working folder, today's date and the saved margin, and calls list only when there is at least
 * one row. list loads the window, fills the table, centres and shows it. Close, Escape and a close
 * request all unload it, and onUnload brings the main window back.
 */
#include "shell/FrmDueAtStart.h"

#include "common/Pictures.h"
#include "reminders/DueAtStart.h"
#include "reminders/ReminderCells.h"
#include "reminders/ReminderSettings.h"
#include "shell/FrmCar.h"
#include "toolkit/Colours.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/ThemeColours.h"
#include "toolkit/Twips.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>

namespace vantrel {

namespace {

constexpr int Width = 8400;
constexpr int Height = 3300;
constexpr int Margin = 120;
constexpr int TableTop = 420;
// 3300 - 120 - 390 = 2790, so the buttons sit one margin above the bottom edge.
constexpr int ButtonTop = Height - Margin - 390;
constexpr int ButtonWidth = 1200;

// The order matches both the header labels and the cells built for each row in list.
enum Column { ColVehicle, ColText, ColUrgency, ColDue, ColPredicted, ColumnCount };

// The rows due or soon in the working folder, when the list shows at start.
void listDueAtStart() {
    // Nothing is read when the main window is hidden or the list is turned off.
    if (!frmCar().isVisible() || !showDueAtStart())
        return;
    const std::vector<ReminderRow> rows =
        rowsDueAtStart(QDir::currentPath(), QDate::currentDate(), savedDueMargin());
    // An empty result opens no window at all.
    if (!rows.empty())
        frmDueAtStart().list(rows);
}

} // namespace

FrmDueAtStart& frmDueAtStart() {
    return formInstance<FrmDueAtStart>();
}

FrmDueAtStart::FrmDueAtStart() : Form(QStringLiteral("frmDueAtStart")) {}

void FrmDueAtStart::build(QMainWindow& window) {
    // Owned by the main window, so that the desktop keeps it over that window.
    window.setParent(frmCar().window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Reminders Due"));
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);

    makeLabel(client, "lblDue", QStringLiteral("These reminders are due or soon:"), Margin, Margin,
              Width - 2 * Margin, 285, {{}, {}, true, false, 8.25});

    auto* table = new QTableWidget(0, ColumnCount, client);
    table->setObjectName(QStringLiteral("tblDue"));
    table->setAccessibleName(QStringLiteral("Reminders due"));
    // The table's height is 2790 - 420 - 90 = 2280, leaving a 90-unit gap above the buttons.
    table->setGeometry(twipsRect(Margin, TableTop, Width - 2 * Margin, ButtonTop - TableTop - 90));
    table->setHorizontalHeaderLabels({QStringLiteral("Vehicle"), QStringLiteral("Reminder"),
                                      QStringLiteral("Urgency"), QStringLiteral("Due"),
                                      QStringLiteral("Predicted")});
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(twips(285));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    table->setTabKeyNavigation(false);
    table->setFont(fontOf({}));
    table->horizontalHeader()->setStretchLastSection(true);

    auto* dontShow = new QCheckBox(QStringLiteral("&Don't show at start"), client);
    dontShow->setObjectName(QStringLiteral("chkDontShow"));
    dontShow->setFont(fontOf({}));
    dontShow->move(twipsRect(Margin, ButtonTop + 60, 0, 0).topLeft());
    dontShow->adjustSize();
    QObject::connect(dontShow, &QCheckBox::toggled,
                     [](bool checked) { setShowDueAtStart(!checked); });

    QPushButton* close = makeButton(client, "cmdClose", QStringLiteral("Close"),
                                    Width - Margin - ButtonWidth, ButtonTop, ButtonWidth, 390);
    close->setDefault(true);
    // The window is the context, so the connection goes away with the window.
    QObject::connect(close, &QPushButton::clicked, &window, [this] { Unload(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, &window, [this] { Unload(); });
}

void FrmDueAtStart::list(const std::vector<ReminderRow>& rows) {
    // Load comes first, so the controls exist before they are looked up. setRowCount then sizes
    // the table to exactly these rows.
    Load();
    auto* table = control<QTableWidget>("tblDue");
    table->setRowCount(int(rows.size()));
    for (int at = 0; at < int(rows.size()); ++at) {
        const ReminderRow& row = rows[size_t(at)];
        const QString cells[ColumnCount] = {row.vehicle, row.reminder.text,
                                            urgencyText(row.state.urgency), dueText(row.reminder),
                                            predictedText(row.state)};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Only the Urgency cell of a row that is Due gets the warning colour; "soon" rows keep
            // the default text.
            if (column == ColUrgency && row.state.urgency == Urgency::Due)
                item->setForeground(theme::warningText(table->palette()));
            table->setItem(at, column, item);
        }
    }
    // Each column as wide as its widest text, so that nothing listed is cut short.
    table->resizeColumnsToContents();
    control<QCheckBox>("chkDontShow")->setChecked(!showDueAtStart());
    // Centred on the main window's screen, as the main window is at start: over its middle.
    centre();
    Show();
    control<QPushButton>("cmdClose")->setFocus();
}

void FrmDueAtStart::onUnload() {
    // Back to the main window, as every window that closes over it goes back.
    if (frmCar().isVisible())
        frmCar().Show();
}

void listDueAtStartLater() {
    // With no main window nothing is scheduled. The zero delay lets the events already queued,
    // painting among them, run first.
    if (QMainWindow* main = frmCar().window())
        QTimer::singleShot(0, main, [] { listDueAtStart(); });
}

} // namespace vantrel
