#include "records/OutputFile.h"

#include "records/Os.h"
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

    const FileStatus failed = writeOutputFile(path, [](QIODevice& d) {
        writeText(d, "half of the second");
        return FileStatus{QStringLiteral("Cannot read CAR.DAT: Input/output error")};
    });
    EXPECT_EQ(failed.error, QStringLiteral("Cannot read CAR.DAT: Input/output error"));
    EXPECT_EQ(contentsOf(path), "first\n") << "a failed write leaves the file as it was";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("log.csv")})
        << "no scratch file is left";

    const QString nowhere = folder.filePath(QStringLiteral("no/such/log.csv"));
    const FileStatus refused =
        writeOutputFile(nowhere, [](QIODevice& d) { return writeText(d, "x"); });
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("Cannot write %1: ").arg(nowhere)))
        << refused.error.toStdString();

    // A pipe stands for a device: it is written in place and stays a pipe.
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(writeOutputFile(pipe, [](QIODevice& d) { return writeText(d, "piped\n"); }).ok());
    char got[16] = {};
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
    const auto writeOld = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(old), old.size());
    };

    writeOld();
    os::injectFault({os::Call::Write, 1, ENOSPC, true});
    const FileStatus full = writeOutputFile(path, writeFresh);
    os::clearFaults();
    EXPECT_EQ(full.error, QStringLiteral("Cannot write %1: No space left on device").arg(path));
    EXPECT_EQ(contentsOf(path), old);

    writeOld();
    os::injectFault({});
    ASSERT_TRUE(writeOutputFile(path, writeFresh).ok());
    std::map<os::Call, int> calls;
    for (const os::Call kind : FaultKinds)
        calls[kind] = os::callCount(kind);
    os::clearFaults();
    EXPECT_EQ(contentsOf(path), fresh);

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
    ASSERT_TRUE(QFile::link(QStringLiteral("kept/log.csv"), link));
    EXPECT_TRUE(writeOutputFile(link, [](QIODevice& d) { return writeText(d, "new\n"); }).ok());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(contentsOf(target), "new\n");
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("kept"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("log.csv")});
}

} // namespace
} // namespace vantrel::test
