#pragma once

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace vantrel::test {

// The text of the PDF file `pdf` as pdftotext reads it, each line of the pages laid out as printed.
inline QString pdfText(const QString& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(reader.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace vantrel::test
