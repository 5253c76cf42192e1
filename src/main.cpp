#include "shell/FrmOpener.h"
#include "toolkit/Fonts.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/KeyBinding.h"
#include "toolkit/QtPlatform.h"
#include "toolkit/UserActivation.h"

#include <QApplication>

#include <cstdio>

namespace {

// Qt would abort with a terse message when there is no display to talk to.
bool haveDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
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
    vantrel::installFontSubstitutes();
    vantrel::installUserActivation(app);

    vantrel::QtPlatform platform;
    vantrel::setPlatform(&platform);
    vantrel::setBeepHandler([&platform] { platform.beep(); });

    vantrel::frmOpener().Load();
    const int status = app.exec();
    vantrel::destroyAllForms();
    return status;
}
