/*
 * Checks the fuel economy window's option to draw a second vehicle's log over the shown one. The
 * fixture writes three vehicle files, gives service logs only to TAURUS and CIVIC, and marks
 * CIVIC's fourth entry as a partial fill in the extras store. The tests drive the compare, year
 * and units boxes by key, then find chart series by object name and read their points and titles.
 * A separate test calls economyChart directly to check that both axes span both vehicles. A final
 * test covers compared logs that are damaged or absent.
 */
#include "charts/EconomyCharts.h"
#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reports/FrmFuelEconomy.h"
#include "shell/FrmCar.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>

#include <memory>

namespace vantrel::test {
namespace {

// Price is fixed at 1 because only gallons, odometer and date feed the miles per gallon these
// tests check.
ServiceRecord fill(const char* date, float gallons, float odometer) {
    ServiceRecord e;
    e.Date = QString::fromLatin1(date);
    e.Gallons = gallons;
    e.PricePerGallon = 1;
    e.Odometer = odometer;
    return e;
}

// TAURUS: 25 MPG on 12/15/98, then 25 and 30 MPG on 01/05/03 and 02/10/03.
QByteArray taurusLog() {
    return encodeService(fill("12/01/98", 10, 1000)) + encodeService(fill("12/15/98", 10, 1250)) +
           encodeService(fill("01/05/03", 8, 1450)) + encodeService(fill("02/10/03", 10, 1750));
}

// CIVIC: 30 MPG on 12/20/98; in 2003, 30 MPG on 01/10/03, then a partial fill of 5 gallons on
// 02/01/03 (entry 4, marked so in the database) whose fuel goes with the full fill of 02/20/03:
// 300 miles on 15 gallons, 20 MPG.
QByteArray civicLog() {
    return encodeService(fill("12/10/98", 10, 5000)) + encodeService(fill("12/20/98", 10, 5300)) +
           encodeService(fill("01/10/03", 10, 5600)) + encodeService(fill("02/01/03", 5, 5750)) +
           encodeService(fill("02/20/03", 10, 5900));
}

// Chart x values are milliseconds since the epoch at local midnight of the fill date, so expected
// points built this way compare exactly.
qreal timeOf(int year, int month, int day) {
    return static_cast<qreal>(QDate(year, month, day).startOfDay().toMSecsSinceEpoch());
}

class FuelEconomyCompareTest : public WindowTest {
  protected:
    // Three vehicle records but only two logs, so EMPTY has no .DAT file. The partial mark is
    // keyed by the entry's fingerprint, and index 3 of the zero-based list is entry 4.
    void SetUp() override {
        WindowTest::SetUp();
        VehicleRecord car;
        car.Odometer = QStringLiteral("900");
        for (const char* name : {"TAURUS", "CIVIC", "EMPTY"})
            writeFile(QString::fromLatin1(name), encodeVehicle(car));
        writeFile(QStringLiteral("TAURUS.DAT"), taurusLog());
        writeFile(QStringLiteral("CIVIC.DAT"), civicLog());
        ExtrasStore store;
        // The store must open for writing before setFill. An ASSERT here aborts SetUp, so no test
        // runs on half-written data.
        ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
        ASSERT_TRUE(store
                        .setFill(QStringLiteral("CIVIC"), 4, logFingerprints(civicLog())[3],
                                 FillMark::Partial)
                        .ok());
    }

    // ASSERT_NO_FATAL_FAILURE stops this helper when clickVehicle fails, so the menu is never
    // chosen on the wrong vehicle.
    void open(const QString& name) {
        frmCar().Show();
        ASSERT_NO_FATAL_FAILURE(clickVehicle(name));
        choose(frmCar().control<QAction>("mnuFuelEconomy"));
        ASSERT_TRUE(frmFuelEconomy().isVisible());
    }

    // freeFile returning 1 is what these tests take to mean every file handle was closed.
    void exitToMainWindow() {
        choose(frmFuelEconomy().control<QAction>("mnuExit"));
        settle();
        EXPECT_FALSE(frmFuelEconomy().isLoaded());
        EXPECT_EQ(files::freeFile(), 1) << "a file was left open";
    }

    static QComboBox* combo(const char* name) { return frmFuelEconomy().control<QComboBox>(name); }
    static QString problem() {
        return frmFuelEconomy().control<QLabel>("lblCompareProblem")->text();
    }
    // Series are found by objectName, and nullptr means not drawn. The static_cast assumes any
    // series with that name is a line series.
    static QLineSeries* series(const char* name) {
        for (QAbstractSeries* s :
             frmFuelEconomy().control<QChartView>("chtEconomy")->chart()->series()) {
            if (s->objectName() == QLatin1String(name))
                return static_cast<QLineSeries*>(s);
        }
        return nullptr;
    }
    // A missing series gives an empty list, so point checks fail instead of dereferencing null.
    static QList<QPointF> points(const char* name) {
        const QLineSeries* line = series(name);
        return line ? line->points() : QList<QPointF>{};
    }
};

TEST_F(FuelEconomyCompareTest, AnotherVehicleIsDrawnOverTheSameYearAndNoneTakesItAway) {
    open(QStringLiteral("TAURUS"));
    QComboBox* compare = combo("cboCompare");
    EXPECT_EQ(compare->currentText(), QStringLiteral("(none)"));
    // Three items: "(none)" plus the two other vehicle files, TAURUS itself being left out.
    ASSERT_EQ(compare->count(), 3) << "every vehicle file but the one shown";
    EXPECT_EQ(compare->itemText(1), QStringLiteral("CIVIC"));
    EXPECT_EQ(compare->itemText(2), QStringLiteral("EMPTY"));
    EXPECT_EQ(series("serCompared"), nullptr);
    EXPECT_EQ(series("serEconomy")->name(), QStringLiteral("Each fill")) << "as without the box";
    EXPECT_EQ(series("serAverage")->name(), QStringLiteral("Lifetime average"));

    // Down from "(none)" at index 0 selects index 1, CIVIC.
    QTest::keyClick(compare, Qt::Key_Down);

    EXPECT_EQ(compare->currentText(), QStringLiteral("CIVIC"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(problem(), QString());
    ASSERT_NE(series("serCompared"), nullptr);
    EXPECT_EQ(series("serEconomy")->name(), QStringLiteral("TAURUS"));
    EXPECT_EQ(series("serAverage")->name(), QStringLiteral("TAURUS lifetime average"));
    EXPECT_EQ(series("serCompared")->name(), QStringLiteral("CIVIC"));
    EXPECT_NE(series("serCompared")->color(), series("serEconomy")->color());
    EXPECT_NE(series("serCompared")->color(), series("serAverage")->color());
    // CIVIC in 2003: 5300 to 5600 miles on 10 gallons is 30 MPG. The partial 5 gallons at 5750
    // joins the 10 at 5900, giving 300 miles on 15 gallons, 20 MPG. No point is drawn on 02/01.
    EXPECT_EQ(points("serCompared"),
              (QList<QPointF>{{timeOf(2003, 1, 10), 30}, {timeOf(2003, 2, 20), 20}}))
        << "the partial fill's fuel counted with the next full fill";
    EXPECT_EQ(points("serEconomy"),
              (QList<QPointF>{{timeOf(2003, 1, 5), 25}, {timeOf(2003, 2, 10), 30}}));
    EXPECT_EQ(platform.mousePointer(), PointerDefault);

    // Up moves the year box from 2003 to the earlier entry, 1998, and both lines are redrawn for
    // that year.
    QTest::keyClick(combo("cboYear"), Qt::Key_Up);

    EXPECT_EQ(combo("cboYear")->currentText(), QStringLiteral("1998"));
    EXPECT_EQ(points("serCompared"), (QList<QPointF>{{timeOf(1998, 12, 20), 30}}));
    EXPECT_EQ(points("serEconomy"), (QList<QPointF>{{timeOf(1998, 12, 15), 25}}));

    QTest::keyClick(combo("cboUnits"), Qt::Key_Down);

    ASSERT_EQ(points("serCompared").size(), 1);
    // 235.215 divided by 30 MPG gives about 7.8405 litres per 100 km. Key_Up afterwards restores
    // US units for the steps that follow.
    EXPECT_NEAR(points("serCompared")[0].y(), 7.840486, 1e-5) << "30 MPG in litres per 100 km";
    QTest::keyClick(combo("cboUnits"), Qt::Key_Up);

    // Going back to "(none)" must drop the compared series and restore the single-vehicle title
    // "Each fill".
    QTest::keyClick(compare, Qt::Key_Up);

    EXPECT_EQ(compare->currentText(), QStringLiteral("(none)"));
    EXPECT_EQ(series("serCompared"), nullptr);
    EXPECT_EQ(series("serEconomy")->name(), QStringLiteral("Each fill"));
    EXPECT_EQ(points("serEconomy").size(), 1);
    exitToMainWindow();

    // Reopening checks that the comparison is not remembered, and that the list now leaves out
    // CIVIC and includes TAURUS.
    open(QStringLiteral("CIVIC"));
    EXPECT_EQ(combo("cboCompare")->currentText(), QStringLiteral("(none)"))
        << "each opening starts without a comparison";
    EXPECT_EQ(combo("cboCompare")->count(), 3);
    EXPECT_EQ(combo("cboCompare")->itemText(2), QStringLiteral("TAURUS"));
    exitToMainWindow();
}

// Without a year, the date axis runs from the first point of either vehicle to the last.
TEST(EconomyChartCompared, TheDatesWithoutAYearCoverBothVehicles) {
    // The shown points span 2003-03-01 to 2003-06-01 with a top value of 30. "other" starts
    // earlier and reaches 40, while "later" ends in 2004 and stays below 30.
    const std::vector<EconomyPoint> shown{{QDate(2003, 3, 1), 25}, {QDate(2003, 6, 1), 30}};
    const ComparedLine other{QStringLiteral("TAURUS"),
                             QStringLiteral("CIVIC"),
                             {{QDate(2002, 11, 5), 20}, {QDate(2003, 4, 1), 40}}};
    const ComparedLine later{QStringLiteral("TAURUS"),
                             QStringLiteral("CIVIC"),
                             {{QDate(2003, 4, 1), 20}, {QDate(2004, 2, 9), 22}}};
    struct Case {
        const char* what;
        const ComparedLine* compared;
        QDate first, last;
    };
    const Case cases[] = {
        {"none", nullptr, QDate(2003, 3, 1), QDate(2003, 6, 1)},
        {"earlier", &other, QDate(2002, 11, 5), QDate(2003, 6, 1)},
        {"later", &later, QDate(2003, 3, 1), QDate(2004, 2, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QChart> chart(
            economyChart(shown, 27.0f, Units::US, std::nullopt, c.compared));
        const auto* dates = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
        ASSERT_NE(dates, nullptr);
        const auto dateOf = [](qreal time) {
            return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(time)).date();
        };
        EXPECT_EQ(dateOf(dates->min()), c.first);
        EXPECT_EQ(dateOf(dates->max()), c.last);
        const auto* values = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        // Only "other" has a value above 30, so every other case just needs the shown maximum of
        // 30.
        EXPECT_GE(values->max(), c.compared == &other ? 40 : 30) << "the values cover both";
    }
}

TEST_F(FuelEconomyCompareTest, AnOtherLogThatIsMissingOrDamagedIsToldInTheWindowAndNotDrawn) {
    // A directory named BROKEN.DAT makes the log exist but fail to read as a file. A default
    // record gives BROKEN a vehicle entry.
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("BROKEN.DAT"))));
    writeFile(QStringLiteral("BROKEN"), encodeVehicle(VehicleRecord{}));
    struct Case {
        const char* vehicle;
        QString told;
    };
    const Case cases[] = {
        {"BROKEN",
         QStringLiteral("Cannot read BROKEN.DAT: not a file. Nothing is drawn for BROKEN.")},
        {"EMPTY", QStringLiteral("EMPTY has no service log: nothing is drawn for it.")},
    };
    open(QStringLiteral("TAURUS"));
    QComboBox* compare = combo("cboCompare");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        // Home selects "(none)", then findText(name) presses of Down reach that item. Both BROKEN
        // and EMPTY are after index 0, so the loop runs.
        QTest::keyClick(compare, Qt::Key_Home);
        for (int i = compare->findText(QString::fromLatin1(c.vehicle)); i > 0; --i)
            QTest::keyClick(compare, Qt::Key_Down);
        ASSERT_EQ(compare->currentText(), QString::fromLatin1(c.vehicle));

        EXPECT_EQ(problem(), c.told) << problem().toStdString();
        EXPECT_TRUE(platform.messages.empty()) << "told in the window, not in a box";
        EXPECT_EQ(series("serCompared"), nullptr);
        EXPECT_EQ(points("serEconomy").size(), 2) << "the shown vehicle is drawn as before";
        EXPECT_EQ(platform.mousePointer(), PointerDefault);
        // Rendering the window makes painting run with the problem text shown and no compared
        // series.
        frmFuelEconomy().window()->grab();

        QTest::keyClick(compare, Qt::Key_Home);
        EXPECT_EQ(problem(), QString()) << "(none) takes the message away";
    }
    // End selects the last item, EMPTY, and Up moves to CIVIC, checking that a good log still
    // draws after the failures.
    QTest::keyClick(compare, Qt::Key_End);
    QTest::keyClick(compare, Qt::Key_Up);
    ASSERT_EQ(compare->currentText(), QStringLiteral("CIVIC"));
    EXPECT_EQ(problem(), QString());
    EXPECT_EQ(points("serCompared").size(), 2);
    exitToMainWindow();
    // Choosing EMPTY must only read, never create its log file.
    EXPECT_FALSE(fileExists(QStringLiteral("EMPTY.DAT"))) << "no log is made for the comparison";
}

} // namespace
} // namespace vantrel::test
