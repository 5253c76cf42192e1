#include "records/FolderLock.h"
#include "shell/FrmCar.h"
#include "shell/FrontDoor.h"
#include "shell/StartUp.h"
#include "support/WindowTest.h"
#include "toolkit/FileListBox.h"

#include <QAction>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vantrel::test {
namespace {

const QString Program = QStringLiteral(VANTREL_PROGRAM);
const QString AlreadyOpen = QStringLiteral("Vantrel is already open on this folder.");

// How long the tests wait for the program, or for a condition while events run.
constexpr int WaitMs = 10000;

// The real program, started as a person starts it, on Qt's offscreen platform.
class Vantrel {
  public:
    Vantrel(const QString& workingFolder, const QStringList& arguments = {}) {
        process_.setWorkingDirectory(workingFolder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(environment);
        process_.start(Program, arguments);
    }
    ~Vantrel() { kill(); }
    Vantrel(const Vantrel&) = delete;
    Vantrel& operator=(const Vantrel&) = delete;

    bool started() { return process_.waitForStarted(WaitMs); }
    qint64 pid() const { return process_.processId(); }
    bool isRunning() const { return process_.state() == QProcess::Running; }

    // Waits for the program to end by itself: its exit status, or -1 when it does not end.
    int exitCode() {
        if (!process_.waitForFinished(WaitMs) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        return process_.exitCode();
    }
    QString errorOutput() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

    // Ends the program as `kill -9` does.
    void kill() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(WaitMs);
    }

  private:
    QProcess process_;
};

// The process id written in the folder's lock file, or 0.
qint64 lockHolder(const QString& folder) {
    QFile lock(QDir(folder).filePath(FolderLock::fileName()));
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    return lock.readLine().trimmed().toLongLong();
}

// A records folder with one vehicle, so that the program opens on its main window and asks no
// question.
std::unique_ptr<QTemporaryDir> recordsFolder() {
    auto folder = std::make_unique<QTemporaryDir>();
    QFile vehicle(folder->filePath(QStringLiteral("CAR")));
    if (vehicle.open(QIODevice::WriteOnly))
        vehicle.write(QByteArray(593, ' '));
    return folder;
}

TEST(OneProgramPerFolder, ASecondStartIsRefusedAndAKilledProgramsLockTakenOver) {
    const auto folder = recordsFolder();
    Vantrel first(folder->path());
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockHolder(folder->path()) == first.pid(); }, WaitMs))
        << "the first program holds the folder";

    struct Start {
        const char* how;
        QString workingFolder;
        QStringList arguments;
    };
    const QTemporaryDir elsewhere;
    for (const Start& start :
         {Start{"in the folder", folder->path(), {}},
          Start{"naming the folder", elsewhere.path(), {folder->path()}},
          Start{"naming it by another path", elsewhere.path(), {folder->path() + "/."}}}) {
        SCOPED_TRACE(start.how);
        Vantrel second(start.workingFolder, start.arguments);
        ASSERT_TRUE(second.started());
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_TRUE(second.errorOutput().contains(AlreadyOpen));
        EXPECT_TRUE(first.isRunning());
        EXPECT_EQ(lockHolder(folder->path()), first.pid());
    }
    EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{FolderLock::fileName(), "CAR"}))
        << "the refused starts leave the folder as it was";

    first.kill();
    ASSERT_TRUE(QFile::exists(QDir(folder->path()).filePath(FolderLock::fileName())))
        << "the killed program leaves its lock behind";
    Vantrel third(folder->path());
    ASSERT_TRUE(third.started());
    EXPECT_TRUE(QTest::qWaitFor([&] { return lockHolder(folder->path()) == third.pid(); }, WaitMs))
        << "the next start takes over the lock of the killed one";
    EXPECT_TRUE(third.isRunning());
}

// A lock file that is no file is said as it is, and the program starts all the same, saying that
// another Vantrel could open the folder too; it never claims another program holds the folder.
TEST(OneProgramPerFolder, ALockFileThatIsNoFileIsSaidAndTheProgramStarts) {
    const auto folder = recordsFolder();
    const QString lockPath = QDir(folder->path()).filePath(FolderLock::fileName());
    ASSERT_TRUE(QDir(folder->path()).mkdir(FolderLock::fileName()));
    Vantrel program(folder->path());
    ASSERT_TRUE(program.started());
    const QString expected = unlockedStartText(
        QStringLiteral("The lock file %1 cannot be used: it is a folder, not a file. Delete it or "
                       "move it out of the folder, and Vantrel makes its own.")
            .arg(lockPath));
    QString errors;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            errors += program.errorOutput();
            return errors.contains(expected) || !program.isRunning();
        },
        WaitMs));
    EXPECT_TRUE(errors.contains(expected + u'\n')) << errors.toStdString();
    EXPECT_FALSE(errors.contains(AlreadyOpen));
    EXPECT_TRUE(program.isRunning()) << "the program starts all the same";
}

// --help and --version need no display and make no file, in the folder or in the home folder.
TEST(OneProgramPerFolder, HelpAndVersionPrintAndEndCreatingNothing) {
    struct Case {
        QStringList arguments;
        int status;
        const char* output;      // begins standard output
        const char* errorOutput; // is contained in standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: vantrel [FOLDER]", ""},
        {{"-h"}, 0, "Usage: vantrel [FOLDER]", ""},
        {{"nowhere", "--help"}, 0, "Usage: vantrel [FOLDER]", ""},
        {{"--version"}, 0, "Vantrel " VANTREL_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "Unknown option --bogus."},
        {{"one", "two"}, 2, "", "Name one records folder at most."},
        {{"missing"}, 2, "", "The records folder missing cannot be opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const QTemporaryDir working, home;
        QProcess process;
        process.setWorkingDirectory(working.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), home.path());
        process.setProcessEnvironment(environment);
        process.start(Program, c.arguments);
        ASSERT_TRUE(process.waitForFinished(WaitMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (*c.output == '\0')
            EXPECT_EQ(output, QString());
        else
            EXPECT_TRUE(output.startsWith(QString::fromLatin1(c.output))) << output.toStdString();
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_TRUE(errors.contains(QString::fromLatin1(c.errorOutput))) << errors.toStdString();
        const auto everything = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        EXPECT_EQ(QDir(working.path()).entryList(everything), QStringList());
        EXPECT_EQ(QDir(home.path()).entryList(everything), QStringList());
    }
}

using OneProgramWindowTest = WindowTest;

// A knock on the front door of the program open on a folder brings its window to the front,
// restored when it was minimised; a knock for another folder reaches no one.
TEST_F(OneProgramWindowTest, AKnockBringsTheActiveWindowToTheFront) {
    writeFile(QStringLiteral("CAR"), QByteArray(593, ' '));
    const FrontDoor door(folder->path());
    ASSERT_TRUE(door.isOpen());
    frmCar().Show();
    settle();
    QMainWindow* window = frmCar().window();
    window->showMinimized();
    settle();
    ASSERT_TRUE(window->isMinimized());

    EXPECT_TRUE(knockOnFrontDoor(folder->path() + QStringLiteral("/.")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMinimized(); }, WaitMs));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, WaitMs));

    const QTemporaryDir other;
    EXPECT_FALSE(knockOnFrontDoor(other.path()));
    EXPECT_NE(frontDoorName(other.path()), frontDoorName(folder->path()));
}

// Where windows can be seen, the refused start says why in a message box of its own.
TEST_F(OneProgramWindowTest, TheRefusalIsSaidInAMessageBox) {
    sayStartRefused(AlreadyOpen);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, AlreadyOpen);
    EXPECT_EQ(platform.messages[0].code, MbExclamation);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Vantrel"));
    EXPECT_FALSE(windowsCanBeSeen()) << "nobody sees the windows of the offscreen platform";
}

// A start on a folder that could not be locked is said once in a message box too, for a person
// who started the program from the desktop and never sees its error output.
TEST_F(OneProgramWindowTest, AStartWithoutTheLockIsSaidInAMessageBox) {
    const QString text = unlockedStartText(QStringLiteral(
        "The lock file /records/.vantrel.lock cannot be made: read-only file system."));
    EXPECT_EQ(text,
              QStringLiteral("The lock file /records/.vantrel.lock cannot be made: read-only "
                             "file system. Vantrel starts all the same, but another Vantrel "
                             "could open this folder too: open it in one Vantrel at a time."));
    sayStartUnlocked(text);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, text);
    EXPECT_EQ(platform.messages[0].code, MbExclamation);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Vantrel"));
}

// Exit ends the program at once, and lets go of the folder first: no lock file is left behind.
TEST_F(OneProgramWindowTest, ExitLetsGoOfTheFolder) {
    writeFile(QStringLiteral("CAR"), QByteArray(593, ' '));
    FolderLock lock(folder->path());
    ASSERT_TRUE(lock.tryLock());
    setBeforeEnd([&lock] { lock.unlock(); });
    frmCar().Show();
    settle();
    choose(frmCar().control<QAction>("mnuExit"));
    setBeforeEnd({});
    EXPECT_EQ(platform.ends, 1);
    EXPECT_FALSE(lock.isLocked());
    EXPECT_FALSE(QFile::exists(path(FolderLock::fileName())));
}

// The lock file in the working folder never shows in the list of vehicles.
TEST_F(OneProgramWindowTest, TheLockFileIsNeverListedAsAVehicle) {
    writeFile(QStringLiteral("CAR"), QByteArray(593, ' '));
    FolderLock lock(folder->path());
    ASSERT_TRUE(lock.tryLock());
    frmCar().Show();
    settle();
    auto* list = frmCar().control<FileListBox>("lstSelect");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("CAR"));
}

} // namespace
} // namespace vantrel::test
