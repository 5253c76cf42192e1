#include <QCoreApplication>

#include <gtest/gtest.h>

// The command line's tests need the one application object that vantrel-cli has too, and no
// display.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
