#include "platform/UndoManager.h"
#include "platform/UndoEventGroupHold.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

using namespace velloran;

namespace {

// A model value changed the way the program's swap operations change theirs: each change
// registers the opposite change, so undo and redo keep re-registering each other.
struct Value {
    UndoManager &undo;
    int value = 0;
    QStringList *log = nullptr;

    void set(int newValue)
    {
        const int old = value;
        undo.registerUndo(this, [this, old] { set(old); });
        value = newValue;
        if (log)
            log->append(QString::number(newValue));
    }
};

void step(UndoManager &undo, Value &target, int newValue, const QString &name)
{
    undo.beginUndoGrouping();
    target.set(newValue);
    undo.setActionName(name);
    undo.endUndoGrouping();
}

} // namespace

TEST(UndoManager, NestedGroupsUndoAndRedoAsOneNamedStep)
{
    UndoManager undo;
    QStringList log;
    Value a{undo, 0, &log};
    undo.beginUndoGrouping();
    a.set(1);
    undo.beginUndoGrouping();
    a.set(2);
    undo.setActionName("Move");
    EXPECT_EQ(undo.groupingLevel(), 2);
    undo.endUndoGrouping();
    a.set(3);
    undo.endUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 0);
    EXPECT_EQ(undo.undoActionName(), "Move");

    log.clear();
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(log, QStringList({"2", "1", "0"})); // last registered first
    EXPECT_FALSE(undo.canUndo());
    EXPECT_TRUE(undo.canRedo());
    EXPECT_EQ(undo.redoActionName(), "Move");

    log.clear();
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(a.value, 3);
    EXPECT_EQ(log, QStringList({"1", "2", "3"}));
    EXPECT_EQ(undo.undoActionName(), "Move");
    EXPECT_FALSE(undo.canRedo());
    EXPECT_FALSE(undo.undo() && undo.undo()); // one step, then nothing
    EXPECT_EQ(a.value, 0);
}

TEST(UndoManager, ActionNamesFollowTheirSteps)
{
    UndoManager undo;
    Value a{undo};
    step(undo, a, 1, "One");
    step(undo, a, 2, "Two");
    undo.setActionName("Renamed"); // no group open: names the last step
    EXPECT_EQ(undo.undoActionName(), "Renamed");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(undo.undoActionName(), "One");
    EXPECT_EQ(undo.redoActionName(), "Renamed");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(undo.undoActionName(), "");
    EXPECT_EQ(undo.redoActionName(), "One");
}

TEST(UndoManager, NewRegistrationClearsRedoButUndoAndRedoDoNot)
{
    UndoManager undo;
    Value a{undo};
    step(undo, a, 1, "One");
    step(undo, a, 2, "Two");
    ASSERT_TRUE(undo.undo());
    ASSERT_TRUE(undo.undo());
    ASSERT_TRUE(undo.redo()); // registers on the undo stack without clearing the other redo
    EXPECT_TRUE(undo.canRedo());
    EXPECT_EQ(a.value, 1);
    step(undo, a, 5, "Five");
    EXPECT_FALSE(undo.canRedo());
    EXPECT_FALSE(undo.redo());
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 1);
}

TEST(UndoManager, EmptyGroupsAreDropped)
{
    UndoManager undo;
    Value a{undo};
    step(undo, a, 1, "One");
    undo.beginUndoGrouping();
    undo.setActionName("Nothing");
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "One");

    // An undo whose actions register nothing leaves nothing to redo.
    int count = 0;
    undo.beginUndoGrouping();
    undo.registerUndo(nullptr, [&count] { ++count; });
    undo.endUndoGrouping();
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(undo.undoActionName(), "One");
}

TEST(UndoManager, DisabledRegistrationIsCounted)
{
    UndoManager undo;
    Value a{undo};
    undo.disableUndoRegistration();
    undo.disableUndoRegistration();
    step(undo, a, 1, "Ignored");
    undo.enableUndoRegistration();
    EXPECT_FALSE(undo.isUndoRegistrationEnabled());
    step(undo, a, 2, "Ignored");
    EXPECT_FALSE(undo.canUndo());
    undo.enableUndoRegistration();
    undo.enableUndoRegistration(); // unmatched: refused, the count stays at zero
    step(undo, a, 3, "Kept");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 2);
    EXPECT_FALSE(undo.canUndo());
}

TEST(UndoManager, LevelsOfUndoDropTheOldestSteps)
{
    UndoManager undo;
    Value a{undo};
    for (int i = 1; i <= 5; ++i)
        step(undo, a, i, QString::number(i));
    undo.setLevelsOfUndo(3);
    int undone = 0;
    while (undo.undo())
        ++undone;
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(a.value, 2);
    EXPECT_EQ(undo.redoActionName(), "3");

    undo.setLevelsOfUndo(2); // trims the redo stack as well
    int redone = 0;
    while (undo.redo())
        ++redone;
    EXPECT_EQ(redone, 2);
    EXPECT_EQ(a.value, 4);
    EXPECT_EQ(undo.undoActionName(), "4");
}

TEST(UndoManager, RemovingByTargetKeepsOtherTargetsSteps)
{
    UndoManager undo;
    Value a{undo};
    Value b{undo};
    step(undo, a, 1, "A");
    undo.beginUndoGrouping();
    a.set(2);
    b.set(2);
    undo.setActionName("Both");
    undo.endUndoGrouping();
    step(undo, a, 3, "A again");

    undo.removeAllActionsWithTarget(&a);
    EXPECT_EQ(undo.undoActionName(), "Both");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(a.value, 3);
    EXPECT_FALSE(undo.canUndo());
    ASSERT_TRUE(undo.canRedo());
    undo.removeAllActionsWithTarget(&b);
    EXPECT_FALSE(undo.canRedo());
}

TEST(UndoManager, RemovingByTargetDropsAStepLeftChangingOnlyTheView)
{
    UndoManager undo;
    Value a{undo};
    Value b{undo};
    step(undo, b, 1, "B");
    // A graphic made and selected: the selection's inverse is a view registration.
    int viewed = 0;
    undo.beginUndoGrouping();
    a.set(1);
    undo.registerUndo(&viewed, [&viewed] { ++viewed; }, UndoManager::Scope::View);
    undo.setActionName("Create");
    undo.endUndoGrouping();
    ASSERT_EQ(undo.undoActionName(), "Create");

    undo.removeAllActionsWithTarget(&a);
    EXPECT_EQ(undo.undoActionName(), "B") << "a step that only selects is left";
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(viewed, 0);
}

TEST(UndoManager, AutomaticGroupClosesWhenTheEventLoopRuns)
{
    UndoManager undo;
    Value a{undo};
    a.set(1);
    a.set(2);
    EXPECT_EQ(undo.groupingLevel(), 1);
    EXPECT_TRUE(undo.canUndo());
    undo.setActionName("Event");
    QCoreApplication::processEvents();
    EXPECT_EQ(undo.groupingLevel(), 0);
    a.set(3); // the next event's group
    undo.closeEventGroup();
    EXPECT_EQ(undo.groupingLevel(), 0);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 2);
    EXPECT_EQ(undo.undoActionName(), "Event");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 0);
    QCoreApplication::processEvents(); // the stale queued close of the second group does nothing
    EXPECT_EQ(undo.groupingLevel(), 0);
}

TEST(UndoManager, AHeldGestureIsOneStepAcrossEventsInEveryManager)
{
    UndoManager undo;
    UndoManager other;
    Value a{undo};
    Value b{other};
    holdUndoEventGroups();
    for (int value = 1; value <= 3; ++value) {
        a.set(value);
        b.set(value * 10);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(undo.groupingLevel(), 1);
    {
        // A manager gone during the hold is forgotten.
        UndoManager gone;
        Value c{gone};
        c.set(1);
        QCoreApplication::processEvents();
    }
    releaseUndoEventGroups();
    EXPECT_FALSE(undoEventGroupsAreHeld());
    EXPECT_EQ(undo.groupingLevel(), 0);
    EXPECT_EQ(other.groupingLevel(), 0);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());
    ASSERT_TRUE(other.undo());
    EXPECT_EQ(b.value, 0);
    // Holds are counted, and a release without a hold changes nothing.
    releaseUndoEventGroups();
    holdUndoEventGroups();
    holdUndoEventGroups();
    a.set(7);
    releaseUndoEventGroups();
    QCoreApplication::processEvents();
    EXPECT_EQ(undo.groupingLevel(), 1);
    releaseUndoEventGroups();
    EXPECT_EQ(undo.groupingLevel(), 0);
    // Without a hold, each event is its own step again.
    a.set(8);
    QCoreApplication::processEvents();
    a.set(9);
    QCoreApplication::processEvents();
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 8);
}

TEST(UndoManager, UndoClosesTheAutomaticGroupButRefusesAnExplicitOne)
{
    UndoManager undo;
    Value a{undo};
    a.set(1);
    ASSERT_TRUE(undo.undo()); // closes the event's group, then undoes it
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(undo.groupingLevel(), 0);

    undo.beginUndoGrouping();
    a.set(4);
    EXPECT_FALSE(undo.undo());
    EXPECT_EQ(undo.groupingLevel(), 1);
    EXPECT_EQ(a.value, 4);
    undo.endUndoGrouping();
    EXPECT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 0);

    // An explicit group inside the event's group keeps the latter open until it ends.
    a.set(5);
    undo.beginUndoGrouping();
    a.set(6);
    undo.closeEventGroup();
    EXPECT_EQ(undo.groupingLevel(), 2);
    undo.endUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(undo.groupingLevel(), 0);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 0);
}

TEST(UndoManager, WithoutEventGroupingARegistrationNeedsAGroup)
{
    UndoManager undo;
    undo.setGroupsByEvent(false);
    Value a{undo};
    a.set(1);
    EXPECT_EQ(undo.groupingLevel(), 0);
    EXPECT_FALSE(undo.canUndo());
    step(undo, a, 2, "Grouped");
    EXPECT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 1);
}

TEST(UndoManager, StateSeenFromActionsAndRemovalDuringUndo)
{
    UndoManager undo;
    bool sawUndoing = false;
    bool sawRedoing = false;
    undo.beginUndoGrouping();
    undo.registerUndo(nullptr, [&] {
        sawUndoing = undo.isUndoing() && !undo.isRedoing() && undo.groupingLevel() == 1;
        undo.registerUndo(nullptr, [&] { sawRedoing = undo.isRedoing(); });
    });
    undo.endUndoGrouping();
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(sawUndoing);
    EXPECT_FALSE(undo.isUndoing());
    ASSERT_TRUE(undo.redo());
    EXPECT_TRUE(sawRedoing);

    // Clearing everything from inside an undo leaves a usable manager.
    Value a{undo};
    step(undo, a, 1, "One");
    undo.beginUndoGrouping();
    a.set(2);
    undo.registerUndo(nullptr, [&] { undo.removeAllActions(); }); // runs first on undo
    undo.endUndoGrouping();
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 1);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_TRUE(undo.canRedo()); // what the undo re-registered after the clearing
    EXPECT_EQ(undo.groupingLevel(), 0);
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(a.value, 2);
}

TEST(UndoManager, TheSavePointIsFoundAgainByUndoAndRedoButNotAfterANewStep)
{
    UndoManager undo;
    Value a{undo};
    int moves = 0;
    undo.setPositionObserver([&moves] { ++moves; });
    EXPECT_TRUE(undo.isAtSavePoint()) << "an empty history is where a new document starts";
    step(undo, a, 1, "One");
    EXPECT_FALSE(undo.isAtSavePoint());
    EXPECT_GT(moves, 0);
    undo.markSavePoint();
    EXPECT_TRUE(undo.isAtSavePoint());
    EXPECT_TRUE(undo.canUndo()) << "saving keeps the undo steps";

    step(undo, a, 2, "Two");
    EXPECT_FALSE(undo.isAtSavePoint());
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(undo.isAtSavePoint());
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(undo.isAtSavePoint()) << "undone past the save";
    ASSERT_TRUE(undo.redo());
    EXPECT_TRUE(undo.isAtSavePoint()) << "a redone step is the position it was";

    // Undone past the save and then a new step: the saved step can never come back.
    ASSERT_TRUE(undo.undo());
    step(undo, a, 7, "Seven");
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(undo.isAtSavePoint());
    ASSERT_TRUE(undo.redo());
    EXPECT_FALSE(undo.isAtSavePoint());

    // A step still building is a change, seen as it starts; saving then takes it as done.
    undo.removeAllActions();
    undo.markSavePoint();
    moves = 0;
    a.set(3); // opens the automatic group
    EXPECT_FALSE(undo.isAtSavePoint());
    EXPECT_EQ(moves, 1);
    undo.markSavePoint();
    EXPECT_TRUE(undo.isAtSavePoint());
    a.set(4); // a step of its own, not added to the saved one
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(a.value, 3);
    EXPECT_TRUE(undo.isAtSavePoint());
}

namespace {

// What the view shows (a selection, a zoom): its inverses register as view steps.
struct ViewValue {
    UndoManager &undo;
    int value = 0;

    void set(int newValue)
    {
        const int old = value;
        undo.registerUndo(this, [this, old] { set(old); }, UndoManager::Scope::View);
        value = newValue;
    }
};

} // namespace

TEST(UndoManager, SelectingAndZoomingAreNoStepsOfTheirOwn)
{
    UndoManager undo;
    Value drawing{undo};
    ViewValue view{undo};
    step(undo, drawing, 1, "Move");
    undo.markSavePoint();

    view.set(1); // a click that selects, still building
    EXPECT_TRUE(undo.isAtSavePoint()) << "a selection being made is no change to the drawing";
    undo.closeEventGroup();
    EXPECT_TRUE(undo.isAtSavePoint());
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Move")) << "undo takes back the edit, not the selection";
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(drawing.value, 0);
    EXPECT_EQ(view.value, 1) << "the selection is kept";
    EXPECT_FALSE(undo.isAtSavePoint());

    // Selecting after an undo leaves the step to redo.
    view.set(2);
    undo.closeEventGroup();
    ASSERT_TRUE(undo.canRedo());
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(drawing.value, 1);
    EXPECT_TRUE(undo.isAtSavePoint());

    // A step that selects and changes the drawing is a change, building and done, and undoing it
    // gives back the selection it found.
    undo.beginUndoGrouping();
    view.set(3);
    EXPECT_TRUE(undo.isAtSavePoint());
    drawing.set(2);
    EXPECT_FALSE(undo.isAtSavePoint());
    undo.setActionName(QStringLiteral("Create"));
    undo.endUndoGrouping();
    EXPECT_FALSE(undo.isAtSavePoint());
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(view.value, 2);
    EXPECT_EQ(drawing.value, 1);
    EXPECT_TRUE(undo.isAtSavePoint());
}

TEST(UndoManager, TheDrawingKeepsItsChangeMarkWhenStepsAreDropped)
{
    UndoManager undo;
    Value drawing{undo};
    ViewValue view{undo};
    undo.setLevelsOfUndo(1);
    step(undo, drawing, 1, "Move");
    undo.markSavePoint();
    view.set(1);
    undo.closeEventGroup();
    EXPECT_TRUE(undo.isAtSavePoint()) << "the saved step trimmed off under a view step";
    step(undo, drawing, 2, "Move");
    view.set(2);
    undo.closeEventGroup();
    EXPECT_FALSE(undo.isAtSavePoint()) << "the changing step trimmed off under a view step";

    undo.removeAllActions();
    EXPECT_FALSE(undo.isAtSavePoint()) << "forgetting the steps does not undo the change";
    undo.markSavePoint();
    EXPECT_TRUE(undo.isAtSavePoint());
}
