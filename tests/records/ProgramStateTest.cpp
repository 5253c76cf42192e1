/*
 * Checks the global program state. resetProgramState puts the globals back to their start values.
 * OpenVehicleFile opens the vehicle file named by gVehicleName under the next free file number and
 * reads record 1 into gVehicle.
 */
#include "records/ProgramState.h"

#include "WorkingFolder.h"

namespace vantrel {
namespace {

class ProgramState : public test::WorkingFolderTest {
  protected:
    // Resetting before and after each test keeps globals set by one test from reaching the next.
    void SetUp() override {
        test::WorkingFolderTest::SetUp();
        resetProgramState();
    }
    void TearDown() override {
        resetProgramState();
        test::WorkingFolderTest::TearDown();
    }
};

// A 593-byte record of blanks with text at offsets 0, 15, 30, 92 and 583, which the test reads
// back as Make, Model, Year, Odometer and InsDeductable.
QByteArray vehicleBytes() {
    QByteArray bytes(593, ' ');
    bytes.replace(0, 4, "FORD");
    bytes.replace(15, 6, "TAURUS");
    bytes.replace(30, 4, "1998");
    bytes.replace(92, 6, "12,345");
    bytes.replace(583, 3, "500");
    return bytes;
}

TEST_F(ProgramState, ResetGivesTheStartUpValues) {
    gVehicle.Make = "FORD";
    gNewMode = VbTrue;
    gFileNum = 3;
    gRecLen = 593;
    gRecNum = 2;
    gRecCount = 7;
    gVehicleName = "CAR";
    gService.Gallons = 9;
    resetProgramState();
    EXPECT_EQ(gVehicle, VehicleRecord());
    EXPECT_EQ(gNewMode, VbFalse);
    EXPECT_EQ(gFileNum, 0);
    EXPECT_EQ(gRecLen, 0);
    EXPECT_EQ(gRecNum, 0);
    EXPECT_EQ(gRecCount, 0);
    EXPECT_TRUE(gVehicleName.isEmpty());
    EXPECT_EQ(gService.Gallons, 0.0f);
}

TEST_F(ProgramState, OpenVehicleFileReadsRecordOne) {
    writeFile("MYCAR", vehicleBytes());
    // Number 1 is taken first, so OpenVehicleFile must pick 2. The name is set in lower case below
    // and must still find MYCAR.
    ASSERT_TRUE(files::open(1, "MYCAR.DAT", 102).ok());
    gVehicleName = "mycar";

    const FileStatus status = OpenVehicleFile();
    ASSERT_TRUE(status.ok()) << status.error.toStdString();
    EXPECT_EQ(gRecLen, 593);
    EXPECT_EQ(gFileNum, 2) << "the next free number";
    EXPECT_EQ(gRecNum, 1);
    EXPECT_TRUE(files::isOpen(2)) << "the file stays open";
    EXPECT_EQ(files::nameOf(2), QStringLiteral("MYCAR"));
    EXPECT_EQ(files::recordLengthOf(2), 593);
    EXPECT_EQ(gVehicle.Make, QStringLiteral("FORD"));
    EXPECT_EQ(gVehicle.Model, QStringLiteral("TAURUS"));
    EXPECT_EQ(gVehicle.Year, QStringLiteral("1998"));
    EXPECT_EQ(gVehicle.Odometer, QStringLiteral("12,345"));
    EXPECT_EQ(gVehicle.InsDeductable, QStringLiteral("500"));
    // A blank field reads as an empty string, and the filled fields come back without their
    // trailing blanks.
    EXPECT_EQ(gVehicle.Dealer, QString());
}

// A five-byte file fills only the first field, and the earlier Model value is cleared, not kept. A
// missing file is created empty and reads as a blank record.
TEST_F(ProgramState, OpenVehicleFileOnAShortOrMissingFileGivesBlanks) {
    writeFile("SHORT", "CHEVY");
    gVehicle.Model = "left over";
    gVehicleName = "SHORT";
    ASSERT_TRUE(OpenVehicleFile().ok());
    EXPECT_EQ(gVehicle.Make, QStringLiteral("CHEVY"));
    EXPECT_EQ(gVehicle.Model, QString());

    files::closeAll();
    gVehicleName = "NEWCAR";
    ASSERT_TRUE(OpenVehicleFile().ok());
    EXPECT_EQ(gVehicle, VehicleRecord());
    EXPECT_EQ(files::length("NEWCAR"), 0) << "a missing file is created empty";
}

// A folder named CAR cannot be opened. The error uses the name found on disk, gVehicle is cleared,
// and no file number stays open.
TEST_F(ProgramState, OpenVehicleFileReportsAFailure) {
    ASSERT_TRUE(QDir::current().mkdir("CAR"));
    gVehicle.Make = "left over";
    gVehicleName = "car";
    const FileStatus status = OpenVehicleFile();
    EXPECT_EQ(status.error, QStringLiteral("Cannot open CAR: Is a directory"));
    EXPECT_EQ(gVehicle, VehicleRecord());
    EXPECT_FALSE(files::isOpen(gFileNum));
}

} // namespace
} // namespace vantrel
