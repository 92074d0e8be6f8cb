// The lock, pin, cloak and centre-mark toggles of the selection: the first selected graphic
// decides the direction, graphics that refuse the attribute are skipped, and one undo reverses
// every graphic the toggle changed.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "attributes/CLVLock.h"
#include "canvas/structure/CanvasLocks.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Pairs a rectangle, which refuses length and angle locks, with a line that accepts every lock
// tried here. Tests set the starting locks first, then call select, then run the command, then
// undo.
struct LockFixture : GestureFixture {
    LockFixture()
    {
        rectangle = addGraphicWithoutHistory(*document, std::make_shared<CLVRectangle>());
        rectangle->bezCreateWithRect({{10, 10}, {40, 30}});
        line = addGraphicWithoutHistory(*document, std::make_shared<CLVLine>());
        BezierPath path;
        path.moveTo({100, 100});
        path.lineTo({200, 100});
        line->setBezPath(std::move(path));
    }
    // The list's order matters, since the first graphic selected decides a toggle's direction.
    void select(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        // Drops whatever the preparation recorded, so that undo can reach only the command under
        // test. Starting attributes therefore have to be set before this call.
        document->undoManager().removeAllActions();
    }
    // A graphic without a lock of its own reads as the shared default. The reference points into a
    // lock that a toggle replaces, so read it at once and do not hold it across a command.
    static const CLVLock &lockOf(const CLVGraphic &graphic)
    {
        return graphic.clvLock() ? *graphic.clvLock() : *CLVLock::sharedDefaultDefault();
    }
    // Works on a copy of the present lock, so fields set earlier survive: setting move and then
    // delete leaves both on. The graphic gets a new constant lock and the old one is not modified.
    static void setLock(CLVGraphic &graphic, void (CLVMutableLock::*setter)(bool))
    {
        CLVMutableLock lock(lockOf(graphic));
        (lock.*setter)(true);
        graphic.setCLVLock(std::make_shared<const CLVLock>(lock));
    }
    bool undo()
    {
        // The command's step must be closed before it can be undone as a whole.
        endStep();
        return document->undoManager().undo();
    }

    std::shared_ptr<CLVRectangle> rectangle;
    std::shared_ptr<CLVLine> line;
};


// The field to toggle and the getter that reads it must name the same lock, or the row would check
// a different one. The flag doubles as the rectangle's expected state after the toggle.
struct LockToggleCase {
    LockField field;
    bool (CLVLock::*read)() const;
    bool rectangleAccepts;
    const char *stepName;
};

TEST(LockCommands, togglesFollowTheFirstSelectedAndSkipRefusingGraphics)
{
    const LockToggleCase cases[] = {
        {LockField::Delete, &CLVLock::deleteLock, true, "Lock"},
        {LockField::Move, &CLVLock::moveLock, true, "Lock"},
        {LockField::Size, &CLVLock::sizeLock, true, "Lock"},
        {LockField::Center, &CLVLock::centerLock, true, "Lock"},
        // A rectangle has no length and no angle of its own.
        {LockField::Length, &CLVLock::lengthLock, false, "Change Length Lock"},
        {LockField::Angle, &CLVLock::angleLock, false, "Change Angle Lock"},
    };
    for (const LockToggleCase &entry : cases) {
        SCOPED_TRACE(entry.stepName);
        // A new fixture for each row starts both graphics unlocked, so the expected direction is
        // to lock in every row.
        LockFixture fixture;
        // The refusing rectangle first: the line, which accepts, still follows its direction.
        fixture.select({fixture.rectangle, fixture.line});
        toggleLockAction(canvasContextOf(*fixture.view), entry.field);
        EXPECT_EQ((LockFixture::lockOf(*fixture.line).*entry.read)(), true);
        // For Length and Angle the rectangle stays unlocked while the line is locked. For the
        // other four fields both become locked.
        EXPECT_EQ((LockFixture::lockOf(*fixture.rectangle).*entry.read)(), entry.rectangleAccepts);
        EXPECT_EQ(fixture.undoName(), QString::fromLatin1(entry.stepName));
        // One undo must clear the field on both graphics, including rows where only the line was
        // changed.
        ASSERT_TRUE(fixture.undo());
        EXPECT_FALSE((LockFixture::lockOf(*fixture.line).*entry.read)());
        EXPECT_FALSE((LockFixture::lockOf(*fixture.rectangle).*entry.read)());
    }
}

TEST(LockCommands, firstSelectedUnlockedLocksBothAndLockedUnlocksBoth)
{
    LockFixture fixture;
    // The selection starts mixed: the line is locked, the rectangle is not. If each graphic
    // flipped its own state, the toggle would unlock the line; following the rectangle, it leaves
    // both locked.
    LockFixture::setLock(*fixture.line, &CLVMutableLock::setDeleteLock);
    fixture.select({fixture.rectangle, fixture.line});
    toggleLockAction(canvasContextOf(*fixture.view), LockField::Delete);
    EXPECT_TRUE(LockFixture::lockOf(*fixture.rectangle).deleteLock());
    EXPECT_TRUE(LockFixture::lockOf(*fixture.line).deleteLock());
    // Each toggle makes a new lock; the old one is kept for undo.
    const auto before = fixture.line->clvLock();
    fixture.select({fixture.line, fixture.rectangle});
    toggleLockAction(canvasContextOf(*fixture.view), LockField::Delete);
    EXPECT_FALSE(LockFixture::lockOf(*fixture.rectangle).deleteLock());
    EXPECT_FALSE(LockFixture::lockOf(*fixture.line).deleteLock());
    // Compares the lock objects, not their fields. Editing the existing lock in place would also
    // clear the delete lock, but the pointer would stay equal and the state kept for undo would be
    // lost.
    EXPECT_NE(fixture.line->clvLock(), before);
}

TEST(LockCommands, unlockClearsMoveAndDeleteButLeavesALoneDeleteLock)
{
    LockFixture fixture;
    LockFixture::setLock(*fixture.rectangle, &CLVMutableLock::setMoveLock);
    LockFixture::setLock(*fixture.rectangle, &CLVMutableLock::setDeleteLock);
    // The line gets a delete lock without a move lock, the case that unlocking must pass over.
    LockFixture::setLock(*fixture.line, &CLVMutableLock::setDeleteLock);
    fixture.select({fixture.line, fixture.rectangle});
    // True although the first selected graphic, the line, has no move lock: unlike a toggle's
    // direction, this question looks beyond the first.
    EXPECT_TRUE(anySelectedMoveLocked(canvasContextOf(*fixture.view)));
    unlockGraphicAction(canvasContextOf(*fixture.view));
    EXPECT_FALSE(LockFixture::lockOf(*fixture.rectangle).moveLock());
    EXPECT_FALSE(LockFixture::lockOf(*fixture.rectangle).deleteLock());
    EXPECT_TRUE(LockFixture::lockOf(*fixture.line).deleteLock());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Unlock"));
    // A single undo brings back both fields that the unlock cleared together.
    ASSERT_TRUE(fixture.undo());
    EXPECT_TRUE(LockFixture::lockOf(*fixture.rectangle).moveLock());
    EXPECT_TRUE(LockFixture::lockOf(*fixture.rectangle).deleteLock());
}

TEST(LockCommands, cloakFollowsTheFirstAndMarkCenterSkipsRefusingGraphics)
{
    LockFixture fixture;
    auto other = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVRectangle>());
    other->bezCreateWithRect({{300, 10}, {40, 30}});
    fixture.rectangle->setCloakVertices(true);
    fixture.line->setCloakVertices(true);
    // First cloaked: the cloaked ones are uncloaked, the uncloaked one stays as it is.
    fixture.select({fixture.rectangle, fixture.line, other});
    cloakVerticesAction(canvasContextOf(*fixture.view));
    EXPECT_FALSE(fixture.rectangle->cloakVertices());
    EXPECT_FALSE(fixture.line->cloakVertices());
    EXPECT_FALSE(other->cloakVertices());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Cloak Vertices"));
    ASSERT_TRUE(fixture.undo());
    EXPECT_TRUE(fixture.rectangle->cloakVertices());
    EXPECT_TRUE(fixture.line->cloakVertices());

    // Now an uncloaked graphic comes first, so the direction is to cloak and both end up cloaked.
    fixture.select({other, fixture.rectangle});
    cloakGuidelinesAction(canvasContextOf(*fixture.view));
    EXPECT_TRUE(other->cloakGuidelines());
    EXPECT_TRUE(fixture.rectangle->cloakGuidelines());

    // A line takes no centre mark: only the rectangle is marked.
    ASSERT_FALSE(fixture.line->acceptsMarkCenter());
    // The refusing line is put first on purpose: the rectangle must still be marked, so a refusal
    // at the head does not stop the command.
    fixture.select({fixture.line, fixture.rectangle});
    markCenterGraphicAction(canvasContextOf(*fixture.view));
    EXPECT_TRUE(fixture.rectangle->markCenter());
    EXPECT_FALSE(fixture.line->markCenter());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Mark Center"));
    ASSERT_TRUE(fixture.undo());
    EXPECT_FALSE(fixture.rectangle->markCenter());
}

} // namespace
} // namespace velloran::test
