/*
 * Supplies a fixture that switches the process's current directory into a new temporary folder for
 * each test, so relative file names in tests and in record code resolve there. It also provides
 * helpers to write, read and list files in that folder. SetUp must succeed before any test body
 * runs, and TearDown restores the previous directory.
 */
#pragma once

#include "records/RecordFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vantrel::test {

// Runs each test in a fresh, empty working folder and closes every record file afterwards.
class WorkingFolderTest : public ::testing::Test {
  protected:
    // A failed ASSERT here aborts the test before its body runs; the previous path is saved before
    // switching so TearDown can return to it.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    }

    // Record files are closed before the folder_ member is destroyed, and with it the temporary
    // folder, so no record file is still open inside it at that point.
    void TearDown() override {
        files::closeAll();
        QDir::setCurrent(previous_);
    }

    // A fatal assertion inside this helper only returns from the helper, so the calling test
    // carries on after a failed write.
    static void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A missing or unreadable file reads as empty bytes, the same as an empty file.
    static QByteArray readFile(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lists hidden entries too, sorted by name and without . and .., so tests can check exactly
    // what files were created.
    static QStringList folderEntries() {
        return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                         QDir::Name);
    }

  private:
    // Created with the fixture and removed, with its contents, when the fixture is destroyed.
    QTemporaryDir folder_;
    QString previous_;
};

} // namespace vantrel::test
