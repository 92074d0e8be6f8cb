// main() of every test executable without widgets: an offscreen Qt application in the test
// environment. Executables that test widgets define their own main with a QApplication.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

// An executable that links the model's kinds registers them before any test, as the program's
// start does; their header is found only through the kinds' include root, so an executable of
// the lower libraries (or of the model's core alone) compiles this without it.
#if __has_include("model/kinds/ModelKinds.h")
#include "model/kinds/ModelKinds.h"
#define VELLORAN_TEST_REGISTERS_MODEL_KINDS 1
#endif

// An executable that links the model's core holds the colour lists of one run for the process, as
// the program's start installs them; a test that needs a run of its own makes one for the case.
#if __has_include("model/colorlists/ColorListsOfTheRun.h")
#include "model/colorlists/ColorListsOfTheRun.h"
#define VELLORAN_TEST_KEEPS_COLOR_LISTS 1
#endif

#include <QGuiApplication>

int main(int argc, char **argv)
{
    QTemporaryDir xdgRoot;
    if (!velloran::test::prepareTestEnvironment(xdgRoot))
        return 2;
    QGuiApplication app(argc, argv);
#ifdef VELLORAN_TEST_REGISTERS_MODEL_KINDS
    velloran::registerModelKinds();
#endif
#ifdef VELLORAN_TEST_KEEPS_COLOR_LISTS
    velloran::setColorCatalog(std::make_shared<velloran::ColorListsOfTheRun>());
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
