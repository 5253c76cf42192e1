/*
 * Builds working folders holding damaged, oddly named or linked vehicle and service files, then
 * drives each window that reads a vehicle and checks that nothing crashes, every message is
 * readable and no file changes beyond what an unchanged save allows. `snapshot` records both
 * folders before a case, `tour` opens and closes the windows from the main window, and
 * `expectClearMessages` and `expectUnchanged` judge the result. Every case first destroys forms,
 * closes files, resets program state and clears messages, so no case sees another's leftovers. A
 * second test makes a file unreadable or the folder read-only and, when run as root, reruns itself
 * through `setpriv` as user and group 65534.
 */
#include "records/Os.h"
#include "records/ServiceLog.h"
#include "reports/FrmInfoReport.h"
#include "reports/FrmPrintSummary.h"
#include "reports/FrmSummary.h"
#include "service/FrmBrowse.h"
#include "service/ServiceFixtures.h"
#include "toolkit/FormRegistry.h"
#include "vehicle/VehicleWindowTest.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantrel::test {
namespace {

const QString Car = QStringLiteral("CAR");
const QString CarLog = QStringLiteral("CAR.DAT");

// The folder's files by their names on disk, as raw bytes, with what each holds.
using Snapshot = std::map<QByteArray, QByteArray>;

// Starts from `sampleEntry(1)`, lets the case overwrite fields with out-of-range values, and
// returns the encoded bytes ready to splice into a service file.
QByteArray entryWith(const std::function<void(ServiceRecord&)>& change) {
    ServiceRecord entry = sampleEntry(1);
    change(entry);
    return encodeService(entry);
}

// Float limits used to fill entry fields with values no person would type.
constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float Huge = std::numeric_limits<float>::max();

class DamagedFolderTest : public VehicleWindowTest {
  protected:
    static QAction* carCommand(const char* name) { return frmCar().control<QAction>(name); }

    // The files of the working folder and of the folder elsewhere that its links lead to; a
    // link is held as "link to <target>: " and the contents it leads to.
    Snapshot snapshot() const {
        Snapshot files;
        // `prefix` keeps names from the two folders apart in one map, so a file of the same name
        // in both is recorded twice.
        const auto take = [&files](const QDir& dir, const QByteArray& prefix) {
            for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot)) {
                QFile file(dir.filePath(entry));
                // An empty target means the entry is no link; a link's value holds the target and
                // then the contents read through it, so both a retargeted link and a changed file
                // show up.
                const QString target = file.symLinkTarget();
                const QByteArray link =
                    target.isEmpty() ? QByteArray() : "link to " + QFile::encodeName(target) + ": ";
                files[prefix + QFile::encodeName(entry)] =
                    link +
                    (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
            }
        };
        take(QDir(folder->path()), {});
        take(QDir(elsewhere.path()), "elsewhere/");
        return files;
    }

    // A folder of the test's own beside the working folder, which links lead to.
    QTemporaryDir elsewhere;

    // The window that is open besides the main window, if any.
    static QString openTaskWindow() {
        // Checks the six task windows in this order and names the first one visible; an empty
        // result means only the main window is up.
        for (Form* form :
             std::initializer_list<Form*>{&frmVehicleInfo(), &frmInsurance(), &frmBrowse(),
                                          &frmSummary(), &frmPrintSummary(), &frmInfoReport()}) {
            if (form->isVisible())
                return form->window()->objectName();
        }
        return {};
    }

    // Each window that shows the vehicle, opened from the main window and closed again as a
    // person would: vehicle information (left by Exit, or by Save Vehicle with nothing typed,
    // which writes the record back as it was), the vehicle report, the printable summary, and
    // the service log paged from first to last entry, with its on-screen summary.
    void tour(const QString& vehicle, bool saveUnchanged) {
        // An ASSERT inside this lambda returns only from the lambda, so a missing vehicle skips
        // the selection and command but the tour goes on.
        const auto openFromMainWindow = [&](const char* command) {
            frmCar().Show();
            settle();
            ASSERT_TRUE(frmCar().isVisible());
            ASSERT_TRUE(listedVehicles().contains(vehicle)) << vehicle.toStdString();
            selectVehicle(vehicle);
            choose(carCommand(command));
            settle();
        };
        const auto leave = [](Form& form, const char* command) {
            // A window that refused to open after showing a message is not visible, so its exit
            // command is skipped rather than chosen on a hidden form.
            if (form.isVisible())
                choose(form.control<QAction>(command));
            settle();
        };

        openFromMainWindow("mnuInfo");
        leave(frmVehicleInfo(), saveUnchanged ? "mnuSave" : "mnuExit");
        openFromMainWindow("mnuViewVehicle");
        leave(frmInfoReport(), "mnuExit");
        openFromMainWindow("mnuSummary");
        leave(frmPrintSummary(), "mnuExit");
        openFromMainWindow("mnuBrowse");
        if (frmBrowse().isVisible()) {
            const QString caption = frmBrowse().caption();
            // The fourth space-separated word of the caption is taken as the entry count; a word
            // that is not a number gives 0, and then no Next click is made.
            const int count = caption.section(u' ', 3, 3).toInt();
            // Starting from the first entry, count minus one clicks reach the last; for a count of
            // 3 that is two clicks.
            for (int n = 1; n < count; ++n)
                click(frmBrowse().control<QPushButton>("cmdNext"));
            click(frmBrowse().control<QPushButton>("cmdSummary"));
            settle();
            leave(frmSummary(), "mnuExit");
            EXPECT_TRUE(frmBrowse().isVisible()) << "the summary leads back to the service log";
            click(frmBrowse().control<QPushButton>("cmdExit"));
            settle();
        }
        EXPECT_TRUE(frmCar().isVisible());
        EXPECT_EQ(openTaskWindow(), QString());
    }

    // Every message is a sentence a person can read; none is empty or a bare code.
    void expectClearMessages() {
        for (const ShownMessage& message : platform.messages) {
            // Ten characters rules out an empty message or a bare number or code.
            EXPECT_GE(message.text.size(), 10) << message.text.toStdString();
            // Catches a NaN amount formatted straight into the text.
            EXPECT_FALSE(message.text.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
                << message.text.toStdString();
        }
    }

    // The files of `before` are unchanged; the tour may only have made an empty service file.
    void expectUnchanged(const Snapshot& before, const QString& vehicle) {
        Snapshot after = snapshot();
        // Compared as raw bytes, since the snapshot keys are encoded file names.
        const QByteArray made = QFile::encodeName(serviceFileName(vehicle));
        // Only a service file absent before and present after is let off, and only when it is
        // empty; any other new or changed file fails the comparison below.
        if (before.count(made) == 0 && after.count(made) != 0) {
            EXPECT_EQ(after[made], QByteArray()) << "an unknown service file is made empty";
            after.erase(made);
        }
        EXPECT_EQ(after, before);
    }
};

// One damaged folder: the files written into it, the vehicle to tour, and whether its information
// window is left by Save Vehicle rather than Exit.
struct DamagedCase {
    const char* what;
    std::vector<std::pair<QByteArray, QByteArray>> files; // raw name, contents
    QString vehicle;                                      // the one toured
    bool saveUnchanged = false;
    // Files of the folder elsewhere, and links of the working folder to them: link, file.
    std::vector<std::pair<QByteArray, QByteArray>> elsewhere = {};
    // Link names are made in the working folder; targets are names inside the folder elsewhere.
    std::vector<std::pair<QByteArray, QByteArray>> links = {};
};

// The sound encoded record padded with 'x' to exactly 10 × 1024 × 1024 = 10485760 bytes.
QByteArray tenMegabytes() {
    QByteArray bytes = encodeVehicle(sampleVehicle());
    bytes.append(10 * 1024 * 1024 - bytes.size(), 'x');
    return bytes;
}

std::vector<DamagedCase> damagedCases() {
    const QByteArray vehicle = encodeVehicle(sampleVehicle());
    const QByteArray log = sampleLog(3);
    // A second record that differs in make, so the files named "CAR" and "car" can be told apart
    // by contents.
    VehicleRecord otherCase = sampleVehicle();
    otherCase.Make = QStringLiteral("SAAB");
    const QByteArray lowerCar = encodeVehicle(otherCase);
    // Pairs a sound vehicle file with the given service bytes, so only the service file is
    // damaged.
    const auto withLog = [&](const QByteArray& logBytes) {
        return std::vector<std::pair<QByteArray, QByteArray>>{{"CAR", vehicle},
                                                              {"CAR.DAT", logBytes}};
    };
    return {
        {"vehicle file of 0 bytes", {{"CAR", {}}}, Car},
        {"vehicle file of 1 byte", {{"CAR", "A"}}, Car},
        {"vehicle file of 592 bytes", {{"CAR", vehicle.left(592)}}, Car},
        {"vehicle file of 594 bytes", {{"CAR", vehicle + "!"}}, Car},
        {"vehicle file of 10 MB", {{"CAR", tenMegabytes()}}, Car},
        {"vehicle file of binary noise", {{"CAR", QByteArray(593, '\xff')}}, Car},
        {"service file of 1 byte", withLog("x"), Car},
        {"service file of 51 bytes", withLog(log.left(51)), Car},
        {"service file of 101 bytes", withLog(log.left(101)), Car},
        {"service file of 103 bytes", withLog(log.left(103)), Car},
        {"service file of 153 bytes", withLog(log.left(153)), Car},
        {"service file of 255 bytes", withLog(log.left(255)), Car},
        {"service file of 307 bytes", withLog(log + "z"), Car},
        {"NaN amounts",
         withLog(entryWith([](ServiceRecord& e) {
                     // This entry is placed before the sound log, so the first entry shown is the
                     // bad one.
                     e.Gallons = Nan;
                     e.PricePerGallon = Nan;
                     e.Other = Nan;
                     e.Odometer = Nan;
                 }) +
                 log),
         Car},
        {"infinite amounts", withLog(log + entryWith([](ServiceRecord& e) {
                                         // This entry follows the sound log, so it is reached only
                                         // by paging to the last entry.
                                         e.PricePerGallon = Infinity;
                                         e.Warranty = -Infinity;
                                         e.Odometer = Infinity;
                                     })),
         Car},
        {"negative values",
         withLog(entryWith([](ServiceRecord& e) {
                     // Placed first, like the NaN entry, so the first entry shown carries the
                     // negatives.
                     e.Gallons = -12.5f;
                     e.Quarts = -32768;
                     e.PricePerQuart = -1.25f;
                     e.NonWarranty = -999999.9f;
                     e.Odometer = -1;
                 }) +
                 log),
         Car},
        {"huge values",
         withLog(log + entryWith([](ServiceRecord& e) {
                     // Placed between the sound log and a further entry, so totals add the largest
                     // float to later entries.
                     e.Gallons = Huge;
                     e.PricePerGallon = Huge;
                     e.Quarts = 32767;
                     e.PricePerQuart = Huge;
                     e.Other = 1e30f;
                     e.Odometer = Huge;
                 }) +
                 entryWith([](ServiceRecord& e) { e.Quarts = 32767; })),
         Car},
        {"entry of binary noise", withLog(QByteArray(102, '\xff') + log), Car},
        {"two vehicle files differing only in case, lower",
         {{"CAR", vehicle}, {"car", lowerCar}, {"CAR.DAT", log}},
         QStringLiteral("car"),
         true},
        {"two vehicle files differing only in case, upper",
         {{"CAR", vehicle}, {"car", lowerCar}, {"car.DAT", log}},
         Car,
         true},
        {"a name that is not valid UTF-8",
         {{"CAR", vehicle}, {"BAD\xff\xfe", vehicle}, {"BAD\xff\xfe.DAT", log}},
         QStringLiteral("BAD\uFFFD\uFFFD"),
         true},
        {"a sound vehicle, saved unchanged", withLog(log), Car, true},
        {"vehicle file of 594 bytes, saved unchanged", {{"CAR", vehicle + "!"}}, Car, true},
        {"vehicle file of 10 MB, saved unchanged", {{"CAR", tenMegabytes()}}, Car, true},
        {"vehicle and service files linked to another folder, saved unchanged",
         {},
         Car,
         true,
         {{"car-record", vehicle}, {"car-log", log}},
         {{"CAR", "car-record"}, {"CAR.DAT", "car-log"}}},
        {"vehicle file of 10 MB linked to another folder, saved unchanged",
         {},
         Car,
         true,
         {{"CAR", tenMegabytes()}},
         {{"CAR", "CAR"}}},
    };
}

// Each damaged folder is toured through every window that reads it: none crashes or hangs,
// every message is clear, and no file the tour was not asked to change is changed.
TEST_F(DamagedFolderTest, EveryWindowOpensDamagedFilesOrSaysWhyAndChangesNothing) {
    // Counts the cases that reached the tour, printed at the end as a record of coverage.
    int tried = 0;
    for (const DamagedCase& c : damagedCases()) {
        SCOPED_TRACE(c.what);
        destroyAllForms();
        settle();
        files::closeAll();
        // The working folder is emptied and remade for each case, so one case's files never reach
        // the next.
        QDir(folder->path()).removeRecursively();
        QDir().mkpath(folder->path());
        // The links made below use relative names, which are resolved against the current folder.
        QDir::setCurrent(folder->path());
        resetProgramState();
        platform.messages.clear();
        QDir(elsewhere.path()).removeRecursively();
        QDir().mkpath(elsewhere.path());
        const auto put = [](const QString& dir, const QByteArray& name, const QByteArray& bytes) {
            // The path is built from the raw name bytes and then decoded, so a name given as bytes
            // that are not UTF-8 is passed on from those bytes.
            QFile file(QFile::decodeName(QFile::encodeName(dir) + '/' + name));
            // As in `tour`, a failed ASSERT here returns from this lambda only, not from the test.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        };
        for (const auto& [name, contents] : c.files)
            put(folder->path(), name, contents);
        for (const auto& [name, contents] : c.elsewhere)
            put(elsewhere.path(), name, contents);
        for (const auto& [link, target] : c.links) {
            // Each link's target is the absolute path of its file in the folder elsewhere, so the
            // link keeps working whatever the current folder is.
            ASSERT_EQ(
                ::symlink(
                    QFile::encodeName(elsewhere.filePath(QFile::decodeName(target))).constData(),
                    link.constData()),
                0);
        }
        // Taken after every file and link is in place, so everything the case wrote is part of the
        // comparison.
        const Snapshot before = snapshot();
        tour(c.vehicle, c.saveUnchanged);
        ++tried;
        expectClearMessages();
        expectUnchanged(before, c.vehicle);
    }
    std::cout << "[ damaged  ] folders toured: " << tried << '\n';
}

struct RefusedCase {
    const char* what;
    // Mode 000 denies every access; 0555 lets the folder be listed but not written.
    const char* path; // made unreadable (mode 000) or, for the folder, read-only (mode 555)
    mode_t mode;
    QStringList expected; // messages beyond "No Records Exist!", in order
};

// A file the system will not let the program read, and a folder it will not let it write to.
// Root passes every such check, so when run as root the cases run again in this executable as
// the unprivileged user "nobody", where the system really refuses.
TEST_F(DamagedFolderTest, WhatTheSystemRefusesIsReportedAndLeftAlone) {
    // Root passes these permission checks, so the refusals could not happen under it.
    if (geteuid() == 0) {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Reruns only this test with real and effective user and group 65534 and no supplementary
        // groups, in this same executable.
        child.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                     QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                     QStringLiteral("--gtest_filter=DamagedFolderTest.WhatTheSystemRefuses*")});
        // Without `setpriv` the child never starts, and the test is skipped rather than failed.
        if (!child.waitForStarted())
            GTEST_SKIP() << "setpriv is not available to drop root's privileges";
        // Waits at most 120000 ms, two minutes, for the child run.
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        // Only the child's own "[ refused  ]" lines and any failure lines are relayed, keeping the
        // parent's output short.
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("[ refused  ]") || line.contains("Failure"))
                std::cout << line.toStdString() << '\n';
        }
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // Exit code 0 alone would also follow a run that matched no test, so the passed line is
        // checked too.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    const QString denied = QStringLiteral("Permission denied");
    const RefusedCase cases[] = {
        {"vehicle file of mode 000",
         "CAR",
         0,
         {QStringLiteral("The vehicle information cannot be shown. Cannot open CAR: ") + denied,
          QStringLiteral("The vehicle report cannot be made. Cannot open CAR: ") + denied}},
        {"service file of mode 000",
         "CAR.DAT",
         0,
         {QStringLiteral("Cannot open CAR.DAT: ") + denied}},
        {"read-only folder",
         ".",
         0555,
         {QStringLiteral("The vehicle could not be saved; its file is unchanged.  Cannot write "
                         "CAR: ") +
          denied}},
    };
    const QByteArray vehicle = encodeVehicle(sampleVehicle());
    int tried = 0;
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        destroyAllForms();
        settle();
        files::closeAll();
        resetProgramState();
        platform.messages.clear();
        // Rewritten for each case because the folder is removed at the end of the previous one.
        writeFile(Car, vehicle);
        writeFile(CarLog, sampleLog(3));
        const Snapshot before = snapshot();
        // For the "." case this resolves to the working folder itself, so the folder becomes
        // read-only.
        const QString target = folder->filePath(QString::fromLatin1(c.path));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0);
        tour(Car, true);
        ++tried;
        QStringList shown;
        for (const ShownMessage& message : platform.messages)
            shown << QString(message.text).replace(u'\n', u' ');
        std::cout << "[ refused  ] " << c.what << ": "
                  << shown.join(QStringLiteral(" | ")).toStdString() << '\n';
        expectClearMessages();
        EXPECT_FALSE(shown.isEmpty()) << "the refusal is reported";
        for (const QString& expected : c.expected)
            EXPECT_TRUE(shown.contains(expected)) << expected.toStdString();
        ::chmod(QFile::encodeName(target).constData(), c.path[0] == '.' ? 0755 : 0644);
        expectUnchanged(before, Car);
        // Removed and remade, then made current again, so the next case starts from an empty
        // folder.
        QDir(folder->path()).removeRecursively();
        QDir().mkpath(folder->path());
        QDir::setCurrent(folder->path());
    }
    std::cout << "[ refused  ] cases tried as an unprivileged user: " << tried << '\n';
}

} // namespace
} // namespace vantrel::test
