/*
 * Checks how holds on syncing nest, replay through undo and go stale. A push adds an entry above a
 * base that pops and a window becoming main leave in place, so a depth of 1 means that nothing is
 * held. The undoable push and pop also take part in undo, so an edit made between them is undone
 * under a hold too.
 */
#include "CanvasTestFixture.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(DocumentControllerHoldOff, anUndoneHeldEditReplaysAtTheAttributesLevelAndEndsAtNone)
{
    CanvasFixture fixture;
    CLVDocumentController &controller = *fixture.controller;
    UndoManager &undo = fixture.document->undoManager();
    fixture.makeHistory();
    std::vector<HoldOffLevel> levelsSeenByTheUndoneEdit;
    undo.beginUndoGrouping();
    controller.pushWithUndoHoldOffSync(HoldOffLevel::Full);
    // Undo runs a group from its last entry to its first, so this has to be registered between the
    // push and the pop to be replayed inside the hold.
    undo.registerUndo(nullptr, [&] { levelsSeenByTheUndoneEdit.push_back(controller.holdOffLevel()); });
    controller.popWithUndoHoldOffSync();
    undo.endUndoGrouping();
    EXPECT_EQ(controller.holdOffLevel(), HoldOffLevel::None);

    ASSERT_TRUE(undo.undo());
    ASSERT_EQ(levelsSeenByTheUndoneEdit.size(), 1u);
    EXPECT_EQ(levelsSeenByTheUndoneEdit.front(), HoldOffLevel::Attributes);
    EXPECT_EQ(controller.holdOffLevel(), HoldOffLevel::None);
    EXPECT_EQ(controller.holdOffDepth(), 1u);
}

TEST(DocumentControllerHoldOff, aStaleHoldAnswersNoneOnceAndBecomingMainClearsTheStack)
{
    CanvasFixture fixture;
    CLVDocumentController &controller = *fixture.controller;
    auto fakeNow = HoldOffSync::Clock::now();
    controller.setHoldOffClock([&fakeNow] { return fakeNow; });
    EXPECT_FALSE(controller.anyHoldOffSync());
    controller.pushHoldOffSync(HoldOffLevel::Full);
    EXPECT_TRUE(controller.fullHoldOffSync());
    fakeNow += std::chrono::milliseconds(2500);
    // The clock stands still between these two queries, yet the answers differ: asking for the
    // level changes state and is no plain read.
    EXPECT_EQ(controller.holdOffLevel(), HoldOffLevel::None);
    EXPECT_EQ(controller.holdOffLevel(), HoldOffLevel::Full);
    controller.popHoldOffSync();
    controller.popHoldOffSync(); // only the base is left: nothing changes
    EXPECT_EQ(controller.holdOffDepth(), 1u);

    controller.pushHoldOffSync(HoldOffLevel::Attributes);
    controller.pushHoldOffSync(HoldOffLevel::Size);
    controller.dcWindowBecameMain();
    EXPECT_TRUE(controller.windowIsMain());
    EXPECT_EQ(controller.holdOffDepth(), 1u);
    controller.dcWindowResignedMain();
    EXPECT_FALSE(controller.windowIsMain());
}

} // namespace
} // namespace velloran::test
