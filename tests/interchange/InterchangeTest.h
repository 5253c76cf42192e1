#pragma once

#include "interchange/LogExport.h"
#include "interchange/LogImport.h"
#include "records/ServiceRecord.h"
#include "records/WorkingFolder.h"
#include "support/SampleRecords.h"

#include <QBuffer>
#include <QByteArray>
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
        const FileStatus status = applyImport(planned);
        EXPECT_TRUE(status.ok()) << status.error.toStdString();
        return planned;
    }
};

} // namespace vantrel::test
