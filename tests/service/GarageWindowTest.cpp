/*
 * Drives the garage window through the main window's Garage command, using three vehicles written
 * to the test folder in SetUp: two with readable fuel logs and one whose log path is a folder. The
 * helpers read the table through its model, so row order is whatever the current sort shows. They
 * click headings and rows at their on-screen centres. The tests check the computed figures,
 * sorting with blanks kept last, the windows the buttons open, CSV export, and printing, including
 * cancelling in the dialog or between pages.
 */
#include "service/FrmGarage.h"

#include "extras/ExtrasStore.h"
#include "extras/ReminderStore.h"
#include "garage/GarageCells.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reports/FrmFuelEconomy.h"
#include "service/FrmHistory.h"
#include "service/FrmReminders.h"
#include "shell/FrmCar.h"
#include "support/AccessibleTree.h"
#include "support/PdfText.h"
#include "support/SampleRecords.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace vantrel::test {
namespace {

// Evaluated once at static initialisation, so every fill and every expected date string in the
// file share one day.
const QDate Today = QDate::currentDate();

// Builds a fuel-only entry whose date is stored as MM/dd/yy text, the same form the tests compare
// with the Last date cells.
ServiceRecord fillOf(const QDate& day, float odometer, float gallons, float price) {
    ServiceRecord entry;
    entry.Date = day.toString(u"MM/dd/yy");
    entry.Gallons = gallons;
    entry.PricePerGallon = price;
    entry.Odometer = odometer;
    return entry;
}

// The columns of the table, as the window shows them.
enum {
    // Values count from 0 in column order, so Note is 11, the last index, and mid(0, Note) takes
    // every cell before it.
    Vehicle,
    LastDate,
    LastOdometer,
    MilesYear,
    Miles12,
    CostYear,
    Cost12,
    Mpg,
    CostPerMile,
    NextReminder,
    Urgency,
    Note
};

// ALPHA: bought at 1,000, filled two years ago and today: 300 miles this year and in the last
// 12 months at $30, 30 MPG over the 10 gallons of today's fill, $50 over its 300 miles in all;
// an inspection two days overdue. BETA: bought at 0, one fill today of $100 at 500 miles, no
// economy without a fill before it. BROKEN: its log is a folder.
class GarageWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        VehicleRecord alpha;
        // Stored as text with a thousands separator; the expected figures show it read as 1000.
        alpha.Odometer = QStringLiteral("1,000");
        writeFile(QStringLiteral("ALPHA"), encodeVehicle(alpha));
        writeFile(QStringLiteral("ALPHA.DAT"),
                  logOf({fillOf(Today.addYears(-2), 1000, 10, 2), fillOf(Today, 1300, 10, 3)}));
        writeFile(QStringLiteral("BETA"), encodeVehicle(VehicleRecord{}));
        writeFile(QStringLiteral("BETA.DAT"), logOf({fillOf(Today, 500, 5, 20)}));
        writeFile(QStringLiteral("BROKEN"), encodeVehicle(VehicleRecord{}));
        // A directory where the log file should be makes reading BROKEN's log fail while its
        // vehicle file is still found.
        ASSERT_TRUE(QDir(folder->path()).mkdir(QStringLiteral("BROKEN.DAT")));
        // The reminder is written to the same folder before any window opens, so the garage finds
        // it on first load.
        ExtrasStore extras;
        ASSERT_TRUE(extras.openForWriting(folder->path()).ok());
        ReminderStore reminders(extras);
        Reminder inspection;
        inspection.text = QStringLiteral("Inspection");
        inspection.dueDate = Today.addDays(-2);
        ASSERT_TRUE(reminders.add(QStringLiteral("ALPHA"), inspection).ok());
    }

    // The garage takes the main window's place. Its ASSERTs only leave this helper, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
    void open() {
        frmCar().Show();
        choose(frmCar().control<QAction>("mnuGarage"));
        ASSERT_TRUE(frmGarage().isVisible());
        EXPECT_FALSE(frmCar().isVisible());
    }

    template <class T = QWidget> static T* control(const char* name) {
        return frmGarage().control<T>(name);
    }
    static QTableView* table() { return control<QTableView>("tblGarage"); }
    // Display texts of one row across all columns, in the order the current sort shows.
    static QStringList row(int r) {
        QStringList texts;
        const QAbstractItemModel* model = table()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(r, c).data().toString();
        return texts;
    }
    static QStringList column(int c) {
        QStringList texts;
        const QAbstractItemModel* model = table()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, c).data().toString();
        return texts;
    }
    // Clicks the heading's middle: its left edge in viewport coordinates plus half its width. For
    // example, a section at 100 that is 80 wide is hit at x 140, half the header's height down.
    static void clickHeading(int c) {
        QHeaderView* header = table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2,
                                 header->height() / 2));
    }
    // indexOf gives -1 when no row shows the name, which fails the assert and reports the name.
    static void clickRow(const QString& vehicle) {
        const int r = int(column(Vehicle).indexOf(vehicle));
        ASSERT_GE(r, 0) << vehicle.toStdString();
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualRect(table()->model()->index(r, Vehicle)).center());
    }
};

// unnamedNodes must come back empty, meaning every accessible node has a name. BROKEN's figures
// are all blank; only its Note, naming the failing log, is filled, and that text is also its
// tooltip. No notice or message box appears.
TEST_F(GarageWindowTest, EveryVehicleHasItsRowAndADamagedLogShowsWhyWithoutStoppingTheRest) {
    ASSERT_NO_FATAL_FAILURE(open());
    const QString today = Today.toString(u"MM/dd/yy");
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(unnamedNodes(frmGarage().window()).join(u'\n').toStdString(), "");
    EXPECT_EQ(accessibleNameOf(frmGarage().window(), QStringLiteral("tblGarage")).toStdString(),
              "Garage");
    EXPECT_EQ(accessibleNameOf(frmGarage().window(), QStringLiteral("chtCosts")).toStdString(),
              "Costs chart");
    EXPECT_EQ(row(0), (QStringList{"ALPHA", today, "1300", "300", "300", "30.00", "30.00", "30.0",
                                   "0.167", "Inspection", "Due", ""}));
    EXPECT_EQ(row(1), (QStringList{"BETA", today, "500", "500", "500", "100.00", "100.00", "",
                                   "0.200", "", "", ""}));
    const QStringList broken = row(2);
    EXPECT_EQ(broken.mid(0, Note), (QStringList{"BROKEN", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(broken[Note].contains(QStringLiteral("BROKEN.DAT"))) << broken[Note].toStdString();
    EXPECT_EQ(table()->model()->index(2, Vehicle).data(Qt::ToolTipRole).toString(), broken[Note]);
    EXPECT_TRUE(control<QLabel>("lblNotice")->text().isEmpty());
    EXPECT_TRUE(frmCar().control<QAction>("mnuGarage")->isVisible());

    // The chart has a bar for each vehicle read, the damaged one left out.
    auto* bars = qobject_cast<QBarSeries*>(control<QChartView>("chtCosts")->chart()->series()[0]);
    // One bar set, with a value for each readable vehicle in table order: ALPHA's 30, then BETA's
    // 100, matching their cost cells.
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 1);
    const QBarSet* costs = bars->barSets()[0];
    ASSERT_EQ(costs->count(), 2);
    EXPECT_DOUBLE_EQ(costs->at(0), 30);
    EXPECT_DOUBLE_EQ(costs->at(1), 100);
    EXPECT_TRUE(platform.messages.empty());
}

// Each case clicks a heading twice, expecting upward then downward order. Cells compare as
// numbers, and blanks stay at the bottom both ways. With Mpg only ALPHA has a value, so both
// orders match; with Note only BROKEN has one, so it leads both times.
TEST_F(GarageWindowTest, AColumnSortsByItsValuesBothWaysWithBlanksLast) {
    ASSERT_NO_FATAL_FAILURE(open());
    const struct {
        int column;
        QStringList up, down;
    } cases[] = {
        // $100 is more than $30, though "100.00" comes first as text.
        {Cost12, {"ALPHA", "BETA", "BROKEN"}, {"BETA", "ALPHA", "BROKEN"}},
        {Mpg, {"ALPHA", "BETA", "BROKEN"}, {"ALPHA", "BETA", "BROKEN"}},
        {LastOdometer, {"BETA", "ALPHA", "BROKEN"}, {"ALPHA", "BETA", "BROKEN"}},
        {Urgency, {"ALPHA", "BETA", "BROKEN"}, {"ALPHA", "BETA", "BROKEN"}},
        {Note, {"BROKEN", "ALPHA", "BETA"}, {"BROKEN", "ALPHA", "BETA"}},
        {Vehicle, {"ALPHA", "BETA", "BROKEN"}, {"BROKEN", "BETA", "ALPHA"}},
    };
    for (const auto& c : cases) {
        clickHeading(c.column);
        EXPECT_EQ(column(Vehicle), c.up) << "column " << c.column;
        clickHeading(c.column);
        EXPECT_EQ(column(Vehicle), c.down) << "column " << c.column << " downwards";
    }
    // The vehicle chosen stays chosen through a sort.
    ASSERT_NO_FATAL_FAILURE(clickRow(QStringLiteral("BETA")));
    // The table was last sorted by Vehicle downwards; a new heading sorts upwards, and BETA, at
    // row 1, must remain the current row.
    clickHeading(Cost12);
    EXPECT_EQ(column(Vehicle), (QStringList{"ALPHA", "BETA", "BROKEN"}));
    EXPECT_EQ(table()->currentIndex().row(), 1);
}

// Each case reopens the garage, since closing the opened window returns to the main window and
// unloads the garage. The form is fetched through the pointer only after the click. History's
// caption is not checked.
TEST_F(GarageWindowTest, TheChosenVehiclesWindowsOpenAsFromTheMainWindow) {
    const struct {
        const char* button;
        Form& (*window)();
        const char* caption;
    } cases[] = {
        {"cmdEconomy", []() -> Form& { return frmFuelEconomy(); }, "Fuel Economy for BETA"},
        {"cmdHistory", []() -> Form& { return frmHistory(); }, nullptr},
        {"cmdReminders", []() -> Form& { return frmReminders(); }, "Reminders for BETA"},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(clickRow(QStringLiteral("BETA")));
        click(control<QPushButton>(c.button));
        Form& window = c.window();
        ASSERT_TRUE(window.isVisible()) << c.button;
        EXPECT_FALSE(frmGarage().isVisible()) << c.button;
        if (c.caption) {
            EXPECT_EQ(window.caption(), QString::fromLatin1(c.caption));
        }
        // Back in the main window, with no vehicle selected and the garage closed.
        closeByDesktop(window.window());
        settle();
        EXPECT_TRUE(frmCar().isVisible()) << c.button;
        EXPECT_FALSE(frmGarage().isLoaded()) << c.button;
    }
    EXPECT_TRUE(platform.messages.empty());
}

// Two clicks sort Cost12 downwards: BETA ($100), then ALPHA ($30), with BROKEN last. chooseFile
// scripts the answer to the save dialog.
TEST_F(GarageWindowTest, ExportCsvWritesTheRowsInTheOrderShown) {
    ASSERT_NO_FATAL_FAILURE(open());
    clickHeading(Cost12);
    clickHeading(Cost12);
    const QString csv = path(QStringLiteral("garage.csv"));
    platform.chooseFile(csv);
    choose(control<QAction>("mnuExport"));
    const QString today = Today.toString(u"MM/dd/yy");
    const QByteArray written = readFile(QStringLiteral("garage.csv"));
    // Rows end in CRLF, so splitting on LF leaves a CR on each line and an empty piece after the
    // last: 5 pieces for the heading line and three rows.
    const QList<QByteArray> lines = written.split('\n');
    ASSERT_EQ(lines.size(), 5) << written.toStdString();
    EXPECT_EQ(lines[0], "Vehicle,Last date,Last odometer,Miles this year,Miles 12 mo,"
                        "Cost this year,Cost 12 mo,MPG 12 mo,Cost/mile,Next reminder,Urgency,"
                        "Note\r");
    EXPECT_EQ(lines[1], "BETA," + today.toUtf8() + ",500,500,500,100.00,100.00,,0.200,,,\r");
    EXPECT_EQ(lines[2],
              "ALPHA," + today.toUtf8() + ",1300,300,300,30.00,30.00,30.0,0.167,Inspection,Due,\r");
    // Ten blank cells give eleven commas before the note naming the failed log.
    EXPECT_TRUE(lines[3].startsWith("BROKEN,,,,,,,,,,,")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains("BROKEN.DAT")) << lines[3].toStdString();
    EXPECT_EQ(lines[4], "");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The 3 vehicles shown were exported to %1.").arg(csv));
    EXPECT_EQ(platform.fileDialogs,
              (QStringList{"save: Export Garage: garage.csv: CSV files (*.csv)"}));
}

// The lines of a printout's text, each with its spaces trimmed, empty ones left out.
QStringList printedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        if (const QString trimmed = line.trimmed(); !trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

// Whether `line` holds the column headings of the garage, in their order.
bool isHeadingsLine(const QString& line) {
    // Each heading is searched for from the end of the previous match, so the headings must appear
    // in column order, with anything between them. If the first one ends at 7, the second is
    // looked for from 7 on.
    qsizetype at = 0;
    for (int c = 0; c < GarageColumnCount; ++c) {
        at = line.indexOf(garageHeading(c), at);
        if (at < 0)
            return false;
        at += garageHeading(c).size();
    }
    return true;
}

// Same downward cost order as the export test; printTo scripts the print dialog to write the PDF.
// The summary line uses a four-digit year, unlike the cells.
TEST_F(GarageWindowTest, PrintPrintsTheHeadingsAndAVehicleARowInTheOrderShown) {
    ASSERT_NO_FATAL_FAILURE(open());
    clickHeading(Cost12);
    clickHeading(Cost12);
    const QString pdf = path(QStringLiteral("garage.pdf"));
    platform.printTo(pdf);
    choose(control<QAction>("mnuPrint"));
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_TRUE(platform.messages.empty());
    const QStringList lines = printedLines(pdfText(pdf));
    ASSERT_GE(lines.size(), 6) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Garage"));
    EXPECT_EQ(lines[1],
              QStringLiteral("3 vehicles, figures as of ") + Today.toString(u"MM/dd/yyyy"));
    EXPECT_TRUE(isHeadingsLine(lines[2])) << lines[2].toStdString();
    // A row of each vehicle under them, in the order of the table, with the cells it shows.
    const QString today = Today.toString(u"MM/dd/yy");
    const struct {
        const char* vehicle;
        QStringList cells;
    } rows[] = {
        {"BETA", {today, "500", "100.00", "0.200"}},
        {"ALPHA", {today, "1300", "30.00", "30.0", "0.167", "Inspection", "Due"}},
        {"BROKEN", {"BROKEN.DAT"}},
    };
    // Exactly one line per vehicle must follow the headings. Each starts with the name and a space
    // and holds the listed cells.
    ASSERT_EQ(lines.size(), 3 + int(std::size(rows))) << lines.join(u'\n').toStdString();
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const QString& line = lines[3 + qsizetype(r)];
        EXPECT_TRUE(line.startsWith(QLatin1String(rows[r].vehicle) + u' ')) << line.toStdString();
        for (const QString& cell : rows[r].cells)
            EXPECT_TRUE(line.contains(cell)) << rows[r].vehicle << ": " << cell.toStdString();
    }
}

// CAR01 to CAR80, zero-padded and without logs, bring the table to 83 rows, enough for more than
// one page.
TEST_F(GarageWindowTest, PrintRepeatsTheHeadingsOnEachPageAndCancelledPrintsNothing) {
    for (int i = 1; i <= 80; ++i)
        writeFile(QStringLiteral("CAR%1").arg(i, 2, 10, QLatin1Char('0')),
                  encodeVehicle(VehicleRecord{}));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(table()->model()->rowCount(), 83);
    const QString pdf = path(QStringLiteral("garage.pdf"));
    platform.printTo(pdf);
    choose(control<QAction>("mnuPrint"));
    EXPECT_TRUE(platform.messages.empty());
    // The extracted text is split into pages on form feeds. Each page needs exactly one headings
    // line. The first words of the lines below it, over all pages, must equal the Vehicle column,
    // so each row prints once, in order.
    const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    QStringList printed;
    for (const QString& page : pages) {
        const QStringList lines = printedLines(page);
        const auto headings = std::find_if(lines.begin(), lines.end(), isHeadingsLine);
        ASSERT_NE(headings, lines.end()) << page.toStdString();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isHeadingsLine), 1);
        for (auto line = headings + 1; line != lines.end(); ++line)
            printed << line->section(u' ', 0, 0);
    }
    EXPECT_EQ(printed, column(Vehicle));
    // Removed so the next two attempts are judged by whether the file reappears.
    ASSERT_TRUE(QFile::remove(pdf));

    platform.cancelPrint(pdf);
    choose(control<QAction>("mnuPrint"));
    EXPECT_FALSE(fileExists(QStringLiteral("garage.pdf"))) << "nothing printed after Cancel";

    platform.printTo(pdf);
    // The zero-delay timer fires only once the print job lets queued events run, so Cancel Print
    // is chosen while pages are produced. Afterwards the print commands and the pointer must be
    // back to normal.
    QTimer::singleShot(0, [] { choose(control<QAction>("mnuCancelPrint")); });
    choose(control<QAction>("mnuPrint"));
    EXPECT_FALSE(fileExists(QStringLiteral("garage.pdf"))) << "cancelled between pages";
    EXPECT_EQ(platform.printDialogs, 3);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(control<QAction>("mnuCancelPrint")->isVisible());
    EXPECT_TRUE(control<QAction>("mnuPrint")->isEnabled());
    EXPECT_EQ(platform.mousePointer(), PointerDefault);
}

} // namespace
} // namespace vantrel::test
