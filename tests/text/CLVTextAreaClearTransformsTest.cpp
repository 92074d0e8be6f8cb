// The double click's commands: stretches and rotation cleared one step at a time, and undone.
#include "support/FakeViewHost.h"

#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(CLVTextAreaClearTransforms, eachCommandClearsItsPartAndUndoPutsItBack)
{
    CLVDocument document;
    FakeViewHost view;
    FakeDocumentController controller{&document, &view};
    auto area = std::make_shared<CLVTextArea>();
    area->setHiddenBounds({{0, 0}, {100, 40}});
    area->copyControllerTriad(&controller, nullptr);
    area->setCombinedTransforms(AffineTransform::scaling(2, 0.5));
    area->setRotateRadiansText(0.3);
    UndoManager &undo = document.undoManager();
    // Grouping by event would gather all the commands into one step; with it off, each gets the
    // explicit group that step opens and closes.
    undo.setGroupsByEvent(false);
    const auto step = [&](void (CLVTextArea::*command)()) {
        undo.beginUndoGrouping();
        (area.get()->*command)();
        undo.endUndoGrouping();
    };

    step(&CLVTextArea::acrossClearStretchText);
    ASSERT_TRUE(area->combinedTransforms());
    // The across command resets m11 alone; the 0.5 in m22 stays for the down command.
    EXPECT_EQ(area->combinedTransforms()->m11, 1);
    EXPECT_EQ(area->combinedTransforms()->m22, 0.5);
    step(&CLVTextArea::downClearStretchText);
    EXPECT_FALSE(area->combinedTransforms()) << "nothing left of the stretch";
    step(&CLVTextArea::clearRotationText);
    EXPECT_EQ(area->rotateRadiansText(), 0);
    // This leaves an empty group, so the first undo below must reach past it to the rotation.
    step(&CLVTextArea::clearStretchText);  // nothing to clear: no step

    // Undo runs backwards: rotation 0.3 first, then m22 at 0.5, then m11 at 2.
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(area->rotateRadiansText(), 0.3);
    ASSERT_TRUE(undo.undo());
    ASSERT_TRUE(area->combinedTransforms());
    EXPECT_EQ(area->combinedTransforms()->m22, 0.5);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(area->combinedTransforms()->m11, 2);
    // Three undos use everything up, so the setters that prepared the area left no step behind.
    EXPECT_FALSE(undo.canUndo());
}

} // namespace
} // namespace velloran::test
