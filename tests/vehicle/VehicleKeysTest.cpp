/*
 * Drives the text boxes of the vehicle and insurance windows key by key and checks what each box
 * keeps, how many beeps the fake platform counts, and where the focus goes. It also checks how
 * boxes, labels, menus and frames are laid out. The fixture opens the vehicle window in new mode
 * for a vehicle named KEYS. shownBox finds a box by name in either window and shows that window
 * first, so every test addresses both windows through one list of names. Each check zeroes
 * platform.beeps just before the keys whose beeps it counts.
 */
#include "support/StrayChords.h"
#include "vehicle/VehicleWindowTest.h"

#include <QLabel>

#include <span>

namespace vantrel::test {
namespace {

class VehicleKeysTest : public VehicleWindowTest {
  protected:
    // The base setup runs first. The vehicle name and mode globals are set before Load, since the
    // window takes its caption and mode from them when it loads.
    void SetUp() override {
        VehicleWindowTest::SetUp();
        gVehicleName = QStringLiteral("KEYS");
        gNewMode = VbTrue;
        frmVehicleInfo().Load();
    }

    // The box of either window, with its window shown so that it can take the focus.
    static TextBox* shownBox(const char* name) {
        const QString boxName = QString::fromLatin1(name);
        // vehicleBox gives null for a name the vehicle window lacks, so any other name is tried in
        // the insurance window. A name in neither window comes back null, which the callers assert
        // on.
        if (TextBox* box = vehicleBox(boxName)) {
            frmVehicleInfo().Show();
            return box;
        }
        frmInsurance().Show();
        return insuranceBox(boxName);
    }
};

// What typing leaves in a box: the key rules of both windows, row by row.
TEST_F(VehicleKeysTest, TypedKeysAreUpperCasedFilteredAndLimitedPerBox) {
    struct Case {
        const char* box;
        const char* keys; // UTF-8; \b is Backspace
        const char* text;
        int beeps;
    };
    // txtMake keeps letters only, so "ford f150" keeps FORDF and beeps at the space, 1, 5 and 0,
    // four beeps. "20245" in txtYear stops at four characters with no beep: a length limit refuses
    // silently while a filtered character beeps. The 15 digits in txtLienPhone are likewise cut to
    // its 14 without a beep. Backspace in "ab\b" passes through and deletes. Letters are
    // upper-cased, but é is kept as typed in txtModel, while txtMake beeps at it.
    const Case cases[] = {
        {"txtMake", "ford f150", "FORDF", 4},
        {"txtMake", "a-b\u00e9", "AB", 2},
        {"txtMake", "ab\b", "A", 0},
        {"txtModel", "f-150 xl", "F-150 XL", 0},
        {"txtModel", "caf\u00e9", "CAF\u00e9", 0},
        {"txtYear", "19a98", "1998", 1},
        {"txtYear", "20245", "2024", 0},
        {"txtSerialNumber", "1g1jc", "1G1JC", 0},
        {"txtLicenseNumber", "abc 1234x", "ABC 1234", 0},
        {"txtPaintCode", "wa-8555 red", "WA-8555 RED", 0},
        {"txtOdometer", "12,345.6", "12,3456", 1},
        {"txtWarranty", "3 yr/36k", "3 YR/36K", 0},
        {"txtDatePurchased", "01/15/98x", "01/15/98", 1},
        {"txtDatePurchased", "1-15-1998", "1-15-1998", 0},
        {"txtDealer", "bob's autos, inc.", "BOBS AUTOS, INC.", 1},
        {"txtDealerAddress", "12 main st. #4", "12 MAIN ST. #4", 0},
        {"txtDealerCity", "st. louis 2", "ST. LOUIS ", 1},
        {"txtDealerState", "o.h, x", "O.H, ", 0},
        {"txtDealerPhone", "(614) 555-0123", "(614)555-0123", 1},
        {"txtDealerPhone", "614/555", "614555", 1},
        {"txtDealerzip", "43215-1234", "432151234", 1},
        {"txtLienHolder", "banc one 1", "BANC ONE ", 1},
        {"txtLienAddress", "100 e. broad", "100 E. BROAD", 0},
        {"txtLienCity", "dayton", "DAYTON", 0},
        {"txtLienState", "ohio1", "OHIO", 1},
        {"txtLienState", "north", "NORTH", 0},
        {"txtLienPhone", "123456789012345", "12345678901234", 0},
        {"txtLienZip", "4321a", "4321", 1},
        {"txtAccountNumber", "ab-12 cd", "AB-12 CD", 0},
        {"txtInsCompany", "state farm", "STATE FARM", 0},
        {"txtInsAddress", "1440 granville rd.", "1440 GRANVILLE RD.", 0},
        {"txtInsCity", "st. paul, mn 5", "ST. PAUL, MN ", 1},
        {"txtInsState", "oh-1!", "OH-1!", 0},
        {"txtInsZip", "43055-12a", "43055-12", 1},
        {"txtInsAgent", "mary o'neil", "MARY O'NEIL", 0},
        {"txtInsPhone", "(740)555/0142 ", "(740)555/0142", 1},
        {"txtPolicyNumber", "123 4567-b08", "123 4567-B08", 0},
        {"txtInsPremium", "1.2.3a", "1.2.3", 1},
        {"txtInsTerm", "six months policy", "SIX MONTHS POLICY", 0},
        {"txtInsDate", "01.15.1998x", "01.15.1998", 1},
        {"txtInsDeductable", "500.00", "500.00", 0},
        {"txtInsCoverage", "full, $250 ded.", "FULL, $250 DED.", 0},
    };
    // Boxes repeat across rows, so each row clears its box and zeroes the beep count, leaving only
    // its own keys to be judged.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.keys);
        TextBox* box = shownBox(c.box);
        ASSERT_NE(box, nullptr);
        box->clear();
        platform.beeps = 0;
        typeIntoBox(box, QString::fromUtf8(c.keys));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(platform.beeps, c.beeps);
    }
}

// Enter moves the focus by the table, which differs from the tab order around State, Phone and
// Zip; a box with a set then refuses the Enter key itself with a beep.
TEST_F(VehicleKeysTest, EnterMovesTheFocusByTheTableAndBeepsInFilteredBoxes) {
    struct Case {
        const char* box;
        const char* next; // nullptr: the focus stays
        int beeps;
    };
    // next is where Enter sends the focus. txtAccountNumber, the vehicle window's last box, keeps
    // it, and txtInsCoverage wraps round to txtInsCompany. A beep count of 1 marks a box that
    // refuses Enter itself.
    const Case cases[] = {
        {"txtMake", "txtModel", 1},
        {"txtModel", "txtYear", 0},
        {"txtYear", "txtSerialNumber", 1},
        {"txtSerialNumber", "txtLicenseNumber", 0},
        {"txtLicenseNumber", "txtPaintCode", 0},
        {"txtPaintCode", "txtOdometer", 0},
        {"txtOdometer", "txtWarranty", 1},
        {"txtWarranty", "txtDatePurchased", 0},
        {"txtDatePurchased", "txtDealer", 1},
        {"txtDealer", "txtDealerAddress", 1},
        {"txtDealerAddress", "txtDealerCity", 0},
        {"txtDealerCity", "txtDealerState", 1},
        {"txtDealerState", "txtDealerzip", 1},
        {"txtDealerzip", "txtDealerPhone", 1},
        {"txtDealerPhone", "txtLienHolder", 1},
        {"txtLienHolder", "txtLienAddress", 1},
        {"txtLienAddress", "txtLienCity", 0},
        {"txtLienCity", "txtLienState", 1},
        {"txtLienState", "txtLienZip", 1},
        {"txtLienZip", "txtLienPhone", 1},
        {"txtLienPhone", "txtAccountNumber", 1},
        {"txtAccountNumber", nullptr, 0},
        {"txtInsCompany", "txtInsAddress", 0},
        {"txtInsAddress", "txtInsCity", 0},
        {"txtInsCity", "txtInsState", 1},
        {"txtInsState", "txtInsZip", 0},
        {"txtInsZip", "txtInsAgent", 1},
        {"txtInsAgent", "txtInsPhone", 0},
        {"txtInsPhone", "txtPolicyNumber", 1},
        {"txtPolicyNumber", "txtInsPremium", 0},
        {"txtInsPremium", "txtInsTerm", 1},
        {"txtInsTerm", "txtInsDate", 0},
        {"txtInsDate", "txtInsDeductable", 1},
        {"txtInsDeductable", "txtInsCoverage", 1},
        {"txtInsCoverage", "txtInsCompany", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        TextBox* box = shownBox(c.box);
        // A 1 is typed first so that the box holds whatever its filter lets through, giving Enter
        // some text that it must leave as it was.
        typeIntoBox(box, QStringLiteral("1"));
        const QString before = box->text();
        const char* next = c.next ? c.next : c.box;
        // The target is given known text so that its selection can be checked afterwards; for a
        // row with no next, the target is the box itself.
        TextBox* target = shownBox(next);
        target->setText(QStringLiteral("OLD"));
        // Brings the box's window back to the front after the target lookup. Typing nothing then
        // readies the box for the key without changing its text, which the comparison with before
        // relies on.
        shownBox(c.box);
        typeIntoBox(box, QString());
        // Zeroed after the typing so that only the Enter key's beep is counted.
        platform.beeps = 0;
        pressKey(box, Qt::Key_Return);
        EXPECT_EQ(focusName(), QString::fromLatin1(next));
        EXPECT_EQ(platform.beeps, c.beeps);
        // Rows that keep the focus skip these checks, because their target is the same box, now
        // holding OLD instead of before.
        if (c.next) {
            EXPECT_EQ(box->text(), before) << "Enter reaches no text";
            EXPECT_EQ(target->selectedText(), QStringLiteral("OLD"))
                << "the box that gets the focus selects its text";
        }
    }
}

TEST_F(VehicleKeysTest, TabFollowsTheBoxesInTheirTabOrder) {
    const std::vector<std::vector<const char*>> orders = {
        {"txtMake",          "txtModel",        "txtYear",          "txtSerialNumber",
         "txtLicenseNumber", "txtPaintCode",    "txtOdometer",      "txtWarranty",
         "txtDatePurchased", "txtDealer",       "txtDealerAddress", "txtDealerCity",
         "txtDealerState",   "txtDealerPhone",  "txtDealerzip",     "txtLienHolder",
         "txtLienAddress",   "txtLienCity",     "txtLienState",     "txtLienPhone",
         "txtLienZip",       "txtAccountNumber"},
        {"txtInsCompany", "txtInsAddress", "txtInsCity", "txtInsState", "txtInsZip", "txtInsAgent",
         "txtInsPhone", "txtPolicyNumber", "txtInsPremium", "txtInsTerm", "txtInsDate",
         "txtInsDeductable", "txtInsCoverage"},
    };
    for (const auto& order : orders) {
        // Each box is checked against the one after it in the list; the last box of each window is
        // not pressed, so no wrap-around is checked.
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            SCOPED_TRACE(order[i]);
            TextBox* box = shownBox(order[i]);
            typeIntoBox(box, QString());
            pressKey(box, Qt::Key_Tab);
            EXPECT_EQ(focusName(), QString::fromLatin1(order[i + 1]));
        }
    }
}

TEST_F(VehicleKeysTest, ClipboardKeysAreRefusedByFilteredBoxes) {
    for (const char* name : {"txtYear", "txtDealer", "txtInsPremium", "txtInsDate"}) {
        SCOPED_TRACE(name);
        TextBox* box = shownBox(name);
        // setText bypasses the key filter, so each box starts holding 1 whatever its rule allows.
        box->setText(QStringLiteral("1"));
        typeIntoBox(box, QString());
        platform.beeps = 0;
        // Ctrl+C, Ctrl+V and Ctrl+X each beep once, three in all, and none of them changes the
        // text.
        for (const Qt::Key key : {Qt::Key_C, Qt::Key_V, Qt::Key_X})
            pressKey(box, key, Qt::ControlModifier);
        EXPECT_EQ(platform.beeps, 3);
        EXPECT_EQ(box->text(), QStringLiteral("1"));
    }
}

// A key held with Alt, Ctrl or Meta that is no mnemonic is refused by every box of both windows
// with a beep; it never replaces the selected text.
TEST_F(VehicleKeysTest, KeysHeldWithAltCtrlOrMetaTypeIntoNoBox) {
    // Walks the rule tables of both windows. Each rule's box is shown and given the same sample
    // text, which the stray chords must leave in place.
    for (const std::span<const BoxKeyRule> rules :
         {std::span<const BoxKeyRule>(FrmVehicleInfo::KeyRules),
          std::span<const BoxKeyRule>(FrmInsurance::KeyRules)}) {
        for (const BoxKeyRule& rule : rules)
            expectStrayChordsRefused(shownBox(rule.box), QStringLiteral("STATE FARM 1"), platform);
    }
}

// Every box with its label and the number of characters it takes (0: no limit), and where the
// label stands.
TEST_F(VehicleKeysTest, BoxesTakeTheirMaximumLengthAndStandBesideTheirLabels) {
    struct Case {
        const char* box;
        const char* label;
        const char* caption;
        int maxLength;
        bool labelAbove;
        char typed; // a key the box lets through
    };
    // typed is a key that each box's filter lets through, 1 for digit boxes and A otherwise, so
    // only the length limit decides how much is kept. txtInsTerm has 0, no limit, so it keeps
    // everything typed. The two phone labels marked labelAbove stand over their boxes instead of
    // beside them.
    const Case cases[] = {
        {"txtMake", "lblMake", "Make:", 15, false, 'A'},
        {"txtModel", "lblModel", "Model:", 15, false, 'A'},
        {"txtYear", "lblYear", "Year:", 4, false, '1'},
        {"txtSerialNumber", "lblSN", "Serial Number:", 30, false, 'A'},
        {"txtLicenseNumber", "lblLicenseNumber", "License Number:", 8, false, 'A'},
        {"txtPaintCode", "lblPaintCode", "Paint Code:", 20, false, 'A'},
        {"txtOdometer", "lblOdometer", "Odometer:", 7, false, '1'},
        {"txtWarranty", "lblWarranty", "Warranty:", 30, false, 'A'},
        {"txtDatePurchased", "lblDatePurchased", "Date Purchased:", 10, false, '1'},
        {"txtDealer", "lblDealer", "Dealer:", 30, false, 'A'},
        {"txtDealerAddress", "lblDealerAddress", "Address:", 30, false, 'A'},
        {"txtDealerCity", "lblDealerCity", "City:", 15, false, 'A'},
        {"txtDealerState", "lblDealerState", "State:", 5, false, 'A'},
        {"txtDealerPhone", "lblDealerBusiness", "Phone", 15, true, '1'},
        {"txtDealerzip", "lblZip", "Zip:", 12, false, '1'},
        {"txtLienHolder", "lblLienHolder", "Lien Holder:", 30, false, 'A'},
        {"txtLienAddress", "lblLienAddress", "Address:", 30, false, 'A'},
        {"txtLienCity", "lblLienCity", "City:", 15, false, 'A'},
        {"txtLienState", "lblLienState", "State:", 5, false, 'A'},
        {"txtLienPhone", "lblLienPH", "Phone", 14, true, '1'},
        {"txtLienZip", "lblLienFax", "Zip:", 12, false, '1'},
        {"txtAccountNumber", "lblLienAccountNumber", "Account Number:", 15, false, 'A'},
        {"txtInsCompany", "Label1", "Company:", 30, false, 'A'},
        {"txtInsAddress", "Label2", "Address:", 25, false, 'A'},
        {"txtInsCity", "Label3", "City:", 20, false, 'A'},
        {"txtInsState", "Label4", "State:", 5, false, 'A'},
        {"txtInsZip", "Label5", "Zip:", 10, false, '1'},
        {"txtInsAgent", "Label7", "Agent:", 25, false, 'A'},
        {"txtInsPhone", "Label6", "Phone :", 15, false, '1'},
        {"txtPolicyNumber", "Label8", "Policy Number:", 25, false, 'A'},
        {"txtInsPremium", "Label9", "Premium:", 10, false, '1'},
        {"txtInsTerm", "Label10", "Term:", 0, false, 'A'},
        {"txtInsDate", "Label12", "Date Due:", 10, false, '1'},
        {"txtInsDeductable", "Label13", "Deductible:", 10, false, '1'},
        {"txtInsCoverage", "Label11", "Coverage:", 30, false, 'A'},
    };
    // 40 is above every limit in the table, the largest being 30, so each limited box fills
    // exactly to its limit.
    constexpr int Typed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        TextBox* box = shownBox(c.box);
        typeIntoBox(box, QString(Typed, QLatin1Char(c.typed)));
        EXPECT_EQ(box->text().size(), c.maxLength ? c.maxLength : Typed);

        // Looked up within the box's own window, since each case pairs a box with the label of the
        // window that holds it.
        auto* label = box->window()->findChild<QLabel*>(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(label->parentWidget(), box->parentWidget()) << "in the same frame";
        const QRect labelPlace = label->geometry();
        const QRect boxPlace = box->geometry();
        // Above means the label ends at or over the box's top and shares its left edge. Beside
        // means it ends at or left of the box's left edge and shares its vertical centre.
        if (c.labelAbove) {
            EXPECT_LE(labelPlace.bottom(), boxPlace.top());
            EXPECT_EQ(labelPlace.left(), boxPlace.left());
        } else {
            EXPECT_LE(labelPlace.right(), boxPlace.left());
            EXPECT_EQ(labelPlace.center().y(), boxPlace.center().y());
        }
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the caption is not cut off";
    }
}

TEST_F(VehicleKeysTest, WindowsCarryTheirMenusFramesAndFooter) {
    EXPECT_EQ(frmVehicleInfo().control<QAction>("mnuSave")->text(),
              QStringLiteral("&Save Vehicle"));
    EXPECT_EQ(frmVehicleInfo().control<QAction>("mnuInsInfo")->text(),
              QStringLiteral("&Insurance Info"));
    EXPECT_EQ(frmVehicleInfo().control<QAction>("mnuExit")->text(), QStringLiteral("&Exit"));
    EXPECT_EQ(frmInsurance().control<QAction>("mnuVehicleInfo")->text(),
              QStringLiteral("Vehicle Information"));
    EXPECT_EQ(frmVehicleInfo().control<QLabel>("SSPanel1")->text(),
              QStringLiteral("Vantrel Ver. 1.00"));
    for (const char* frame : {"SSFrame1", "SSFrame2", "lblLienZip"})
        EXPECT_NE(frmVehicleInfo().control<QWidget>(frame), nullptr);
    for (const char* frame : {"Frame1", "Frame2"})
        EXPECT_NE(frmInsurance().control<QWidget>(frame), nullptr);
    // Neither window has the close button hint among its flags.
    EXPECT_FALSE(frmVehicleInfo().window()->windowFlags() & Qt::WindowCloseButtonHint)
        << "no control box";
    EXPECT_FALSE(frmInsurance().window()->windowFlags() & Qt::WindowCloseButtonHint);
}

} // namespace
} // namespace vantrel::test
