/*
 * Checks the service log operations: file names derived from the vehicle name, removing one entry,
 * and writing one entry. removeServiceEntry copies every other record into a scratch file and
 * leaves no scratch file behind. writeServiceEntry writes through a file number that files::open
 * opened with the record length. Logs are built from the fixtures' sample entries. FileSizeLimit
 * fakes a full disk, so failing writes can be shown to leave the service file byte for byte as it
 * was.
 */
#include "records/ServiceLog.h"

#include "ServiceFixtures.h"
#include "records/FileNames.h"
#include "support/WindowTest.h"

#include <QDir>

namespace vantrel::test {
namespace {

using ServiceLogTest = WindowTest;

// The entries of a log of `count` sample entries without entry `removed`.
QByteArray logWithout(int count, int removed) {
    // Builds the expected result by encoding every sample except the removed one, independently of
    // how the copy proceeds.
    QByteArray bytes;
    for (int n = 1; n <= count; ++n) {
        if (n != removed)
            bytes += encodeService(sampleEntry(n));
    }
    return bytes;
}

TEST_F(ServiceLogTest, NamesFollowTheVehicleNameAsHeld) {
    // The vehicle name keeps its case and the extension is added in upper case.
    EXPECT_EQ(serviceFileName(QStringLiteral("mycar")), QStringLiteral("mycar.DAT"));
    EXPECT_EQ(scratchFileName(QStringLiteral("MYCAR")), QStringLiteral("MYCAR.TMP"));
}

TEST_F(ServiceLogTest, RemovingAnEntryKeepsTheOthersInOrderAndLeavesNoScratchFile) {
    struct Case {
        int count;
        int removed;
    };
    // 20485 entries span three chunks of the copy, so both chunk edges are crossed.
    for (const Case c :
         {Case{5, 2}, Case{5, 1}, Case{5, 4}, Case{2, 1}, Case{20485, 3}, Case{20485, 10241}}) {
        // The cases remove the first entry, a middle entry, the one before last, one of only two,
        // and entries in a log of about 2 MB.
        SCOPED_TRACE(testing::Message() << c.removed << " of " << c.count);
        writeFile(QStringLiteral("MYCAR.DAT"), sampleLog(c.count));
        // Counts folder listings before the call, so the difference shows how often the delete
        // read the folder.
        const quint64 listings = workingFolderListings();
        // The arguments are the service file, the scratch file, the entry count and the 1-based
        // entry to drop.
        const FileStatus status = removeServiceEntry(
            QStringLiteral("MYCAR.DAT"), QStringLiteral("MYCAR.TMP"), c.count, c.removed);
        ASSERT_TRUE(status.ok()) << status.error.toStdString();
        EXPECT_EQ(workingFolderListings() - listings, 1u) << "the folder is read once, for the "
                                                             "scratch file's name";
        // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing two arrays of about 2
        // MB.
        EXPECT_TRUE(readFile(QStringLiteral("MYCAR.DAT")) == logWithout(c.count, c.removed));
        EXPECT_FALSE(fileExists(QStringLiteral("MYCAR.TMP")));
    }
}

TEST_F(ServiceLogTest, AStaleScratchFileIsReplacedNotAppendedTo) {
    writeFile(QStringLiteral("MYCAR.DAT"), sampleLog(5));
    // A stale scratch file in lower case and far longer than the result must be found despite its
    // case and replaced whole.
    writeFile(QStringLiteral("mycar.tmp"), QByteArray(20 * ServiceRecordLength, 'x'));
    ASSERT_TRUE(
        removeServiceEntry(QStringLiteral("MYCAR.DAT"), QStringLiteral("MYCAR.TMP"), 5, 2).ok());
    EXPECT_EQ(readFile(QStringLiteral("MYCAR.DAT")), logWithout(5, 2));
    // Only the service file is left, so the stale scratch file is gone, not just overwritten.
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList{"MYCAR.DAT"});
}

TEST_F(ServiceLogTest, TheServiceFileKeepsItsNameOnDisk) {
    // The file exists only in lower case while the call names it in upper case, so the lookup
    // ignores case and the result keeps the name on disk.
    writeFile(QStringLiteral("mycar.dat"), sampleLog(3));
    ASSERT_TRUE(
        removeServiceEntry(QStringLiteral("MYCAR.DAT"), QStringLiteral("MYCAR.TMP"), 3, 1).ok());
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList{"mycar.dat"});
    EXPECT_EQ(readFile(QStringLiteral("mycar.dat")), logWithout(3, 1));
}

TEST_F(ServiceLogTest, APartialLastEntryIsCopiedAsAWholeRecord) {
    // 5 entries and 60 bytes count as 6 entries; the sixth reads as its bytes plus zeros.
    const QByteArray partial = encodeService(sampleEntry(6)).left(60);
    writeFile(QStringLiteral("MYCAR.DAT"), sampleLog(5) + partial);
    ASSERT_TRUE(
        removeServiceEntry(QStringLiteral("MYCAR.DAT"), QStringLiteral("MYCAR.TMP"), 6, 1).ok());
    const QByteArray result = readFile(QStringLiteral("MYCAR.DAT"));
    // Six records less one leaves exactly five whole records, the partial one padded out.
    ASSERT_EQ(result.size(), 5 * ServiceRecordLength);
    EXPECT_EQ(result.left(4 * ServiceRecordLength), logWithout(5, 1));
    EXPECT_EQ(recordOf(result, 5), encodeService(decodeService(partial)));
    EXPECT_EQ(recordOf(result, 5).left(60), partial);
}

TEST_F(ServiceLogTest, AFailedCopyLeavesTheServiceFileAsItWas) {
    const QByteArray log = sampleLog(5);
    writeFile(QStringLiteral("MYCAR.DAT"), log);
    FileStatus status;
    {
        // The limit and the ignored signal apply only within this scope, so the checks below read
        // files normally. At 200 bytes, not even two 102-byte records fit into the scratch file.
        const FileSizeLimit fullDisk(200);
        status = removeServiceEntry(QStringLiteral("MYCAR.DAT"), QStringLiteral("MYCAR.TMP"), 5, 2);
    }
    // The message names the scratch file followed by the system text for EFBIG.
    EXPECT_EQ(status.error, QStringLiteral("Cannot write MYCAR.TMP: File too large"));
    EXPECT_EQ(readFile(QStringLiteral("MYCAR.DAT")), log);
    EXPECT_FALSE(fileExists(QStringLiteral("MYCAR.TMP")));
}

TEST_F(ServiceLogTest, AScratchNameThatCannotBeClearedStopsTheDelete) {
    const QByteArray log = sampleLog(5);
    writeFile(QStringLiteral("MYCAR.DAT"), log);
    // A non-empty folder named like the scratch file cannot be removed as a file, so the delete
    // must stop and leave the log untouched.
    ASSERT_TRUE(QDir::current().mkpath(QStringLiteral("MYCAR.TMP/inside")));
    const FileStatus status =
        removeServiceEntry(QStringLiteral("MYCAR.DAT"), QStringLiteral("MYCAR.TMP"), 5, 2);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.error.contains(QStringLiteral("MYCAR.TMP"))) << status.error.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("MYCAR.DAT")), log);
}

TEST_F(ServiceLogTest, WritingAnEntryAppendsOrReplacesIt) {
    writeFile(QStringLiteral("MYCAR.DAT"), sampleLog(2));
    // Opens the log as file number 1 with one record per entry, which writeServiceEntry then
    // addresses.
    ASSERT_TRUE(files::open(1, QStringLiteral("MYCAR.DAT"), ServiceRecordLength).ok());
    // Entry 3 of a two-entry file is appended, and entry 1 is then overwritten in place, giving 7,
    // 2, 3.
    ASSERT_TRUE(writeServiceEntry(1, 3, sampleEntry(3)).ok());
    ASSERT_TRUE(writeServiceEntry(1, 1, sampleEntry(7)).ok());
    EXPECT_EQ(readFile(QStringLiteral("MYCAR.DAT")), encodeService(sampleEntry(7)) +
                                                         encodeService(sampleEntry(2)) +
                                                         encodeService(sampleEntry(3)));
}

TEST_F(ServiceLogTest, AFailedWriteLeavesTheFileAsItWas) {
    const QByteArray log = sampleLog(5);
    writeFile(QStringLiteral("MYCAR.DAT"), log);
    ASSERT_TRUE(files::open(1, QStringLiteral("MYCAR.DAT"), ServiceRecordLength).ok());
    struct Case {
        const char* what;
        rlim_t limit;
        qint64 entry;
    };
    // Half a record fits before the disk is full: the appended half is cut away again.
    for (const Case c : {Case{"append, half written", 5 * 102 + 50, 6},
                         Case{"append, nothing written", 0, 6}, Case{"in place", 0, 2}}) {
        SCOPED_TRACE(c.what);
        FileStatus status;
        {
            const FileSizeLimit fullDisk(c.limit);
            status = writeServiceEntry(1, c.entry, sampleEntry(9));
        }
        EXPECT_EQ(status.error, QStringLiteral("Cannot write MYCAR.DAT: File too large"));
        // The file must match the original in every case, so a half-written append is cut back.
        EXPECT_EQ(readFile(QStringLiteral("MYCAR.DAT")), log);
    }
}

} // namespace
} // namespace vantrel::test
