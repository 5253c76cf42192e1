/*
 * Tests sweepMapped, which reads an open file through a memory mapping and hands its bytes to a
 * callback in pieces that end on whole records. Each file size checks that every byte arrives once
 * and in order, and that only the last piece may end inside a record. It also checks that files
 * over 4 MiB come in more than one piece and that no mapping of the file outlives the sweep.
 */
#include "records/MappedSweep.h"

#include "WorkingFolder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vantrel {
namespace {

using MappedSweep = test::WorkingFolderTest;

// Bytes that differ from one position to the next, so that a piece out of place shows.
QByteArray patterned(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

bool stillMapped(const QString& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    // /proc/self/maps lists absolute paths, which end with the bare file name, so a substring
    // search finds any mapping of the file.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(name));
}

TEST_F(MappedSweep, HandsOverEveryByteInOrderInPiecesOfWholeRecords) {
    struct Shape {
        const char* name;
        qint64 size;
    };
    // Long files are swept with the helper thread; 2 MiB pieces of 102-byte records.
    const Shape shapes[] = {{"one byte", 1},
                            {"one record", 102},
                            {"a short file", 7000 * 102 + 40},
                            {"a long file", 100'000 * 102},
                            {"a long file ending in part of a record", 100'000 * 102 + 61}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const QByteArray bytes = patterned(shape.size);
        writeFile(QStringLiteral("LOG.DAT"), bytes);
        const int fd = ::open("LOG.DAT", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);

        QByteArray seen;
        int pieces = 0;
        const bool swept = sweepMapped(fd, shape.size, 102, [&](const char* piece, qint64 size) {
            // Before each piece is appended, all bytes so far must fill whole 102-byte records, so
            // only the final piece may end mid-record.
            if (!seen.isEmpty() && seen.size() % 102 != 0)
                ADD_FAILURE() << "a piece before the last ended inside a record";
            seen.append(piece, size);
            ++pieces;
        });
        ::close(fd);

        ASSERT_TRUE(swept);
        EXPECT_TRUE(seen == bytes);
        // 714,040 bytes must arrive in one piece. 10,200,000 bytes exceed 4,194,304 and must
        // arrive in several.
        EXPECT_EQ(pieces > 1, shape.size > 4 * 1024 * 1024) << pieces << " pieces";
        EXPECT_FALSE(stillMapped(QStringLiteral("LOG.DAT"))) << "the mapping was left behind";
    }
}

} // namespace
} // namespace vantrel
