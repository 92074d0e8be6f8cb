#include "platform/UndoManager.h"

#include "platform/UndoEventGroupHold.h"

#include <QObject>
#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

namespace velloran {

namespace {

struct UndoEntry {
    const void *target = nullptr;
    UndoManager::Action action;
    // Registered with the Drawing scope.
    bool changesDrawing = false;
};

// A top-level group. Nested groups add their actions to it in order: undoing runs the flat
// list backwards, which is exactly the nested groups undone innermost-last, with no recursion.
// The serial names the undo position the group stands for: the group undone and then redone
// again keeps it, so that coming back to a saved step finds the save point. On the undo stack,
// drawingPosition is the serial of the newest step at or below it that changed the drawing (0
// for none): steps that only change the view share the position of the step under them.
struct UndoGroup {
    std::vector<UndoEntry> entries;
    QString name;
    quint64 serial = 0;
    bool changesDrawing = false;
    quint64 drawingPosition = 0;
};

using UndoStack = std::deque<UndoGroup>; // the newest group at the back

enum class UndoMode : std::uint8_t { Normal, Undoing, Redoing };

// The gesture holds in force, and the managers whose automatic group waits for their end.
Index undoEventGroupHolds = 0;

std::vector<UndoManager *> &undoManagersAwaitingRelease()
{
    static std::vector<UndoManager *> managers;
    return managers;
}

} // namespace

struct UndoManager::Private {
    UndoStack undoStack;
    UndoStack redoStack;
    std::optional<UndoGroup> open; // the top-level group being built while level > 0
    Index level = 0;
    bool openIsAutomatic = false;
    bool closeScheduled = false;
    quint64 closeTicket = 0;
    bool groupsByEvent = true;
    Index disableCount = 0;
    Index levels = 0;
    UndoMode mode = UndoMode::Normal;
    quint64 lastSerial = 0;
    // The drawing position saved (see UndoGroup), and that of the newest group trimmed off the
    // bottom of the undo stack, which an emptied stack stands at.
    quint64 savePoint = 0;
    quint64 trimmedDrawingPosition = 0;
    std::function<void()> positionObserver;
    std::function<UndoManager::ClosingEntry()> editStepCloser;
    std::function<void(bool)> performBracket;
    // Owner of the queued event-loop calls, so that none outlives the manager.
    QObject context;

    void trim(UndoStack &stack)
    {
        while (levels > 0 && Index(stack.size()) > levels) {
            if (&stack == &undoStack)
                trimmedDrawingPosition = stack.front().drawingPosition;
            stack.pop_front();
        }
    }

    void positionMayHaveMoved() const
    {
        if (positionObserver)
            positionObserver();
    }

    [[nodiscard]] quint64 drawingPosition() const
    {
        return undoStack.empty() ? trimmedDrawingPosition : undoStack.back().drawingPosition;
    }

    [[nodiscard]] bool building() const { return mode == UndoMode::Normal && open && !open->entries.empty(); }

    void openGroup(QString name, bool automatic, quint64 serial = 0, bool changesDrawing = false)
    {
        open = UndoGroup{{}, std::move(name), serial, changesDrawing, 0};
        openIsAutomatic = automatic;
        level = 1;
    }

    // Level has just dropped to 0: the open group goes to its stack unless it is empty.
    void finishOpenGroup()
    {
        std::optional<UndoGroup> group = std::exchange(open, std::nullopt);
        openIsAutomatic = false;
        if (!group || group->entries.empty())
            return;
        // Selecting and zooming are no steps of their own: undo takes back the last edit. Inside
        // a step that edits, they stay, so that undoing it restores the selection it left.
        if (mode == UndoMode::Normal && !group->changesDrawing)
            return;
        if (mode != UndoMode::Undoing && editStepCloser) {
            if (UndoManager::ClosingEntry entry = editStepCloser(); entry.action)
                group->entries.push_back({entry.target, std::move(entry.action)});
        }
        if (group->serial == 0)
            group->serial = ++lastSerial;
        if (mode != UndoMode::Undoing)
            group->drawingPosition = group->changesDrawing ? group->serial : drawingPosition();
        UndoStack &stack = mode == UndoMode::Undoing ? redoStack : undoStack;
        stack.push_back(std::move(*group));
        trim(stack);
    }

    void scheduleClose(UndoManager *manager)
    {
        closeScheduled = true;
        const quint64 ticket = ++closeTicket;
        QMetaObject::invokeMethod(
            &context,
            [this, manager, ticket] {
                if (!closeScheduled || ticket != closeTicket)
                    return;
                if (undoEventGroupHolds > 0) {
                    std::vector<UndoManager *> &waiting = undoManagersAwaitingRelease();
                    if (std::find(waiting.begin(), waiting.end(), manager) == waiting.end())
                        waiting.push_back(manager);
                    return;
                }
                manager->closeEventGroup();
            },
            Qt::QueuedConnection);
    }

    // Runs the group's actions backwards inside a group of its own on the other stack.
    void perform(UndoMode performing, UndoStack &from)
    {
        UndoGroup group = std::move(from.back());
        from.pop_back();
        mode = performing;
        // The step is the same one undone or redone: it keeps what it changes, whatever scope its
        // inverse actions register with.
        openGroup(group.name, false, group.serial, group.changesDrawing);
        // A copy: an inverse may install another bracket.
        const std::function<void(bool)> bracket = performBracket;
        if (bracket)
            bracket(true);
        for (auto entry = group.entries.rbegin(); entry != group.entries.rend(); ++entry)
            entry->action();
        if (bracket)
            bracket(false);
        if (level != 1)
            qWarning("velloran: undo: an undo action left %lld group(s) open; closing them", qlonglong(level - 1));
        level = 0;
        finishOpenGroup();
        mode = UndoMode::Normal;
        positionMayHaveMoved();
    }

    bool prepareToPerform(const char *what)
    {
        if (mode != UndoMode::Normal) {
            qWarning("velloran: undo: %s refused while an undo or redo runs", what);
            return false;
        }
        if (level == 1 && openIsAutomatic) {
            closeScheduled = false;
            level = 0;
            finishOpenGroup();
        }
        if (level > 0) {
            qWarning("velloran: undo: %s refused while an undo group is open", what);
            return false;
        }
        return true;
    }
};

UndoManager::UndoManager() : d_(std::make_unique<Private>()) {}

UndoManager::~UndoManager()
{
    std::erase(undoManagersAwaitingRelease(), this);
}

void holdUndoEventGroups()
{
    ++undoEventGroupHolds;
}

void releaseUndoEventGroups()
{
    if (undoEventGroupHolds == 0 || --undoEventGroupHolds > 0)
        return;
    const std::vector<UndoManager *> waiting = std::exchange(undoManagersAwaitingRelease(), {});
    for (UndoManager *manager : waiting)
        manager->closeEventGroup();
}

bool undoEventGroupsAreHeld()
{
    return undoEventGroupHolds > 0;
}

void UndoManager::registerUndo(const void *target, Action action, Scope scope)
{
    if (!action || d_->disableCount > 0)
        return;
    if (d_->level == 0) {
        if (!d_->groupsByEvent) {
            qWarning("velloran: undo: an action was registered outside any group; it is dropped");
            return;
        }
        d_->openGroup({}, true);
        d_->scheduleClose(this);
    }
    if (d_->mode == UndoMode::Normal && scope == Scope::Drawing)
        d_->redoStack.clear();
    const bool startsStep = d_->open->entries.empty();
    d_->open->entries.push_back({target, std::move(action), scope == Scope::Drawing});
    if (d_->mode == UndoMode::Normal && scope == Scope::Drawing)
        d_->open->changesDrawing = true;
    if (startsStep && d_->mode == UndoMode::Normal)
        d_->positionMayHaveMoved();
}

void UndoManager::beginUndoGrouping()
{
    if (d_->level == 0)
        d_->openGroup({}, false);
    else
        ++d_->level;
}

void UndoManager::endUndoGrouping()
{
    if (d_->level == 0) {
        qWarning("velloran: undo: endUndoGrouping without an open group");
        return;
    }
    if (d_->level == 1 && d_->mode != UndoMode::Normal) {
        qWarning("velloran: undo: endUndoGrouping would close the group of the undo or redo in progress");
        return;
    }
    --d_->level;
    if (d_->level == 0) {
        d_->finishOpenGroup();
        d_->positionMayHaveMoved();
    } else if (d_->level == 1 && d_->openIsAutomatic && !d_->closeScheduled)
        d_->scheduleClose(this);
}

Index UndoManager::groupingLevel() const { return d_->level; }

bool UndoManager::groupsByEvent() const { return d_->groupsByEvent; }

void UndoManager::setGroupsByEvent(bool groupsByEvent) { d_->groupsByEvent = groupsByEvent; }

void UndoManager::closeEventGroup()
{
    d_->closeScheduled = false;
    if (d_->level == 1 && d_->openIsAutomatic) {
        d_->level = 0;
        d_->finishOpenGroup();
        d_->positionMayHaveMoved();
    }
}

bool UndoManager::canUndo() const { return d_->building() || !d_->undoStack.empty(); }

bool UndoManager::canRedo() const { return !d_->redoStack.empty(); }

bool UndoManager::undo()
{
    if (!d_->prepareToPerform("undo") || d_->undoStack.empty())
        return false;
    d_->perform(UndoMode::Undoing, d_->undoStack);
    return true;
}

bool UndoManager::redo()
{
    if (!d_->prepareToPerform("redo") || d_->redoStack.empty())
        return false;
    d_->perform(UndoMode::Redoing, d_->redoStack);
    return true;
}

bool UndoManager::isUndoing() const { return d_->mode == UndoMode::Undoing; }

bool UndoManager::isRedoing() const { return d_->mode == UndoMode::Redoing; }

void UndoManager::disableUndoRegistration() { ++d_->disableCount; }

void UndoManager::enableUndoRegistration()
{
    if (d_->disableCount == 0) {
        qWarning("velloran: undo: enableUndoRegistration without a matching disable");
        return;
    }
    --d_->disableCount;
}

bool UndoManager::isUndoRegistrationEnabled() const { return d_->disableCount == 0; }

Index UndoManager::levelsOfUndo() const { return d_->levels; }

void UndoManager::setLevelsOfUndo(Index levels)
{
    d_->levels = std::max<Index>(levels, 0);
    d_->trim(d_->undoStack);
    d_->trim(d_->redoStack);
    d_->positionMayHaveMoved();
}

void UndoManager::removeAllActions()
{
    // Forgetting the steps leaves the drawing where it stands, changed or not.
    d_->trimmedDrawingPosition = d_->drawingPosition();
    d_->undoStack.clear();
    d_->redoStack.clear();
    d_->disableCount = 0;
    if (d_->mode == UndoMode::Normal) {
        d_->open.reset();
        d_->openIsAutomatic = false;
        d_->closeScheduled = false;
        d_->level = 0;
    } else {
        // Called from an action of the undo or redo in progress: its group stays open (emptied)
        // so that the rest of its actions register as usual.
        d_->open->entries.clear();
        d_->level = 1;
    }
    d_->positionMayHaveMoved();
}

void UndoManager::removeAllActionsWithTarget(const void *target)
{
    if (!target)
        return;
    const auto removeFrom = [target](UndoGroup &group) {
        std::erase_if(group.entries, [target](const UndoEntry &entry) { return entry.target == target; });
    };
    // A step that changed the drawing only through the target is left a change of the view,
    // which is no step of its own.
    const auto onlyViewLeft = [](const UndoGroup &group) {
        return group.changesDrawing
            && std::none_of(group.entries.begin(), group.entries.end(), [](const UndoEntry &entry) { return entry.changesDrawing; });
    };
    for (UndoStack *stack : {&d_->undoStack, &d_->redoStack}) {
        for (UndoGroup &group : *stack)
            removeFrom(group);
        std::erase_if(*stack, [&onlyViewLeft](const UndoGroup &group) { return group.entries.empty() || onlyViewLeft(group); });
    }
    if (d_->open)
        removeFrom(*d_->open);
    d_->positionMayHaveMoved();
}

void UndoManager::setActionName(const QString &name)
{
    if (d_->open)
        d_->open->name = name;
    else if (!d_->undoStack.empty())
        d_->undoStack.back().name = name;
}

QString UndoManager::undoActionName() const
{
    if (d_->mode == UndoMode::Normal && d_->open && !d_->open->entries.empty())
        return d_->open->name;
    return d_->undoStack.empty() ? QString() : d_->undoStack.back().name;
}

QString UndoManager::redoActionName() const
{
    return d_->redoStack.empty() ? QString() : d_->redoStack.back().name;
}

void UndoManager::markSavePoint()
{
    // A step still building is what the save wrote: it closes here, so that the next
    // registration starts a step of its own.
    if (d_->building() && d_->level == 1 && d_->openIsAutomatic) {
        d_->closeScheduled = false;
        d_->level = 0;
        d_->finishOpenGroup();
    }
    d_->savePoint = d_->drawingPosition();
    d_->positionMayHaveMoved();
}

bool UndoManager::isAtSavePoint() const
{
    if (d_->building() && d_->open->changesDrawing)
        return false;
    return d_->drawingPosition() == d_->savePoint;
}

void UndoManager::setPositionObserver(std::function<void()> observer) { d_->positionObserver = std::move(observer); }

void UndoManager::setPerformBracket(std::function<void(bool starting)> bracket)
{
    d_->performBracket = std::move(bracket);
}

void UndoManager::setEditStepCloser(std::function<ClosingEntry()> closer)
{
    d_->editStepCloser = std::move(closer);
}

} // namespace velloran
