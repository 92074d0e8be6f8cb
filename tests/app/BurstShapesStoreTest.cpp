// The gradient palette's burst shapes outlive the run: a shape the user keeps, renamed in the
// palette, is in the palette states, and the next launch offers it again under its name.
#include "AppPaletteSyncs.h"
#include "ProgramWindowRig.h"

#include "attributes/CLVGradientFill.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "geometry/PathWeld.h"
#include "model/document/CLVDocument.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UserDefaults.h"
#include "ui/menus/palettelist/PaletteStatesHost.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include <QComboBox>
#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Tag of the menu item the first launch triggers twice, once before it works with the palette and
// once after the rename.
constexpr int kBurstGradientFillMenuTag = 9607000;

// A box 1 wide and 0.5 high, centred on the origin. Each call makes a new one, so the second
// launch can compare what it read with an outline that shares nothing with the first launch's
// shape.
std::shared_ptr<CLVRectangle> burstShapesUnitRectangle()
{
    auto shape = std::make_shared<CLVRectangle>();
    shape->bezCreateWithRect({{-0.5, -0.25}, {1, 0.5}});
    return shape;
}

// Each inner block is one launch under the same defaults domain. The first rig is gone before the
// second is built, so the shape can pass between them only through what was stored.
TEST(BurstShapesStore, ARenamedBurstShapeIsStoredAndOfferedAgainAtTheNextLaunch)
{
    const QString domain = QStringLiteral("BurstShapesStore");
    {
        test::ProgramWindowRig rig(domain);
        // The program's palette states and its keeping of the palettes' news.
        PaletteStatesHost paletteStates(rig.delegate->fields());
        // The delegate gets the address of a local object that is destroyed before the rig. It is
        // therefore set back to null at the end of each block.
        rig.delegate->setPaletteStatesHost(&paletteStates);
        // Nothing names this object again; it has to be alive while the palette renames the shape.
        const AppPaletteNews news(*rig.delegate);
        rig.finishLaunching();
        // A first run has none.
        EXPECT_TRUE(CLVGradientFillPanel::referenceGraphics().empty());
        const std::shared_ptr<CLVRectangle> shape = burstShapesUnitRectangle();
        // The list is static and outlives the rig, so a shape put in here stays until it is
        // cleared.
        CLVGradientFillPanel::referenceGraphics().push_back(shape);

        // A rectangle filled with that burst, selected; the palette renames its shape.
        const std::shared_ptr<CLVDocument> drawing = rig.openDrawing();
        ASSERT_TRUE(drawing);
        auto filled = std::make_shared<CLVRectangle>();
        filled->bezCreateWithRect({{50, 50}, {100, 60}});
        CLVMutableGradientFill burst(*CLVGradientFill::sharedDefaultDefault(), GradientFillType::Burst);
        // The fill receives the shape's path and no link to the shape itself, so the palette has
        // only the outline to tell which kept shape is in use.
        burst.setBurstPath(shape->bezPath());
        filled->setGradientFill(std::make_shared<const CLVGradientFill>(burst));
        drawing->undoManager().disableUndoRegistration();
        drawing->addGraphic(filled);
        drawing->undoManager().enableUndoRegistration();
        canvasContextOf(*rig.windows->frontController()->documentView()).selection().selectGraphic(filled);
        QAction *gradients = rig.menuItem(kBurstGradientFillMenuTag);
        ASSERT_NE(gradients, nullptr);
        gradients->trigger();
        CLVGradientFillPanel &palette = CLVGradientFillPanel::sharedPanelController();
        palette.syncPanel();
        // Checked before the rename, because renameBurstAction() is given just the new name and
        // depends on which burst the palette has current.
        ASSERT_EQ(palette.burstSelectedIndexWithGradient(*filled->gradientFill()), 4);
        palette.renameBurstAction(QStringLiteral("Wide Box"));
        gradients->trigger();
        rig.delegate->setPaletteStatesHost(nullptr);
        // Empties the list in memory, so that a shape found after the next launch must come from
        // the stored states.
        CLVGradientFillPanel::referenceGraphics().clear();
    }
    {
        // The values stored by the first launch must still be there when this rig starts.
        test::ProgramWindowRig rig(domain, false);
        PaletteStatesHost paletteStates(rig.delegate->fields());
        rig.delegate->setPaletteStatesHost(&paletteStates);
        const AppPaletteNews news(*rig.delegate);
        rig.finishLaunching();
        const std::vector<std::shared_ptr<CLVGraphic>> &shapes = CLVGradientFillPanel::referenceGraphics();
        ASSERT_EQ(shapes.size(), 1U);
        EXPECT_EQ(shapes.front()->nameGraphic(), QStringLiteral("Wide Box"));
        // The list holds plain graphics; the cast reaches bezPath() and also shows that the entry
        // came back as a path shape.
        auto *read = dynamic_cast<CLVBezier *>(shapes.front().get());
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(isEqualToPath(read->bezPath(), burstShapesUnitRectangle()->bezPath()));

        // The palette's burst pop-up, built before, lists the shape read again under its name.
        CLVGradientFillPanel &palette = CLVGradientFillPanel::sharedPanelController();
        ASSERT_NE(palette.window(), nullptr);
        // The gradient passed in was given no burst path by this test, so the name must come from
        // the list of kept shapes. findText() returns -1 for a missing entry, hence the check for
        // 0 or more.
        palette.loadBurstNamePopupWithGradientFill(*CLVGradientFill::sharedDefaultDefault());
        EXPECT_GE(palette.burstNamePopupButton()->findText(QStringLiteral("Wide Box")), 0);
        rig.delegate->setPaletteStatesHost(nullptr);
        CLVGradientFillPanel::referenceGraphics().clear();
    }
    // Runs after both rigs are gone and removes the stored shape, so it does not reach a later
    // run.
    QFile::remove(UserDefaults(domain).filePath());
}

// Needs no program window, since the reading function is static and takes the stored array
// directly. The bad entry comes first, which shows that reading goes on past it: two entries in,
// one graphic out, still a rectangle.
TEST(BurstShapesStore, AStoredEntryThatIsNoGraphicIsSkippedAndTheOthersRead)
{
    const std::shared_ptr<CLVRectangle> shape = burstShapesUnitRectangle();
    PlistArray stored;
    stored.append(PlistValue::string(QStringLiteral("not a graphic")));
    stored.append(shape->propertyListRepresentation());
    const std::vector<std::shared_ptr<CLVGraphic>> read = CLVGradientFillPanel::buildReferenceGraphics(stored);
    ASSERT_EQ(read.size(), 1U);
    EXPECT_NE(dynamic_cast<CLVRectangle *>(read.front().get()), nullptr);
}

} // namespace
} // namespace velloran
