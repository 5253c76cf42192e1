/*
 * Checks that the browse window grows with a larger application font and never ends smaller than
 * its designed client size. The fixture writes one vehicle, CAVALIER, and its service log, so the
 * main window can select it and open the browse window from its menu. The first test applies a
 * LargerFont of 1.5 while that window is open and checks that no caption is cut and that the
 * client area grows. It then ends the font and expects at least the designed size. The second test
 * applies a LargerFont of 1.0 and expects the main window's size not to change.
 */
#include "service/FrmBrowse.h"
#include "shell/FrmCar.h"
#include "support/CaptionFit.h"
#include "support/SampleRecords.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QPushButton>

#include <optional>

namespace vantrel::test {
namespace {

class FontGrowthTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile(QStringLiteral("CAVALIER"), encodeVehicle(sampleVehicle()));
        writeFile(QStringLiteral("CAVALIER.DAT"), logOf(sampleServiceEntries()));
    }
};

TEST_F(FontGrowthTest, AWindowOpenWhenTheFontGrowsGrowsWithItAndNeverBelowItsDesign) {
    frmCar().Show();
    ASSERT_NO_FATAL_FAILURE(clickVehicle(QStringLiteral("CAVALIER")));
    choose(frmCar().control<QAction>("mnuBrowse"));
    ASSERT_TRUE(frmBrowse().isVisible());
    const QSize designed = frmBrowse().client()->size();
    ASSERT_EQ(designed, QSize(560, 358));

    // The optional lets the LargerFont end at a chosen point, by the reset below, instead of at
    // the end of the test.
    std::optional<LargerFont> larger(std::in_place, 1.5);
    // Sizes are read only after settle, once the window has taken in the font change.
    settle();
    // Joining the cut captions into one string makes a failure list each of them; an empty string
    // means none was cut.
    EXPECT_EQ(cutCaptions(frmBrowse().window()).join(u'\n').toStdString(), "");
    const QSize grown = frmBrowse().client()->size();
    EXPECT_GT(grown.width(), designed.width());
    EXPECT_GT(grown.height(), designed.height());
    EXPECT_GE(frmBrowse().window()->width(), grown.width()) << "the window holds its design";

    larger.reset();
    settle();
    const QSize after = frmBrowse().client()->size();
    // Once the font is back, the size need only be at least the design, not exactly it.
    EXPECT_GE(after.width(), designed.width());
    EXPECT_GE(after.height(), designed.height());
    EXPECT_EQ(cutCaptions(frmBrowse().window()).join(u'\n').toStdString(), "");
    click(frmBrowse().control<QPushButton>("cmdExit"));
    settle();
}

TEST_F(FontGrowthTest, TheMainWindowKeepsItsDesignWhenTheFontIsSetAgainAsItWas) {
    frmCar().Show();
    const QSize designed = frmCar().client()->size();
    {
        // A scale of 1.0 sets the font again as it was; the client must keep its exact designed
        // size while it lasts and after it ends at the closing brace.
        const LargerFont same(1.0);
        settle();
        EXPECT_EQ(frmCar().client()->size(), designed);
    }
    settle();
    EXPECT_EQ(frmCar().client()->size(), designed);
    frmCar().Hide();
}

} // namespace
} // namespace vantrel::test
