/*
 * Helpers for the time before the first window: deciding whether a display exists before any
 * application object is made, and telling a person that a start was refused or that the folder was
 * not locked.
 */
#include "shell/StartUp.h"

#include "shell/FrontDoor.h"
#include "toolkit/Platform.h"
#include "toolkit/QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace vantrel {

bool haveDisplay() {
    // QT_QPA_PLATFORM counts when set at all, even empty; "offscreen" with no DISPLAY still
    // counts.
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool windowsCanBeSeen() {
    const QString name = QGuiApplication::platformName();
    return !name.isEmpty() && name != QLatin1String("offscreen") &&
           name != QLatin1String("minimal");
}

int refuseSecondStart(int& argc, char** argv, const QString& folder, const QString& message) {
    const bool windowed = haveDisplay();
    // A windowed QApplication needs a display, so without one a QCoreApplication serves, and the
    // message goes to stderr only.
    const std::unique_ptr<QCoreApplication> app =
        windowed ? std::make_unique<QApplication>(argc, argv)
                 : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));
    knockOnFrontDoor(folder);
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (windowed && windowsCanBeSeen()) {
        QtPlatform platform;
        // The platform is set for the message box and cleared before `platform` goes out of scope,
        // so no pointer to it outlives it.
        setPlatform(&platform);
        sayStartRefused(message);
        setPlatform(nullptr);
    }
    return 1;
}

void sayStartRefused(const QString& message) {
    MsgBox(message, MbExclamation);
}

QString unlockedStartText(const QString& lockError) {
    return lockError + QStringLiteral(" Vantrel starts all the same, but another Vantrel could "
                                      "open this folder too: open it in one Vantrel at a time.");
}

void sayStartUnlocked(const QString& text) {
    MsgBox(text, MbExclamation);
}

} // namespace vantrel
