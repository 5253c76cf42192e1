/*
 * Places the header shared by the printable pages and gives their windows the look of a page.
 */
#include "reports/PageHeader.h"

#include "common/Pictures.h"
#include "toolkit/Colours.h"
#include "toolkit/Controls.h"
#include "toolkit/Twips.h"

#include <QLabel>
#include <QWidget>

namespace vantrel {

namespace {
using colour::Blue;
}

void addPageHeader(QWidget* client) {
    // The picture is rendered at the pixel size 600 twips make and scaled to its label, so it
    // fills its 600-twip square.
    QLabel* picture = makePicture(client, "Image1", programPicture(QSize(twips(600), twips(600))),
                                  240, 180, 600, 600);
    picture->setScaledContents(true);
    makeLabel(client, "Label26", QStringLiteral("Vantrel "), 960, 180, 2400, 375,
              {Blue, {}, true, false, 14.25, QStringLiteral("Times New Roman")});
    // The subtitle's top, 555, is the title's 180 + 375, so it sits right under it.
    makeLabel(client, "Label27", QStringLiteral("for Windows 95"), 960, 555, 2400, 255,
              {Blue, {}, true, true, 8.25, QStringLiteral("Times New Roman")});
}

void makePageWindow(QWidget& window, QWidget* client) {
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    colour::keepDesignColours(window, client, Qt::white);
}

} // namespace vantrel
