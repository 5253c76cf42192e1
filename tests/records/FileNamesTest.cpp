/*
 * Checks how a name typed in any case is matched to the entries of the current working folder.
 * resolveName returns the name as stored on disk, or the input unchanged when nothing matches.
 * fileExists accepts any matching entry that is not a folder. workingFolderFiles and
 * vehicleFileNames list entries. Each test builds its folder with the fixture's writeFile and
 * QDir, then compares against fixed names or against QDir's own listing. One test reads
 * workingFolderListings before and after each lookup to show which lookups scan the folder.
 */
#include "records/FileNames.h"

#include "WorkingFolder.h"
#include "records/RecordFiles.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {
namespace {

using FileNames = test::WorkingFolderTest;

// Opens through the records layer on handle 1 and always closes that handle again, so the next
// call starts with it free. Only whether the open succeeded is returned.
bool openAndClose(const QString& name) {
    const bool opened = files::open(1, name, 102).ok();
    files::close(1);
    return opened;
}

TEST_F(FileNames, ResolvesAnyCaseToTheNameOnDisk) {
    writeFile("ABC.DAT", "x");
    writeFile("Truck", "x");
    EXPECT_EQ(resolveName("abc.dat"), QStringLiteral("ABC.DAT"));
    EXPECT_EQ(resolveName("Abc.Dat"), QStringLiteral("ABC.DAT"));
    EXPECT_EQ(resolveName("TRUCK"), QStringLiteral("Truck"));
    EXPECT_EQ(resolveName("missing.dat"), QStringLiteral("missing.dat"));
    // An empty name yields a null QString rather than the empty input.
    EXPECT_EQ(resolveName(""), QString());
}

// With three case variants on disk, an exact match wins. Otherwise the first variant in code-unit
// order wins: for "cAR" the order is CAR < Car < car, since 'A' (65) < 'a' (97) and 'C' (67) < 'c'
// (99).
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
    // The name must match whole, so an added extension finds nothing.
    EXPECT_FALSE(fileExists("abc.dat"));
    EXPECT_FALSE(fileExists("folder"));
    EXPECT_FALSE(fileExists(""));
}

// Exact names, and names holding a slash, must be answered without a listing. A case variant, a
// missing name, or an exact name that turns out to be a folder for fileExists may cost one
// listing.
TEST_F(FileNames, AnExactNameIsFoundWithoutListingTheFolder) {
    writeFile("ABC.DAT", "x");
    writeFile("Truck", "x");
    ASSERT_TRUE(QDir::current().mkdir("FOLDER"));
    // what labels the case in failure output, answer runs the lookup and reports whether it gave
    // the expected result, and listings is how many folder listings that lookup may add.
    struct Lookup {
        const char* what;
        std::function<bool()> answer;
        quint64 listings;
    };
    const Lookup lookups[] = {
        {"resolve an exact name", [] { return resolveName("ABC.DAT") == "ABC.DAT"; }, 0},
        {"resolve an exact folder name", [] { return resolveName("FOLDER") == "FOLDER"; }, 0},
        {"resolve a case-variant", [] { return resolveName("truck") == "Truck"; }, 1},
        {"resolve a missing name", [] { return resolveName("NEW.DAT") == "NEW.DAT"; }, 1},
        {"resolve a name with a folder", [] { return resolveName("a/ABC.DAT") == "a/ABC.DAT"; }, 0},
        {"an exact file exists", [] { return fileExists("Truck"); }, 0},
        {"a case-variant file exists", [] { return fileExists("TRUCK"); }, 1},
        {"a folder is no file", [] { return !fileExists("FOLDER"); }, 1},
        {"a name with a folder is no file here", [] { return !fileExists("x/Truck"); }, 0},
        {"open a file by its exact name", [] { return openAndClose("ABC.DAT"); }, 0},
        {"open a file by another case", [] { return openAndClose("abc.dat"); }, 1},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.what);
        const quint64 before = workingFolderListings();
        EXPECT_TRUE(lookup.answer());
        // The counter difference isolates this one lookup from listings made while setting up the
        // folder.
        EXPECT_EQ(workingFolderListings() - before, lookup.listings);
    }
}

// Builds a folder with hidden entries, links to a file, to a folder and to nothing, and a named
// pipe. Every listing must then agree with QDir given the matching filters.
TEST_F(FileNames, ListsTheEntriesQDirLists) {
    for (const char* name : {"CAR", "car", ".hidden", "notes.txt", "Truck", "MY CAR", "x_1"})
        writeFile(name, "x");
    ASSERT_TRUE(QDir::current().mkdir("FOLDER"));
    ASSERT_TRUE(QDir::current().mkdir(".config"));
    ASSERT_TRUE(QFile::link("CAR", "LINKED"));
    ASSERT_TRUE(QFile::link("FOLDER", "FOLDERLINK"));
    ASSERT_TRUE(QFile::link("GONE", "DANGLING"));
    ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
    ASSERT_TRUE(QFile::link("PIPE", "PIPELINK"));

    // With no wildcards, QDir applies no name filter. The result is sorted so that order plays no
    // part in the comparison.
    const auto qdirList = [](QDir::Filters filters, const QStringList& wildcards = {}) {
        QDir folder = QDir::current();
        folder.setNameFilters(wildcards);
        folder.setFilter(filters);
        QStringList names = folder.entryList();
        names.sort();
        return names;
    };
    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    EXPECT_EQ(sorted(workingFolderFiles("*")), qdirList(QDir::Files, {"*"}));
    EXPECT_EQ(sorted(workingFolderFiles("c*")), qdirList(QDir::Files, {"c*"}));
    // QDir name filters match without regard to case unless QDir::CaseSensitive is set, so "*.TXT"
    // must also find notes.txt.
    EXPECT_EQ(sorted(workingFolderFiles("*.TXT")), qdirList(QDir::Files, {"*.TXT"}));

    // Vehicle files are every non-folder entry QDir reports with Hidden and System, so the pipe
    // and both kinds of link count. Any name with a dot is dropped, which also removes every
    // hidden name.
    QStringList vehicles = qdirList(QDir::Files | QDir::Hidden | QDir::System);
    vehicles.removeIf([](const QString& name) { return name.contains(u'.'); });
    EXPECT_EQ(sorted(vehicleFileNames()), vehicles);
    EXPECT_TRUE(fileExists("pipe")) << "as every entry but a folder has always counted";
    EXPECT_TRUE(fileExists("dangling"));
    EXPECT_FALSE(fileExists("folderlink"));
    // resolveName matches entries of any kind, including a link to a folder and a hidden folder.
    EXPECT_EQ(resolveName("folderLINK"), QStringLiteral("FOLDERLINK"));
    EXPECT_EQ(resolveName(".CONFIG"), QStringLiteral(".config"));
}

TEST_F(FileNames, ListedNamesAreDecodedAsTheSystemNamesThem) {
    const std::vector<QByteArray> onDisk = {
        "plain",         "Caf\xC3\xA9",           "e\xCC\x81t\xC3\xA9", "bad\xFF",
        "half\xC3",      "surrogate\xED\xA0\x80", "\xF0\x9F\x9A\x97",   "overlong\xC0\xAF",
        "\xE2\x82\xAC 9"};
    QStringList expected;
    for (const QByteArray& name : onDisk) {
        // POSIX open creates each raw byte name without any Qt conversion. O_EXCL makes the
        // assertion fail if two names land on the same entry.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << name.toStdString();
        ::close(fd);
        // The expected text is whatever QFile::decodeName makes of the same bytes. The listing
        // must agree name for name.
        expected << QFile::decodeName(name);
    }
    QStringList listed = workingFolderFiles("*");
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

TEST_F(FileNames, VehicleFilesAreRegularFilesWithoutADot) {
    for (const char* name : {"zeta", "ABC", "abd", "Car.DAT", "CAR.TMP", ".hidden", "MY CAR"})
        writeFile(name, "x");
    ASSERT_TRUE(QDir::current().mkdir("FOLDER"));
    // The expected order ignores case: "abd" comes before "MY CAR" here, although code-unit order
    // would put "MY CAR" first.
    EXPECT_EQ(vehicleFileNames(), (QStringList{"ABC", "abd", "MY CAR", "zeta"}));
}

TEST_F(FileNames, EmptyFolderHasNoVehicles) {
    // An empty folder gives an empty list rather than an error.
    EXPECT_TRUE(vehicleFileNames().isEmpty());
}

} // namespace
} // namespace vantrel
