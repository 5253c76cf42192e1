#include "records/FileNames.h"

#include "WorkingFolder.h"

namespace vantrel {
namespace {

using FileNames = test::WorkingFolderTest;

TEST_F(FileNames, ResolvesAnyCaseToTheNameOnDisk) {
    writeFile("ABC.DAT", "x");
    writeFile("Truck", "x");
    EXPECT_EQ(resolveName("abc.dat"), QStringLiteral("ABC.DAT"));
    EXPECT_EQ(resolveName("Abc.Dat"), QStringLiteral("ABC.DAT"));
    EXPECT_EQ(resolveName("TRUCK"), QStringLiteral("Truck"));
    EXPECT_EQ(resolveName("missing.dat"), QStringLiteral("missing.dat"));
    EXPECT_EQ(resolveName(""), QString());
}

TEST_F(FileNames, PrefersTheExactNameThenTheFirstInSortedOrder) {
    writeFile("car", "x");
    writeFile("Car", "x");
    writeFile("CAR", "x");
    EXPECT_EQ(resolveName("Car"), QStringLiteral("Car"));
    EXPECT_EQ(resolveName("car"), QStringLiteral("car"));
    EXPECT_EQ(resolveName("cAR"), QStringLiteral("CAR"));
}

TEST_F(FileNames, ExistsForRegularFilesInAnyCase) {
    writeFile("ABC", "x");
    ASSERT_TRUE(QDir::current().mkdir("FOLDER"));
    EXPECT_TRUE(fileExists("abc"));
    EXPECT_TRUE(fileExists("ABC"));
    EXPECT_FALSE(fileExists("abc.dat"));
    EXPECT_FALSE(fileExists("folder"));
    EXPECT_FALSE(fileExists(""));
}

TEST_F(FileNames, VehicleFilesAreRegularFilesWithoutADot) {
    for (const char* name : {"zeta", "ABC", "abd", "Car.DAT", "CAR.TMP", ".hidden", "MY CAR"})
        writeFile(name, "x");
    ASSERT_TRUE(QDir::current().mkdir("FOLDER"));
    EXPECT_EQ(vehicleFileNames(), (QStringList{"ABC", "abd", "MY CAR", "zeta"}));
}

TEST_F(FileNames, EmptyFolderHasNoVehicles) {
    EXPECT_TRUE(vehicleFileNames().isEmpty());
}

} // namespace
} // namespace vantrel
