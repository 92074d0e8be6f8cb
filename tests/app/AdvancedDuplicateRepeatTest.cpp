// Edit > Duplicate > Advanced Duplicate... and Edit > Repeat in the program's pieces put together
// as main() puts them: the sheet opened from the menu item, its duplicate offered to Repeat under
// "Duplicate -> Array" on the application responder, Repeat enabled only while the main drawing
// has a selection, and choosing it making the last array again of what is selected.
#include "ProgramWindowRig.h"

#include "AppDuplicateArray.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/layer/CLVLayer.h"
#include "ui/context/WindowContext.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/window/CLVDupArray.h"

#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kAdvancedDuplicateTag = 7313003;
constexpr int kRepeatTag = 321000;

TEST(AdvancedDuplicateRepeat, theMenuOpensTheSheetAndRepeatMakesTheArrayAgainFromTheCopies)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    test::ProgramWindowRig rig(QStringLiteral("AdvancedDuplicateRepeat"));
    ASSERT_TRUE(rig.menus);
    // As the window program does: the sheets reach the application through the windows'
    // services, and its Repeat through the application responder.
    AppDuplicateArray application(*rig.delegate);
    application.install(rig.appResponder, &rig.menus->repeat());
    rig.windowServices.dupArrayApplication = &application;
    rig.finishLaunching();
    const std::shared_ptr<CLVDocument> drawing =
        rig.openCopyOfTestDrawing(QStringLiteral("one-small-rectangle.vlojson"), folder.filePath(QStringLiteral("square.vlojson")));
    ASSERT_TRUE(drawing);
    CLVDocumentController *controller = rig.windows->frontController();
    ASSERT_NE(controller, nullptr);
    CanvasContext &canvas = *controller->canvasContext();
    const CLVLayer &paper = *drawing->activeLayer();
    ASSERT_EQ(paper.graphics().size(), 1u);

    // Nothing selected: neither Advanced Duplicate nor Repeat.
    EXPECT_FALSE(rig.menuItem(kAdvancedDuplicateTag)->isEnabled());
    canvas.selectGraphics({paper.graphics().front()});
    QAction *advanced = rig.menuItem(kAdvancedDuplicateTag);
    ASSERT_TRUE(advanced->isEnabled());
    advanced->trigger();
    auto *sheet = triadMemberAs<CLVDupArray>(WindowContext::of(controller)->triadMember(TriadRole::DuplicateArray));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->sheet(), nullptr);
    EXPECT_TRUE(sheet->sheet()->isVisible());
    CLVDupArrayValues &values = *sheet->dupArrayValues();
    values.setArrayXCopies(3);
    values.setArrayYCopies(2);
    values.setArrayXOffset(20);
    values.setArrayYOffset(20);
    sheet->duplicateDuplicateButton()->click();
    ASSERT_EQ(paper.graphics().size(), 6u);

    RepeatCommand &repeat = rig.menus->repeat();
    EXPECT_EQ(repeat.repeatMenuName(), QStringLiteral("Duplicate -> Array"));
    EXPECT_TRUE(repeat.repeatEnabled());
    const auto copies = canvas.selection().selectedGraphics();
    const std::vector<std::shared_ptr<CLVGraphic>> five(copies.begin(), copies.end());
    ASSERT_EQ(five.size(), 5u);
    canvas.clearSelection();
    EXPECT_FALSE(repeat.repeatEnabled()) << "no selection, nothing to repeat on";
    canvas.selectGraphics(five);

    QAction *again = rig.menuItem(kRepeatTag);
    ASSERT_TRUE(again->isEnabled());
    again->trigger();
    // The five copies, each copied five times: 31 in all.
    EXPECT_EQ(paper.graphics().size(), 31u);
    EXPECT_EQ(drawing->undoManager().undoActionName(), QStringLiteral("Duplicate Array"));
}

} // namespace
} // namespace velloran
