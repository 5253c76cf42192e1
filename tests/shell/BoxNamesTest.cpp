/*
 * Checks that nameBox makes a label the buddy of its box and gives the box the label's caption as
 * its accessible name. It also checks that every TextBox in three entry windows gets its name that
 * way. The fixture writes one vehicle file and a one-entry service log, then loads the main
 * window, so the windows opened through its commands have a vehicle to show. chooseForVehicle
 * selects the first row of the vehicle list before choosing the command, so the command acts on
 * that vehicle.
 */
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "service/FrmBrowse.h"
#include "shell/FrmCar.h"
#include "support/SampleRecords.h"
#include "support/VehicleListSteps.h"
#include "support/WindowTest.h"
#include "toolkit/Controls.h"
#include "toolkit/TextBox.h"
#include "vehicle/FrmInsurance.h"
#include "vehicle/FrmVehicleInfo.h"

#include <QAction>
#include <QLabel>

#include <functional>

namespace vantrel::test {
namespace {

// A screen reader names a box by its label: the label is the box's buddy and the box carries
// the caption, less its colon, as its accessible name.
class BoxNamesTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile(QStringLiteral("CAVALIER"), encodeVehicle(sampleVehicle()));
        // The service log's file name is the vehicle's file name plus ".DAT"; one sample entry is
        // enough for the browse window to open.
        writeFile(QStringLiteral("CAVALIER.DAT"), encodeService(sampleServiceEntries().front()));
        frmCar().Load();
    }

    static void chooseForVehicle(const char* command) {
        frmCar().Show();
        clickEntry(vehicleList()->model()->index(0, 0));
        choose(frmCar().control<QAction>(command));
    }
};

// A plain TEST needs no fixture, because only nameBox is exercised. The cases show each rule:
// "Date :" loses the space before the colon, "Phone" has no colon and stays as it is, "&Year:"
// loses its mnemonic ampersand, and in "Fish && &Chips:" the doubled ampersand becomes one literal
// '&' while the single one is dropped.
TEST(NameBoxTest, TheNameIsTheCaptionWithoutItsColonNorMnemonic) {
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"Date :", "Date"},
        {"Price / Gallon :", "Price / Gallon"},
        {"Serial Number:", "Serial Number"},
        {"Phone", "Phone"},
        {"&Year:", "Year"},
        {"Fish && &Chips:", "Fish & Chips"},
    };
    for (const auto& c : cases) {
        // Each case gets its own parent, so the label and box from one case never affect the next.
        QWidget parent;
        QLabel label(QString::fromLatin1(c.caption), &parent);
        QWidget box(&parent);
        nameBox(&label, &box);
        EXPECT_EQ(label.buddy(), &box) << c.caption;
        EXPECT_EQ(box.accessibleName(), QString::fromLatin1(c.name)) << c.caption;
    }
}

// The counts pin how many TextBoxes each window holds, so adding or removing a box fails here
// until the count is updated.
TEST_F(BoxNamesTest, EveryBoxOfEveryEntryWindowIsNamedByItsLabel) {
    const struct {
        const char* window;
        std::function<Form&()> open;
        qsizetype boxes;
    } windows[] = {
        {"frmVehicleInfo",
         [] {
             chooseForVehicle("mnuInfo");
             return std::ref(frmVehicleInfo());
         },
         22},
        {"frmInsurance",
         [] {
             frmInsurance().Show();
             return std::ref(frmInsurance());
         },
         13},
        {"frmBrowse",
         [] {
             chooseForVehicle("mnuBrowse");
             return std::ref(frmBrowse());
         },
         17},
    };
    for (const auto& entry : windows) {
        const Form& form = entry.open();
        ASSERT_TRUE(form.isVisible()) << entry.window;
        const QList<TextBox*> boxes = form.window()->findChildren<TextBox*>();
        EXPECT_EQ(boxes.size(), entry.boxes) << entry.window;
        const QList<QLabel*> labels = form.window()->findChildren<QLabel*>();
        for (const TextBox* box : boxes) {
            const std::string where =
                entry.window + std::string(".") + qPrintable(box->objectName());
            const QString name = box->accessibleName();
            EXPECT_FALSE(name.isEmpty()) << where;
            EXPECT_FALSE(name.endsWith(QLatin1Char(':'))) << where;
            const auto buddies = std::count_if(labels.begin(), labels.end(), [box](QLabel* label) {
                return label->buddy() == box;
            });
            // The odometer box on the browse window has no buddy label; its name comes from its
            // frame, so only the name is checked.
            if (QLatin1String(entry.window) == "frmBrowse" && box->objectName() == "txtOdometer") {
                EXPECT_EQ(buddies, 0) << where;
                EXPECT_EQ(name, QStringLiteral("Odometer")) << "named by its frame";
                continue;
            }
            // This is an ASSERT rather than an EXPECT because the find_if below dereferences its
            // result; the match must exist first.
            ASSERT_EQ(buddies, 1) << where;
            const QLabel* label =
                *std::find_if(labels.begin(), labels.end(),
                              [box](QLabel* candidate) { return candidate->buddy() == box; });
            // The label's text still carries its colon, so only a prefix match is possible: "Date
            // :" starts with "Date".
            EXPECT_TRUE(label->text().startsWith(name)) << where;
            EXPECT_TRUE(label->isVisible()) << where;
        }
    }
}

} // namespace
} // namespace vantrel::test
