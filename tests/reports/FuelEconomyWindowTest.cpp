/*
 * Drives the fuel economy window end to end from the main window: its figures, table, charts,
 * accessible names, kept units, printed PDF and companion database messages. The fixture writes
 * TAURUS, whose log spans 1998 and 2003, and EMPTY, which has no log. open shows the main window,
 * picks a vehicle and chooses Fuel Economy. exitToMainWindow leaves through Exit and checks that
 * the main window returns and no file is left open. Small helpers read labels, the table model,
 * line series and bar sets by object name. The printed output is checked by running pdftotext,
 * pdftoppm and pdfinfo, and the platform object records messages, print dialogs, page sizes and
 * progress steps.
 */
#include "extras/ExtrasSchema.h"
#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/Sqlite.h"
#include "records/Os.h"
#include "records/ProgramState.h"
#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reports/FillTableModel.h"
#include "reports/FrmFuelEconomy.h"
#include "shell/FrmCar.h"
#include "support/AccessibleTree.h"
#include "support/CaptionFit.h"
#include "support/Themes.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QSettings>
#include <QStackedBarSeries>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <limits>

namespace vantrel::test {
namespace {

// Builds one fill from its date, gallons, price per gallon and odometer reading, leaving every
// other field of ServiceRecord at its default.
ServiceRecord fill(const char* date, float gallons, float price, float odometer) {
    ServiceRecord e;
    e.Date = QString::fromLatin1(date);
    e.Gallons = gallons;
    e.PricePerGallon = price;
    e.Odometer = odometer;
    return e;
}

// Two fills in December 1998, two in 2003 and a repair after them: 25 MPG, then 25 and 30.
QByteArray twoYearLog() {
    // The repair has no gallons but a non-warranty cost of 120, so it adds to 2003's repair and
    // total costs only. Fuel is 8 × 1.5 + 10 × 1.5 = $27, and the total is 27 + 120 = $147.
    ServiceRecord repair = fill("02/11/03", 0, 0, 1760);
    repair.NonWarranty = 120;
    return encodeService(fill("12/01/98", 10, 1, 1000)) +
           encodeService(fill("12/15/98", 10, 1, 1250)) +
           encodeService(fill("01/05/03", 8, 1.5f, 1450)) +
           encodeService(fill("02/10/03", 10, 1.5f, 1750)) + encodeService(repair);
}

// Runs pdftotext with "-" as its output so the text arrives on standard output, waiting up to 30
// seconds. If the tool is missing, a failure is recorded and the text comes back empty.
QString pdfText(const QString& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(reader.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The share of the first page of `pdf` drawn dark, as pdftoppm draws it in grey.
double darkShareOfFirstPage(const QString& pdf) {
    // pdftoppm is asked for one grey PNG at 20 dpi; with -singlefile it appends ".png" to the
    // given base name, which is why the image is loaded with that suffix.
    QProcess drawer;
    const QString picture = pdf + QStringLiteral("-page");
    drawer.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-singlefile"),
                  QStringLiteral("-gray"), QStringLiteral("-png"), pdf, picture});
    EXPECT_TRUE(drawer.waitForFinished(30000)) << "pdftoppm (poppler-utils) is needed";
    const QImage page(picture + QStringLiteral(".png"));
    EXPECT_FALSE(page.isNull());
    qint64 dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        // A pixel counts as dark when its grey level is below 96 on the 0 to 255 scale.
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 96 ? 1 : 0;
    }
    // A page that cannot be loaded yields 1.0, so any check that expects a small dark share then
    // fails.
    return page.isNull() ? 1.0 : double(dark) / (double(page.width()) * page.height());
}

class FuelEconomyWindowTest : public WindowTest {
  protected:
    // TAURUS's vehicle record reads 900 on its odometer. EMPTY gets only a vehicle file and no
    // .DAT log.
    void SetUp() override {
        WindowTest::SetUp();
        VehicleRecord car;
        car.Odometer = QStringLiteral("900");
        writeFile(QStringLiteral("TAURUS"), encodeVehicle(car));
        writeFile(QStringLiteral("TAURUS.DAT"), twoYearLog());
        writeFile(QStringLiteral("EMPTY"), encodeVehicle(car));
    }

    // A failed ASSERT here returns only from this helper, so tests that must stop on it wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    void open(const QString& name) {
        frmCar().Show();
        ASSERT_NO_FATAL_FAILURE(clickVehicle(name));
        choose(frmCar().control<QAction>("mnuFuelEconomy"));
    }

    // settle lets the main window's activation run before its effects are checked.
    void exitToMainWindow() {
        choose(frmFuelEconomy().control<QAction>("mnuExit"));
        settle();
        EXPECT_TRUE(frmCar().isVisible());
        EXPECT_FALSE(frmFuelEconomy().isLoaded()) << "the main window's activation unloads it";
        // The lowest free file number being 1 shows that no file number is still in use.
        EXPECT_EQ(files::freeFile(), 1) << "a file was left open";
    }

    static QComboBox* combo(const char* name) { return frmFuelEconomy().control<QComboBox>(name); }
    static QString figure(const char* label) {
        return frmFuelEconomy().control<QLabel>(label)->text();
    }
    // The cast relies on the fills view's model being a FillTableModel.
    static FillTableModel* table() {
        return static_cast<FillTableModel*>(
            frmFuelEconomy().control<QTableView>("tblFills")->model());
    }
    // Finds a series by object name and reads its points as a line series; when no series has that
    // name it records a failure and returns an empty list.
    static QList<QPointF> points(const char* chart, const char* series) {
        for (QAbstractSeries* s : frmFuelEconomy().control<QChartView>(chart)->chart()->series()) {
            if (s->objectName() == QLatin1String(series))
                return static_cast<QLineSeries*>(s)->points();
        }
        ADD_FAILURE() << "no series " << series;
        return {};
    }
    // The stacked amounts of one kind in the costs chart, a bar each.
    static QList<qreal> costsOf(const QString& kind) {
        const QChart* chart = frmFuelEconomy().control<QChartView>("chtCosts")->chart();
        // The costs chart's first series is taken to be the stacked bars. Each bar set there is
        // one kind of cost, with one amount per bar.
        const auto* stacks = static_cast<QStackedBarSeries*>(chart->series().value(0));
        for (QBarSet* set : stacks->barSets()) {
            if (set->label() == kind) {
                QList<qreal> amounts;
                for (int i = 0; i < set->count(); ++i)
                    amounts << set->at(i);
                return amounts;
            }
        }
        ADD_FAILURE() << "no bar set " << kind.toStdString();
        return {};
    }
};

// TAURUS holds fills from 1998 and 2003, so the year box lists two years and opens on the later
// one.
TEST_F(FuelEconomyWindowTest, OpensOnTheLatestYearAndAnotherYearIsChosenInTheBox) {
    open(QStringLiteral("TAURUS"));
    ASSERT_TRUE(frmFuelEconomy().isVisible());
    EXPECT_FALSE(frmCar().isVisible());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
    EXPECT_EQ(frmFuelEconomy().caption(), QStringLiteral("Fuel Economy for TAURUS"));
    QComboBox* year = combo("cboYear");
    ASSERT_EQ(year->count(), 2);
    EXPECT_EQ(year->itemText(0), QStringLiteral("1998"));
    EXPECT_EQ(year->currentText(), QStringLiteral("2003"));

    // 2003 counts three entries, the repair included. It has 500 miles on 18 gallons (27.8 MPG),
    // and $27 of fuel over 500 miles gives $0.054 per mile.
    const std::pair<const char*, const char*> year2003[] = {
        {"lblEntries", "3"},          {"lblFuelCost", "$27.00"},   {"lblFuel", "18.00 gal"},
        {"lblDistance", "500.0 mi"},  {"lblEconomy", "27.8 MPG"},  {"lblCostPerDistance", "$0.054"},
        {"lblRepairCost", "$120.00"}, {"lblTotalCost", "$147.00"}, {"lblOilCost", "$0.00"},
    };
    for (const auto& [label, text] : year2003)
        EXPECT_EQ(figure(label), QString::fromLatin1(text)) << label;
    // The repair is not a row, so only the two 2003 fills show. The first covers 1450 − 1250 = 200
    // miles on 8 gallons: 25 MPG at $12, or $0.060 a mile.
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->rowTexts(0).join(u'|'),
              QStringLiteral("01/05/2003|3|1450.0|200.0|8.00|25.0|$12.00|$0.060|"));
    const QList<QPointF> economy = points("chtEconomy", "serEconomy");
    ASSERT_EQ(economy.size(), 2);
    EXPECT_FLOAT_EQ(economy[0].y(), 25);
    EXPECT_FLOAT_EQ(economy[1].y(), 30);
    // The average line covers the whole log: 1750 − 1000 = 750 miles over the 10 + 8 + 10 = 28
    // gallons after the first fill.
    const QList<QPointF> average = points("chtEconomy", "serAverage");
    ASSERT_EQ(average.size(), 2);
    EXPECT_FLOAT_EQ(average[0].y(), 750.0f / 28) << "the lifetime average of every fill";
    // Fuel costs are split by month, twelve bars for the year: January $12 and February $15. The
    // repair's $120 falls in February.
    EXPECT_EQ(costsOf(QStringLiteral("Fuel")),
              (QList<qreal>{12, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(costsOf(QStringLiteral("Repairs")).value(1), 120);

    // Open calls are watched through the os layer while the year changes, to show that the chosen
    // year's summary is read from the log.
    os::injectFault({os::Call::Open, 0, 0, false});
    QTest::keyClick(year, Qt::Key_Up);

    EXPECT_GT(os::callCount(os::Call::Open), 0) << "the year's summary is read";
    os::clearFaults();
    // Key_Up moves the box from 2003 to 1998. That year has two fills, 1000 to 1250 miles on 10
    // gallons after the first: 25 MPG and $20 of fuel.
    EXPECT_EQ(year->currentText(), QStringLiteral("1998"));
    EXPECT_EQ(figure("lblEntries"), QStringLiteral("2"));
    EXPECT_EQ(figure("lblFuelCost"), QStringLiteral("$20.00"));
    EXPECT_EQ(figure("lblDistance"), QStringLiteral("250.0 mi"));
    EXPECT_EQ(figure("lblEconomy"), QStringLiteral("25.0 MPG"));
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->rowTexts(0).value(1), QStringLiteral("1"));
    // The first fill of the log has no earlier reading, so its economy cell is empty and its note
    // reads "first fill".
    EXPECT_EQ(table()->rowTexts(0).value(5), QString()) << "the first fill has no economy";
    EXPECT_EQ(table()->rowTexts(0).last(), QStringLiteral("first fill"));
    EXPECT_EQ(points("chtEconomy", "serEconomy").size(), 1);
    // Both 1998 fills fall in December, the twelfth bar.
    EXPECT_EQ(costsOf(QStringLiteral("Fuel")).value(11), 20);
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
    exitToMainWindow();
}

TEST_F(FuelEconomyWindowTest, BoxesChartsAndFiguresAreNamedForWhatTheyAreAndFollowTheYear) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("TAURUS")));
    ASSERT_TRUE(frmFuelEconomy().isVisible());
    QWidget* window = frmFuelEconomy().window();
    // No accessible node may be left unnamed; an empty join shows there are none.
    EXPECT_EQ(unnamedNodes(window).join(u'\n').toStdString(), "");
    struct Named {
        const char* widget;
        const char* name;
    };
    const Named named[] = {
        {"cboYear", "Year"},
        {"cboUnits", "Units"},
        {"cboCompare", "Compare with"},
        {"chtEconomy", "Fuel economy chart"},
        {"chtCosts", "Costs chart"},
        {"tblFills", "Fills"},
        {"lblEntries", "Entries: 3"},
        {"lblEconomy", "Economy: 27.8 MPG"},
        {"lblTotalCost", "Total cost: $147.00"},
    };
    // The figure labels are named with both their caption and their value, as in "Entries: 3".
    for (const Named& n : named)
        EXPECT_EQ(accessibleNameOf(window, QString::fromLatin1(n.widget)).toStdString(), n.name)
            << n.widget;
    const QString economyChart =
        frmFuelEconomy().control<QChartView>("chtEconomy")->accessibleDescription();
    EXPECT_TRUE(economyChart.contains(QStringLiteral("MPG"))) << economyChart.toStdString();

    QComboBox* year = combo("cboYear");
    year->setFocus();
    // After a change of year the box keeps its name, and the entries label's name follows its new
    // figure.
    pressKey(year, Qt::Key_Down);
    EXPECT_EQ(accessibleNameOf(window, QStringLiteral("cboYear")).toStdString(), "Year");
    EXPECT_EQ(accessibleNameOf(window, QStringLiteral("lblEntries")).toStdString(),
              "Entries: " + figure("lblEntries").toStdString());
    exitToMainWindow();
}

// With the font 1.5 times as large, the window must grow so that no caption or month label is cut.
TEST_F(FuelEconomyWindowTest, ALargerFontGrowsTheWindowAndCutsNoCaptionNorMonth) {
    const LargerFont larger(1.5);
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("TAURUS")));
    ASSERT_TRUE(frmFuelEconomy().isVisible());
    // Grabbing each chart makes it paint, so its labels exist before captions are checked.
    for (const char* chart : {"chtEconomy", "chtCosts"})
        frmFuelEconomy().control<QChartView>(chart)->grab();
    EXPECT_EQ(cutCaptions(frmFuelEconomy().window()).join(u'\n').toStdString(), "");
    exitToMainWindow();
}

TEST_F(FuelEconomyWindowTest, ALargerFontCutsNoMonthOfAFullYear) {
    QByteArray log;
    for (int month = 1; month <= 12; ++month) {
        ServiceRecord e = fill("", 10, 1.5f, float(1000 + 300 * month));
        // Months are zero-padded, as in "01/15/03", one fill on the 15th of each month of 2003,
        // 300 miles apart.
        e.Date = QStringLiteral("%1/15/03").arg(month, 2, 10, QLatin1Char('0'));
        log += encodeService(e);
    }
    writeFile(QStringLiteral("TAURUS.DAT"), log);
    // Each font factor reopens the window, so its layout is made under that font.
    for (const double factor : {1.0, 1.25, 1.5, 2.0}) {
        const LargerFont larger(factor);
        ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("TAURUS")));
        for (const char* chart : {"chtEconomy", "chtCosts"})
            frmFuelEconomy().control<QChartView>(chart)->grab();
        EXPECT_EQ(cutCaptions(frmFuelEconomy().window()).join(u'\n').toStdString(), "")
            << "at " << factor << " times the font";
        exitToMainWindow();
    }
}

// The charts must take the dark theme from a dark palette, while the print stays light on paper.
TEST_F(FuelEconomyWindowTest, ChartsFollowTheDesktopsThemeAndFontWhileThePrintStaysLight) {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("TAURUS")));
    ASSERT_TRUE(frmFuelEconomy().isVisible());
    const auto chart = [](const char* name) {
        return frmFuelEconomy().control<QChartView>(name)->chart();
    };
    for (const char* name : {"chtEconomy", "chtCosts"})
        EXPECT_EQ(chart(name)->theme(), QChart::ChartThemeDark) << name;

    // Under 2% of the first printed page may be dark, and the charts on screen must still be dark
    // after printing.
    platform.printTo(path(QStringLiteral("economy.pdf")));
    choose(frmFuelEconomy().control<QAction>("mnuPrint"));
    EXPECT_LT(darkShareOfFirstPage(path(QStringLiteral("economy.pdf"))), 0.02)
        << "the charts are printed light on the white paper";
    for (const char* name : {"chtEconomy", "chtCosts"})
        EXPECT_EQ(chart(name)->theme(), QChart::ChartThemeDark) << name << " after the print";

    // Restoring the earlier palette must switch the charts back to the light theme and still draw
    // 2003's two points.
    QApplication::setPalette(before);
    settle();
    for (const char* name : {"chtEconomy", "chtCosts"})
        EXPECT_EQ(chart(name)->theme(), QChart::ChartThemeLight) << name << " on a light theme";
    EXPECT_EQ(points("chtEconomy", "serEconomy").size(), 2) << "the same year drawn anew";
    // The chart font's size under the designed font is kept to compare with its size under a font
    // 1.5 times as large, where the vertical axis labels must match the chart's own font.
    const qreal designed = frmFuelEconomy().control<QChartView>("chtEconomy")->font().pointSizeF();
    {
        const LargerFont larger(1.5);
        settle();
        const qreal shown = frmFuelEconomy().control<QChartView>("chtEconomy")->font().pointSizeF();
        EXPECT_GT(shown, designed);
        for (const char* name : {"chtEconomy", "chtCosts"})
            EXPECT_EQ(chart(name)->axes(Qt::Vertical).value(0)->labelsFont().pointSizeF(), shown)
                << name << " follows the window's font";
    }
    exitToMainWindow();
}

// The units box starts on US (index 0) and Key_Down chooses metric. Open calls are watched across
// the change.
TEST_F(FuelEconomyWindowTest, MetricUnitsAreKeptForTheNextTime) {
    open(QStringLiteral("TAURUS"));
    QComboBox* units = combo("cboUnits");
    EXPECT_EQ(units->currentIndex(), 0) << "US units until metric is chosen";
    os::injectFault({os::Call::Open, 0, 0, false});

    // No Open call may happen: the figures in the new units come from the year's totals already
    // read, not from the log again.
    QTest::keyClick(units, Qt::Key_Down);

    EXPECT_EQ(os::callCount(os::Call::Open), 0) << "other units show the year's totals as read";
    os::clearFaults();
    EXPECT_EQ(units->currentIndex(), 1);
    // 18 US gallons is 68.14 litres and 500 miles is 804.7 km, which gives 8.5 L/100 km or 11.8
    // km/L. $27 over 804.7 km is $0.034 per km.
    EXPECT_EQ(figure("lblFuel"), QStringLiteral("68.14 L"));
    EXPECT_EQ(figure("lblDistance"), QStringLiteral("804.7 km"));
    EXPECT_EQ(figure("lblEconomy"), QStringLiteral("8.5 L/100 km, 11.8 km/L"));
    EXPECT_EQ(figure("lblCostPerDistance"), QStringLiteral("$0.034"));
    EXPECT_EQ(figure("lblFuelCost"), QStringLiteral("$27.00")) << "money is the same";
    EXPECT_TRUE(table()->headings().contains(QStringLiteral("L/100 km")));
    // The second 2003 fill's 300 miles show as 482.8 km in the distance column.
    EXPECT_EQ(table()->rowTexts(1).value(3), QStringLiteral("482.8")) << "300 miles";
    // 30 MPG is about 235.215 / 30 ≈ 7.8405 litres per 100 km.
    EXPECT_NEAR(points("chtEconomy", "serEconomy").value(1).y(), 7.840486, 1e-5)
        << "30 MPG in litres per 100 km";
    exitToMainWindow();

    // The metric choice is kept in Vantrel/Vantrel.ini under "units", while the log keeps the same
    // bytes.
    const QSettings kept(folder->filePath(QStringLiteral("Vantrel/Vantrel.ini")),
                         QSettings::IniFormat);
    EXPECT_EQ(kept.value(QStringLiteral("units")).toString(), QStringLiteral("metric"));
    EXPECT_EQ(readFile(QStringLiteral("TAURUS.DAT")), twoYearLog()) << "the log stays in US units";

    // On reopening, the window starts in metric. Choosing US again with Key_Up is kept for the
    // next opening too.
    open(QStringLiteral("TAURUS"));
    EXPECT_EQ(combo("cboUnits")->currentIndex(), 1);
    EXPECT_EQ(figure("lblDistance"), QStringLiteral("804.7 km"));
    QTest::keyClick(combo("cboUnits"), Qt::Key_Up);
    exitToMainWindow();
    open(QStringLiteral("TAURUS"));
    EXPECT_EQ(combo("cboUnits")->currentIndex(), 0);
    exitToMainWindow();
}

// The print of 2003 must hold the title, chart headings, figures, table rows and month labels as
// searchable text.
TEST_F(FuelEconomyWindowTest, PrintsTheChosenYearIntoASearchablePdfAndCancelPrintsNothing) {
    open(QStringLiteral("TAURUS"));
    platform.printTo(path(QStringLiteral("economy.pdf")));
    choose(frmFuelEconomy().control<QAction>("mnuPrint"));

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
    const QString page = pdfText(path(QStringLiteral("economy.pdf")));
    for (const char* expected :
         {"Fuel Economy for TAURUS, 2003", "Economy (MPG) per fill", "Costs by kind",
          "Lifetime average", "Fluids and lube", "Fuel cost", "$27.00", "27.8 MPG", "500.0 mi",
          "$147.00", "01/05/2003", "02/10/2003", "$0.060", "30.0", "Jan"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(expected)))
            << expected << " is not in the page:\n"
            << page.toStdString();

    // A cancelled print dialog still counts as a second dialog, but it writes no file and leaves
    // the window open.
    platform.cancelPrint(path(QStringLiteral("cancelled.pdf")));
    choose(frmFuelEconomy().control<QAction>("mnuPrint"));
    EXPECT_EQ(platform.printDialogs, 2);
    EXPECT_FALSE(fileExists(QStringLiteral("cancelled.pdf")));
    EXPECT_TRUE(frmFuelEconomy().isVisible());
    exitToMainWindow();
}

// 120 fills two days apart run from 01/01/2003 to 01/01 + 238 days, which is 08/27/2003.
TEST_F(FuelEconomyWindowTest, ALongYearPrintsOverMorePagesEachUnderTheTableHeadings) {
    QByteArray log;
    for (int day = 0; day < 120; ++day) {
        const QDate date = QDate(2003, 1, 1).addDays(2 * day);
        log += encodeService(fill(date.toString(u"MM/dd/yy").toLatin1().constData(), 10, 1,
                                  float(1000 + 300 * day)));
    }
    writeFile(QStringLiteral("TAURUS.DAT"), log);
    open(QStringLiteral("TAURUS"));
    platform.printTo(path(QStringLiteral("long.pdf")));
    choose(frmFuelEconomy().control<QAction>("mnuPrint"));

    EXPECT_TRUE(platform.messages.empty());
    // pdftotext ends each page with a form feed, so splitting on form feeds leaves an empty last
    // element. The last real page is therefore at size − 2, and the heading check skips that empty
    // element.
    const QStringList pages = pdfText(path(QStringLiteral("long.pdf"))).split(u'\f');
    ASSERT_GE(pages.size(), 3) << "the figures, then the table over more pages";
    for (qsizetype page = 0; page + 1 < pages.size(); ++page)
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Cost per mi"))) << "page " << page + 1;
    EXPECT_TRUE(pages.first().contains(QStringLiteral("01/01/2003")));
    EXPECT_TRUE(pages[pages.size() - 2].contains(QStringLiteral("08/27/2003")))
        << "the last fill is on the last page";
    exitToMainWindow();
}

// The fills of 2003, one a day.
QByteArray dailyYearLog() {
    // Each of the 365 days of 2003 gets a fill of 10 gallons, with the odometer 300 miles on from
    // the day before.
    QByteArray log;
    for (int day = 0; day < 365; ++day) {
        const QDate date = QDate(2003, 1, 1).addDays(day);
        log += encodeService(fill(date.toString(u"MM/dd/yy").toLatin1().constData(), 10, 1,
                                  float(1000 + 300 * day)));
    }
    return log;
}

// Returns pdfinfo's "Page size:" line with its spaces simplified, or an empty string when the line
// is not found.
QString pdfPageSize(const QString& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(reader.waitForFinished(30000)) << "pdfinfo (poppler-utils) is needed";
    const QString info = QString::fromUtf8(reader.readAllStandardOutput());
    const qsizetype at = info.indexOf(QStringLiteral("Page size:"));
    return at < 0 ? QString() : info.mid(at).section(u'\n', 0, 0).simplified();
}

// The default locale picks the paper: Letter is 612 × 792 points and A4 is 595 × 842 points.
TEST_F(FuelEconomyWindowTest, PrintsOnTheLocalPaperOfferingAFileNamedForTheVehicleAndTheYear) {
    const QLocale was;
    const struct {
        QLocale locale;
        QPageSize::PageSizeId paper;
        const char* pageSize;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter, "612 x 792 pts"},
        {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4, "595 x 842 pts"},
    };
    // The offered PDF goes in the Documents folder, or in the home folder when that location is
    // empty or does not exist.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    open(QStringLiteral("TAURUS"));
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        const QString pdf = path(c.locale.name() + QStringLiteral(".pdf"));
        platform.printTo(pdf);
        choose(frmFuelEconomy().control<QAction>("mnuPrint"));
        ASSERT_FALSE(platform.printPageSizes.empty());
        EXPECT_EQ(platform.printPageSizes.back(), c.paper) << c.locale.name().toStdString();
        EXPECT_TRUE(pdfPageSize(pdf).contains(QString::fromLatin1(c.pageSize)))
            << c.locale.name().toStdString() << ": " << pdfPageSize(pdf).toStdString();
        // The offered file name joins the vehicle, an en dash, "Fuel Economy" and the year.
        EXPECT_EQ(platform.offeredPdfFiles.back(),
                  QDir(folder).filePath(QStringLiteral("TAURUS \u2013 Fuel Economy 2003.pdf")));
    }
    // The default locale is restored so that later tests format as before.
    QLocale::setDefault(was);
    EXPECT_TRUE(platform.messages.empty());
    exitToMainWindow();
}

// A year of daily fills needs at least five printed pages, enough to show progress steps and to
// cancel partway through.
TEST_F(FuelEconomyWindowTest, ALongPrintShowsItsPagesAnswersTheWindowsAndCancelLeavesNoFile) {
    writeFile(QStringLiteral("TAURUS.DAT"), dailyYearLog());
    open(QStringLiteral("TAURUS"));
    platform.printTo(path(QStringLiteral("whole.pdf")));
    choose(frmFuelEconomy().control<QAction>("mnuPrint"));
    ASSERT_TRUE(fileExists(QStringLiteral("whole.pdf")));
    // One is taken off for the empty piece after the last form feed.
    const qsizetype pages = pdfText(path(QStringLiteral("whole.pdf"))).split(u'\f').size() - 1;
    ASSERT_GE(pages, 5);
    // Progress is reported before each page after the first, so N pages give N − 1 texts, and the
    // window ends once.
    ASSERT_EQ(platform.progressTexts.size(), pages - 1) << "asked before each page after the first";
    EXPECT_EQ(platform.progressTexts.first(),
              QStringLiteral("Print: Printing TAURUS \u2013 Fuel Economy 2003: 1 page printed."));
    EXPECT_EQ(platform.progressTexts.last(),
              QStringLiteral("Print: Printing TAURUS \u2013 Fuel Economy 2003: %1 pages printed.")
                  .arg(pages - 1));
    EXPECT_EQ(platform.progressEnds, 1);

    // Cancel in the progress window on the third page; an event posted before the print is
    // answered while it prints.
    platform.progressTexts.clear();
    // A zero-delay timer queued before the print must have run by the first progress step. This
    // shows that events are handled while the print goes on.
    bool answered = false;
    std::vector<bool> answeredAtStep;
    platform.duringProgress = [&] {
        answeredAtStep.push_back(answered);
        EXPECT_TRUE(frmFuelEconomy().control<QAction>("mnuCancelPrint")->isVisible());
        EXPECT_FALSE(frmFuelEconomy().control<QAction>("mnuPrint")->isEnabled());
    };
    QTimer::singleShot(0, [&] { answered = true; });
    // Cancelling at the third progress step stops after three texts, writes no file and ends the
    // progress window a second time.
    platform.cancelProgressAt(3);
    platform.printTo(path(QStringLiteral("cancelled.pdf")));
    choose(frmFuelEconomy().control<QAction>("mnuPrint"));
    EXPECT_EQ(platform.progressTexts.size(), 3);
    ASSERT_FALSE(answeredAtStep.empty());
    // During printing, Cancel Printing is shown and Print is disabled; after the cancel both are
    // restored.
    EXPECT_TRUE(answeredAtStep.front()) << "the windows wait for the whole print";
    EXPECT_FALSE(fileExists(QStringLiteral("cancelled.pdf")));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
    EXPECT_EQ(platform.progressEnds, 2);
    EXPECT_FALSE(frmFuelEconomy().control<QAction>("mnuCancelPrint")->isVisible());
    EXPECT_TRUE(frmFuelEconomy().control<QAction>("mnuPrint")->isEnabled());

    // Cancel Printing in the window's menu stops it the same way.
    platform.cancelProgressAt(0);
    platform.progressTexts.clear();
    // This time the print is stopped from the window's own Cancel Printing item, once two progress
    // texts exist.
    platform.duringProgress = [&] {
        if (platform.progressTexts.size() == 2)
            frmFuelEconomy().control<QAction>("mnuCancelPrint")->trigger();
    };
    platform.printTo(path(QStringLiteral("stopped.pdf")));
    choose(frmFuelEconomy().control<QAction>("mnuPrint"));
    // The callback is cleared so that later progress steps do not trigger the cancel again.
    platform.duringProgress = nullptr;
    EXPECT_EQ(platform.progressTexts.size(), 2);
    EXPECT_FALSE(fileExists(QStringLiteral("stopped.pdf")));
    EXPECT_TRUE(platform.messages.empty());
    exitToMainWindow();
}

// A vehicle with no log offers no year, so the year box is empty and disabled.
TEST_F(FuelEconomyWindowTest, AVehicleWithoutEntriesShowsEmptyChartsAndPrints) {
    open(QStringLiteral("EMPTY"));
    ASSERT_TRUE(frmFuelEconomy().isVisible());
    EXPECT_EQ(combo("cboYear")->count(), 0);
    EXPECT_FALSE(combo("cboYear")->isEnabled());
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_EQ(figure("lblEntries"), QStringLiteral("0"));
    // With no fills, the economy label is blank rather than zero, and both chart series are empty.
    EXPECT_EQ(figure("lblEconomy"), QString()) << "no economy, not 0";
    EXPECT_TRUE(points("chtEconomy", "serEconomy").isEmpty());
    EXPECT_TRUE(points("chtEconomy", "serAverage").isEmpty());

    // Even with nothing to show, the print must succeed and carry the window's title.
    platform.printTo(path(QStringLiteral("empty.pdf")));
    choose(frmFuelEconomy().control<QAction>("mnuPrint"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(pdfText(path(QStringLiteral("empty.pdf")))
                    .contains(QStringLiteral("Fuel Economy for EMPTY")));
    exitToMainWindow();
}

TEST_F(FuelEconomyWindowTest, UndatedEntriesHaveAChoiceOfTheirOwn) {
    // A fill with no date at 2050 miles, 12 gallons at $2, is added after the repair.
    ServiceRecord undated = fill("", 12, 2, 2050);
    writeFile(QStringLiteral("TAURUS.DAT"), twoYearLog() + encodeService(undated));
    open(QStringLiteral("TAURUS"));
    QComboBox* year = combo("cboYear");
    ASSERT_EQ(year->count(), 3);
    EXPECT_EQ(year->itemText(2), QStringLiteral("Undated"));

    // "Undated" is listed after the years, so Key_Down moves to it from 2003.
    QTest::keyClick(year, Qt::Key_Down);

    EXPECT_EQ(year->currentText(), QStringLiteral("Undated"));
    EXPECT_EQ(figure("lblEntries"), QStringLiteral("1"));
    EXPECT_EQ(figure("lblFuelCost"), QStringLiteral("$24.00"));
    // The undated fill covers 2050 − 1750 = 300 miles on 12 gallons: 25 MPG and $24 of fuel.
    EXPECT_EQ(figure("lblEconomy"), QStringLiteral("25.0 MPG")) << "300 miles since 1750";
    ASSERT_EQ(table()->rowCount(), 1);
    EXPECT_EQ(table()->rowTexts(0).value(0), QStringLiteral("undated"));
    EXPECT_EQ(costsOf(QStringLiteral("Fuel")), (QList<qreal>{24}));
    exitToMainWindow();
}

TEST_F(FuelEconomyWindowTest, DamagedEntriesShowNoNumberAndLeaveTheChartsDrawable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    ServiceRecord noPrice = fill("03/01/03", 10, nan, 2000);
    // 300 miles over 1e-38 gallons overflows float, so the economy is not a finite number. The NaN
    // price and infinite Other test the other fields.
    ServiceRecord tiny = fill("03/05/03", 1e-38f, 1, 2300);
    ServiceRecord huge = fill("03/09/03", 10, 1, 2400);
    huge.Other = infinity;
    writeFile(QStringLiteral("TAURUS.DAT"),
              twoYearLog() + encodeService(noPrice) + encodeService(tiny) + encodeService(huge));
    open(QStringLiteral("TAURUS"));
    ASSERT_TRUE(frmFuelEconomy().isVisible());
    // 2003's rows are the two TAURUS fills, then the NaN-price fill (row 2) and the tiny fill (row
    // 3); the repair is not a row.
    EXPECT_EQ(table()->rowTexts(2).value(6), QString()) << "a fuel cost that is no number";
    EXPECT_EQ(table()->rowTexts(3).value(5), QString()) << "an economy that is no number";
    // Grabbing the whole window makes the charts paint with these values in the log.
    frmFuelEconomy().window()->grab();
    exitToMainWindow();
}

// A directory where the log should be makes it unreadable.
TEST_F(FuelEconomyWindowTest, ALogThatCannotBeReadIsReportedAndTheMainWindowStays) {
    // The open must end in one critical message, with the economy window not loaded, the main
    // window still shown and no file left open.
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("BROKEN.DAT"))));
    writeFile(QStringLiteral("BROKEN"), encodeVehicle(VehicleRecord{}));
    open(QStringLiteral("BROKEN"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(
        platform.messages[0].text.startsWith(QStringLiteral("The fuel economy cannot be shown.")));
    EXPECT_EQ(platform.messages[0].code, MbCritical);
    EXPECT_FALSE(frmFuelEconomy().isLoaded());
    EXPECT_TRUE(frmCar().isVisible());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
    EXPECT_EQ(files::freeFile(), 1);
}

// TAURUS's fill of 02/10/03 marked missed: it has no economy and starts the distance again, so
// 2003 counts the 200 miles on 8 gallons alone, and the lifetime 450 miles on 18 gallons.
TEST_F(FuelEconomyWindowTest, TheEconomyFollowsTheFillMarksOfTheCompanionDatabase) {
    {
        // The store is opened, marked and closed inside this block, before the window reads it.
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
        // The fourth entry (index 3), the fill of 02/10/03, is marked missed by its number and
        // fingerprint.
        const std::vector<quint64> fingerprints = logFingerprints(twoYearLog());
        ASSERT_TRUE(
            store.setFill(QStringLiteral("TAURUS"), 4, fingerprints[3], FillMark::Missed).ok());
    }
    open(QStringLiteral("TAURUS"));
    ASSERT_TRUE(frmFuelEconomy().isVisible());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(combo("cboYear")->currentText(), QStringLiteral("2003"));
    // With that fill marked missed, 2003's economy is 200 miles on 8 gallons, or 25.0 MPG.
    EXPECT_EQ(figure("lblEconomy"), QStringLiteral("25.0 MPG"));
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->rowTexts(1).value(1), QStringLiteral("4"));
    EXPECT_EQ(table()->rowTexts(1).value(5), QString());
    EXPECT_EQ(table()->rowTexts(1).last(),
              QStringLiteral("missed fill before this one: starts again"));
    EXPECT_EQ(points("chtEconomy", "serEconomy").size(), 1);
    const QList<QPointF> average = points("chtEconomy", "serAverage");
    ASSERT_FALSE(average.isEmpty());
    // The lifetime average becomes (250 + 200) / (10 + 8) = 25 MPG.
    EXPECT_FLOAT_EQ(average[0].y(), 450.0f / 18);
    exitToMainWindow();
}

TEST_F(FuelEconomyWindowTest, ADamagedDatabaseIsToldOfOnceAndTheFillsAreShownAsFull) {
    // 4096 bytes of "x" in place of the companion database cannot be read as one.
    const QByteArray notADatabase(4096, 'x');
    writeFile(ExtrasStore::fileName(), notADatabase);
    open(QStringLiteral("TAURUS"));
    ASSERT_TRUE(frmFuelEconomy().isVisible());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Cannot read Vantrel Extras.db: it is not a database. The fills are "
                             "shown as full."));
    EXPECT_EQ(platform.messages[0].code, MbExclamation);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Fuel Economy"));
    // With the marks unreadable, every fill counts as full, so 2003 shows 27.8 MPG as if there
    // were no database.
    EXPECT_EQ(figure("lblEconomy"), QStringLiteral("27.8 MPG"));
    EXPECT_EQ(platform.mousePointer(), PointerDefault);

    // Changing the year gives 1998's 25.0 MPG with no second message.
    QTest::keyClick(combo("cboYear"), Qt::Key_Up);
    EXPECT_EQ(figure("lblEconomy"), QStringLiteral("25.0 MPG"));
    EXPECT_EQ(platform.messages.size(), 1u) << "told of once";
    exitToMainWindow();
    // The damaged file must still hold exactly the bytes written.
    QFile database(path(ExtrasStore::fileName()));
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(database.readAll(), notADatabase) << "the database is left as it was";
}

// What the companion database gives to tell comes once, in a box over the economy window once
// that is shown: a damaged one, whose marks are not read, and one written by a newer version,
// whose mark (the fill of 02/10/03 missed) counts.
TEST_F(FuelEconomyWindowTest, WhatTheDatabaseGivesToTellComesOnceOverTheShownWindow) {
    // Each case writes a database, gives the expected message text and code, and the economy that
    // must show under it.
    struct Case {
        const char* what;
        std::function<void()> make;
        QString text;
        int code;
        QString economy;
    };
    // After the fill mark is written, user_version is set one above the current schema version, so
    // the file reads as written by a newer version.
    const auto markedByANewerVersion = [this] {
        {
            ExtrasStore store;
            ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
            const std::vector<quint64> fingerprints = logFingerprints(twoYearLog());
            ASSERT_TRUE(
                store.setFill(QStringLiteral("TAURUS"), 4, fingerprints[3], FillMark::Missed).ok());
        }
        sqlite::Database db;
        ASSERT_TRUE(db.open(path(ExtrasStore::fileName()), sqlite::Database::Mode::ReadWrite).ok());
        const QByteArray pragma =
            "PRAGMA user_version = " + QByteArray::number(extras::currentSchemaVersion() + 1);
        ASSERT_TRUE(db.exec(pragma.constData()).ok());
    };
    // A damaged file is ignored with a warning and the 27.8 MPG of full fills. A newer file's mark
    // still counts, giving 25.0 MPG, with a plain message.
    const Case cases[] = {
        {"damaged", [this] { writeFile(ExtrasStore::fileName(), QByteArray(4096, 'x')); },
         QStringLiteral("Cannot read Vantrel Extras.db: it is not a database. The fills are shown "
                        "as full."),
         MbExclamation, QStringLiteral("27.8 MPG")},
        {"newer", markedByANewerVersion,
         QStringLiteral("Vantrel Extras.db was written by a newer version of Vantrel: its notes, "
                        "marks, tags, attachments and reminders are shown but cannot be changed."),
         MbOk, QStringLiteral("25.0 MPG")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first keeps each case from starting on what the one before wrote.
        QFile::remove(path(ExtrasStore::fileName()));
        ASSERT_NO_FATAL_FAILURE(c.make());
        platform.messages.clear();
        // showingBehindBox records which windows were shown when the box appeared; the economy
        // window must be among them.
        platform.showingBehindBox.clear();
        open(QStringLiteral("TAURUS"));
        ASSERT_TRUE(frmFuelEconomy().isVisible());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.text);
        EXPECT_EQ(platform.messages[0].code, c.code);
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("Fuel Economy"));
        ASSERT_EQ(platform.showingBehindBox.size(), 1u);
        EXPECT_TRUE(platform.showingBehindBox[0].contains(QStringLiteral("frmFuelEconomy")))
            << "the box comes over the window, not before it: "
            << platform.showingBehindBox[0].join(u' ').toStdString();
        EXPECT_EQ(figure("lblEconomy"), c.economy);

        // A year change and a new activation must not bring the message back.
        QTest::keyClick(combo("cboYear"), Qt::Key_Up);
        frmFuelEconomy().window()->activateWindow();
        settle();
        EXPECT_EQ(platform.messages.size(), 1u) << "told of once";
        exitToMainWindow();
    }
}

} // namespace
} // namespace vantrel::test
