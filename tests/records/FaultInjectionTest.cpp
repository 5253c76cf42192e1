#include "interchange/LogColumns.h"
#include "interchange/LogImport.h"
#include "records/Os.h"
#include "records/RecordFiles.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "support/FaultShapes.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

namespace vantrel {
namespace {

using namespace test;

// A file of the folder with what it holds before the operation and what it must hold after it.
struct FileStates {
    QString name;
    Contents before;
    Contents after;
};

// One operation of the file layer: the files it works on, what it does first without faults
// (opening files, say) and the operation itself.
struct Operation {
    const char* name;
    std::vector<FileStates> files;
    std::function<void()> prepare;
    std::function<FileStatus()> run;
};

QByteArray records(const char* fills, int length = ServiceRecordLength) {
    QByteArray bytes;
    for (const char* fill = fills; *fill != '\0'; ++fill)
        bytes.append(length, *fill);
    return bytes;
}

// An entry whose first and last bytes differ from those of every other entry made here.
QByteArray entry(const char* date, float amount) {
    ServiceRecord service;
    service.Date = QString::fromLatin1(date);
    service.Gallons = amount;
    service.Other = amount;
    return encodeService(service);
}

// Plans the import of `entries`, written as Vantrel's CSV, into the log of CAR and writes it.
FileStatus importEntries(const QByteArray& entries) {
    QByteArray csv;
    for (const char* name : logColumnNames())
        csv += QByteArray(name) + (name == logColumnNames().back() ? "\n" : ",");
    for (qsizetype at = 0; at < entries.size(); at += ServiceRecordLength) {
        const auto texts = logRowTexts(decodeService(entries.mid(at, ServiceRecordLength)));
        for (std::size_t i = 0; i < texts.size(); ++i)
            csv += texts[i] + (i + 1 == texts.size() ? "\n" : ",");
    }
    QBuffer in(&csv);
    in.open(QIODevice::ReadOnly);
    const ImportPlan plan = planImport("CAR", in, "in.csv");
    return plan.ok() ? applyImport(plan) : FileStatus{plan.errors.join(u'\n')};
}

void openFile(const QString& name, int recordLength) {
    ASSERT_TRUE(files::open(1, name, recordLength).ok());
}

std::vector<Operation> operations() {
    const QByteArray one = entry("01/01/98", 1), two = entry("02/02/98", 2),
                     three = entry("03/03/98", 3), newEntry = entry("09/09/99", 9);
    return {
        {"replaceFile over an existing file",
         {{"CAR", records("a", VehicleRecordLength), records("b", VehicleRecordLength)}},
         [] {},
         [] { return files::replaceFile("CAR", records("b", VehicleRecordLength)); }},
        {"replaceFile making a new file",
         {{"CAR", std::nullopt, records("b", VehicleRecordLength)}},
         [] {},
         [] { return files::replaceFile("CAR", records("b", VehicleRecordLength)); }},
        {"open making a missing file",
         {{"CAR.DAT", std::nullopt, QByteArray()}},
         [] {},
         [] { return files::open(1, "CAR.DAT", ServiceRecordLength); }},
        {"put appending a record",
         {{"CAR.DAT", records("ab"), records("abc")}},
         [] { openFile("CAR.DAT", ServiceRecordLength); },
         [] { return files::put(1, 3, records("c")); }},
        {"put writing the first record of an empty file",
         {{"CAR", QByteArray(), records("v", VehicleRecordLength)}},
         [] { openFile("CAR", VehicleRecordLength); },
         [] { return files::put(1, 1, records("v", VehicleRecordLength)); }},
        {"put rewriting a record",
         {{"CAR.DAT", records("abc"), records("axc")}},
         [] { openFile("CAR.DAT", ServiceRecordLength); },
         [] { return files::put(1, 2, records("x")); }},
        {"put past the end of the file",
         {{"CAR.DAT", records("a"),
           records("a") + QByteArray(ServiceRecordLength, '\0') + records("c")}},
         [] { openFile("CAR.DAT", ServiceRecordLength); },
         [] { return files::put(1, 3, records("c")); }},
        {"remove",
         {{"CAR.DAT", records("ab"), std::nullopt}},
         [] {},
         [] { return files::remove("CAR.DAT"); }},
        {"rename over an existing file",
         {{"CAR.TMP", records("n"), std::nullopt}, {"CAR.DAT", records("ab"), records("n")}},
         [] {},
         [] { return files::rename("CAR.TMP", "CAR.DAT"); }},
        {"rename to a new name",
         {{"CAR.TMP", records("n"), std::nullopt}, {"CAR.DAT", std::nullopt, records("n")}},
         [] {},
         [] { return files::rename("CAR.TMP", "CAR.DAT"); }},
        {"writeServiceEntry appending an entry",
         {{"CAR.DAT", one + two, one + two + newEntry}},
         [] { openFile("CAR.DAT", ServiceRecordLength); },
         [newEntry] { return writeServiceEntry(1, 3, decodeService(newEntry)); }},
        {"writeServiceEntry correcting an entry",
         {{"CAR.DAT", one + two + three, one + newEntry + three}},
         [] { openFile("CAR.DAT", ServiceRecordLength); },
         [newEntry] { return writeServiceEntry(1, 2, decodeService(newEntry)); }},
        {"removeServiceEntry",
         {{"CAR.DAT", one + two + three, one + three}, {"CAR.TMP", std::nullopt, std::nullopt}},
         [] {},
         [] { return removeServiceEntry("CAR.DAT", "CAR.TMP", 3, 2); }},
        {"removeServiceEntry over a stale scratch file",
         {{"CAR.DAT", one + two + three, two + three}, {"CAR.TMP", records("s"), std::nullopt}},
         [] {},
         [] { return removeServiceEntry("CAR.DAT", "CAR.TMP", 3, 1); }},
        {"applyImport adding entries to a log",
         {{"CAR.DAT", one + two, one + two + three + newEntry},
          {"CAR.TMP", std::nullopt, std::nullopt}},
         [] {},
         [three, newEntry] { return importEntries(three + newEntry); }},
        {"applyImport making a new log",
         {{"CAR.DAT", std::nullopt, one + newEntry}, {"CAR.TMP", std::nullopt, std::nullopt}},
         [] {},
         [one, newEntry] { return importEntries(one + newEntry); }},
        {"applyImport over a stale scratch file",
         {{"CAR.DAT", one, one + newEntry}, {"CAR.TMP", records("s"), std::nullopt}},
         [] {},
         [newEntry] { return importEntries(newEntry); }},
    };
}

// Runs one operation in a fresh folder under `plan` and returns the calls it made of each kind.
class Trial {
  public:
    explicit Trial(const Operation& operation) : operation_(operation) {
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        for (const FileStates& file : operation.files) {
            if (!file.before)
                continue;
            QFile out(file.name);
            if (!out.open(QIODevice::WriteOnly) || out.write(*file.before) != file.before->size())
                ADD_FAILURE() << "cannot write " << file.name.toStdString();
        }
        operation.prepare();
    }

    ~Trial() {
        os::clearFaults();
        files::closeAll();
        QDir::setCurrent(previous_);
    }

    FileStatus run(const os::FaultPlan& plan) {
        os::injectFault(plan);
        const FileStatus status = operation_.run();
        for (const os::Call kind : FaultKinds)
            counts_[kind] = os::callCount(kind);
        os::clearFaults();
        return status;
    }

    int count(os::Call kind) const { return counts_.at(kind); }

    // Whether every file holds its old contents or its new ones; the names of those left
    // otherwise are added to `wrong`.
    bool filesAreNew(std::vector<QString>& wrong) const {
        bool allNew = true;
        for (const FileStates& file : operation_.files) {
            const Contents now = contentsOf(file.name);
            if (now != file.after)
                allNew = false;
            if (now != file.after && now != file.before)
                wrong.push_back(file.name);
        }
        return allNew;
    }

    // Every entry of the folder is one of the operation's files: no scratch file is left over.
    QStringList strayEntries() const {
        QStringList stray = QDir::current().entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const FileStates& file : operation_.files)
            stray.removeAll(file.name);
        return stray;
    }

  private:
    const Operation& operation_;
    QTemporaryDir folder_;
    QString previous_;
    std::map<os::Call, int> counts_;
};

TEST(FaultInjection, EveryFailedCallLeavesOldOrNewFilesAndSuccessOnlyWithTheNew) {
    int injected = 0;
    int badStates = 0;
    for (const Operation& operation : operations()) {
        SCOPED_TRACE(operation.name);
        std::map<os::Call, int> calls;
        {
            Trial dryRun(operation);
            const FileStatus status = dryRun.run({});
            ASSERT_TRUE(status.ok()) << status.error.toStdString();
            std::vector<QString> wrong;
            ASSERT_TRUE(dryRun.filesAreNew(wrong));
            EXPECT_TRUE(dryRun.strayEntries().isEmpty());
            for (const os::Call kind : FaultKinds)
                calls[kind] = dryRun.count(kind);
        }
        int faultsHere = 0;
        for (const os::FaultPlan& plan : everyFault(calls)) {
            SCOPED_TRACE(describe(plan));
            Trial trial(operation);
            const FileStatus status = trial.run(plan);
            ASSERT_GE(trial.count(plan.kind), plan.nth) << "the fault was never reached";
            ++injected;
            ++faultsHere;
            std::vector<QString> wrong;
            const bool allNew = trial.filesAreNew(wrong);
            badStates += wrong.empty() ? 0 : 1;
            for (const QString& name : wrong)
                ADD_FAILURE() << name.toStdString() << " is neither old nor new";
            if (status.ok())
                EXPECT_TRUE(allNew) << "success reported without the new contents";
            else
                EXPECT_FALSE(status.error.isEmpty());
            EXPECT_EQ(trial.strayEntries(), QStringList());
        }
        std::cout << "[ faults   ] " << operation.name << ": " << faultsHere << '\n';
    }
    std::cout << "[ faults   ] injected " << injected << ", files left neither old nor new in "
              << badStates << '\n';
    EXPECT_EQ(badStates, 0);
}

// The seam itself: counting alone changes nothing, and the planned call fails with its error.
TEST(FaultInjection, PlanCountsCallsAndFailsTheChosenOne) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    os::injectFault({});
    ASSERT_TRUE(files::open(1, "A.DAT", ServiceRecordLength).ok());
    ASSERT_TRUE(files::put(1, 1, records("a")).ok());
    EXPECT_EQ(os::callCount(os::Call::Write), 1);
    EXPECT_GE(os::callCount(os::Call::Open), 1);
    EXPECT_EQ(os::callCount(os::Call::Rename), 0);

    os::injectFault({os::Call::Write, 1, ENOSPC, false});
    const FileStatus status = files::put(1, 2, records("b"));
    EXPECT_EQ(status.error, QStringLiteral("Cannot write A.DAT: No space left on device"));
    EXPECT_TRUE(files::put(1, 2, records("b")).ok()) << "only the planned call fails";

    os::clearFaults();
    EXPECT_EQ(os::callCount(os::Call::Write), 0);
    files::closeAll();
    EXPECT_EQ(contentsOf("A.DAT"), records("ab"));
    QDir::setCurrent(previous);
}

} // namespace
} // namespace vantrel
