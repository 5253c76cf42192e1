/*
 * Checks that the fuel economy window's table of fills makes every column, the notes last, wide
 * enough for its text in both choices of units. The fixture writes a vehicle CIVIC and a five-fill
 * log whose notes are long. The test opens the window through the main window's menu and switches
 * units with End and Home on the units box. For each choice it compares header sections with font
 * advances, then scrolls fully right to see that the notes column fits inside the viewport.
 */
#include "records/RecordFiles.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "reports/FrmFuelEconomy.h"
#include "shell/FrmCar.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace vantrel::test {
namespace {

// Builds one fill with a fixed price of 1.25 per gallon, so only the date, gallons and odometer
// differ between entries.
ServiceRecord fill(const char* date, float gallons, float odometer) {
    ServiceRecord e;
    e.Date = QString::fromLatin1(date);
    e.Gallons = gallons;
    e.PricePerGallon = 1.25f;
    e.Odometer = odometer;
    return e;
}

// Fills whose notes are the longest the table writes: an odometer not above the fill before,
// one left blank, and a wide fill counted among them.
QByteArray notedLog() {
    // The third fill reads 10300 after 10420, the fourth has odometer 0, and the last holds 99.99
    // gallons at 99999.
    return encodeService(fill("03/01/03", 40, 10000)) +
           encodeService(fill("03/20/03", 38.5f, 10420)) +
           encodeService(fill("04/02/03", 35, 10300)) + encodeService(fill("04/20/03", 36, 0)) +
           encodeService(fill("05/10/03", 99.99f, 99999));
}

class FuelEconomyNoteColumnTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The vehicle file comes from a default VehicleRecord, and its log is written under the
        // same name with .DAT added.
        writeFile(QStringLiteral("CIVIC"), encodeVehicle(VehicleRecord{}));
        writeFile(QStringLiteral("CIVIC.DAT"), notedLog());
    }
};

// In either units, every column of the table of fills, the notes last, is as wide as its widest
// text and its heading, and scrolled to the end the table shows the notes whole.
TEST_F(FuelEconomyNoteColumnTest, TheNotesAreNeverCutInEitherUnits) {
    frmCar().Show();
    ASSERT_NO_FATAL_FAILURE(clickVehicle(QStringLiteral("CIVIC")));
    choose(frmCar().control<QAction>("mnuFuelEconomy"));
    ASSERT_TRUE(frmFuelEconomy().isVisible());
    auto* table = frmFuelEconomy().control<QTableView>("tblFills");
    const QAbstractItemView* view = table;
    QComboBox* units = frmFuelEconomy().control<QComboBox>("cboUnits");
    // Metric is chosen first with End (index 1), then US with Home (index 0), so the table is
    // measured under each units choice in turn.
    for (const int choice : {1, 0}) {
        SCOPED_TRACE(choice == 1 ? "metric" : "US");
        units->setFocus();
        QTest::keyClick(units, choice == 1 ? Qt::Key_End : Qt::Key_Home);
        ASSERT_EQ(units->currentIndex(), choice);
        settle();
        const QAbstractItemModel* model = table->model();
        const QHeaderView* header = table->horizontalHeader();
        // The notes are taken to be the last column, and its heading confirms this.
        const int note = model->columnCount() - 1;
        ASSERT_EQ(model->headerData(note, Qt::Horizontal).toString(), QStringLiteral("Note"));
        int widest = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            widest = std::max(widest, table->fontMetrics().horizontalAdvance(
                                          model->index(row, note).data().toString()));
        // This keeps the width checks meaningful: some note must be wider than the short "first
        // fill" note.
        ASSERT_GT(widest, table->fontMetrics().horizontalAdvance(QStringLiteral("first fill")))
            << "the log has a long note";
        for (int column = 0; column <= note; ++column) {
            SCOPED_TRACE(column);
            // sizeHintForColumn covers the cells and sectionSizeHint covers the heading, so a
            // section at least as large as both cuts neither.
            EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column));
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
        }
        // The check is strict, so the section must leave some room beyond the bare advance of the
        // widest note text.
        EXPECT_GT(header->sectionSize(note), widest);
        // Once scrolled to the scrollbar's maximum, the notes column must start at or after the
        // viewport's left edge and end within its width.
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        settle();
        EXPECT_GE(table->columnViewportPosition(note), 0);
        EXPECT_LE(table->columnViewportPosition(note) + header->sectionSize(note),
                  table->viewport()->width())
            << "scrolled to the end, the notes are seen whole";
    }
    // Closes the window through its own Exit menu item.
    choose(frmFuelEconomy().control<QAction>("mnuExit"));
}

} // namespace
} // namespace vantrel::test
