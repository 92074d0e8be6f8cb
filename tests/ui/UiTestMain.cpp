// main() of the user-interface tests: windows, palettes, drawers and the print dialog need a
// QApplication.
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
