/*
 * Checks that each file-layer operation leaves every file with either its old or its new contents
 * whenever one of its system calls fails. Each Operation gives its files' contents before and
 * after, a preparation run without faults, the call itself, and any links. A dry run in a fresh
 * folder first counts the calls of each kind. everyFault turns those counts into plans, and each
 * plan reruns the operation in a new Trial with that fault injected through the os seam. After
 * each run the test checks the file contents, the reported status, any leftover scratch entries,
 * and that the links still lead where they did.
 */
#include "interchange/LogImport.h"
#include "records/Os.h"
#include "records/RecordFiles.h"
#include "records/ServiceLog.h"
#include "records/ServiceRecord.h"
#include "records/VehicleRecord.h"
#include "support/FaultShapes.h"
#include "support/LogCsv.h"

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
#include <string>
#include <unistd.h>
#include <vector>

namespace vantrel {
namespace {

using namespace test;

// A file of the folder with what it holds before the operation and what it must hold after it.
struct FileStates {
    QString name;
    // std::nullopt stands for no file: the Trial writes none, and an after of nullopt means the
    // file must be gone or never made.
    Contents before;
    Contents after;
};

// A symbolic link of the working folder and the file it leads to, as the link holds it.
struct Link {
    QString name;
    QString target;
};

// One operation of the file layer: the files it works on, what it does first without faults
// (opening files, say), the operation itself, and the links that lead to some of the files and
// must stay links. The files are named from the working folder; "../elsewhere/" is a folder
// beside it.
struct Operation {
    const char* name;
    std::vector<FileStates> files;
    // Runs in the Trial's constructor, before run injects the plan, so it is never the call that
    // fails.
    std::function<void()> prepare;
    std::function<FileStatus()> run;
    // Made after the files; the target is kept as written, relative to the link's own folder.
    std::vector<Link> links = {};
};

const QString Elsewhere = QStringLiteral("../elsewhere/");

// Concatenates one record of `length` copies per fill character: records("ab", 3) would be
// "aaabbb".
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
    // The entries become CSV text with "\n" line ends, read from memory; a plan with errors is
    // never applied, and its errors, joined by newlines, become the returned status instead.
    QByteArray csv = logCsv(entries, "\n");
    QBuffer in(&csv);
    in.open(QIODevice::ReadOnly);
    const ImportPlan plan = planImport("CAR", in, "in.csv");
    return plan.ok() ? applyImport(plan) : FileStatus{plan.errors.join(u'\n')};
}

void openFile(const QString& name, int recordLength) {
    // Opens as handle 1, the handle the put and writeServiceEntry operations write through.
    ASSERT_TRUE(files::open(1, name, recordLength).ok());
}

// A vehicle file longer than its record: record 1 filled with `fill`, then two and a half
// megabytes of other bytes, so that keeping them takes several reads and writes.
QByteArray oversizeVehicle(char fill) {
    QByteArray bytes = records(std::string(1, fill).c_str(), VehicleRecordLength);
    // Appends the digits 0 to 9 in turn until the file is VehicleRecordLength + 5 * 2^19 bytes,
    // that is 2,621,440 bytes after record 1.
    for (int n = 0; bytes.size() < VehicleRecordLength + 5 * (1 << 19); ++n)
        bytes.append(char('0' + n % 10));
    return bytes;
}

QByteArray withRecord(const QByteArray& file, char fill) {
    // Swaps in a new record 1 and keeps everything after it, which is what replaceFileStart must
    // leave in an oversize file.
    return records(std::string(1, fill).c_str(), VehicleRecordLength) +
           file.mid(VehicleRecordLength);
}

std::vector<Operation> operations() {
    // Four distinct entries: one, two and three make up the logs, and newEntry is what gets
    // written, decoded back to a record for writeServiceEntry.
    const QByteArray one = entry("01/01/98", 1), two = entry("02/02/98", 2),
                     three = entry("03/03/98", 3), newEntry = entry("09/09/99", 9);
    // Each expected after follows from the call. A put at record 3 of a one-record file leaves
    // record 2 as zero bytes. removeServiceEntry with 3 and 2 drops entry 2 of 3, leaving one +
    // three. replaceFileStart keeps what follows record 1, but a 300-byte file ends as record 1
    // alone. The lower-case "car" and "car.dat" must still find the links named in capitals.
    // Through a link, the stale ".log.dat.TMP" beside the target must end up gone, "log.TMP" must
    // stay as it was, and no "CAR.TMP" may be made in the working folder.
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
        {"replaceFileStart keeping what follows record 1",
         {{"CAR", oversizeVehicle('a'), withRecord(oversizeVehicle('a'), 'b')}},
         [] {},
         [] { return files::replaceFileStart("CAR", records("b", VehicleRecordLength)); }},
        {"replaceFileStart of a short file",
         {{"CAR", records("a", 300), records("b", VehicleRecordLength)}},
         [] {},
         [] { return files::replaceFileStart("CAR", records("b", VehicleRecordLength)); }},
        {"replaceFile through a link",
         {{Elsewhere + "CAR", records("a", VehicleRecordLength),
           records("b", VehicleRecordLength)}},
         [] {},
         [] { return files::replaceFile("CAR", records("b", VehicleRecordLength)); },
         {{"CAR", Elsewhere + "CAR"}}},
        {"replaceFileStart through a chain of links",
         {{Elsewhere + "car-file", oversizeVehicle('a'), withRecord(oversizeVehicle('a'), 'b')}},
         [] {},
         [] { return files::replaceFileStart("CAR", records("b", VehicleRecordLength)); },
         {{"CAR", Elsewhere + "link"}, {Elsewhere + "link", "car-file"}}},
        {"replaceFile through a link to a missing file",
         {{Elsewhere + "CAR", std::nullopt, records("b", VehicleRecordLength)}},
         [] {},
         [] { return files::replaceFile("car", records("b", VehicleRecordLength)); },
         {{"CAR", Elsewhere + "CAR"}}},
        {"writeServiceEntry appending through a link",
         {{Elsewhere + "CAR.DAT", one + two, one + two + newEntry}},
         [] { openFile("CAR.DAT", ServiceRecordLength); },
         [newEntry] { return writeServiceEntry(1, 3, decodeService(newEntry)); },
         {{"CAR.DAT", Elsewhere + "CAR.DAT"}}},
        {"open making the missing file a link leads to",
         {{Elsewhere + "CAR.DAT", std::nullopt, QByteArray()}},
         [] {},
         [] { return files::open(1, "car.dat", ServiceRecordLength); },
         {{"CAR.DAT", Elsewhere + "CAR.DAT"}}},
        {"removeServiceEntry through a link",
         {{Elsewhere + "log.dat", one + two + three, one + three},
          {Elsewhere + ".log.dat.TMP", records("s"), std::nullopt},
          {Elsewhere + "log.TMP", records("t"), records("t")},
          {"CAR.TMP", std::nullopt, std::nullopt}},
         [] {},
         [] { return removeServiceEntry("CAR.DAT", "CAR.TMP", 3, 2); },
         {{"CAR.DAT", Elsewhere + "log.dat"}}},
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
        {"applyImport through a link",
         {{Elsewhere + "log.dat", one + two, one + two + three + newEntry},
          {Elsewhere + ".log.dat.TMP", records("s"), std::nullopt},
          {Elsewhere + "log.TMP", records("t"), records("t")},
          {"CAR.TMP", std::nullopt, std::nullopt}},
         [] {},
         [three, newEntry] { return importEntries(three + newEntry); },
         {{"CAR.DAT", Elsewhere + "log.dat"}}},
        {"applyImport making a new log through a link to a missing file",
         {{Elsewhere + "log.dat", std::nullopt, one + newEntry},
          {"CAR.TMP", std::nullopt, std::nullopt}},
         [] {},
         [one, newEntry] { return importEntries(one + newEntry); },
         {{"CAR.DAT", Elsewhere + "log.dat"}}},
    };
}

// Runs one operation in a fresh folder under `plan` and returns the calls it made of each kind.
class Trial {
  public:
    // Builds records/ and elsewhere/ side by side in a temporary folder and works from records/,
    // so that "../elsewhere/" is the sibling. Files whose before has a value are written first,
    // then the links are made, then prepare runs with no fault planned; setup failures are
    // recorded with ADD_FAILURE.
    explicit Trial(const Operation& operation) : operation_(operation) {
        previous_ = QDir::currentPath();
        QDir root(folder_.path());
        root.mkdir(QStringLiteral("records"));
        root.mkdir(QStringLiteral("elsewhere"));
        QDir::setCurrent(root.filePath(QStringLiteral("records")));
        for (const FileStates& file : operation.files) {
            if (!file.before)
                continue;
            QFile out(file.name);
            if (!out.open(QIODevice::WriteOnly) || out.write(*file.before) != file.before->size())
                ADD_FAILURE() << "cannot write " << file.name.toStdString();
        }
        for (const Link& link : operation.links) {
            if (::symlink(QFile::encodeName(link.target).constData(),
                          QFile::encodeName(link.name).constData()) != 0)
                ADD_FAILURE() << "cannot make the link " << link.name.toStdString();
        }
        operation.prepare();
    }

    // Faults are cleared and handles closed before the old working folder is restored, and all
    // three happen before folder_ is deleted, which comes after this body as the members are
    // destroyed.
    ~Trial() {
        os::clearFaults();
        files::closeAll();
        QDir::setCurrent(previous_);
    }

    FileStatus run(const os::FaultPlan& plan) {
        os::injectFault(plan);
        const FileStatus status = operation_.run();
        // The counts are read before clearFaults, which sets them back to zero, as the second test
        // shows.
        for (const os::Call kind : FaultKinds)
            counts_[kind] = os::callCount(kind);
        os::clearFaults();
        return status;
    }

    // at() throws for a kind that is not in FaultKinds, the only kinds run records.
    int count(os::Call kind) const { return counts_.at(kind); }

    // Whether every file holds its old contents or its new ones; the names of those left
    // otherwise are added to `wrong`.
    bool filesAreNew(std::vector<QString>& wrong) const {
        // A file whose before equals its after, such as log.TMP, passes either way, while allNew
        // needs the after for every file.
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

    // Every entry of both folders is one of the operation's files or links: no scratch file is
    // left over.
    QStringList strayEntries() const {
        // Entries of both folders, hidden ones included, are listed with their folder prefix so
        // they compare with the names in files and links, and every name the operation gives is
        // then removed; a named file that should have vanished is caught by filesAreNew instead.
        QStringList stray;
        for (const QString& folder : {QString(), Elsewhere}) {
            for (const QString& entry : QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                            .entryList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Name))
                stray.append(folder + entry);
        }
        for (const FileStates& file : operation_.files)
            stray.removeAll(file.name);
        for (const Link& link : operation_.links)
            stray.removeAll(link.name);
        return stray;
    }

    // The links that are no longer links to what they led to.
    QStringList brokenLinks() const {
        QStringList broken;
        for (const Link& link : operation_.links) {
            char held[4096];
            const ssize_t length =
                ::readlink(QFile::encodeName(link.name).constData(), held, sizeof held);
            if (length < 0 || QByteArray(held, length) != QFile::encodeName(link.target))
                broken.append(link.name);
        }
        return broken;
    }

  private:
    const Operation& operation_;
    QTemporaryDir folder_;
    QString previous_;
    std::map<os::Call, int> counts_;
};

// For each operation, a dry run with an empty plan must succeed with all files new, no strays and
// intact links, and its call counts then feed everyFault. Each plan gets a fresh Trial. That run
// must reach the planned call and leave every file old or new. It may report success only when
// every file holds its new contents, and must otherwise give an error text. It must also leave no
// stray entries or broken links.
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
            EXPECT_EQ(dryRun.strayEntries(), QStringList());
            EXPECT_EQ(dryRun.brokenLinks(), QStringList());
            for (const os::Call kind : FaultKinds)
                calls[kind] = dryRun.count(kind);
        }
        int faultsHere = 0;
        for (const os::FaultPlan& plan : everyFault(calls)) {
            SCOPED_TRACE(describe(plan));
            Trial trial(operation);
            const FileStatus status = trial.run(plan);
            // If fewer calls of plan.kind were made than plan.nth, the planned fault never fired
            // and the trial tested nothing.
            ASSERT_GE(trial.count(plan.kind), plan.nth) << "the fault was never reached";
            ++injected;
            ++faultsHere;
            std::vector<QString> wrong;
            const bool allNew = trial.filesAreNew(wrong);
            // Counts trials, not files, that left some file neither old nor new; the total is
            // printed and must end at zero.
            badStates += wrong.empty() ? 0 : 1;
            for (const QString& name : wrong)
                ADD_FAILURE() << name.toStdString() << " is neither old nor new";
            if (status.ok())
                EXPECT_TRUE(allNew) << "success reported without the new contents";
            else
                EXPECT_FALSE(status.error.isEmpty());
            EXPECT_EQ(trial.strayEntries(), QStringList());
            EXPECT_EQ(trial.brokenLinks(), QStringList());
        }
        // Printed alongside gtest's output so a log shows how many faults each operation was put
        // through.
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

    // An empty plan counts calls without failing any.
    os::injectFault({});
    ASSERT_TRUE(files::open(1, "A.DAT", ServiceRecordLength).ok());
    ASSERT_TRUE(files::put(1, 1, records("a")).ok());
    EXPECT_EQ(os::callCount(os::Call::Write), 1);
    EXPECT_GE(os::callCount(os::Call::Open), 1);
    EXPECT_EQ(os::callCount(os::Call::Rename), 0);

    // The first Write after this plan fails with ENOSPC, and the error text joins the file name
    // with the system's message for that error.
    os::injectFault({os::Call::Write, 1, ENOSPC, false});
    const FileStatus status = files::put(1, 2, records("b"));
    EXPECT_EQ(status.error, QStringLiteral("Cannot write A.DAT: No space left on device"));
    // The same put retried succeeds, because only the planned call fails.
    EXPECT_TRUE(files::put(1, 2, records("b")).ok()) << "only the planned call fails";

    os::clearFaults();
    // Clearing faults also resets the counts to zero.
    EXPECT_EQ(os::callCount(os::Call::Write), 0);
    files::closeAll();
    // The failed put left nothing behind and the retry wrote record 2, so the file holds a record
    // of a then a record of b.
    EXPECT_EQ(contentsOf("A.DAT"), records("ab"));
    // Restores the working folder before folder is deleted at the end of the scope.
    QDir::setCurrent(previous);
}

} // namespace
} // namespace vantrel
