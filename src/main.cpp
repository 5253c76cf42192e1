#include "records/FolderLock.h"
#include "shell/FrmOpener.h"
#include "shell/FrontDoor.h"
#include "shell/StartOptions.h"
#include "shell/StartUp.h"
#include "toolkit/Fonts.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/KeyBinding.h"
#include "toolkit/QtPlatform.h"
#include "toolkit/UserActivation.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace vantrel;
    const StartOptions options = readStartOptions(argumentsOf(argc, argv));
    switch (options.action) {
    case StartOptions::Action::ShowHelp:
        print(stdout, usageText());
        return 0;
    case StartOptions::Action::ShowVersion:
        print(stdout, versionText());
        return 0;
    case StartOptions::Action::Refuse:
        print(stderr, options.error + QStringLiteral("\nTry: vantrel --help\n"));
        return 2;
    case StartOptions::Action::Start:
        break;
    }
    if (!options.folder.isEmpty() && !QDir::setCurrent(options.folder)) {
        print(stderr,
              QStringLiteral("The records folder %1 cannot be opened.\n").arg(options.folder));
        return 2;
    }

    // One program at a time writes a records folder.
    const QString folder = QDir::currentPath();
    FolderLock lock(folder);
    QString unlocked;
    if (!lock.tryLock()) {
        if (lock.heldByAnother())
            return refuseSecondStart(argc, argv, folder, lock.error());
        unlocked = unlockedStartText(lock.error());
        print(stderr, unlocked + u'\n');
    }

    if (!haveDisplay()) {
        std::fprintf(stderr, "Vantrel needs a graphical display to show its windows, and none was "
                             "found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                             "Start it from a desktop session, or under xvfb-run.\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vantrel.Vantrel"));
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    installUserActivation(app);
    const FrontDoor frontDoor(folder);

    QtPlatform platform;
    setPlatform(&platform);
    setBeepHandler([&platform] { platform.beep(); });
    // The program ends at once from its windows; the lock file goes first, so that nothing is
    // left in the folder that a copy of it could carry to another machine.
    setBeforeEnd([&lock] { lock.unlock(); });

    if (!unlocked.isEmpty() && windowsCanBeSeen())
        sayStartUnlocked(unlocked);
    frmOpener().Load();
    const int status = app.exec();
    destroyAllForms();
    return status;
}
