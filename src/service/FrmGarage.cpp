/*
 * Builds and runs the garage window: a sortable table of the working folder's vehicle files, a
 * notice line for read warnings, a costs chart, and buttons that open a window for the chosen
 * vehicle. onLoad reads the garage once, dated today, and gives the rows both to the table model
 * and to chartRows_. The chart is redrawn from chartRows_ whenever the theme changes. The row
 * buttons follow the table's current row through chosenChanged, and openVehicleWindow sets
 * gVehicleName before loading its window. Print and Export work on the model's rows, and printing
 * can be cancelled through a bar command that is visible only while it runs.
 */
#include "service/FrmGarage.h"

#include "charts/GarageCharts.h"
#include "common/ChartViews.h"
#include "common/Navigation.h"
#include "common/Pictures.h"
#include "common/PrintForm.h"
#include "garage/GarageCells.h"
#include "garage/GarageFigures.h"
#include "records/FileNames.h"
#include "records/OutputFile.h"
#include "records/ProgramState.h"
#include "records/RecordFolder.h"
#include "reminders/ReminderSettings.h"
#include "service/GaragePages.h"
#include "service/GarageTableModel.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/NameOrder.h"
#include "toolkit/Platform.h"
#include "toolkit/PrintSetup.h"
#include "toolkit/ThemeChange.h"
#include "toolkit/Twips.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace vantrel {

namespace {

constexpr int Width = 15600;
constexpr int Height = 8400;
constexpr int Margin = 120;
constexpr int TableHeight = 3900;
// 120 + 3900 + 60 = 4080, just under the table.
constexpr int NoticeTop = Margin + TableHeight + 60;
constexpr int NoticeHeight = 300;
// 4080 + 300 + 60 = 4440; the chart and the first button share this top.
constexpr int ChartTop = NoticeTop + NoticeHeight + 60;
constexpr int ChartWidth = 10800;
// 120 + 10800 + 240 = 11160, to the right of the chart.
constexpr int ButtonLeft = Margin + ChartWidth + 240;
constexpr int ButtonWidth = 2000;
constexpr int ButtonHeight = 400;

const QString Title = QStringLiteral("Garage");

// The widths of the columns, in twips.
constexpr int ColumnWidths[GarageColumnCount] = {1400, 950, 1150, 1150, 1000, 1150,
                                                 1000, 950, 900,  1800, 800,  2000};

// The buttons that open a window of the chosen vehicle.
constexpr const char* RowButtons[] = {"cmdEconomy", "cmdHistory", "cmdReminders"};

// The vehicle files of the working folder, as people sort their names.
QStringList folderVehicles() {
    return sortedForPeople(workingFolderVehicles());
}

} // namespace

FrmGarage& frmGarage() {
    return formInstance<FrmGarage>();
}

FrmGarage::FrmGarage() : Form(QStringLiteral("frmGarage")) {}

void FrmGarage::build(QMainWindow& window) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(Title);
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);

    QTableView* table =
        makeRowTable(client, "tblGarage", Margin, Margin, Width - 2 * Margin, TableHeight);
    table->setAccessibleName(QStringLiteral("Garage"));
    QHeaderView* header = table->horizontalHeader();
    // The model is parented to the table, so the table owns it; onUnload clears this pointer.
    table_ = new GarageTableModel(table);
    table->setModel(table_);
    // Unsorted, in the order of the vehicles' names, until a heading is clicked.
    table->setSortingEnabled(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    for (int column = 0; column < GarageColumnCount; ++column)
        header->resizeSection(
            column, std::max(twips(ColumnWidths[column]), header->sectionSizeHint(column)));
    // The row buttons are enabled or disabled as the current row moves.
    QObject::connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, &window,
                     [this] { chosenChanged(); });

    QLabel* notice = makeLabel(client, "lblNotice", QString(), Margin, NoticeTop,
                               Width - 2 * Margin, NoticeHeight);
    notice->setWordWrap(true);

    auto* chart = new QChartView(client);
    chart->setObjectName(QStringLiteral("chtCosts"));
    chart->setAccessibleName(QStringLiteral("Costs chart"));
    chart->setGeometry(twipsRect(Margin, ChartTop, ChartWidth, Height - ChartTop - Margin));
    chart->setRenderHint(QPainter::Antialiasing);

    // Stacks buttons 520 twips apart, one button height plus a 120-twip gap, from ChartTop.
    const auto button = [&](int place, const char* name, const QString& caption, auto handler) {
        QPushButton* made =
            makeButton(client, name, caption, ButtonLeft, ChartTop + place * (ButtonHeight + 120),
                       ButtonWidth, ButtonHeight);
        QObject::connect(made, &QPushButton::clicked, &window, handler);
    };
    button(0, "cmdEconomy", QStringLiteral("&Fuel Economy"),
           [this] { openVehicleWindow(fuelEconomyWindow()); });
    button(1, "cmdHistory", QStringLiteral("Service &History"),
           [this] { openVehicleWindow(historyWindow()); });
    button(2, "cmdReminders", QStringLiteral("&Reminders"), [this] { cmdRemindersClick(); });

    QObject::connect(addBarCommand("mnuPrint", QStringLiteral("&Print\u2026")), &QAction::triggered,
                     [this] { mnuPrintClick(); });
    QObject::connect(addBarCommand("mnuExport", QStringLiteral("Export &CSV\u2026")),
                     &QAction::triggered, [this] { mnuExportClick(); });
    // Hidden until setPrinting(true) shows it for the length of a print run.
    QAction* cancel = addBarCommand("mnuCancelPrint", QStringLiteral("&Cancel Printing"));
    cancel->setVisible(false);
    // Only sets the flag; the print loop sees it through the goOn callback in mnuPrintClick.
    QObject::connect(cancel, &QAction::triggered, [this] { cancelPrint_ = true; });
    QObject::connect(addBarCommand("mnuExit", QStringLiteral("&Exit")), &QAction::triggered,
                     [this] { mnuExitClick(); });
}

void FrmGarage::onLoad() {
    SetMousePointer(PointerHourglass);
    centre();
    // The date the figures are reckoned to, kept for printing as well.
    reckoned_ = QDate::currentDate();
    Garage garage = readGarage(QDir::currentPath(), folderVehicles(), reckoned_, savedDueMargin());
    QStringList warnings = garage.warnings;
    // The database error heads the notice, above the per-vehicle warnings.
    if (!garage.databaseError.isEmpty())
        warnings.prepend(garage.databaseError);
    // A damaged database is said once, not once for each vehicle.
    warnings.removeDuplicates();
    std::vector<GarageRow> rows = std::move(garage.rows);
    control<QLabel>("lblNotice")->setText(warnings.join(u'\n'));
    // Copied before the rows are moved into the model, so the chart keeps its own set.
    chartRows_ = rows;
    table_->setRows(std::move(rows));
    showChart();
    onThemeChange(*control<QChartView>("chtCosts"), [this] { showChart(); });
    auto* table = control<QTableView>("tblGarage");
    // Selects the first row when there is one. chosenChanged is called regardless, so an empty
    // table still leaves the row buttons disabled.
    if (table_->rowCount() > 0)
        table->selectionModel()->setCurrentIndex(
            table_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    chosenChanged();
    SetMousePointer(PointerDefault);
}

void FrmGarage::showChart() {
    auto* view = control<QChartView>("chtCosts");
    replaceChart(*view, garageCostsChart(chartRows_, screenLook(*view)));
}

// With table_ null, chosen returns nullptr.
void FrmGarage::onUnload() {
    chartRows_ = {};
    table_ = nullptr;
}

// Null when the model is gone, nothing is current, or the current row lies past the model's rows.
const GarageRow* FrmGarage::chosen() const {
    const QModelIndex current = control<QTableView>("tblGarage")->currentIndex();
    if (!table_ || !current.isValid() || current.row() >= table_->rowCount())
        return nullptr;
    return &table_->rows()[std::size_t(current.row())];
}

void FrmGarage::chosenChanged() {
    const bool any = chosen() != nullptr;
    for (const char* name : RowButtons)
        control<QPushButton>(name)->setEnabled(any);
}

// Sets gVehicleName to the chosen vehicle, then loads the report. This window is hidden only if
// the report ended up loaded.
void FrmGarage::openVehicleWindow(Form& report) {
    const GarageRow* row = chosen();
    if (!row)
        return;
    gVehicleName = row->vehicle;
    SetMousePointer(PointerHourglass);
    report.Load();
    if (report.isLoaded()) {
        report.Show();
        Hide();
    }
    SetMousePointer(PointerDefault);
}

void FrmGarage::cmdRemindersClick() {
    openVehicleWindow(remindersWindow(false));
}

// Clears the cancel flag both when printing starts and when it ends, so a stale request cannot
// stop the next run.
void FrmGarage::setPrinting(bool printing) {
    cancelPrint_ = false;
    client()->setEnabled(!printing);
    for (const char* name : {"mnuPrint", "mnuExport", "mnuExit"})
        control<QAction>(name)->setEnabled(!printing);
    control<QAction>("mnuCancelPrint")->setVisible(printing);
}

// The page loop goes on while the print dialog's goOn holds and Cancel Printing has not been
// chosen.
void FrmGarage::mnuPrintClick() {
    PrintPages(printoutName({}, QStringLiteral("Garage")),
               [this](QPrinter& printer, const std::function<bool()>& goOn, bool& cancelled) {
                   setPrinting(true);
                   const QString error = printGaragePages(
                       table_->rows(), reckoned_, printer, [&] { return goOn() && !cancelPrint_; },
                       cancelled);
                   setPrinting(false);
                   return error;
               });
}

void FrmGarage::mnuExportClick() {
    const QString title = QStringLiteral("Export Garage");
    const QString path =
        SaveFileDialog(title, QStringLiteral("garage.csv"), QStringLiteral("CSV files (*.csv)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    SetMousePointer(PointerHourglass);
    const FileStatus written = writeOutputFile(
        path, [this](QIODevice& out) { return writeGarageCsv(table_->rows(), out); });
    SetMousePointer(PointerDefault);
    if (!written.ok()) {
        MsgBox(QStringLiteral("The garage was not exported.\n") + written.error, MbCritical, title);
        return;
    }
    // The count is the model's row count, i.e. every vehicle in the table.
    MsgBox(QStringLiteral("The %1 vehicles shown were exported to %2.")
               .arg(table_->rowCount())
               .arg(path),
           MbOk, title);
}

// Only shows the main window; nothing here closes this one.
void FrmGarage::mnuExitClick() {
    mainWindow().Show();
}

} // namespace vantrel
