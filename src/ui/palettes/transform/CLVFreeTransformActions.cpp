// The free transform palette's edits, buttons, standard transforms and named transforms.
#include "ui/palettes/transform/CLVFreeTransformPanel.h"

#include "canvas/context/CanvasBeep.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "foundation/PlatformUtilities.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "ui/context/ActionResponder.h"
#include "ui/palettes/transform/FreeTransformValues.h"

#include <QMenu>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Replaces the graphic's transform, registering the change back on its drawing.
void swapGraphicTransformWithUndo(const std::shared_ptr<CLVGraphic> &graphic, std::optional<CLVAffineTrans> transform)
{
    // Kept as an optional so that undo can also restore the state of having no transform at all.
    std::optional<CLVAffineTrans> old;
    if (const CLVAffineTrans *current = graphic->graphicTransform())
        old = *current;
    // Registered before the change, with the old value captured. Running the step calls this
    // function again, which registers the opposite swap in turn.
    if (CLVDocument *document = graphic->graphicDocument())
        documentContextOf(document)->undoManager().registerUndo(graphic.get(), [graphic, old] { swapGraphicTransformWithUndo(graphic, old); });
    graphic->willChange();
    graphic->setGraphicTransform(std::move(transform));
    // The bounds depend on the transform, so they are dropped after the new one is set and before
    // the change is announced.
    graphic->invalidateBounds();
    graphic->didChangeAttribute();
}

double freeTransformRadians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

} // namespace

// --- applying --------------------------------------------------------------------------------------

void CLVFreeTransformPanel::applyTransformWith(const std::function<AffineTransform(const AffineTransform &)> &make,
                                               const AffineTransform &given)
{
    // Runs make once for each graphic with that graphic's own transform, the identity standing in
    // for none, and swaps the result in with undo. The absolute and incremental forms differ only
    // in the make they pass.
    const GraphicList graphics = graphicsForProcessing();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const CLVAffineTrans *current = graphic->graphicTransform();
        // Starting from a copy of the current object carries over whatever loadFromTransform does
        // not set.
        CLVAffineTrans next(current ? *current : CLVAffineTrans());
        next.loadFromTransform(make(current ? AffineTransform(*current) : AffineTransform()));
        swapGraphicTransformWithUndo(graphic, next);
    }
    // With nothing processed the palette keeps its old target. Otherwise it takes the given
    // transform, which for an incremental edit is the increment itself and not any graphic's
    // result.
    if (!graphics.empty())
        panelTarget_ = CLVAffineTrans(given);
    requestSync();
}

void CLVFreeTransformPanel::applyTransformAbsolute(const AffineTransform &transform)
{
    // The current transform is ignored, so all processed graphics end up with the same one. The
    // lambda holds only a reference to the argument, which works because applyTransformWith calls
    // it before returning and does not store it.
    applyTransformWith([&transform](const AffineTransform &) { return transform; }, transform);
}

void CLVFreeTransformPanel::applyTransformDelta(const AffineTransform &transform)
{
    // Each graphic's own transform is the starting point here, so graphics that differed before
    // still go their own way afterwards.
    applyTransformWith([&transform](const AffineTransform &current) { return freeTransformFollowedBy(current, transform); },
                       transform);
}

bool CLVFreeTransformPanel::externalCallApplyTransform(const AffineTransform &transform)
{
    GraphicList graphics = graphicsForProcessing();
    if (graphics.empty())
        return false;
    // One graphic that does not accept a free transform, or has none yet, is enough to call for
    // the add step first.
    const bool ready = std::all_of(graphics.begin(), graphics.end(), [](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic->acceptsFreeTransform() && graphic->graphicTransform();
    });
    if (!ready)
        addButtonAction();
    // The pasted transform replaces the groups' own.
    applyTransformAbsolute(transform);
    // The list is asked for again because the add command may have changed what is selected; an
    // empty list now means that the transform reached nothing.
    return !graphicsForProcessing().empty();
}

void CLVFreeTransformPanel::nameStep(const char *undoName)
{
    // This names the step already registered, so callers apply their change first and call this
    // afterwards. The English text is also the key for the localised name.
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
}

namespace {

// How many typed steps the palette remembers the values of, for undo and redo.
constexpr std::size_t kRememberedTypedValues = 64;

} // namespace

FreeTransformParameters CLVFreeTransformPanel::currentValues() const
{
    // One matrix can come from several sets of values: a rotation of 180 degrees with both factors
    // 1 equals no rotation with both factors -1. The remembered typed values are therefore
    // searched first, newest to oldest, so that the controls keep showing what was typed; only a
    // matrix with no match is taken apart afresh.
    const AffineTransform target = panelTarget_ ? AffineTransform(*panelTarget_) : AffineTransform();
    for (auto it = typedValues_.rbegin(); it != typedValues_.rend(); ++it) {
        if (freeTransformLinearPartsAgree(it->second, target))
            return it->first;
    }
    return freeTransformParameters(target);
}

void CLVFreeTransformPanel::editValues(const std::function<void(FreeTransformParameters &)> &change,
                                       const char *undoName, bool flush)
{
    // Without a target there are no values to change and no translation to keep, so the edit is
    // dropped.
    if (!panelTarget_)
        return;
    FreeTransformParameters values = currentValues();
    change(values);
    // The five values say nothing about position, so the target's translation is passed through
    // unchanged.
    const AffineTransform made = freeTransformWithParameters(values, panelTarget_->tX, panelTarget_->tY);
    // The oldest entry makes room for the new one: with 64 remembered, the first is erased and the
    // count is 64 again after the append.
    if (typedValues_.size() >= kRememberedTypedValues)
        typedValues_.erase(typedValues_.begin());
    // Stored before applying, so that a sync caused by the change already finds these values for
    // the new matrix.
    typedValues_.emplace_back(values, made);
    applyTransformAbsolute(made);
    nameStep(undoName);
    requestSync();
    if (flush)
        syncManagerFlush();
}

// --- the values ------------------------------------------------------------------------------------
// Each control sets its own value of the transform's five; the others stay as they are.

void CLVFreeTransformPanel::rotateSliderTransformAction(double value)
{
    // The scaled angle becomes degrees before it is snapped, so snapping does not depend on the
    // angle unit shown. The action below takes its value without snapping.
    const double degrees = snappedFreeTransformRotation(fineScale().angleFormat().degreesFromScaledAngle(value));
    editValues([degrees](FreeTransformParameters &values) { values.rotationDegrees = degrees; }, "Change Rotation");
}

void CLVFreeTransformPanel::rotateTransformAction(double value)
{
    const double degrees = fineScale().angleFormat().degreesFromScaledAngle(value);
    // The false leaves out the flush at the end of editValues: the sync is requested but not
    // forced through at once.
    editValues([degrees](FreeTransformParameters &values) { values.rotationDegrees = degrees; }, "Change Rotation",
               false);
}

void CLVFreeTransformPanel::scaleTransformAction(double value)
{
    editValues(
        [value](FreeTransformParameters &values) {
            // The factor is worked out from the size of the values being edited and applied to
            // both directions, which keeps their proportion. With across 1, down 0.5 and a factor
            // of 2 the result is 2 and 1.
            const double factor = freeTransformSizeFactor(value, freeTransformParametersSize(values));
            values.across *= factor;
            values.down *= factor;
        },
        "Change Size");
}

void CLVFreeTransformPanel::m11TransformAction(double value)
{
    // The control works in percent and the parameter is a plain factor: 150 becomes 1.5. The value
    // replaces the old factor and does not multiply it.
    editValues([value](FreeTransformParameters &values) { values.across = value / 100; }, "Change Across Distortion");
}

void CLVFreeTransformPanel::m12TransformAction(double value)
{
    // Despite the method's name this sets an angle among the five values, not a matrix element;
    // the matrix is rebuilt from all of them in editValues.
    const double degrees = fineScale().angleFormat().degreesFromScaledAngle(value);
    editValues([degrees](FreeTransformParameters &values) { values.pitchDegrees = degrees; }, "Change Pitch Shear");
}

void CLVFreeTransformPanel::m21TransformAction(double value)
{
    const double degrees = fineScale().angleFormat().degreesFromScaledAngle(value);
    editValues([degrees](FreeTransformParameters &values) { values.tiltDegrees = degrees; }, "Change Tilt");
}

void CLVFreeTransformPanel::m22TransformAction(double value)
{
    editValues([value](FreeTransformParameters &values) { values.down = value / 100; }, "Change Down Distortion");
}

void CLVFreeTransformPanel::clearButtonAction()
{
    if (!panelTarget_)
        return;
    // Each graphic gets a fresh default transform and does not lose its transform object, so later
    // value edits still have something to work on.
    applyTransformAbsolute(AffineTransform());
    setSliderLimits();
    nameStep("Change Clear Free Transform");
    requestSync();
}

void CLVFreeTransformPanel::rescaleSlidersTransformAction()
{
    setSliderLimits();
    requestSync();
}

// --- buttons ---------------------------------------------------------------------------------------

void CLVFreeTransformPanel::performCanvasCommand(const char *action)
{
    // Without an inspected window that takes commands, nothing is sent.
    if (ActionResponder *commands = inspectedWindowCommands())
        commands->performAction(QString::fromLatin1(action), nullptr);
}

void CLVFreeTransformPanel::addButtonAction()
{
    // Returning here also skips nameStep, which would otherwise put this name on an earlier,
    // unrelated step.
    if (!inspectedWindowCommands())
        return;
    // Adding and removing send the same command to the canvas; in this palette only the step name
    // tells them apart.
    performCanvasCommand("interactiveFreeTransformAction:");
    nameStep("Add Free Transform");
}

void CLVFreeTransformPanel::removeButtonAction()
{
    performCanvasCommand("interactiveFreeTransformAction:");
    nameStep("Remove Free Transform");
    requestSync();
}

void CLVFreeTransformPanel::onOffFreeTransformButtonAction()
{
    // The canvas names the step "Free Transform Off" or "Free Transform On".
    performCanvasCommand("interactiveFreeTransformOnOffAction:");
    requestSync();
}

void CLVFreeTransformPanel::applyButtonAction()
{
    // The same baking as Tools > Free Transform > Apply Transform.
    performCanvasCommand("applyFreeTransformAction:");
    nameStep("Apply Free Transform");
    requestSync();
}

void CLVFreeTransformPanel::helpFreeTransformAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kFreeTransformPanelHelpPage));
}

// --- standard transforms ------------------------------------------------------------------------------

void CLVFreeTransformPanel::applyStandard(const AffineTransform &transform, const char *undoName)
{
    // Standard transforms build on what each graphic has. A horizontal flip applied twice
    // multiplies by -1 two times and so cancels out.
    applyTransformDelta(transform);
    nameStep(undoName);
    requestSync();
}

void CLVFreeTransformPanel::flipHorizontalFreeTransformAction()
{
    applyStandard(AffineTransform::scaling(-1, 1), "Flip Horizontal");
}

void CLVFreeTransformPanel::flipVerticalFreeTransformAction()
{
    applyStandard(AffineTransform::scaling(1, -1), "Flip Vertical");
}

void CLVFreeTransformPanel::flipPlus90FreeTransformAction()
{
    // A positive angle is the clockwise turn here, as the step name says, and the next action uses
    // the negative one.
    applyStandard(AffineTransform::rotationRadians(freeTransformRadians(90)), "Rotate 90 degrees CW");
}

void CLVFreeTransformPanel::flipMinus90FreeTransformAction()
{
    applyStandard(AffineTransform::rotationRadians(freeTransformRadians(-90)), "Rotate 90 degrees CCW");
}

void CLVFreeTransformPanel::flipMirrorFreeTransformAction()
{
    // Negating both axes amounts to a half turn: (2, 3) goes to (-2, -3).
    applyStandard(AffineTransform::scaling(-1, -1), "Mirror");
}

// --- named transforms -----------------------------------------------------------------------------------

void CLVFreeTransformPanel::absoluteNamedTransformAction(Index index)
{
    // The index was fixed when the menu was built and the list may have become shorter since, so
    // it is checked again here.
    if (index < 0 || index >= namedTransforms_.count())
        return;
    // Remembered for the Delete entry, which removes the named transform used last.
    lastUsedNamedTransformIndex_ = index;
    applyTransformAbsolute(namedFreeTransformOf(namedTransforms_.recordAt(index)));
}

void CLVFreeTransformPanel::deltaNamedTransformAction(Index index)
{
    if (index < 0 || index >= namedTransforms_.count())
        return;
    lastUsedNamedTransformIndex_ = index;
    applyTransformDelta(namedFreeTransformOf(namedTransforms_.recordAt(index)));
}

void CLVFreeTransformPanel::saveAbsoluteNamedTransformAction()
{
    // The sheet is made on first use and shared by both save actions; whichever runs first creates
    // it.
    if (!saveSheet_) {
        saveSheet_ = new CLVSaveNamedAttribute(window());
        saveSheet_->setHostArrowPanel(this);
    }
    // Must be set before the sheet runs, because addCurrentArrowShapeWithName reads it to decide
    // which kind of record to store.
    savingAbsolute_ = true;
    saveSheet_->runSaveNamedArrowWithTitle(clvLocalizedString(QStringLiteral("Transform Name:")));
}

void CLVFreeTransformPanel::saveDeltaNamedTransformAction()
{
    if (!saveSheet_) {
        saveSheet_ = new CLVSaveNamedAttribute(window());
        saveSheet_->setHostArrowPanel(this);
    }
    savingAbsolute_ = false;
    saveSheet_->runSaveNamedArrowWithTitle(clvLocalizedString(QStringLiteral("Transform Name:")));
}

void CLVFreeTransformPanel::addCurrentArrowShapeWithName(const QString &name)
{
    // The name arrives from the save sheet. The flag set by the save action that opened it is
    // negated to mark the record as incremental.
    const AffineTransform transform = panelTarget_ ? AffineTransform(*panelTarget_) : AffineTransform{0, 0, 0, 0, 0, 0};
    (void)namedTransforms_.addRecord(namedFreeTransformRecord(name, transform, !savingAbsolute_));
    // The menu items carry positions in the list, so a changed list needs a rebuilt menu.
    buildStandardTransformsPopUp();
    requestSync();
}

void CLVFreeTransformPanel::removeNamedTransformAction()
{
    // A negative index means that no named transform has been used yet, so there is nothing to
    // delete.
    if (lastUsedNamedTransformIndex_ < 0) {
        canvasBeep();
        return;
    }
    // The first record always stays.
    if (lastUsedNamedTransformIndex_ == 0 || lastUsedNamedTransformIndex_ >= namedTransforms_.count())
        return;
    (void)namedTransforms_.removeRecordAt(lastUsedNamedTransformIndex_);
    // Records behind the removed one move up by one, so the old items would point at their
    // neighbours: after removing 2, the former 3 is 2.
    buildStandardTransformsPopUp();
    requestSync();
}

QMenu *CLVFreeTransformPanel::subMenuWithDirective(bool delta, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    // The loop runs over the whole list and keeps the list's own index, not the position in this
    // submenu. With an absolute, an incremental and another absolute record, the absolute submenu
    // carries 0 and 2.
    for (Index index = 0; index < namedTransforms_.count(); ++index) {
        const PlistDictionary record = namedTransforms_.recordAt(index);
        if (record.isEmpty() || namedFreeTransformIsDelta(record) != delta)
            continue;
        const QString name = record.value(QString::fromLatin1(kNamedFreeTransformNameKey)).toString();
        QAction *item = menu->addAction(clvLocalizedString(name));
        item->setData(QVariant::fromValue(qint64(index)));
        // The index is captured by value and stays what it was at build time. With the panel as
        // context, the connection ends when the panel is destroyed.
        connect(item, &QAction::triggered, this, [this, delta, index] {
            if (delta)
                deltaNamedTransformAction(index);
            else
                absoluteNamedTransformAction(index);
        });
    }
    return menu;
}

void CLVFreeTransformPanel::buildStandardTransformsPopUp()
{
    if (!popUpMenu_)
        return;
    // Notes which state of the list this menu shows; syncNamedTransformsMenu compares it and
    // rebuilds when it differs.
    builtFromRead_ = namedTransforms_.readCount();
    popUpMenu_->clear();
    const auto add = [this](const QString &title, void (CLVFreeTransformPanel::*action)()) {
        QAction *item = popUpMenu_->addAction(title);
        connect(item, &QAction::triggered, this, [this, action] { (this->*action)(); });
        return item;
    };
    // Choose applies nothing and only resyncs the palette.
    QAction *choose = popUpMenu_->addAction(clvLocalizedString(QStringLiteral("Choose")));
    connect(choose, &QAction::triggered, this, [this] { syncPanel(); });
    popUpMenu_->addSeparator();
    add(clvLocalizedString(QStringLiteral("Flip Horizontal")), &CLVFreeTransformPanel::flipHorizontalFreeTransformAction);
    add(clvLocalizedString(QStringLiteral("Flip Vertical")), &CLVFreeTransformPanel::flipVerticalFreeTransformAction);
    add(clvLocalizedString(QStringLiteral("Rotate +90°")), &CLVFreeTransformPanel::flipPlus90FreeTransformAction);
    add(clvLocalizedString(QStringLiteral("Rotate -90°")), &CLVFreeTransformPanel::flipMinus90FreeTransformAction);
    add(clvLocalizedString(QStringLiteral("Mirror")), &CLVFreeTransformPanel::flipMirrorFreeTransformAction);
    popUpMenu_->addSeparator();
    QMenu *absolute = subMenuWithDirective(false, popUpMenu_);
    absolute->setTitle(clvLocalizedString(QString::fromLatin1(kNamedFreeTransformAbsolute)));
    popUpMenu_->addMenu(absolute);
    QMenu *delta = subMenuWithDirective(true, popUpMenu_);
    delta->setTitle(clvLocalizedString(QStringLiteral("Incremental")));
    popUpMenu_->addMenu(delta);
    popUpMenu_->addSeparator();
    add(clvLocalizedString(QStringLiteral("Save Absolute")), &CLVFreeTransformPanel::saveAbsoluteNamedTransformAction);
    // The position is taken right after the entry is added, so entries put in above it later need
    // no change here. As built now, Save Absolute is at 11, Save Incremental at 12 and Delete at
    // 13, separators included.
    saveAbsoluteIndex_ = popUpMenu_->actions().size() - 1;
    add(clvLocalizedString(QStringLiteral("Save Incremental")), &CLVFreeTransformPanel::saveDeltaNamedTransformAction);
    saveDeltaIndex_ = popUpMenu_->actions().size() - 1;
    add(clvLocalizedString(QStringLiteral("Delete")), &CLVFreeTransformPanel::removeNamedTransformAction);
    removeIndex_ = popUpMenu_->actions().size() - 1;
}

void CLVFreeTransformPanel::syncNamedTransformsMenu()
{
    // A negative removeIndex_ means that the menu has not been built, so the stored positions
    // cannot be used yet.
    if (!popUpMenu_ || removeIndex_ < 0)
        return;
    // The other form changed the list since.
    if (builtFromRead_ != namedTransforms_.readCount())
        buildStandardTransformsPopUp();
    // Fetched only after the possible rebuild, which clears the menu and would leave earlier
    // action pointers dangling.
    const QList<QAction *> items = popUpMenu_->actions();
    items.at(saveAbsoluteIndex_)->setEnabled(true);
    items.at(saveDeltaIndex_)->setEnabled(true);
    QString title = clvLocalizedString(QStringLiteral("Delete"));
    const Index count = namedTransforms_.count();
    // The last used index can lie past the end: with three records and index 2 used, deleting that
    // one leaves a count of 2, and the entry falls back to plain "Delete".
    if (count >= 2 && lastUsedNamedTransformIndex_ >= 0 && lastUsedNamedTransformIndex_ < count) {
        const PlistDictionary record = namedTransforms_.recordAt(lastUsedNamedTransformIndex_);
        const QString kind = clvLocalizedString(namedFreeTransformIsDelta(record) ? QStringLiteral("Incremental")
                                                                                   : QStringLiteral("Absolute"));
        title += u' ' + kind + u' ' + record.value(QString::fromLatin1(kNamedFreeTransformNameKey)).toString();
    }
    QAction *remove = items.at(removeIndex_);
    remove->setText(title);
    // As the first record cannot be removed, deleting makes sense only from two records on.
    remove->setEnabled(count >= 2);
    popUp_->setText(clvLocalizedString(QStringLiteral("Choose")));
}

} // namespace velloran
