/*
 * Plays whole sessions through the main, vehicle and insurance windows against a working folder
 * and checks the vehicle files written, byte for byte. Tests either set gVehicleName and gNewMode
 * and load the vehicle window directly, or load frmCar and let its menus set them. The fake
 * platform supplies message answers and typed names in advance, and records messages, beeps and
 * pointer changes for the checks. The scenarios cover creating, editing and saving a vehicle,
 * moving between the two windows, Alt mnemonics, field widths on disk, the checks made by Save and
 * Insurance Info, Exit, and a save whose file cannot be written.
 */
#include "records/FixedText.h"
#include "service/ServiceFixtures.h"
#include "vehicle/VehicleBoxes.h"
#include "vehicle/VehicleWindowTest.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace vantrel::test {
namespace {

using VehicleScenarioTest = VehicleWindowTest;

// The bytes a field of `width` holds for `text`: the text and spaces up to the width.
QByteArray padded(const QString& text, int width) {
    // The buffer starts as width spaces, so whatever putFixedText leaves uncovered stays blank;
    // for example, "0" in a width of 10 becomes 0 followed by nine spaces.
    QByteArray bytes(width, ' ');
    putFixedText(bytes, 0, width, text);
    return bytes;
}

// A stored record as the program could have written it, with blanks in front of and inside
// texts, fields filled to their width, empty fields and a letter outside ASCII.
QByteArray storedPickup() {
    // Each change tests something that an edit-mode save must give back unchanged. These are:
    // leading blanks in Make, a doubled blank in Model, and a serial of 17 + 13 = 30 characters,
    // the box's limit. There are also empty paint code and agent fields, É in the dealer address,
    // and OHI and a 12-character term in the shape a save stores them.
    VehicleRecord v = sampleVehicle();
    v.Make = QStringLiteral("  FORD");
    v.Model = QStringLiteral(" F-150  XL");
    v.SerialNumber = QStringLiteral("1FTEW1E53JFA00001 EXTRA SPACES");
    v.PaintCode.clear();
    v.Warranty = QStringLiteral("   POWERTRAIN ONLY");
    v.DealerAddress = QStringLiteral("12 RUE DE LA PAIX, CAF\u00C9");
    v.LienState = QStringLiteral("OHI");
    v.AccountNumber = QStringLiteral(" 0042");
    v.InsTerm = QStringLiteral("TWELVE MONTH");
    v.InsCoverage = QStringLiteral("  LIABILITY ONLY");
    v.InsAgent.clear();
    return encodeVehicle(v);
}

TEST_F(VehicleScenarioTest, CreatesAVehicleFromAnEmptyFolderAndWritesEveryFieldInPlace) {
    // Queued ahead of loading: Yes for the "No Records Exist" question and chevy for the name. An
    // empty folder consumes both when frmCar loads and goes straight on to the vehicle window.
    platform.answer(MsgAnswer::Yes);
    platform.type(QStringLiteral("chevy"));
    frmCar().Load();

    ASSERT_TRUE(frmVehicleInfo().isVisible());
    EXPECT_FALSE(frmCar().isVisible());
    EXPECT_TRUE(frmInsurance().isLoaded());
    EXPECT_FALSE(frmInsurance().isVisible()) << "the insurance window is loaded hidden";
    EXPECT_EQ(frmVehicleInfo().caption(), QStringLiteral("Vehicle Information for CHEVY"));
    EXPECT_EQ(frmInsurance().caption(), QStringLiteral("Insurance Information for CHEVY"));
    EXPECT_EQ(QApplication::focusWidget(), vehicleBox(QStringLiteral("txtMake")));
    // A new vehicle's premium and deductible start at 0, which is also what the file holds for
    // them when nothing else is typed.
    EXPECT_EQ(insuranceBox(QStringLiteral("txtInsPremium"))->text(), QStringLiteral("0"));
    EXPECT_EQ(insuranceBox(QStringLiteral("txtInsDeductable"))->text(), QStringLiteral("0"));

    const VehicleRecord typed = sampleVehicle();
    // false types only the vehicle window's fields; the insurance window is never visited.
    typeFields(typed, false);
    chooseVehicleCommand("mnuSave");

    expectBackInMainWindow();
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("CHEVY")})
        << "the file bears the name in upper case";
    EXPECT_EQ(listedVehicles(), QStringList{QStringLiteral("CHEVY")});
    EXPECT_EQ(gNewMode, VbTrue) << "Save leaves the mode as it was";
    const QByteArray bytes = readFile(QStringLiteral("CHEVY"));
    ASSERT_EQ(bytes.size(), VehicleRecordLength);
    // Each field is checked at its offset and width. Vehicle fields hold what was typed, while
    // insurance fields are blank apart from premium and deductible, which keep their starting 0.
    for (const VehicleField& field : vehicleFields()) {
        QString expected;
        if (!isInsuranceField(field))
            expected = typed.*field.member;
        else if (field.member == &VehicleRecord::InsPremium ||
                 field.member == &VehicleRecord::InsDeductable)
            expected = QStringLiteral("0");
        EXPECT_EQ(bytes.mid(field.offset, field.width), padded(expected, field.width))
            << field.name;
    }
    // The add question is the only message the session shows.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("No Records Exist, OK to add?"));
}

TEST_F(VehicleScenarioTest, EditModeSaveWithNothingTypedRewritesTheRecordByteForByte) {
    const QByteArray stored = storedPickup();
    writeFile(QStringLiteral("Pickup"), stored);
    // A second file of the same name with a .DAT ending sits beside the vehicle file; it must
    // still be there afterwards, with nothing else added.
    writeFile(QStringLiteral("Pickup.DAT"), QByteArray(102, '\0'));
    frmCar().Load();
    selectVehicle(QStringLiteral("Pickup"));
    // Cleared once the vehicle is selected, so the list holds only what opening it does:
    // hourglass, then default.
    platform.pointerChanges.clear();
    choose(frmCar().control<QAction>("mnuInfo"));

    ASSERT_TRUE(frmVehicleInfo().isVisible());
    EXPECT_EQ(gNewMode, VbFalse);
    EXPECT_EQ(platform.pointerChanges, (std::vector<int>{PointerHourglass, PointerDefault}));
    // The caption upper-cases the name, though the file on disk is Pickup.
    EXPECT_EQ(frmVehicleInfo().caption(), QStringLiteral("Vehicle Information for PICKUP"));
    EXPECT_EQ(vehicleBox(QStringLiteral("txtMake"))->text(), QStringLiteral("  FORD"))
        << "leading blanks are shown, trailing ones are not";
    EXPECT_EQ(vehicleBox(QStringLiteral("txtDealerAddress"))->text(),
              QStringLiteral("12 RUE DE LA PAIX, CAF\u00C9"));
    EXPECT_EQ(insuranceBox(QStringLiteral("txtInsCoverage"))->text(),
              QStringLiteral("  LIABILITY ONLY"));
    EXPECT_EQ(insuranceBox(QStringLiteral("txtInsPremium"))->text(), QStringLiteral("412.50"));

    // With no edits, Save must give back stored exactly. This shows that the load and save keep
    // leading and inner blanks, full-width and empty fields, and É as they were.
    chooseVehicleCommand("mnuSave");
    expectBackInMainWindow();
    EXPECT_EQ(readFile(QStringLiteral("Pickup")), stored);
    EXPECT_EQ(folderEntries(),
              (QStringList{QStringLiteral("Pickup"), QStringLiteral("Pickup.DAT")}))
        << "the file keeps its name on disk and nothing is left beside it";
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(VehicleScenarioTest, TheInsuranceRoundTripKeepsWhatWasTypedInBothWindows) {
    writeFile(QStringLiteral("OTHER"), QByteArray(593, ' '));
    gVehicleName = QStringLiteral("Wagon");
    gNewMode = VbTrue;
    frmVehicleInfo().Load();
    const VehicleRecord typed = sampleVehicle();
    typeFields(typed, false);

    chooseVehicleCommand("mnuInsInfo");
    ASSERT_TRUE(frmInsurance().isVisible());
    EXPECT_FALSE(frmVehicleInfo().isVisible());
    typeFields(typed, true);
    // 7/15/95 is seven characters, and leaving the insurance window refuses it.
    typeIntoBox(insuranceBox(QStringLiteral("txtInsDate")), QStringLiteral("7/15/95"));
    chooseInsuranceCommand("mnuVehicleInfo");
    ASSERT_EQ(platform.messages.size(), 1u) << "a date due of 7 characters is refused";
    EXPECT_EQ(platform.messages[0].text, fullDateMessage());
    EXPECT_EQ(platform.messages[0].code, MbCritical);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(frmInsurance().isVisible());
    // The focus returns to the date box so that the date can be corrected there.
    EXPECT_EQ(QApplication::focusWidget(), insuranceBox(QStringLiteral("txtInsDate")));
    typeIntoBox(insuranceBox(QStringLiteral("txtInsDate")), typed.InsDate);

    chooseInsuranceCommand("mnuVehicleInfo");
    ASSERT_TRUE(frmVehicleInfo().isVisible());
    EXPECT_FALSE(frmInsurance().isVisible());
    // The model typed before the first switch is still in its box after the round trip.
    EXPECT_EQ(vehicleBox(QStringLiteral("txtModel"))->text(), typed.Model);
    // Typed in lower case after the round trip; the box upper-cases it, so the expected record
    // differs from typed only in this field.
    typeIntoBox(vehicleBox(QStringLiteral("txtPaintCode")), QStringLiteral("wa8555"));
    chooseVehicleCommand("mnuInsInfo");
    EXPECT_EQ(insuranceBox(QStringLiteral("txtInsAgent"))->text(), typed.InsAgent);
    chooseInsuranceCommand("mnuVehicleInfo");
    chooseVehicleCommand("mnuSave");

    expectBackInMainWindow();
    VehicleRecord expected = typed;
    expected.PaintCode = QStringLiteral("WA8555");
    // The file takes the vehicle name in upper case, WAGON.
    expectSameVehicle(decodeVehicle(readFile(QStringLiteral("WAGON"))), expected);
    // The refused date is still the only message of the session.
    EXPECT_EQ(platform.messages.size(), 1u);
}

// Alt+V and Alt+Q in the insurance window once replaced the company and the address, and Save
// wrote the loss. Held with Alt they are no characters; the windows' mnemonics still work.
TEST_F(VehicleScenarioTest, AltKeysThatAreNoMnemonicLeaveTheStoredRecordAsItWas) {
    const QByteArray stored = storedPickup();
    writeFile(QStringLiteral("Pickup"), stored);
    frmCar().Load();
    selectVehicle(QStringLiteral("Pickup"));
    choose(frmCar().control<QAction>("mnuInfo"));
    ASSERT_TRUE(frmVehicleInfo().isVisible());

    pressKey(vehicleBox(QStringLiteral("txtMake")), Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(frmInsurance().isVisible()) << "Alt+I chooses Insurance Info";
    TextBox* company = insuranceBox(QStringLiteral("txtInsCompany"));
    typeIntoBox(company, QString());
    // Neither Alt+V nor Alt+Q is a mnemonic here, so each beeps once, two in all, and the stored
    // company and address stay in their boxes.
    pressKey(company, Qt::Key_V, Qt::AltModifier);
    TextBox* address = insuranceBox(QStringLiteral("txtInsAddress"));
    typeIntoBox(address, QString());
    pressKey(address, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(company->text(), QStringLiteral("STATE FARM INSURANCE"));
    EXPECT_EQ(address->text(), QStringLiteral("1440 GRANVILLE RD."));
    EXPECT_EQ(platform.beeps, 2);

    chooseInsuranceCommand("mnuVehicleInfo");
    ASSERT_TRUE(frmVehicleInfo().isVisible());
    // Pressed from inside a text box, Alt+S still reaches the menu and saves.
    pressKey(vehicleBox(QStringLiteral("txtModel")), Qt::Key_S, Qt::AltModifier);
    expectBackInMainWindow();
    EXPECT_EQ(readFile(QStringLiteral("Pickup")), stored) << "Alt+S chooses Save Vehicle";
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(VehicleScenarioTest, OhioIsShownInFullAndStoredAsOhiAndALongTermIsCutToTwelve) {
    gVehicleName = QStringLiteral("STATES");
    gNewMode = VbTrue;
    frmVehicleInfo().Load();
    // The box takes five characters, so ohio is shown in full as OHIO.
    typeIntoBox(vehicleBox(QStringLiteral("txtLienState")), QStringLiteral("ohio"));
    EXPECT_EQ(vehicleBox(QStringLiteral("txtLienState"))->text(), QStringLiteral("OHIO"));
    // A full date and an odometer are typed so that Save's checks pass; the insurance date due is
    // typed below so that the insurance window can be left.
    typeIntoBox(vehicleBox(QStringLiteral("txtDatePurchased")), QStringLiteral("01/15/98"));
    typeIntoBox(vehicleBox(QStringLiteral("txtOdometer")), QStringLiteral("1"));
    chooseVehicleCommand("mnuInsInfo");
    const QString term = QStringLiteral("twelve months renewable");
    // 23 characters, all kept in the box, as it has no limit.
    typeIntoBox(insuranceBox(QStringLiteral("txtInsTerm")), term);
    EXPECT_EQ(insuranceBox(QStringLiteral("txtInsTerm"))->text(), term.toUpper())
        << "the term box has no limit";
    typeIntoBox(insuranceBox(QStringLiteral("txtInsDate")), QStringLiteral("01/15/99"));
    chooseInsuranceCommand("mnuVehicleInfo");
    chooseVehicleCommand("mnuSave");

    const QByteArray bytes = readFile(QStringLiteral("STATES"));
    // On disk the lien state is three bytes at 321, and the term is cut to twelve bytes at 531.
    EXPECT_EQ(bytes.mid(321, 3), QByteArray("OHI"));
    EXPECT_EQ(bytes.mid(324, 1), QByteArray(" ")) << "LienPhone follows at once";
    EXPECT_EQ(bytes.mid(531, 12), QByteArray("TWELVE MONTH"));

    // Reloaded in edit mode, the boxes show what the file holds, not what was typed: OHI and the
    // cut term.
    gNewMode = VbFalse;
    gVehicleName = QStringLiteral("STATES");
    frmVehicleInfo().Load();
    EXPECT_EQ(vehicleBox(QStringLiteral("txtLienState"))->text(), QStringLiteral("OHI"));
    EXPECT_EQ(insuranceBox(QStringLiteral("txtInsTerm"))->text(), QStringLiteral("TWELVE MONTH"));
    chooseVehicleCommand("mnuExit");
}

// Save Vehicle checks the purchase date first and the odometer second; a refusal writes nothing
// and keeps everything typed.
TEST_F(VehicleScenarioTest, SaveRefusesAShortDateFirstAndThenAnEmptyOdometer) {
    struct Case {
        const char* date;
        const char* odometer;
        const char* message; // nullptr: saved
        const char* title;
        const char* focus;
    };
    // The second row has an odometer yet fails on its date, which shows that the date is checked
    // first. 01151998 passes without separators, and a lone comma counts as an odometer reading.
    // The title is Error for the date and Save Vehicle for the odometer.
    const Case cases[] = {
        {"", "", "Full Date must be entered, Example: 01/15/98", "Error", "txtDatePurchased"},
        {"1/15/98", "12,345", "Full Date must be entered, Example: 01/15/98", "Error",
         "txtDatePurchased"},
        {"01/15/98", "", "Odometer reading is required!", "Save Vehicle", "txtOdometer"},
        {"01151998", ",", nullptr, nullptr, nullptr},
        {"01/15/98", "12,345", nullptr, nullptr, nullptr},
    };
    // Another file sits in the folder, and the nothing-is-written check expects exactly that one
    // entry.
    writeFile(QStringLiteral("OTHER"), QByteArray(593, ' '));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " / " + c.odometer);
        platform.messages.clear();
        gVehicleName = QStringLiteral("CHECKED");
        gNewMode = VbTrue;
        frmVehicleInfo().Load();
        // Make is typed so that a refusal can be shown to keep typed text, upper-cased as FORD.
        typeIntoBox(vehicleBox(QStringLiteral("txtMake")), QStringLiteral("ford"));
        typeIntoBox(vehicleBox(QStringLiteral("txtDatePurchased")), QString::fromLatin1(c.date));
        typeIntoBox(vehicleBox(QStringLiteral("txtOdometer")), QString::fromLatin1(c.odometer));
        chooseVehicleCommand("mnuSave");
        if (!c.message) {
            EXPECT_TRUE(platform.messages.empty());
            expectBackInMainWindow();
            EXPECT_TRUE(fileExists(QStringLiteral("CHECKED")));
            // A saved file is removed so that the next case's folder check again sees only OTHER.
            QFile::remove(path(QStringLiteral("CHECKED")));
            continue;
        }
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(platform.messages[0].code, MbCritical);
        EXPECT_EQ(platform.messages[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(frmVehicleInfo().isVisible());
        EXPECT_EQ(vehicleBox(QStringLiteral("txtMake"))->text(), QStringLiteral("FORD"));
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("OTHER")}) << "nothing is written";
        // After a refusal the window is left with Exit, so the next case's Load starts from empty
        // boxes.
        chooseVehicleCommand("mnuExit");
    }
}

TEST_F(VehicleScenarioTest, InsuranceInfoNeedsAFullPurchaseDate) {
    writeFile(QStringLiteral("OTHER"), QByteArray(593, ' '));
    gVehicleName = QStringLiteral("DATED");
    gNewMode = VbTrue;
    frmVehicleInfo().Load();
    // 1/15/98 is one character short, and Insurance Info refuses it with the same message as Save.
    typeIntoBox(vehicleBox(QStringLiteral("txtDatePurchased")), QStringLiteral("1/15/98"));
    chooseVehicleCommand("mnuInsInfo");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, fullDateMessage());
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Error"));
    EXPECT_FALSE(frmInsurance().isVisible());
    EXPECT_TRUE(frmVehicleInfo().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), vehicleBox(QStringLiteral("txtDatePurchased")));

    typeIntoBox(vehicleBox(QStringLiteral("txtDatePurchased")), QStringLiteral("01/15/98"));
    chooseVehicleCommand("mnuInsInfo");
    EXPECT_TRUE(frmInsurance().isVisible());
    EXPECT_FALSE(frmVehicleInfo().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), insuranceBox(QStringLiteral("txtInsCompany")));
    // The date due is typed so that returning to the vehicle window is not refused before Exit.
    typeIntoBox(insuranceBox(QStringLiteral("txtInsDate")), QStringLiteral("01/15/99"));
    chooseInsuranceCommand("mnuVehicleInfo");
    chooseVehicleCommand("mnuExit");
}

// Exit writes nothing, whatever was typed in either window, and always leaves edit mode.
TEST_F(VehicleScenarioTest, ExitWritesNothingInEitherMode) {
    const QByteArray stored = storedPickup();
    writeFile(QStringLiteral("PICKUP"), stored);
    for (const bool newMode : {true, false}) {
        SCOPED_TRACE(newMode ? "new mode" : "edit mode");
        frmCar().Load();
        if (newMode) {
            // New mode queues the name unsaved for Add; edit mode opens the stored PICKUP instead.
            platform.type(QStringLiteral("unsaved"));
            choose(frmCar().control<QAction>("mnuAdd"));
        } else {
            selectVehicle(QStringLiteral("PICKUP"));
            choose(frmCar().control<QAction>("mnuInfo"));
        }
        ASSERT_TRUE(frmVehicleInfo().isVisible());
        EXPECT_EQ(gNewMode, newMode ? VbTrue : VbFalse);
        // Both windows are filled with the sample before Exit, so there is something Exit could
        // wrongly write.
        typeFields(sampleVehicle(), false);
        chooseVehicleCommand("mnuInsInfo");
        typeFields(sampleVehicle(), true);
        chooseInsuranceCommand("mnuVehicleInfo");
        chooseVehicleCommand("mnuExit");

        expectBackInMainWindow();
        // Exit leaves the mode false whichever mode it started in.
        EXPECT_EQ(gNewMode, VbFalse);
        // No file for unsaved appears, and PICKUP keeps its bytes.
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("PICKUP")});
        EXPECT_EQ(readFile(QStringLiteral("PICKUP")), stored);
        EXPECT_FALSE(files::isOpen(1)) << "Exit closes every file";
        // frmCar is unloaded so that the next mode loads it afresh.
        frmCar().Unload();
    }
    EXPECT_TRUE(platform.messages.empty());
}

// When the file can't be written the person is told, both windows stay with what was typed, and
// the file on disk is the old one. A folder entry of the new vehicle's name that is a directory,
// and a full disk, make the replace fail even for the superuser.
TEST_F(VehicleScenarioTest, ASaveThatCannotWriteSaysSoAndKeepsBothWindows) {
    for (const bool newMode : {true, false}) {
        SCOPED_TRACE(newMode ? "new mode" : "edit mode");
        // In new mode the name blocked is stored upper-cased, so this directory stands where the
        // new file would go.
        ASSERT_TRUE(QDir(folder->path()).mkdir(QStringLiteral("BLOCKED")));
        const QByteArray stored = storedPickup();
        if (!newMode)
            writeFile(QStringLiteral("blocked"), stored);
        const QStringList before = folderEntries();
        gVehicleName = QStringLiteral("blocked");
        gNewMode = newMode ? VbTrue : VbFalse;
        frmVehicleInfo().Load();
        typeFields(sampleVehicle(), false);
        chooseVehicleCommand("mnuInsInfo");
        typeFields(sampleVehicle(), true);
        chooseInsuranceCommand("mnuVehicleInfo");
        // Cleared so that only the save's own message is counted.
        platform.messages.clear();
        {
            // A stored vehicle is written back to the file it was read from, which the
            // directory does not block: a full disk does.
            std::optional<FileSizeLimit> fullDisk;
            // The 100-byte limit holds only inside these braces, so it is gone before the retry
            // and the cleanup below.
            if (!newMode)
                fullDisk.emplace(100);
            chooseVehicleCommand("mnuSave");
        }

        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.startsWith(
            QStringLiteral("The vehicle could not be saved; its file is unchanged.")))
            << platform.messages[0].text.toStdString();
        // The message names the vehicle, in any letter case.
        EXPECT_TRUE(
            platform.messages[0].text.contains(QStringLiteral("BLOCKED"), Qt::CaseInsensitive));
        EXPECT_EQ(platform.messages[0].code, MbCritical);
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("Save Vehicle"));
        EXPECT_TRUE(frmVehicleInfo().isVisible());
        EXPECT_TRUE(frmInsurance().isLoaded());
        // This test never loaded frmCar, and a failed save must not load it.
        EXPECT_FALSE(frmCar().isLoaded()) << "nothing returned to the main window";
        EXPECT_EQ(vehicleBox(QStringLiteral("txtMake"))->text(), sampleVehicle().Make);
        EXPECT_EQ(insuranceBox(QStringLiteral("txtInsAgent"))->text(), sampleVehicle().InsAgent);
        // Compared with the listing taken before the save, so any extra file would show here.
        EXPECT_EQ(folderEntries(), before) << "no scratch file is left behind";
        if (!newMode) {
            EXPECT_EQ(readFile(QStringLiteral("blocked")), stored);
        }

        // With the directory gone, the new-mode retry succeeds; the message count stays at the one
        // failure, and the file decodes to the sample. Edit mode leaves with Exit, and each mode
        // removes the file it made.
        ASSERT_TRUE(QDir(folder->path()).rmdir(QStringLiteral("BLOCKED")));
        if (newMode) {
            chooseVehicleCommand("mnuSave");
            EXPECT_EQ(platform.messages.size(), 1u);
            expectBackInMainWindow();
            expectSameVehicle(decodeVehicle(readFile(QStringLiteral("BLOCKED"))), sampleVehicle());
            frmCar().Unload();
            QFile::remove(path(QStringLiteral("BLOCKED")));
        } else {
            chooseVehicleCommand("mnuExit");
            frmCar().Unload();
            QFile::remove(path(QStringLiteral("blocked")));
        }
    }
}

} // namespace
} // namespace vantrel::test
