// The undo manager of a document: inverse operations registered as closures, collected into
// groups, one group per user step, undone and redone as a whole.
//
// - A group is opened by beginUndoGrouping() and closed by endUndoGrouping(); groups nest, and
//   undo or redo acts on a whole top-level group (nested groups only add to it). A group that
//   closes with nothing registered is dropped.
// - With groupsByEvent() (the default), the first registration outside any group opens an
//   automatic group, which closes when control returns to the event loop (a queued call made at
//   that registration). closeEventGroup() is that call; tests may call it directly.
// - Registrations made while undoing go to the redo stack, those made while redoing to the undo
//   stack; any other registration clears the redo stack.
// - undo() and redo() run the group's closures last-registered first.
// - The save point is the undo position at which the document was last saved or opened. A step
//   undone and redone again comes back to the same position; a new step, or a step building,
//   is a position of its own. Once the save point's step leaves the redo stack for good (a new
//   registration clears it), the position never returns to it.
// - View registrations (the selection, the zoom: what the drawing shows, not what it holds) make
//   no step of their own: a group of nothing else is dropped as it closes, the redo stack kept;
//   inside a step that changes the drawing they are undone and redone with it.
//
// Main thread only: the closures touch the model.
#pragma once

#include "platform/Types.h"

#include <QString>

#include <functional>
#include <memory>

namespace velloran {

class UndoManager {
public:
    using Action = std::function<void()>;
    // What a registered inverse restores: the drawing's content, or only how it is viewed.
    enum class Scope : std::uint8_t { Drawing, View };

    UndoManager();
    ~UndoManager();
    UndoManager(const UndoManager &) = delete;
    UndoManager &operator=(const UndoManager &) = delete;

    // Records action as the inverse of a change to target (which only removeAllActionsWithTarget
    // looks at; it may be null). Ignored while registration is disabled. A step whose
    // registrations are all of the View scope is not kept (the selection and the zoom are no
    // steps of their own); it leaves the redo stack as it was.
    void registerUndo(const void *target, Action action, Scope scope = Scope::Drawing);

    void beginUndoGrouping();
    // Closes the innermost group; unbalanced calls (no group open, or the group that an undo or
    // redo in progress opened) are refused with a warning.
    void endUndoGrouping();
    [[nodiscard]] Index groupingLevel() const;

    [[nodiscard]] bool groupsByEvent() const;
    void setGroupsByEvent(bool groupsByEvent);
    // Closes the automatic group, as the event loop does after the event that opened it. Nothing
    // when no automatic group is open; while explicit groups are still open inside it, the
    // automatic group closes when the last of them does.
    void closeEventGroup();

    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    // Undoes the last top-level group (closing the automatic group first). Refused, answering
    // false with a warning, while an explicit group is open or an undo or redo runs; false when
    // there is nothing to undo.
    bool undo();
    bool redo();
    [[nodiscard]] bool isUndoing() const;
    [[nodiscard]] bool isRedoing() const;

    // Counted: registration resumes when every disable has been matched by an enable.
    void disableUndoRegistration();
    void enableUndoRegistration();
    [[nodiscard]] bool isUndoRegistrationEnabled() const;

    // The number of top-level groups kept on each stack; 0 keeps all. The oldest go first.
    [[nodiscard]] Index levelsOfUndo() const;
    void setLevelsOfUndo(Index levels);

    // Empties both stacks, discards any open group and re-enables registration.
    void removeAllActions();
    // Removes the actions registered with target from both stacks and from the open group; groups
    // left empty on the stacks are dropped. A null target removes nothing.
    void removeAllActionsWithTarget(const void *target);

    // Names the open top-level group, or else the last group on the undo stack. Name the step
    // after registering its first action or inside an explicit group: before that, no group of
    // this step exists yet.
    void setActionName(const QString &name);
    // The name of the step that undo() or redo() would act on; empty when it has none.
    [[nodiscard]] QString undoActionName() const;
    [[nodiscard]] QString redoActionName() const;

    // Makes the current undo position the save point (after a save, or once a document is
    // opened). A step still building is taken as done.
    void markSavePoint();
    // Whether the drawing stands as at the save point: the undo position is the save point, or
    // only view steps lie between them. False while a step that changes the drawing is building.
    [[nodiscard]] bool isAtSavePoint() const;
    // Called after anything that may move the undo position or the save point: a step starts
    // building or is finished, undone or redone, steps are removed, the save point is marked.
    // One observer; the document that owns the manager installs it. It must not change the
    // manager.
    void setPositionObserver(std::function<void()> observer);

    // Asked as a step that changes the drawing closes, or is redone: the entry
    // it answers joins the step and, registered last, runs first when the step is undone. The
    // canvas installs one that gives back the selection the step left, so that an undo that
    // re-applies a value to the selected graphics finds the graphics it was made on, though the
    // user selected others since (selecting is no step of its own). One closer; none at first.
    struct ClosingEntry {
        const void *target = nullptr;
        Action action;
    };
    void setEditStepCloser(std::function<ClosingEntry()> closer);

    // Called with true as undo() or redo() starts running a step's inverses and with false once
    // the last has run: the canvas takes the step's changes as one batch. One bracket; none at
    // first.
    void setPerformBracket(std::function<void(bool starting)> bracket);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace velloran
