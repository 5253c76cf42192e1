#include "records/Os.h"
#include "service/FrmBrowse.h"
#include "service/ServiceFixtures.h"
#include "support/FaultShapes.h"
#include "toolkit/FormRegistry.h"
#include "vehicle/VehicleWindowTest.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

namespace vantrel::test {
namespace {

// A file the command works on, as it is before the command. What it holds after a run without
// faults is what the command should make of it.
struct FileBefore {
    QString name;
    Contents contents;
    // Whether the window's word tells this file's fate. Delete Vehicle skips a file it cannot
    // remove without a word, so the service file's fate there is told by nothing.
    bool toldByWindow = true;
};

class FaultInjectionWindowsTest;

// One writing command of the windows: the files before it, the steps that bring the windows to
// the moment before it, the command itself, and what the windows then say: done or not done.
struct Command {
    const char* name;
    std::vector<FileBefore> files;
    std::function<void(FaultInjectionWindowsTest&)> prepare;
    std::function<void(FaultInjectionWindowsTest&)> run;
    std::function<bool(FaultInjectionWindowsTest&)> saysDone;
    // Whether a failure is shown in a message; Delete Vehicle tells it by the list alone.
    bool failureShowsMessage = true;
    // Symbolic links of the working folder, to files among `files`, that must stay links: the
    // link's name and the file it leads to.
    std::vector<std::pair<QString, QString>> links = {};
    // What else the files must hold after a run without faults.
    std::function<void()> expectAfter = [] {};
};

class FaultInjectionWindowsTest : public VehicleWindowTest {
  public:
    static QAction* carCommand(const char* name) { return frmCar().control<QAction>(name); }
    static QPushButton* button(const char* name) { return frmBrowse().control<QPushButton>(name); }
    static TextBox* entryBox(const char* name) { return frmBrowse().control<TextBox>(name); }

    static void retype(TextBox* box, const QString& keys) {
        box->setFocus();
        box->selectAll();
        typeInto(box, keys);
    }

    void openMainWindowOn(const QString& vehicle) {
        frmCar().Show();
        selectVehicle(vehicle);
    }

    // The one message shown since the command began, if its text ends with `ending`.
    bool lastMessageEndsWith(const QString& ending) const {
        return !platform.messages.empty() && platform.messages.back().text.endsWith(ending);
    }

    std::size_t messagesBefore = 0;

    // The table of writing commands; `elsewhere` is a folder beside the working folder.
    static std::vector<Command> commands(const QString& elsewhere);

    // A folder of the test's own that links of the working folder lead to.
    QTemporaryDir elsewhere;

    // The entries of both folders that are neither the command's files nor its links.
    QStringList strayEntries(const Command& command) const {
        QStringList stray = folderEntries();
        for (const QString& entry :
             QDir(elsewhere.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            stray.append(elsewhere.filePath(entry));
        for (const FileBefore& file : command.files)
            stray.removeAll(file.name);
        for (const auto& [link, target] : command.links)
            stray.removeAll(link);
        return stray;
    }

    // The command's links that no longer lead to their files.
    static QStringList brokenLinks(const Command& command) {
        QStringList broken;
        for (const auto& [link, target] : command.links) {
            if (QFile::symLinkTarget(link) != target)
                broken.append(link);
        }
        return broken;
    }

    // Writes a file of the working folder, or of another folder when `name` is a full path.
    static void writeAnywhere(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Back to a fresh program on an empty folder holding the command's files.
    void startTrial(const Command& command) {
        destroyAllForms();
        settle();
        files::closeAll();
        QDir working(folder->path());
        for (const QString& entry : folderEntries())
            ASSERT_TRUE(working.remove(entry)) << entry.toStdString();
        QDir(elsewhere.path()).removeRecursively();
        QDir().mkpath(elsewhere.path());
        resetProgramState();
        platform.messages.clear();
        for (const FileBefore& file : command.files) {
            if (file.contents)
                writeAnywhere(file.name, *file.contents);
        }
        for (const auto& [link, target] : command.links)
            ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
        command.prepare(*this);
        messagesBefore = platform.messages.size();
    }

    // Runs the command under `plan`; the counts of the calls it made, by kind.
    std::map<os::Call, int> runCommand(const Command& command, const os::FaultPlan& plan) {
        os::injectFault(plan);
        command.run(*this);
        std::map<os::Call, int> counts;
        for (const os::Call kind : FaultKinds)
            counts[kind] = os::callCount(kind);
        os::clearFaults();
        settle();
        return counts;
    }
};

const QString Car = QStringLiteral("CAR");
const QString CarLog = QStringLiteral("CAR.DAT");
const QString Other = QStringLiteral("OTHER");

QByteArray vehicleBytes() {
    return encodeVehicle(sampleVehicle());
}

// A vehicle file longer than its record: the sample record, then a little more than a megabyte
// of other bytes, so that keeping them takes two reads and writes.
QByteArray oversizeVehicle() {
    QByteArray bytes = vehicleBytes();
    for (int n = 0; bytes.size() < VehicleRecordLength + (1 << 20) + 1000; ++n)
        bytes.append(char('a' + n % 26));
    return bytes;
}

std::vector<Command> FaultInjectionWindowsTest::commands(const QString& elsewhere) {
    using T = FaultInjectionWindowsTest;
    const QByteArray other = vehicleBytes();
    const QString linkedVehicle = QDir(elsewhere).filePath(QStringLiteral("car-record"));
    const QString linkedLog = QDir(elsewhere).filePath(QStringLiteral("car-log"));
    const auto editStoredVehicle = [](T& t) {
        t.openMainWindowOn(Car);
        T::choose(T::carCommand("mnuInfo"));
        T::typeIntoBox(T::vehicleBox(QStringLiteral("txtMake")), QStringLiteral("ford"));
    };
    const auto browseSecondEntry = [](T& t) {
        t.openMainWindowOn(Car);
        T::choose(T::carCommand("mnuBrowse"));
        T::click(T::button("cmdNext"));
    };
    const auto deleteEntry = [](T& t) {
        t.platform.answer(MsgAnswer::Yes);
        T::click(T::button("cmdDelete"));
    };
    const auto entryDeleted = [](T& t) {
        return !t.lastMessageEndsWith(QStringLiteral("The entry was not deleted."));
    };
    const auto newEntrySaved = [](T&) { return !frmBrowse().isLoaded() && frmCar().isVisible(); };
    const auto storedEntrySaved = [](T& t) {
        return t.platform.messages.size() == t.messagesBefore && frmBrowse().isVisible();
    };
    const auto vehicleSaved = [](T&) {
        return !frmVehicleInfo().isLoaded() && frmCar().isVisible();
    };
    const auto typeNewEntry = [] {
        T::retype(T::entryBox("txtDate"), QStringLiteral("04/04/98"));
        T::retype(T::entryBox("txtGallons"), QStringLiteral("9.5"));
        T::retype(T::entryBox("txtPricePerGallon"), QStringLiteral("1.199"));
        T::retype(T::entryBox("txtOdometer"), QStringLiteral("45,678"));
    };
    const auto typeNewEntryInGas = [typeNewEntry](T& t) {
        t.openMainWindowOn(Car);
        T::choose(T::carCommand("mnuGas"));
        typeNewEntry();
    };
    const auto retypeSecondEntry = [typeNewEntry, browseSecondEntry](T& t) {
        browseSecondEntry(t);
        typeNewEntry();
    };
    return {
        {"Save Vehicle of a new vehicle",
         {{Car, std::nullopt}, {Other, other}},
         [](T& t) {
             frmCar().Show();
             t.platform.type(QStringLiteral("car"));
             T::choose(T::carCommand("mnuAdd"));
             T::typeIntoBox(T::vehicleBox(QStringLiteral("txtMake")), QStringLiteral("saab"));
             T::typeIntoBox(T::vehicleBox(QStringLiteral("txtDatePurchased")),
                            QStringLiteral("01/15/98"));
             T::typeIntoBox(T::vehicleBox(QStringLiteral("txtOdometer")), QStringLiteral("10"));
         },
         [](T&) { T::chooseVehicleCommand("mnuSave"); },
         vehicleSaved},
        {"Save Vehicle of a stored vehicle",
         {{Car, vehicleBytes()}, {Other, other}},
         editStoredVehicle,
         [](T&) { T::chooseVehicleCommand("mnuSave"); },
         vehicleSaved},
        {"Save of a new entry",
         {{Car, vehicleBytes()}, {CarLog, sampleLog(2)}},
         typeNewEntryInGas,
         [](T&) { T::click(T::button("cmdSave")); },
         newEntrySaved},
        {"Save of a stored entry",
         {{Car, vehicleBytes()}, {CarLog, sampleLog(3)}},
         retypeSecondEntry,
         [](T&) { T::click(T::button("cmdSave")); },
         storedEntrySaved},
        {"Delete of an entry",
         {{Car, vehicleBytes()}, {CarLog, sampleLog(3)}},
         browseSecondEntry,
         deleteEntry,
         entryDeleted},
        {"Delete of an entry over a stale scratch file",
         {{Car, vehicleBytes()}, {CarLog, sampleLog(3)}, {"CAR.TMP", sampleLog(1), false}},
         [](T& t) {
             t.openMainWindowOn(Car);
             T::choose(T::carCommand("mnuBrowse"));
         },
         deleteEntry,
         entryDeleted},
        {"Delete Vehicle",
         {{Car, vehicleBytes()}, {CarLog, sampleLog(3), false}, {Other, other}},
         [](T& t) { t.openMainWindowOn(Car); },
         [](T& t) {
             t.platform.answer(MsgAnswer::Yes);
             T::choose(T::carCommand("mnuDelVehicle"));
         },
         [](T&) { return !T::listedVehicles().contains(Car); },
         false},
        {"Save Vehicle of an oversize vehicle file",
         {{Car, oversizeVehicle()}, {Other, other}},
         editStoredVehicle,
         [](T&) { T::chooseVehicleCommand("mnuSave"); },
         vehicleSaved,
         true,
         {},
         [] {
             const Contents saved = contentsOf(Car);
             ASSERT_TRUE(saved.has_value());
             EXPECT_EQ(saved->size(), oversizeVehicle().size());
             EXPECT_TRUE(saved->mid(VehicleRecordLength) ==
                         oversizeVehicle().mid(VehicleRecordLength))
                 << "the bytes after the record stay";
             EXPECT_EQ(decodeVehicle(saved->left(VehicleRecordLength)).Make,
                       QStringLiteral("FORD"));
         }},
        {"Save Vehicle of a vehicle file linked to another folder",
         {{linkedVehicle, vehicleBytes()}, {Other, other}},
         editStoredVehicle,
         [](T&) { T::chooseVehicleCommand("mnuSave"); },
         vehicleSaved,
         true,
         {{Car, linkedVehicle}}},
        {"Save of a new entry in a service file linked to another folder",
         {{Car, vehicleBytes()}, {linkedLog, sampleLog(2)}},
         typeNewEntryInGas,
         [](T&) { T::click(T::button("cmdSave")); },
         newEntrySaved,
         true,
         {{CarLog, linkedLog}}},
        {"Save of a stored entry in a service file linked to another folder",
         {{Car, vehicleBytes()}, {linkedLog, sampleLog(3)}},
         retypeSecondEntry,
         [](T&) { T::click(T::button("cmdSave")); },
         storedEntrySaved,
         true,
         {{CarLog, linkedLog}}},
        {"Delete of an entry in a service file linked to another folder",
         {{Car, vehicleBytes()}, {linkedLog, sampleLog(3)}},
         browseSecondEntry,
         deleteEntry,
         entryDeleted,
         true,
         {{CarLog, linkedLog}}},
    };
}

// For every call of the file layer that a writing command makes, the command is run again with
// that call failing: the files are then byte for byte as they were or as the command makes them
// without faults, and they are what the window said: the new ones when it reported the command
// done, the old ones when it reported a failure.
TEST_F(FaultInjectionWindowsTest, EveryFailedCallLeavesOldOrNewFilesAsTheWindowSays) {
    int injected = 0;
    int badStates = 0;
    for (const Command& command : commands(elsewhere.path())) {
        SCOPED_TRACE(command.name);
        std::map<QString, Contents> after;
        std::map<os::Call, int> calls;
        {
            startTrial(command);
            ASSERT_FALSE(HasFatalFailure());
            calls = runCommand(command, {});
            ASSERT_TRUE(command.saysDone(*this)) << "the command fails without faults";
            bool changed = false;
            for (const FileBefore& file : command.files) {
                after[file.name] = contentsOf(file.name);
                changed = changed || after[file.name] != file.contents;
            }
            ASSERT_TRUE(changed) << "the command changes no file";
            command.expectAfter();
            EXPECT_EQ(brokenLinks(command), QStringList()) << "links stay links";
            EXPECT_EQ(strayEntries(command), QStringList());
        }
        int faultsHere = 0;
        for (const os::FaultPlan& plan : everyFault(calls)) {
            SCOPED_TRACE(describe(plan));
            startTrial(command);
            ASSERT_FALSE(HasFatalFailure());
            const auto counts = runCommand(command, plan);
            ASSERT_GE(counts.at(plan.kind), plan.nth) << "the fault was never reached";
            ++injected;
            ++faultsHere;
            const bool done = command.saysDone(*this);
            if (!done && command.failureShowsMessage) {
                EXPECT_GT(platform.messages.size(), messagesBefore) << "a failure is shown";
            }
            bool bad = false;
            for (const FileBefore& file : command.files) {
                const Contents now = contentsOf(file.name);
                const Contents& told = done ? after[file.name] : file.contents;
                if (now != file.contents && now != after[file.name]) {
                    ADD_FAILURE() << file.name.toStdString() << " is neither old nor new";
                    bad = true;
                } else if (file.toldByWindow && now != told) {
                    ADD_FAILURE() << file.name.toStdString() << " is " << (done ? "old" : "new")
                                  << " but the window said " << (done ? "done" : "not done");
                    bad = true;
                }
            }
            badStates += bad ? 1 : 0;
            EXPECT_EQ(strayEntries(command), QStringList()) << "no scratch file is left behind";
            EXPECT_EQ(brokenLinks(command), QStringList()) << "links stay links";
        }
        std::cout << "[ faults   ] " << command.name << ": " << faultsHere << '\n';
    }
    std::cout << "[ faults   ] injected " << injected << ", files left neither old nor new, or "
              << "not as the window said, in " << badStates << '\n';
    EXPECT_EQ(badStates, 0);
}

} // namespace
} // namespace vantrel::test
