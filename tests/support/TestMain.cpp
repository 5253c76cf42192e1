#include "toolkit/Fonts.h"
#include "toolkit/UserActivation.h"

#include <QApplication>

#include <gtest/gtest.h>

// Window tests need one application object for the whole run, on Qt's
// offscreen platform so that no display is needed.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vantrel::installFontSubstitutes();
    vantrel::installUserActivation(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
