// The lock, centre-mark and cloak toggles of the selection. Each works on the selection in the
// order of selecting, so that the first selected graphic decides whether the attribute goes on
// or off; graphics that do not take the attribute are skipped without a word.
#include "canvas/structure/CanvasLocks.h"

#include "attributes/CLVLock.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasContext.h"
#include "model/graphic/CLVGraphic.h"

#include <algorithm>

namespace velloran {

namespace {

bool lockFieldValue(const CLVLock &lock, LockField field)
{
    using Field = LockField;
    switch (field) {
    case Field::Delete: return lock.deleteLock();
    case Field::Move: return lock.moveLock();
    case Field::Size: return lock.sizeLock();
    case Field::Length: return lock.lengthLock();
    case Field::Center: return lock.centerLock();
    case Field::Angle: return lock.angleLock();
    }
    return false;
}

void setLockFieldValue(CLVMutableLock &lock, LockField field, bool value)
{
    using Field = LockField;
    switch (field) {
    case Field::Delete: lock.setDeleteLock(value); break;
    case Field::Move: lock.setMoveLock(value); break;
    case Field::Size: lock.setSizeLock(value); break;
    case Field::Length: lock.setLengthLock(value); break;
    case Field::Center: lock.setCenterLock(value); break;
    case Field::Angle: lock.setAngleLock(value); break;
    }
}

bool graphicAcceptsLock(const CLVGraphic &graphic, LockField field)
{
    using Field = LockField;
    switch (field) {
    case Field::Delete: return graphic.acceptsDeleteLock();
    case Field::Move: return graphic.acceptsMoveLock();
    case Field::Size: return graphic.acceptsSizeLock();
    case Field::Length: return graphic.acceptsLengthLock();
    case Field::Center: return graphic.acceptsCenterLock();
    case Field::Angle: return graphic.acceptsAngleLock();
    }
    return false;
}

const char *lockStepName(LockField field)
{
    switch (field) {
    case LockField::Length: return "Change Length Lock";
    case LockField::Angle: return "Change Angle Lock";
    default: return "Lock";
    }
}

// A graphic without a lock of its own has every lock off.
const CLVLock &lockOfGraphic(const CLVGraphic &graphic)
{
    const auto &lock = graphic.clvLock();
    return lock ? *lock : *CLVLock::sharedDefaultDefault();
}

void swapInLock(CLVGraphic &graphic, const CLVMutableLock &edited)
{
    graphic.swapLock(std::make_shared<const CLVLock>(edited), graphic.clvLock());
    graphic.didChange();
}

} // namespace

void toggleLockAction(CanvasContext &canvas, LockField field)
{
    CanvasCommandFrame frame(canvas);
    const auto graphics = frame.selection();
    if (!frame.hasDocument() || graphics.empty())
        return;
    const bool value = !lockFieldValue(lockOfGraphic(*graphics.front()), field);
    frame.holdSyncs(CanvasSyncHold::Plain);
    for (const auto &graphic : graphics) {
        if (!graphicAcceptsLock(*graphic, field) || lockFieldValue(lockOfGraphic(*graphic), field) == value)
            continue;
        CLVMutableLock edited(lockOfGraphic(*graphic));
        setLockFieldValue(edited, field, value);
        swapInLock(*graphic, edited);
    }
    frame.postSelectionDidChange();
    frame.nameStep(lockStepName(field));
}

void unlockGraphicAction(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    frame.holdSyncs(CanvasSyncHold::Plain);
    for (const auto &graphic : frame.selection()) {
        // A delete lock alone stays: unlocking frees what a move lock holds.
        if (!lockOfGraphic(*graphic).moveLock())
            continue;
        CLVMutableLock edited(lockOfGraphic(*graphic));
        edited.setMoveLock(false);
        edited.setDeleteLock(false);
        swapInLock(*graphic, edited);
    }
    frame.postSelectionDidChange();
    frame.nameStep("Unlock");
}

void markCenterGraphicAction(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    const auto graphics = frame.selection();
    if (!frame.hasDocument() || graphics.empty())
        return;
    const bool value = !graphics.front()->markCenter();
    for (const auto &graphic : graphics) {
        if (graphic->acceptsMarkCenter() && graphic->markCenter() != value)
            graphic->swapMarkCenter(value, !value);
    }
    frame.postSelectionDidChange();
    frame.nameStep("Change Mark Center");
}

namespace {

void toggleSelectionCloaks(CanvasContext &canvas, bool (CLVGraphic::*cloaked)() const, void (CLVGraphic::*cloak)(),
                 void (CLVGraphic::*uncloak)(), const char *stepName)
{
    CanvasCommandFrame frame(canvas);
    const auto graphics = frame.selection();
    if (!frame.hasDocument() || graphics.empty())
        return;
    frame.holdSyncs(CanvasSyncHold::Plain);
    const bool uncloaking = (graphics.front().get()->*cloaked)();
    for (const auto &graphic : graphics) {
        if ((graphic.get()->*cloaked)() != uncloaking)
            continue;
        (graphic.get()->*(uncloaking ? uncloak : cloak))();
        graphic->didChange();
    }
    frame.releaseSyncs();
    frame.postSelectionDidChange();
    frame.nameStep(stepName);
}

} // namespace

void cloakVerticesAction(CanvasContext &canvas)
{
    toggleSelectionCloaks(canvas, &CLVGraphic::cloakVertices, &CLVGraphic::performCloakVertices,
                &CLVGraphic::performUncloakVertices, "Cloak Vertices");
}

void cloakGuidelinesAction(CanvasContext &canvas)
{
    toggleSelectionCloaks(canvas, &CLVGraphic::cloakGuidelines, &CLVGraphic::performCloakGuidelines,
                &CLVGraphic::performUncloakGuidelines, "Cloak Guidelines");
}

bool anySelectedAcceptsLock(const CanvasContext &canvas, LockField field)
{
    const auto selection = canvas.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [field](const auto &graphic) { return graphicAcceptsLock(*graphic, field); });
}

bool anySelectedAcceptsMarkCenter(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return graphic->acceptsMarkCenter(); });
}

bool anySelectedMoveLocked(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return lockOfGraphic(*graphic).moveLock(); });
}

} // namespace velloran
