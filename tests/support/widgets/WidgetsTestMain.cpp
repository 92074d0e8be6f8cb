// main() of the test executables whose widgets, windows, menus and dialogs need a QApplication
// (velloran_test(... WIDGETS ...)); the others use the support library's main.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QTemporaryDir xdgRoot;
    if (!velloran::test::prepareTestEnvironment(xdgRoot))
        return 2;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
