#include "shell/FrmAbout.h"

#include "common/Pictures.h"
#include "shell/FrmCar.h"
#include "toolkit/Colours.h"
#include "toolkit/Controls.h"
#include "toolkit/FormRegistry.h"
#include "toolkit/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace vantrel {

namespace {

using namespace colour;
// The design size, in the same units as every position below. The frame is inset by 60 at both
// sides and at the bottom.
constexpr int Width = 6045;
constexpr int Height = 2910;
} // namespace

const QString FrmAbout::RightsLine = QStringLiteral("Copyright \u00A9 2026 The Vantrel developers");
const QString FrmAbout::BuildLine = QStringLiteral("This build: version " VANTREL_VERSION);

FrmAbout& frmAbout() {
    return formInstance<FrmAbout>();
}

FrmAbout::FrmAbout() : Form(QStringLiteral("frmAbout")) {}

void FrmAbout::build(QMainWindow& window) {
    // Only the title hint is requested, with no close, minimise or maximise buttons, so OK is the
    // button that closes the box.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("About Vantrel"));
    window.setWindowIcon(programIcon());
    QWidget* client = setDesignSize(Width, Height);
    keepDesignColours(window, client, Face);

    QGroupBox* frame = makeFrame(client, "Frame1", QString(), 60, 0, Width - 120, Height - 60,
                                 {Qt::black, LightGrey});
    makeLabel(frame, "Label1", QStringLiteral("Vantrel "), 120, 120, 1500, 400,
              {Blue, {}, false, false, 13.5});
    makeLabel(frame, "Label2", QStringLiteral("95"), 1560, 120, 500, 400,
              {Red, {}, false, false, 13.5});
    makePicture(frame, "Image1", programPicture(QSize(twips(720), twips(720))), 240, 600, 720, 720);
    makeLabel(frame, "Label4", QStringLiteral("Vehicle Tracking System"), 1140, 660, 2700, 300,
              {Qt::black, {}, true, true, 8.25});
    QLabel* version = makeLabel(frame, "Label3", QStringLiteral("Ver. 1.00"), 3900, 660, 1800, 300,
                                {Qt::black, {}, false, false, 8.25});
    version->setAlignment(Qt::AlignCenter);
    makeLabel(frame, "lblCopyright", QString(), 1140, 1000, 4500, 300,
              {Qt::black, {}, false, false, 8.25});
    makeLabel(frame, "lblBuild", BuildLine, 1140, 1260, 4500, 220,
              {Qt::black, {}, false, false, 8.25});
    makeLine(frame, "Line1", 120, 1500, Width - 240, 1500, 3, Qt::black);
    QLabel* notice = makeLabel(
        frame, "Label5",
        QStringLiteral("Vantrel is free to use. Keep a copy of your records in a safe place."), 120,
        1620, Width - 360, 420, {Red, {}, false, false, 8.25});
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    QPushButton* ok =
        makeButton(frame, "Command1", QStringLiteral("OK"), (Width - 1200) / 2, 2160, 1200, 420);
    ok->setDefault(true);
    // The connection uses the window as its context, so it ends when the window goes.
    QObject::connect(ok, &QPushButton::clicked, &window, [this] { Unload(); });
}

void FrmAbout::onLoad() {
    centre();
    QLabel* rights = control<QLabel>("lblCopyright");
    rights->setText(RightsLine);
    // The label is resized to fit the text just set, instead of keeping the area it was built
    // with.
    rights->adjustSize();
    Show();
    // frmCar is hidden only after the About box is shown; onDeactivate and onUnload both bring it
    // back.
    frmCar().Hide();
}

void FrmAbout::onDeactivate() {
    frmCar().Show();
}

void FrmAbout::onUnload() {
    frmCar().Show();
}

} // namespace vantrel
