// main() of every test executable without widgets: an offscreen Qt application in the test
// environment. Executables that test widgets define their own main with a QApplication.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char **argv)
{
    QTemporaryDir xdgRoot;
    if (!velloran::test::prepareTestEnvironment(xdgRoot))
        return 2;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
