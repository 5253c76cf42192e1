#include "records/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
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

} // namespace
} // namespace vantrel::test
