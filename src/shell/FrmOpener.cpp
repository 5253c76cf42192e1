/*
 * The start-up splash is a frameless window drawn from pictures and script labels, with a timer
 * set to TimerInterval. onLoad centres it, shows it under the hourglass and starts the timer. On
 * the timer's tick the main window is loaded, and its own onLoad unloads this splash. Listing the
 * due reminders is then scheduled for after the main window is up.
 */
#include "shell/FrmOpener.h"

#include "common/Pictures.h"
#include "shell/FrmCar.h"
#include "shell/FrmDueAtStart.h"
#include "toolkit/Colours.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Platform.h"
#include "toolkit/Shape.h"
#include "toolkit/Twips.h"

#include <QLabel>
#include <QTimer>

namespace vantrel {

namespace {

using namespace colour;
constexpr int Width = 6390;
constexpr int Height = 5055;
} // namespace

FrmOpener& frmOpener() {
    return formInstance<FrmOpener>();
}

FrmOpener::FrmOpener() : Form(QStringLiteral("frmOpener")) {}

void FrmOpener::build(QMainWindow& window) {
    window.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    QWidget* client = setDesignSize(Width, Height);
    keepDesignColours(window, client, LightYellow);

    const QSize backgroundSize(twips(5400), twips(2400));
    // The background is the red car picture, faded, in the lower half of the splash.
    makePicture(client, "imgBackground", faded(carPicture(backgroundSize, Red), 0.18), 480, 2520,
                5400, 2400);
    auto* edge = new Shape(client, "Shape1", false, Red);
    edge->setGeometry(twipsRect(60, 60, Width - 120, Height - 120));

    const Look script{Red, {}, true, true, 72, QStringLiteral("Brush Script MT")};
    Look shadow = script;
    shadow.foreground = LightGrey;
    // The grey copy of the name sits 120 units to the right and is raised under the red one, so it
    // shows as a shadow.
    makeLabel(client, "Label3", QStringLiteral("Vantrel"), 720 + 120, 480, 4800, 1680, shadow);
    QLabel* name =
        makeLabel(client, "Label1", QStringLiteral("Vantrel"), 720, 480, 4800, 1680, script);
    name->raise();
    makeLabel(client, "Label4", QStringLiteral("95"), 5160, 720, 720, 480,
              {Red, {}, true, true, 14.25, QStringLiteral("Brush Script MT")});
    QLabel* subtitle = makeLabel(
        client, "Label2", QStringLiteral("Vehicle Records System"), 360, 2280, Width - 720, 720,
        {Qt::black, {}, true, true, 24, QStringLiteral("Brush Script MT")});
    subtitle->setAlignment(Qt::AlignCenter);

    auto* timer = new QTimer(&window);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(TimerInterval);
    // The window is the connection's context, so no tick reaches a window that is gone.
    QObject::connect(timer, &QTimer::timeout, &window, [this] { Timer1Tick(); });
}

void FrmOpener::onLoad() {
    centre();
    SetMousePointer(PointerHourglass);
    Show();
    control<QTimer>("Timer1")->start();
}

void FrmOpener::Timer1Tick() {
    frmCar().Load();
    // Called after the Load so that the main window exists when the list is scheduled on it.
    listDueAtStartLater();
}

} // namespace vantrel
