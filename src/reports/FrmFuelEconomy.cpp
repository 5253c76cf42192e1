/*
 * Builds and drives the fuel economy window: a year and units choice, an optional vehicle to
 * compare with, two charts, a table of fills and a box of twelve labelled figures. onLoad reads
 * the marked trends once into `trends_`. showChoice derives the chosen year's fill indices
 * (`fills_`) and totals (`totals_`) from them, and showInUnits redraws the table, economy chart
 * and figures from those, so a units change skips the recomputation. The table model points into
 * `trends_.economy`, which is why onUnload detaches it before clearing the trends. Printing
 * rebuilds both charts for paper and passes them, with the live table model, to printEconomyPages.
 */
#include "reports/FrmFuelEconomy.h"

#include "charts/EconomyCharts.h"
#include "common/ChartViews.h"
#include "common/Navigation.h"
#include "common/Pictures.h"
#include "common/PrintForm.h"
#include "extras/LogFillMarks.h"
#include "records/ProgramState.h"
#include "reports/EconomyPage.h"
#include "reports/FillTableModel.h"
#include "toolkit/AccessibleNames.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "toolkit/PrintSetup.h"
#include "toolkit/ThemeChange.h"
#include "toolkit/ThemeColours.h"
#include "toolkit/Twips.h"
#include "trends/TrendText.h"
#include "trends/UnitsSetting.h"
#include "trends/YearTotals.h"
#include "trends/YearView.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <memory>
#include <utility>

namespace vantrel {

namespace {

// The design measures are in twips and are converted where widgets are placed, through twipsRect
// and twips.
constexpr int Width = 14400;
constexpr int Height = 10500;
constexpr int Margin = 120;
constexpr int ChartTop = 540;
constexpr int ChartHeight = 4800;
// Two charts share the width with a margin before, between and after them: (14400 - 360) / 2 =
// 7020 twips each.
constexpr int ChartWidth = (Width - 3 * Margin) / 2;
// The table starts one margin below the charts: 540 + 4800 + 120 = 5460.
constexpr int TableTop = ChartTop + ChartHeight + Margin;
constexpr int FiguresWidth = 4200;
// The table takes 14400 - 360 - 4200 = 9840 twips, leaving the figures box to its right.
constexpr int TableWidth = Width - 3 * Margin - FiguresWidth;
constexpr int FigureRow = 330;

// A chart point per screen pixel of the chart at most.
constexpr std::size_t MostPoints = 600;

// The item of the year combo that stands for the undated entries.
constexpr int UndatedItem = 0;

// Where the choice of a vehicle to compare with sits, after the units.
constexpr int CompareLeft = 6600;
constexpr int CompareLabelWidth = 1200;
constexpr int CompareWidth = 2400;
// The problem label starts one margin past the compare combo: 6600 + 1200 + 30 + 2400 + 120 =
// 10350.
constexpr int ProblemLeft = CompareLeft + CompareLabelWidth + 30 + CompareWidth + Margin;

const Look Caption{{}, {}, true, false, 8.25};
const Look Figure{{}, {}, false, false, 8.25};

struct FigureRowName {
    const char* label;
    const char* caption;
};

// The names of the figure labels and of their captions, in the order figureTexts gives them.
constexpr FigureRowName FigureRows[] = {
    {"lblEntries", "Label3"},     {"lblFuelCost", "Label4"},    {"lblFuel", "Label5"},
    {"lblDistance", "Label6"},    {"lblEconomy", "Label7"},     {"lblCostPerDistance", "Label8"},
    {"lblOilCost", "Label9"},     {"lblFilterCost", "Label10"}, {"lblFluidCost", "Label11"},
    {"lblRepairCost", "Label12"}, {"lblOtherCost", "Label13"},  {"lblTotalCost", "Label14"},
};

QChartView* makeChartView(QWidget* parent, const char* name, int left) {
    auto* view = new QChartView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setGeometry(twipsRect(left, ChartTop, ChartWidth, ChartHeight));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QComboBox* makeCombo(QWidget* parent, const char* name, const char* labelName,
                     const QString& caption, int left, int width, int labelWidth = 600) {
    // Each label is placed at top 150 and its combo at top 120, the combo starting 30 twips past
    // the label's width.
    QLabel* label = makeLabel(parent, labelName, caption, left, 150, labelWidth, 285, Caption);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setGeometry(twipsRect(left + labelWidth + 30, 120, width, 330));
    nameBox(label, combo);
    return combo;
}

} // namespace

FrmFuelEconomy& frmFuelEconomy() {
    return formInstance<FrmFuelEconomy>();
}

Form& fuelEconomyWindow() {
    return frmFuelEconomy();
}

FrmFuelEconomy::FrmFuelEconomy() : Form(QStringLiteral("frmFuelEconomy")) {}

void FrmFuelEconomy::build(QMainWindow& window) {
    // With CustomizeWindowHint and only the title hint, the frame has a title bar but no minimise,
    // maximise or close buttons, so the window is left through the Exit command.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("Fuel Economy"));
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);

    QComboBox* year =
        makeCombo(client, "cboYear", "Label1", QStringLiteral("&Year:"), Margin, 1500);
    // activated is emitted only when the user picks an item, not by setCurrentIndex in onLoad, so
    // loading does not run cboYearClick again.
    QObject::connect(year, &QComboBox::activated, [this] { cboYearClick(); });
    QComboBox* units =
        makeCombo(client, "cboUnits", "Label2", QStringLiteral("&Units:"), 3000, 2700);
    // The order matters: chosenUnits reads index 1 as Metric, and onLoad sets the index from
    // savedUnits on the same rule.
    units->addItem(QStringLiteral("US (miles, gallons)"));
    units->addItem(QStringLiteral("Metric (km, litres)"));
    QObject::connect(units, &QComboBox::activated, [this] { cboUnitsClick(); });
    QComboBox* compare =
        makeCombo(client, "cboCompare", "Label15", QStringLiteral("&Compare with:"), CompareLeft,
                  CompareWidth, CompareLabelWidth);
    QObject::connect(compare, &QComboBox::activated, [this] { cboCompareClick(); });
    // Left empty until a comparison fails; cboCompareClick writes the problem text here.
    QLabel* problem = makeLabel(client, "lblCompareProblem", QString(), ProblemLeft, 60,
                                Width - ProblemLeft - Margin, 450, Caption);
    problem->setWordWrap(true);
    QPalette warning = problem->palette();
    warning.setColor(QPalette::WindowText, theme::warningText(warning));
    problem->setPalette(warning);

    makeChartView(client, "chtEconomy", Margin)
        ->setAccessibleName(QStringLiteral("Fuel economy chart"));
    makeChartView(client, "chtCosts", 2 * Margin + ChartWidth)
        ->setAccessibleName(QStringLiteral("Costs chart"));

    auto* table = new QTableView(client);
    table->setObjectName(QStringLiteral("tblFills"));
    table->setAccessibleName(QStringLiteral("Fills"));
    table->setGeometry(twipsRect(Margin, TableTop, TableWidth, Height - TableTop - Margin));
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(twips(285));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The model is parented to the view and is deleted with it; onUnload only detaches it and
    // drops the pointer.
    table_ = new FillTableModel(table);
    table->setModel(table_);

    const int figuresLeft = 2 * Margin + TableWidth;
    int top = TableTop;
    // Each caption and value label gets its name from FigureRows, so showInUnits and printout can
    // find it again by name.
    for (const FigureRowName& row : FigureRows) {
        QLabel* caption = makeLabel(client, row.caption, QString(), figuresLeft, top, 2100,
                                    FigureRow - 30, Caption);
        QLabel* value = makeLabel(client, row.label, QString(), figuresLeft + 2100, top,
                                  FiguresWidth - 2100, FigureRow - 30, Figure);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameStyle(QFrame::Box | QFrame::Plain);
        captionValue(value, caption);
        // A box of figures, drawn as the theme draws boxes.
        value->setBackgroundRole(QPalette::Base);
        value->setForegroundRole(QPalette::Text);
        value->setAutoFillBackground(true);
        top += FigureRow;
    }

    QObject::connect(addBarCommand("mnuPrint", QStringLiteral("&Print")), &QAction::triggered,
                     [this] { mnuPrintClick(); });
    QAction* cancel = addBarCommand("mnuCancelPrint", QStringLiteral("&Cancel Printing"));
    cancel->setVisible(false);
    // Cancel only raises a flag; the goOn callback built in mnuPrintClick reads it before each new
    // page.
    QObject::connect(cancel, &QAction::triggered, [this] { cancelPrint_ = true; });
    QObject::connect(addBarCommand("mnuExit", QStringLiteral("&Exit")), &QAction::triggered,
                     [this] { mnuExitClick(); });
}

void FrmFuelEconomy::onLoad() {
    SetMousePointer(PointerHourglass);
    centre();
    setCaption(QStringLiteral("Fuel Economy for ") + gVehicleName.toUpper());
    // The trends are read from the current folder. The warning and notice are kept for onActivate
    // to show.
    MarkedTrends read = readMarkedTrends(QDir::currentPath(), gVehicleName);
    trends_ = std::move(read.trends);
    extrasWarning_ = std::move(read.warning);
    extrasNotice_ = std::move(read.notice);
    // When the read fails, the window unloads at once and none of the set-up below runs.
    if (!trends_.status.ok()) {
        SetMousePointer(PointerDefault);
        MsgBox(QStringLiteral("The fuel economy cannot be shown.\n") + trends_.status.error,
               MbCritical, QStringLiteral("Fuel Economy"));
        Unload();
        return;
    }
    QComboBox* year = control<QComboBox>("cboYear");
    for (const YearCosts& dated : trends_.costs.years)
        year->addItem(QString::number(dated.year), dated.year);
    if (trends_.costs.undatedEntries > 0)
        year->addItem(QStringLiteral("Undated"), UndatedItem);
    // Picks the last dated year: with three dated years that is index 2. With no dated years,
    // index 0 is the Undated item when there is one.
    year->setCurrentIndex(
        trends_.costs.years.empty() ? 0 : static_cast<int>(trends_.costs.years.size()) - 1);
    // The combo is empty only when there are neither dated nor undated entries; showChoice then
    // shows no fills.
    year->setEnabled(year->count() > 0);
    control<QComboBox>("cboUnits")->setCurrentIndex(savedUnits() == Units::Metric ? 1 : 0);
    QComboBox* compare = control<QComboBox>("cboCompare");
    compare->addItem(QStringLiteral("(none)"));
    // Index 0 is "(none)"; cboCompareClick takes any higher index as a vehicle name.
    compare->addItems(comparableVehicles(gVehicleName));
    showChoice();
    onThemeChange(*control<QChartView>("chtEconomy"), [this] { showEconomyChart(); });
    onThemeChange(*control<QChartView>("chtCosts"), [this] { showCostsChart(); });
}

void FrmFuelEconomy::onActivate() {
    // What the companion database gave to tell is told once, over the window now shown.
    const QString warning = std::exchange(extrasWarning_, QString());
    const QString notice = std::exchange(extrasNotice_, QString());
    if (warning.isEmpty() && notice.isEmpty())
        return;
    SetMousePointer(PointerDefault);
    if (!warning.isEmpty())
        MsgBox(warning, MbExclamation, QStringLiteral("Fuel Economy"));
    if (!notice.isEmpty())
        MsgBox(notice + u'.', MbOk, QStringLiteral("Fuel Economy"));
}

void FrmFuelEconomy::onUnload() {
    // The model is detached first because it holds a pointer into `trends_.economy`, which is
    // cleared next.
    table_->show(nullptr, {}, Units::US);
    trends_ = {};
    extrasWarning_.clear();
    extrasNotice_.clear();
    fills_ = {};
    totals_ = {};
    compared_ = {};
    table_ = nullptr;
}

std::optional<int> FrmFuelEconomy::chosenYear() const {
    // With no items, currentData is invalid and toInt gives 0, the same as UndatedItem, so an
    // empty combo also gives no year.
    const int year = control<QComboBox>("cboYear")->currentData().toInt();
    if (year == UndatedItem)
        return std::nullopt;
    return year;
}

Units FrmFuelEconomy::chosenUnits() const {
    return control<QComboBox>("cboUnits")->currentIndex() == 1 ? Units::Metric : Units::US;
}

void FrmFuelEconomy::showChoice() {
    // With an empty year combo, the no-year result of chosenYear is not used: the fills and totals
    // are left empty instead.
    const bool anyChoice = control<QComboBox>("cboYear")->count() > 0;
    const std::optional<int> year = chosenYear();
    fills_ = anyChoice ? fillsOf(trends_.economy, year) : std::vector<std::size_t>{};
    FileStatus status;
    // choiceTotals reports a failure through `status`. The table and charts are still redrawn
    // before the message is shown.
    totals_ =
        anyChoice ? choiceTotals(gVehicleName, trends_, year, fills_, status) : PeriodTotals{};
    showInUnits();
    showCostsChart();
    if (!status.ok())
        MsgBox(QStringLiteral("The year's summary cannot be made.\n") + status.error, MbCritical,
               QStringLiteral("Fuel Economy"));
}

QChart* FrmFuelEconomy::economyChartIn(const ChartLook& look) const {
    const std::optional<int> year = chosenYear();
    const EconomySeries& series = trends_.economy;
    std::optional<ComparedLine> compared;
    // An empty vehicle name means nothing is compared; cboCompareClick clears `compared_` whenever
    // a problem is reported.
    if (!compared_.vehicle.isEmpty())
        compared = ComparedLine{
            gVehicleName, compared_.vehicle,
            economyPoints(compared_.economy, fillsOf(compared_.economy, year), MostPoints)};
    return economyChart(economyPoints(series, fills_, MostPoints), series.averageEconomy_mpg,
                        chosenUnits(), year, compared ? &*compared : nullptr, look);
}

QChart* FrmFuelEconomy::costsChartIn(const ChartLook& look) const {
    // anyChoice lets the costs chart tell an empty year list from the undated choice, since both
    // give no year.
    const bool anyChoice = control<QComboBox>("cboYear")->count() > 0;
    return costsChartOf(trends_.costs, chosenYear(), anyChoice, look);
}

void FrmFuelEconomy::showEconomyChart() {
    auto* view = control<QChartView>("chtEconomy");
    replaceChart(*view, economyChartIn(screenLook(*view)));
}

void FrmFuelEconomy::showCostsChart() {
    auto* view = control<QChartView>("chtCosts");
    replaceChart(*view, costsChartIn(screenLook(*view)));
}

void FrmFuelEconomy::showInUnits() {
    const Units units = chosenUnits();
    const EconomySeries& series = trends_.economy;
    table_->show(&series, fills_, units);
    showEconomyChart();
    // figureTexts gives its entries in FigureRows order. Entry i's caption therefore goes to
    // FigureRows[i].caption, while its value label is named by the entry itself.
    const std::vector<FigureText> figures = figureTexts(totals_, series, fills_, units);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        control<QLabel>(FigureRows[i].caption)->setText(figures[i].caption);
        control<QLabel>(figures[i].label)->setText(figures[i].text);
    }
}

void FrmFuelEconomy::cboYearClick() {
    SetMousePointer(PointerHourglass);
    showChoice();
    SetMousePointer(PointerDefault);
}

void FrmFuelEconomy::cboUnitsClick() {
    // The choice is saved at once, and onLoad reads it back through savedUnits on the next
    // opening.
    saveUnits(chosenUnits());
    // Only the units change, so the chosen fills and totals are kept and simply shown again.
    showInUnits();
}

void FrmFuelEconomy::cboCompareClick() {
    QComboBox* compare = control<QComboBox>("cboCompare");
    SetMousePointer(PointerHourglass);
    // Index 0 is "(none)" and gives an empty comparison, which removes the compared line.
    compared_ = compare->currentIndex() > 0
                    ? readComparedEconomy(QDir::currentPath(), compare->currentText())
                    : ComparedEconomy{};
    control<QLabel>("lblCompareProblem")->setText(compared_.problem);
    // A reported problem stays visible in the label, and the comparison is dropped, so the chart
    // shows this vehicle alone.
    if (!compared_.problem.isEmpty())
        compared_ = {};
    showInUnits();
    SetMousePointer(PointerDefault);
}

EconomyPrintout FrmFuelEconomy::printout() const {
    EconomyPrintout page;
    const QComboBox* year = control<QComboBox>("cboYear");
    page.title = caption();
    // With an empty year combo, the title is the caption alone.
    if (year->count() > 0)
        page.title += QStringLiteral(", ") + year->currentText();
    for (const FigureRowName& row : FigureRows)
        page.figures.emplace_back(control<QLabel>(row.caption)->text(),
                                  control<QLabel>(row.label)->text());
    // The charts again, light on the white paper whatever the screen's theme, laid out at the
    // size they have on the screen.
    const auto onPaper = [](const QChartView& view, QChart* chart) {
        chart->resize(view.chart()->size());
        return std::unique_ptr<QChart>(chart);
    };
    const auto* economy = control<QChartView>("chtEconomy");
    const auto* costs = control<QChartView>("chtCosts");
    page.economy = onPaper(*economy, economyChartIn({false, economy->font()}));
    page.costs = onPaper(*costs, costsChartIn({false, costs->font()}));
    // The page borrows the live model rather than copies of its rows. setPrinting disables the
    // controls and Exit while it is in use.
    page.fills = table_;
    return page;
}

void FrmFuelEconomy::setPrinting(bool printing) {
    // The flag is cleared on both entering and leaving printing, so a cancel from an earlier print
    // never carries over.
    cancelPrint_ = false;
    // Disabling the whole client area keeps the year, units and comparison from changing the model
    // while its rows are printed.
    client()->setEnabled(!printing);
    for (const char* name : {"mnuPrint", "mnuExit"})
        control<QAction>(name)->setEnabled(!printing);
    control<QAction>("mnuCancelPrint")->setVisible(printing);
}

void FrmFuelEconomy::mnuPrintClick() {
    const QComboBox* year = control<QComboBox>("cboYear");
    QString report = QStringLiteral("Fuel Economy");
    if (year->count() > 0)
        report += u' ' + year->currentText();
    const EconomyPrintout page = printout();
    PrintPages(
        printoutName(gVehicleName.toUpper(), report),
        [this, &page](QPrinter& printer, const std::function<bool()>& goOn, bool& cancelled) {
            setPrinting(true);
            const QString error = printEconomyPages(
                page, printer, [&] { return goOn() && !cancelPrint_; }, cancelled);
            setPrinting(false);
            return error;
        });
}

void FrmFuelEconomy::mnuExitClick() {
    // Exit hands control back by showing the main window.
    mainWindow().Show();
}

} // namespace vantrel
