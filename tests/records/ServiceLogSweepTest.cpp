#include "records/ServiceLogSweep.h"

#include "WorkingFolder.h"
#include "records/Os.h"
#include "records/ServiceRecord.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace vantrel {
namespace {

using ServiceLogSweep = test::WorkingFolderTest;

// Bytes that differ from one position to the next, so that a piece out of place shows.
QByteArray patterned(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// What a sweep of LOG.DAT handed over, with `during` run after each piece.
struct Swept {
    FileStatus status;
    QByteArray bytes;
    int pieces = 0;
    qint64 expected = -1;
};

Swept sweepLog(const std::function<void(int piece)>& during = {}) {
    Swept swept;
    swept.status = sweepServiceLog(
        QStringLiteral("LOG.DAT"),
        [&](const char* piece, qint64 size) {
            if (swept.bytes.size() % ServiceRecordLength != 0)
                ADD_FAILURE() << "a piece before the last ended inside an entry";
            swept.bytes.append(piece, size);
            if (during)
                during(++swept.pieces);
            else
                ++swept.pieces;
        },
        [&](qint64 entries) { swept.expected = entries; });
    return swept;
}

TEST_F(ServiceLogSweep, HandsOverTheCountedEntriesInOrderInPiecesOfWholeEntries) {
    struct Shape {
        const char* name;
        qint64 size;
        qint64 entries; // as the file's length counts them
        qint64 handed;  // the bytes handed over
        int pieces;
    };
    const Shape shapes[] = {
        {"one byte, too few for an entry", 1, 0, 0, 0},
        {"one entry", 102, 1, 102, 1},
        {"a short log", 7000 * 102 + 40, 7000, 7000 * 102, 1},
        {"last entry held in more than half", 7000 * 102 + 61, 7001, 7000 * 102 + 61, 1},
        {"a long log", 100'000 * 102, 100'000, 100'000 * 102, 10},
        {"a long log ending in part of an entry", 100'000 * 102 + 61, 100'001, 100'000 * 102 + 61,
         10},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const QByteArray bytes = patterned(shape.size);
        writeFile(QStringLiteral("LOG.DAT"), bytes);

        const Swept swept = sweepLog();

        ASSERT_TRUE(swept.status.ok()) << swept.status.error.toStdString();
        EXPECT_EQ(swept.expected, shape.entries);
        EXPECT_TRUE(swept.bytes == bytes.left(shape.handed));
        EXPECT_EQ(swept.pieces, shape.pieces);
    }
}

// Read in parts side by side, every entry is handed over once, each part's pieces in order and
// told the number of the part's first entry; a short log is read in one part whatever is asked.
TEST_F(ServiceLogSweep, InPartsEveryEntryIsHandedOverOnceWithItsNumber) {
    struct Shape {
        const char* name;
        qint64 size;
        int parts; // that a log of this length is read in at most
    };
    const Shape shapes[] = {
        {"a short log", 7000 * 102 + 61, 1},
        {"a long log", 100'000 * 102, 3},
        {"a long log ending in part of an entry", 100'000 * 102 + 61, 3},
    };
    for (const Shape& shape : shapes) {
        const QByteArray bytes = patterned(shape.size);
        writeFile(QStringLiteral("LOG.DAT"), bytes);
        for (const int asked : {1, 2, 4}) {
            SCOPED_TRACE(testing::Message() << shape.name << ", " << asked << " parts asked");
            std::vector<QByteArray> parts(static_cast<std::size_t>(asked));
            std::vector<qint64> firstEntries(static_cast<std::size_t>(asked), 0);
            const FileStatus status = sweepServiceLogInParts(
                QStringLiteral("LOG.DAT"), asked,
                [&](int part, qint64 firstEntry, const char* piece, qint64 size) {
                    qint64& first = firstEntries[std::size_t(part)];
                    if (first != 0 && first != firstEntry)
                        ADD_FAILURE() << "part " << part << " changed its first entry";
                    first = firstEntry;
                    parts[std::size_t(part)].append(piece, size);
                });
            ASSERT_TRUE(status.ok()) << status.error.toStdString();
            QByteArray handed;
            int used = 0;
            for (std::size_t part = 0; part < parts.size(); ++part) {
                if (parts[part].isEmpty())
                    continue;
                ++used;
                EXPECT_EQ(firstEntries[part], handed.size() / ServiceRecordLength + 1);
                EXPECT_EQ(handed.size() % ServiceRecordLength, 0);
                handed += parts[part];
            }
            EXPECT_EQ(used, std::min(asked, shape.parts));
            EXPECT_TRUE(handed == bytes);
        }
    }
    const FileStatus missing = sweepServiceLogInParts(QStringLiteral("NONE.DAT"), 4,
                                                      [](int, qint64, const char*, qint64) {});
    EXPECT_EQ(missing.error.toStdString(), "Cannot read NONE.DAT: No such file or directory");
}

// A log cut short by another program while it is read (a sync tool, a restore) is reported, never
// a signal that ends the program; one that grows gives the entries it held when it was opened.
TEST_F(ServiceLogSweep, ALogChangedWhileItIsReadIsReportedOrReadAsItWas) {
    const QByteArray bytes = patterned(100'000 * 102);
    struct Change {
        const char* name;
        qint64 newLength;
        bool reported;
    };
    const Change changes[] = {{"cut to a few entries", 1000, true},
                              {"emptied", 0, true},
                              {"grown by an entry", 100'001 * 102, false}};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        writeFile(QStringLiteral("LOG.DAT"), bytes);

        const Swept swept = sweepLog([&](int piece) {
            if (piece == 1) {
                ASSERT_EQ(::truncate("LOG.DAT", change.newLength), 0);
            }
        });

        if (change.reported) {
            EXPECT_EQ(swept.status.error.toStdString(),
                      "Cannot read LOG.DAT: the file was shortened while it was being read");
        } else {
            ASSERT_TRUE(swept.status.ok()) << swept.status.error.toStdString();
            EXPECT_TRUE(swept.bytes == bytes);
        }
    }
}

TEST_F(ServiceLogSweep, AFailedReadIsReportedWithItsCause) {
    writeFile(QStringLiteral("LOG.DAT"), patterned(30'000 * 102));
    for (const int nth : {1, 2, 3}) {
        SCOPED_TRACE(nth);
        os::injectFault({os::Call::Read, nth, EIO, false});
        const Swept swept = sweepLog();
        os::clearFaults();

        EXPECT_EQ(swept.status.error.toStdString(), "Cannot read LOG.DAT: Input/output error");
        EXPECT_EQ(swept.pieces, nth - 1);
    }
}

} // namespace
} // namespace vantrel
