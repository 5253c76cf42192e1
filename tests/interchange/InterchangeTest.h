#pragma once

#include "extras/ExtrasStore.h"
#include "extras/Fingerprint.h"
#include "extras/PlacedExtras.h"
#include "interchange/LogExport.h"
#include "interchange/LogImport.h"
#include "records/ServiceRecord.h"
#include "records/WorkingFolder.h"
#include "support/SampleRecords.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

namespace vantrel::test {

// Messages as one text, a line each, to compare and show in test failures.
inline std::string lines(const QStringList& messages) {
    return messages.join(u'\n').toStdString();
}

// The bytes of the file `name` of the interchange fixtures.
inline QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(VANTREL_FIXTURES_DIR "/interchange/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Tests of the interchange in a fresh working folder.
class InterchangeTest : public WorkingFolderTest {
  protected:
    // The export of the vehicle's log; the test fails when it reports an error.
    static QByteArray exported(const QString& vehicle, ExportFormat format) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const FileStatus status = exportServiceLog(vehicle, format, buffer);
        EXPECT_TRUE(status.ok()) << status.error.toStdString();
        return buffer.data();
    }

    static ImportPlan plan(const QString& vehicle, const QByteArray& csv,
                           const ImportOptions& options = {}) {
        QBuffer buffer;
        buffer.setData(csv);
        buffer.open(QIODevice::ReadOnly);
        return planImport(vehicle, buffer, QStringLiteral("in.csv"), options);
    }

    // Plans and applies; the test fails when either reports an error.
    static ImportPlan imported(const QString& vehicle, const QByteArray& csv,
                               const ImportOptions& options = {}) {
        ImportPlan planned = plan(vehicle, csv, options);
        EXPECT_TRUE(planned.ok()) << planned.errors.join(u'\n').toStdString();
        const LogChange status = applyImport(planned);
        EXPECT_TRUE(status.ok()) << status.error.toStdString();
        EXPECT_TRUE(status.extrasWarning.isEmpty()) << status.extrasWarning.toStdString();
        return planned;
    }

    // Stores extras on entry `number` of the vehicle's log as it is on disk now.
    static void storeExtras(const QString& vehicle, qint64 number, FillMark fill,
                            const QString& note, const QStringList& tags) {
        const QByteArray log = readFile(vehicle + QStringLiteral(".DAT"));
        const quint64 fingerprint = entryFingerprint(
            log.constData() + (number - 1) * ServiceRecordLength, ServiceRecordLength);
        ExtrasStore store;
        ASSERT_TRUE(store.openForWriting(QDir::currentPath()).ok());
        ASSERT_TRUE(store.setFill(vehicle, number, fingerprint, fill).ok());
        ASSERT_TRUE(store.setNote(vehicle, number, fingerprint, note).ok());
        ASSERT_TRUE(store.setTags(vehicle, number, fingerprint, tags).ok());
    }

    // The extras of the vehicle's entries as they sit on its log now.
    static std::vector<EntryExtras> placedExtras(const QString& vehicle) {
        PlacedExtras placed =
            readPlacedExtras(QDir::currentPath(), vehicle, vehicle + QStringLiteral(".DAT"));
        EXPECT_TRUE(placed.status.ok()) << placed.status.error.toStdString();
        EXPECT_TRUE(placed.orphans.empty());
        return placed.entries;
    }
};

} // namespace vantrel::test
