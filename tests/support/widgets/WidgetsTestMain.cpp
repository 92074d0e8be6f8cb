// main() of the test executables whose widgets, windows, menus and dialogs need a QApplication
// (velloran_test(... WIDGETS ...)); the others use the support library's main.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

// An executable that links the model's kinds registers them before any test, as the program's
// start does; their header is found only through the kinds' include root, so an executable of
// the lower libraries (or of the model's core alone) compiles this without it.
#if __has_include("model/kinds/ModelKinds.h")
#include "model/kinds/ModelKinds.h"
#define VELLORAN_TEST_REGISTERS_MODEL_KINDS 1
#endif

// An executable that links the palettes registers their list before any test, with the services
// the tests fake the shared palettes' beeps, questions and clock through, as the program's start
// registers it with its own.
#if __has_include("ui/menus/palettelist/PaletteRegistrations.h")
#include "support/widgets/SharedPaletteFakes.h"
#include "ui/menus/palettelist/PaletteRegistrations.h"
#define VELLORAN_TEST_REGISTERS_PALETTES 1
#endif

// An executable that links the model's core holds the colour lists of one run for the process, as
// the program's start installs them; a test that needs a run of its own makes one for the case.
#if __has_include("model/colorlists/ColorListsOfTheRun.h")
#include "model/colorlists/ColorListsOfTheRun.h"
#define VELLORAN_TEST_KEEPS_COLOR_LISTS 1
#endif

#include <QApplication>

int main(int argc, char **argv)
{
    QTemporaryDir xdgRoot;
    if (!velloran::test::prepareTestEnvironment(xdgRoot))
        return 2;
    QApplication app(argc, argv);
#ifdef VELLORAN_TEST_REGISTERS_MODEL_KINDS
    velloran::registerModelKinds();
#endif
#ifdef VELLORAN_TEST_KEEPS_COLOR_LISTS
    velloran::setColorCatalog(std::make_shared<velloran::ColorListsOfTheRun>());
#endif
#ifdef VELLORAN_TEST_REGISTERS_PALETTES
    velloran::registerExistingPalettes(velloran::test::SharedPaletteFakes::services());
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
