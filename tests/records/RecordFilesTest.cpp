/*
 * Checks the numbered record files of files::. They open a name in the working folder regardless
 * of case, read and write fixed-length records numbered from 1, and report failures as FileStatus
 * messages with the system's reason. The same helpers find, measure, remove and rename files by a
 * name in any case. replaceFile writes a whole file through a dot-named scratch file that takes
 * the old file's place only when complete.
 */
#include "records/RecordFiles.h"

#include "WorkingFolder.h"

#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {
namespace {

using RecordFiles = test::WorkingFolderTest;

// Builds a record of the given length, 102 by default, filled with one byte so that records can be
// told apart by their fill.
QByteArray record(char fill, int length = 102) {
    return QByteArray(length, fill);
}

// Numbers start at 1 and a gap is filled first. With 1, 3 and 2 open the answer is 4, and closing
// 1 brings it back to 1.
TEST_F(RecordFiles, FreeFileIsTheSmallestUnusedNumber) {
    EXPECT_EQ(files::freeFile(), 1);
    ASSERT_TRUE(files::open(1, "A.DAT", 102).ok());
    EXPECT_EQ(files::freeFile(), 2);
    ASSERT_TRUE(files::open(3, "B.DAT", 102).ok());
    EXPECT_EQ(files::freeFile(), 2);
    ASSERT_TRUE(files::open(2, "C.DAT", 102).ok());
    EXPECT_EQ(files::freeFile(), 4);
    files::close(1);
    EXPECT_EQ(files::freeFile(), 1);
    files::closeAll();
    EXPECT_EQ(files::freeFile(), 1);
    EXPECT_FALSE(files::isOpen(2));
}

// The new file keeps the case of the name given, and lengthOf on the number agrees with length on
// the name.
TEST_F(RecordFiles, OpenCreatesAMissingFileEmptyUnderTheNameGiven) {
    const FileStatus status = files::open(1, "NewCar.DAT", 102);
    ASSERT_TRUE(status.ok()) << status.error.toStdString();
    EXPECT_TRUE(files::isOpen(1));
    EXPECT_EQ(files::nameOf(1), QStringLiteral("NewCar.DAT"));
    EXPECT_EQ(files::recordLengthOf(1), 102);
    EXPECT_EQ(folderEntries(), QStringList{"NewCar.DAT"});
    EXPECT_EQ(files::length("NewCar.DAT"), 0);
    EXPECT_EQ(files::lengthOf(1), 0);
}

TEST_F(RecordFiles, OpenFindsTheFileInAnyCase) {
    writeFile("ABC.DAT", record('x'));
    ASSERT_TRUE(files::open(1, "abc.dat", 102).ok());
    EXPECT_EQ(files::nameOf(1), QStringLiteral("ABC.DAT"));
    EXPECT_EQ(folderEntries(), QStringList{"ABC.DAT"}) << "no second file was made";
    QByteArray bytes;
    ASSERT_TRUE(files::get(1, 1, bytes).ok());
    EXPECT_EQ(bytes, record('x'));
}

// The name appears in the message as given, so a "%2" inside it is not taken as a placeholder. A
// refused open leaves number 1 on its old file. Zero and negative numbers and a record length of 0
// are refused too.
TEST_F(RecordFiles, OpenRefusesANumberInUseOrOutOfRange) {
    ASSERT_TRUE(files::open(1, "A.DAT", 102).ok());
    EXPECT_EQ(files::open(1, "B%2.DAT", 102).error,
              QStringLiteral("Cannot open B%2.DAT: file number 1 is already open"));
    EXPECT_EQ(files::nameOf(1), QStringLiteral("A.DAT"));
    EXPECT_FALSE(files::open(0, "B.DAT", 102).ok());
    EXPECT_FALSE(files::open(-1, "B.DAT", 102).ok());
    EXPECT_FALSE(files::open(2, "B.DAT", 0).ok());
    EXPECT_FALSE(files::isOpen(2));
}

// Two numbers on one file share its contents: a record put through 1 is read back through 2
// straight away.
TEST_F(RecordFiles, TheSameFileOpensUnderTwoNumbers) {
    ASSERT_TRUE(files::open(1, "CAR.DAT", 102).ok());
    ASSERT_TRUE(files::open(2, "car.dat", 102).ok());
    ASSERT_TRUE(files::put(1, 1, record('a')).ok());
    QByteArray bytes;
    ASSERT_TRUE(files::get(2, 1, bytes).ok());
    EXPECT_EQ(bytes, record('a'));
}

// The error uses the name found on disk where there is one (CAR for "car"), and the name given
// where there is none.
TEST_F(RecordFiles, OpenReportsTheSystemReason) {
    const FileStatus status = files::open(1, "NOFOLDER/CAR.DAT", 102);
    EXPECT_EQ(status.error,
              QStringLiteral("Cannot open NOFOLDER/CAR.DAT: No such file or directory"));
    ASSERT_TRUE(QDir::current().mkdir("CAR"));
    EXPECT_EQ(files::open(1, "car", 593).error, QStringLiteral("Cannot open CAR: Is a directory"));
}

// Only a regular file holds records: a named pipe under a log's name is refused without waiting
// on it, and left as it was.
TEST_F(RecordFiles, OpenRefusesWhatIsNoFile) {
    // The link leads to the pipe, and it is refused as well, so a link is judged by what it
    // reaches. length gives -1 for the pipe, as it does for a folder or a missing name.
    ASSERT_EQ(::mkfifo("CAR.DAT", 0600), 0);
    ASSERT_TRUE(QFile::link("CAR.DAT", "PIPELINK.DAT"));
    EXPECT_EQ(files::open(1, "car.dat", 102).error,
              QStringLiteral("Cannot open CAR.DAT: not a file"));
    EXPECT_EQ(files::open(1, "PIPELINK.DAT", 102).error,
              QStringLiteral("Cannot open PIPELINK.DAT: not a file"));
    EXPECT_FALSE(files::isOpen(1));
    EXPECT_EQ(files::length("CAR.DAT"), -1);
}

TEST_F(RecordFiles, PutThenGetRoundTripsRecords) {
    ASSERT_TRUE(files::open(1, "CAR.DAT", 102).ok());
    ASSERT_TRUE(files::put(1, 1, record('a')).ok());
    ASSERT_TRUE(files::put(1, 2, record('b')).ok());
    ASSERT_TRUE(files::put(1, 3, record('c')).ok());
    ASSERT_TRUE(files::put(1, 2, record('B')).ok());
    EXPECT_EQ(files::lengthOf(1), 306);
    EXPECT_EQ(readFile("CAR.DAT"), record('a') + record('B') + record('c'));

    const struct {
        qint64 recordNumber;
        QByteArray bytes;
    } reads[] = {{1, record('a')}, {2, record('B')}, {3, record('c')}, {4, QByteArray()}};
    for (const auto& read : reads) {
        QByteArray bytes("stale");
        ASSERT_TRUE(files::get(1, read.recordNumber, bytes).ok());
        EXPECT_EQ(bytes, read.bytes) << "record " << read.recordNumber;
    }
}

// A file whose last record is cut short gives the bytes there are, here 51 of 102, and still
// reports success.
TEST_F(RecordFiles, GetPastTheEndGivesAShortRecord) {
    writeFile("DAMAGED.DAT", record('a') + QByteArray(51, 'b'));
    ASSERT_TRUE(files::open(1, "DAMAGED.DAT", 102).ok());
    QByteArray bytes;
    ASSERT_TRUE(files::get(1, 2, bytes).ok());
    EXPECT_EQ(bytes, QByteArray(51, 'b'));
}

// Writing record 2 of an empty file fills record 1 with zero bytes, so the file grows to 2 * 593 =
// 1186.
TEST_F(RecordFiles, PutBeyondTheEndLengthensTheFile) {
    ASSERT_TRUE(files::open(1, "CAR", 593).ok());
    ASSERT_TRUE(files::put(1, 2, record('v', 593)).ok());
    EXPECT_EQ(files::length("car"), 2 * 593);
    EXPECT_EQ(readFile("CAR").left(593), QByteArray(593, '\0'));
}

// Records of 101 or 103 bytes are refused before anything is written, so the file stays empty.
TEST_F(RecordFiles, PutRefusesARecordOfTheWrongLength) {
    ASSERT_TRUE(files::open(1, "CAR.DAT", 102).ok());
    EXPECT_FALSE(files::put(1, 1, record('a', 101)).ok());
    EXPECT_FALSE(files::put(1, 1, record('a', 103)).ok());
    EXPECT_EQ(files::lengthOf(1), 0);
}

TEST_F(RecordFiles, BadNumbersAreReported) {
    QByteArray bytes;
    EXPECT_EQ(files::get(5, 1, bytes).error, QStringLiteral("File number 5 is not open"));
    EXPECT_EQ(files::put(5, 1, record('a')).error, QStringLiteral("File number 5 is not open"));
    ASSERT_TRUE(files::open(1, "CAR.DAT", 102).ok());
    EXPECT_FALSE(files::get(1, 0, bytes).ok());
    EXPECT_FALSE(files::put(1, 0, record('a')).ok());
    EXPECT_FALSE(files::put(1, -3, record('a')).ok());
    // The largest qint64 record number is refused, since its byte offset, (n - 1) * 102, would not
    // fit in a qint64.
    EXPECT_FALSE(files::get(1, std::numeric_limits<qint64>::max(), bytes).ok());
    EXPECT_EQ(files::lengthOf(1), 0);
    // A number that is not open gives -1 for its length, 0 for its record length and an empty
    // name.
    EXPECT_EQ(files::lengthOf(7), -1);
    EXPECT_EQ(files::recordLengthOf(7), 0);
    EXPECT_EQ(files::nameOf(7), QString());
}

TEST_F(RecordFiles, ReadOnlyFileCanBeReadButNotWritten) {
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    writeFile("RO.DAT", record('r'));
    ASSERT_TRUE(QFile::setPermissions("RO.DAT", QFile::ReadOwner));
    ASSERT_TRUE(files::open(1, "ro.dat", 102).ok());
    QByteArray bytes;
    ASSERT_TRUE(files::get(1, 1, bytes).ok());
    EXPECT_EQ(bytes, record('r'));
    // Opening a read-only file succeeds and it can be read. The failure comes only at put, with
    // the name found on disk and the system's reason.
    EXPECT_EQ(files::put(1, 1, record('w')).error,
              QStringLiteral("Cannot write RO.DAT: Permission denied"));
}

// A folder does not count: length gives -1 and exists gives false, as for a missing name. "abc"
// does not match ABC.DAT, so only case is ignored, never the extension.
TEST_F(RecordFiles, LengthAndExistsIgnoreCase) {
    writeFile("ABC.DAT", record('a') + record('b'));
    ASSERT_TRUE(QDir::current().mkdir("DIR"));
    EXPECT_EQ(files::length("abc.dat"), 204);
    EXPECT_EQ(files::length("ABC.DAT"), 204);
    EXPECT_EQ(files::length("missing"), -1);
    EXPECT_EQ(files::length("dir"), -1);
    EXPECT_TRUE(files::exists("Abc.Dat"));
    EXPECT_FALSE(files::exists("abc"));
    EXPECT_FALSE(files::exists("dir"));
}

TEST_F(RecordFiles, RemoveIgnoresCase) {
    writeFile("ABC", "x");
    writeFile("ABC.DAT", "x");
    EXPECT_TRUE(files::remove("abc.dat").ok());
    EXPECT_EQ(folderEntries(), QStringList{"ABC"});
    // A missing file's error names it as given, since no name is found on disk.
    EXPECT_EQ(files::remove("xyz.dat").error,
              QStringLiteral("Cannot delete xyz.dat: No such file or directory"));
}

TEST_F(RecordFiles, RenameIgnoresCaseAndReplacesTheTarget) {
    writeFile("car.tmp", "new");
    writeFile("CAR.DAT", "old");
    ASSERT_TRUE(files::rename("CAR.TMP", "car.dat").ok());
    EXPECT_EQ(folderEntries(), QStringList{"CAR.DAT"}) << "the target keeps its name on disk";
    EXPECT_EQ(readFile("CAR.DAT"), QByteArray("new"));

    ASSERT_TRUE(files::rename("car.dat", "Van.DAT").ok());
    EXPECT_EQ(folderEntries(), QStringList{"Van.DAT"}) << "a new target takes the name given";

    // A missing source gives both names as given, with the system's reason.
    EXPECT_EQ(files::rename("gone.tmp", "gone.dat").error,
              QStringLiteral("Cannot rename gone.tmp to gone.dat: No such file or directory"));
}

TEST_F(RecordFiles, ReplaceFileCreatesOrReplacesInOneStep) {
    ASSERT_TRUE(files::replaceFile("NewCar", "first").ok());
    EXPECT_EQ(folderEntries(), QStringList{"NewCar"});
    EXPECT_EQ(readFile("NewCar"), QByteArray("first"));

    // The permissions are set away from the default, so carrying them over to the new file can be
    // seen.
    ASSERT_TRUE(
        QFile::setPermissions("NewCar", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(files::replaceFile("NEWCAR", "second, longer").ok());
    EXPECT_EQ(folderEntries(), QStringList{"NewCar"}) << "no scratch file is left behind";
    EXPECT_EQ(readFile("NewCar"), QByteArray("second, longer"));
    struct stat status {};
    ASSERT_EQ(::stat("NewCar", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u) << "the permissions of the old file stay";

    // An empty byte array replaces the file with an empty one instead of failing.
    ASSERT_TRUE(files::replaceFile("newcar", QByteArray()).ok());
    EXPECT_EQ(files::length("NewCar"), 0);
}

TEST_F(RecordFiles, ReplaceFileKeepsTheOldFileWhenItFails) {
    writeFile("CAR", "old contents");
    // A folder in the place of the scratch file makes the write fail before anything is replaced.
    ASSERT_TRUE(QDir::current().mkdir(".CAR.saving"));
    const FileStatus status = files::replaceFile("car", "new contents");
    // The error names the target, CAR, not the scratch folder, and the old contents stay.
    EXPECT_EQ(status.error, QStringLiteral("Cannot write CAR: Is a directory"));
    EXPECT_EQ(readFile("CAR"), QByteArray("old contents"));
}

// A link at the scratch file's name is not written through: the write fails and neither OTHER nor
// CAR changes.
TEST_F(RecordFiles, ReplaceFileDoesNotFollowALinkInPlaceOfTheScratchFile) {
    writeFile("CAR", "old contents");
    writeFile("OTHER", "untouched");
    ASSERT_TRUE(QFile::link("OTHER", ".CAR.saving"));
    EXPECT_FALSE(files::replaceFile("CAR", "new contents").ok());
    EXPECT_EQ(readFile("OTHER"), QByteArray("untouched"));
    EXPECT_EQ(readFile("CAR"), QByteArray("old contents"));
}

} // namespace
} // namespace vantrel
