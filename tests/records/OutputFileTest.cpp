/*
 * Checks writeOutputFile, which hands a QIODevice to a callback and lets the result take the place
 * of the named file only when the callback and every file call succeed. A failure keeps the old
 * contents and leaves no scratch file, a pipe is written in place, and a link is written through
 * to its target. The fault test first records the call counts of one clean run, then injects each
 * plan that everyFault derives from them. OutputRefusalTest builds records folders and checks that
 * their record, scratch, lock, companion database and attachment files are refused, also through
 * links, with the message that outputRefusal gives.
 */
#include "records/OutputFile.h"

#include "records/Os.h"
#include "records/WorkingFolder.h"
#include "support/FaultShapes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::test {
namespace {

// Treats a short write as a failure carrying the device's reason; a full write gives the empty, ok
// status.
FileStatus writeText(QIODevice& device, const QByteArray& text) {
    if (device.write(text) != text.size())
        return {QStringLiteral("Cannot write: %1").arg(device.errorString())};
    return {};
}

// A file is written whole or not at all, and a device named as the target stays a device.
TEST(OutputFileTest, AFileIsReplacedWholeOrNotAtAll) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("log.csv"));

    EXPECT_TRUE(writeOutputFile(path, [](QIODevice& d) { return writeText(d, "first\n"); }).ok());
    EXPECT_EQ(contentsOf(path), "first\n");

    // The callback writes part of its text and then fails. Its own message must come back
    // unchanged, and the half-written text must never reach the file.
    const FileStatus failed = writeOutputFile(path, [](QIODevice& d) {
        writeText(d, "half of the second");
        return FileStatus{QStringLiteral("Cannot read CAR.DAT: Input/output error")};
    });
    EXPECT_EQ(failed.error, QStringLiteral("Cannot read CAR.DAT: Input/output error"));
    EXPECT_EQ(contentsOf(path), "first\n") << "a failed write leaves the file as it was";
    // Hidden entries are listed too, so a dot-named scratch file would also be caught.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("log.csv")})
        << "no scratch file is left";

    // A missing folder makes the write fail. Only the prefix is checked, because the reason after
    // it comes from the system.
    const QString nowhere = folder.filePath(QStringLiteral("no/such/log.csv"));
    const FileStatus refused =
        writeOutputFile(nowhere, [](QIODevice& d) { return writeText(d, "x"); });
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("Cannot write %1: ").arg(nowhere)))
        << refused.error.toStdString();

    // A pipe stands for a device: it is written in place and stays a pipe.
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The read end is opened first and without blocking, because opening a FIFO for writing waits
    // for a reader or fails without one.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(writeOutputFile(pipe, [](QIODevice& d) { return writeText(d, "piped\n"); }).ok());
    char got[16] = {};
    // The six bytes of "piped\n" arrive through the pipe itself, which shows they were not put
    // into a scratch file and renamed over it.
    EXPECT_EQ(::read(reader, got, sizeof got), 6);
    EXPECT_EQ(QByteArray(got), "piped\n");
    ::close(reader);
    EXPECT_FALSE(QFileInfo(pipe).isFile()) << "still the pipe";
}

// A disk that fills up, or any other call of the file layer that fails, leaves the old file and no
// scratch file, and the message gives the system's reason; a success has the whole new file.
TEST(OutputFileTest, AFailedCallLeavesTheOldFileAndIsReportedWithItsReason) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("log.csv"));
    const QByteArray old = "old\n";
    const QByteArray fresh(300000, 'n');
    const auto writeFresh = [&fresh](QIODevice& d) { return writeText(d, fresh); };
    // Puts the old contents back in place before each run, so every case starts from the same
    // file.
    const auto writeOld = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(old), old.size());
    };

    writeOld();
    // The write call is set to fail with ENOSPC. The message must carry the system's text for that
    // error, and the file must keep its old contents.
    os::injectFault({os::Call::Write, 1, ENOSPC, true});
    const FileStatus full = writeOutputFile(path, writeFresh);
    os::clearFaults();
    EXPECT_EQ(full.error, QStringLiteral("Cannot write %1: No space left on device").arg(path));
    EXPECT_EQ(contentsOf(path), old);

    writeOld();
    // An empty plan gives a clean run, so the counts read afterwards describe one successful
    // write, and everyFault derives its plans from those counts.
    os::injectFault({});
    ASSERT_TRUE(writeOutputFile(path, writeFresh).ok());
    std::map<os::Call, int> calls;
    for (const os::Call kind : FaultKinds)
        calls[kind] = os::callCount(kind);
    os::clearFaults();
    EXPECT_EQ(contentsOf(path), fresh);

    // Each plan can end either way. A success must leave the whole new file, and a failure the old
    // file and the strerror text of the injected error. In both cases the folder must hold only
    // log.csv.
    for (const os::FaultPlan& plan : everyFault(calls)) {
        SCOPED_TRACE(describe(plan));
        writeOld();
        os::injectFault(plan);
        const FileStatus status = writeOutputFile(path, writeFresh);
        os::clearFaults();
        if (status.ok()) {
            EXPECT_EQ(contentsOf(path), fresh);
        } else {
            EXPECT_EQ(status.error,
                      QStringLiteral("Cannot write %1: %2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(plan.error))));
            EXPECT_EQ(contentsOf(path), old);
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("log.csv")});
    }
}

// A link is written through, as the record files are: the file it leads to is replaced and the
// link stays a link.
TEST(OutputFileTest, ALinkIsWrittenThrough) {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("kept/log.csv"));
    const QString link = folder.filePath(QStringLiteral("log.csv"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("kept")));
    // The link holds a relative target, and symLinkTarget returns it as an absolute path, which
    // the comparison below relies on.
    ASSERT_TRUE(QFile::link(QStringLiteral("kept/log.csv"), link));
    EXPECT_TRUE(writeOutputFile(link, [](QIODevice& d) { return writeText(d, "new\n"); }).ok());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(contentsOf(target), "new\n");
    // Finding only log.csv in kept shows that no scratch file was left beside the target.
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("kept"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("log.csv")});
}

// The records folder is the working folder, with its companion database, the database's journal
// and a receipt in Attachments; "pair" holds a vehicle and its log, "opened" the lock file of a
// program that has it open, "kept" a companion database alone, and "plain" is no records folder.
class OutputRefusalTest : public WorkingFolderTest {
  protected:
    // The links are made after the files they lead to. Each target is absolute except chain's,
    // which names log-link beside it, so chain reaches CAR.DAT in two steps. "records" makes the
    // working folder reachable again under other/plain.
    void SetUp() override {
        WorkingFolderTest::SetUp();
        ASSERT_TRUE(QDir::current().mkpath(QStringLiteral("other/pair")));
        for (const char* folder : {"other/opened", "other/plain", "other/kept", "Attachments",
                                   "other/pair/attachments", "other/plain/Attachments"})
            ASSERT_TRUE(QDir::current().mkpath(QLatin1String(folder)));
        for (const char* name :
             {"CAR", "CAR.DAT", "other/pair/VAN", "other/pair/van.dat",
              "other/opened/.vantrel.lock", "other/opened/NEW", "other/plain/notes",
              "other/plain/data.DAT", "Vantrel Extras.db", "Vantrel Extras.db-journal",
              "Attachments/0a1b.pdf", "other/kept/Vantrel Extras.db", "other/kept/NEW"})
            writeFile(QLatin1String(name), "old");
        const QString records = QDir::currentPath();
        for (const auto& [link, target] :
             {std::pair{"other/plain/log-link", records + "/CAR.DAT"},
              std::pair{"other/plain/chain", QString("log-link")},
              std::pair{"other/plain/dangling", records + "/NEWCAR"},
              std::pair{"other/plain/records", records},
              std::pair{"other/plain/db-link", records + "/Vantrel Extras.db"},
              std::pair{"other/plain/receipt-link", records + "/Attachments/0a1b.pdf"}})
            ASSERT_TRUE(QFile::link(target, QLatin1String(link)));
    }
};

// An output file never takes the place of a record file, a scratch file or the lock file of a
// records folder: the working folder, or a folder that holds the lock file or a vehicle file with
// its log. Elsewhere any name may be written.
TEST_F(OutputRefusalTest, AnOutputNeverReplacesTheFilesOfARecordsFolder) {
    const QString records = QDir::currentPath();
    const QString other = records + QStringLiteral("/other");
    struct Case {
        QString path;
        QString reason; // empty: written
    };
    // Names match regardless of case. A link is judged by where it finally leads, even when that
    // file does not exist, and a path through a folder link names the folder as written, not as
    // resolved. The lock file's name is refused in any folder. Outside a records folder other
    // names are free, and an attachments folder counts only inside one.
    const Case cases[] = {
        {records + "/CAR.DAT", "the name of a service log in the records folder " + records},
        {records + "/car.dat", "the name of a service log in the records folder " + records},
        {records + "/CAR", "the name of a vehicle file in the records folder " + records},
        {records + "/NEWCAR", "the name of a vehicle file in the records folder " + records},
        {records + "/CAR.TMP", "the name of a scratch file in the records folder " + records},
        {records + "/.CAR.saving", "the name of a scratch file in the records folder " + records},
        {records + "/.CAR.DAT.TMP", "the name of a scratch file in the records folder " + records},
        {records + "/.vantrel.lock", "the name of a records folder's lock file"},
        {records + "/CAR.csv", ""},
        {other + "/pair/VAN",
         "the name of a vehicle file in the records folder " + other + "/pair"},
        {other + "/pair/VAN.DAT",
         "the name of a service log in the records folder " + other + "/pair"},
        {other + "/pair/VAN.csv", ""},
        {other + "/opened/NEW",
         "the name of a vehicle file in the records folder " + other + "/opened"},
        {other + "/plain/notes", ""},
        {other + "/plain/data.DAT", ""},
        {other + "/plain/.vantrel.lock", "the name of a records folder's lock file"},
        {other + "/plain/log-link", "it leads to " + records +
                                        "/CAR.DAT, the name of a service log in the records "
                                        "folder " +
                                        records},
        {other + "/plain/chain", "it leads to " + records +
                                     "/CAR.DAT, the name of a service log in the records folder " +
                                     records},
        {other + "/plain/dangling", "it leads to " + records +
                                        "/NEWCAR, the name of a vehicle file in the records "
                                        "folder " +
                                        records},
        {other + "/plain/records/CAR.DAT",
         "the name of a service log in the records folder " + other + "/plain/records"},
        {records + "/Vantrel Extras.db",
         "the name of a companion database in the records folder " + records},
        {records + "/vantrel extras.DB",
         "the name of a companion database in the records folder " + records},
        {records + "/Vantrel Extras.db-journal",
         "the name of a companion database in the records folder " + records},
        {records + "/Attachments/0a1b.pdf",
         "a file in the attachments folder of the records folder " + records},
        {records + "/Attachments/chart.svg",
         "a file in the attachments folder of the records folder " + records},
        {other + "/pair/attachments/log.csv",
         "a file in the attachments folder of the records folder " + other + "/pair"},
        {other + "/plain/Attachments/log.csv", ""},
        {other + "/kept/Vantrel Extras.db",
         "the name of a companion database in the records folder " + other + "/kept"},
        {other + "/kept/NEW",
         "the name of a vehicle file in the records folder " + other + "/kept"},
        {other + "/plain/db-link", "it leads to " + records +
                                       "/Vantrel Extras.db, the name of a companion database in "
                                       "the records folder " +
                                       records},
        {other + "/plain/receipt-link",
         "it leads to " + records +
             "/Attachments/0a1b.pdf, a file in the attachments folder of the records folder " +
             records},
        // Last, as it makes "plain" a records folder.
        {other + "/plain/Vantrel Extras.db", ""},
    };
    // The old contents are read first so that a refused write can be shown to have left them. The
    // callback writes "new" so that an accepted write shows in the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto before = contentsOf(c.path);
        const FileStatus status =
            writeOutputFile(c.path, [](QIODevice& d) { return writeText(d, "new"); });
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(status.ok()) << status.error.toStdString();
            EXPECT_EQ(contentsOf(c.path), "new");
        } else {
            EXPECT_EQ(status.error, QStringLiteral("Cannot write %1: %2").arg(c.path, c.reason))
                << status.error.toStdString();
            // outputRefusal on its own must give the same message as the refused write.
            EXPECT_EQ(outputRefusal(c.path).error, status.error);
            EXPECT_EQ(contentsOf(c.path), before);
        }
    }
    // After all cases, the log reached through links still holds "old", the dangling link has not
    // created NEWCAR, and no lock file has appeared in the working folder.
    EXPECT_EQ(readFile(QStringLiteral("CAR.DAT")), "old");
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("NEWCAR")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral(".vantrel.lock")));
}

} // namespace
} // namespace vantrel::test
