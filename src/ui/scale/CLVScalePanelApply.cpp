// Applying a scale: the question whether the graphics should follow, the change of the layers
// with undo, and what is told of it afterwards.
#include "ui/scale/CLVScalePanel.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "ui/ControlTouches.h"

#include <QPointer>
#include <QStringList>

#include <cmath>

namespace velloran {

namespace {

// Changes below these only re-express the same drawing (units, digits, from and to values).
constexpr double kScaleApplyFactorTolerance = 0.001;
constexpr double kScaleApplyOriginTolerance = 0.001;

// The values are positions in the button list of scalingQuestion: 0 for the first button, 1 for
// the second. Cancel stands third and has no name here, because applyScale treats an answer other
// than these two as a refusal.
enum ScalingAnswer { kScalingChangeScaleOnly = 0, kScalingApplyToGraphics = 1 };

AlertQuestion scalingQuestion()
{
    // Each paragraph is localized by itself and the results are joined with a blank line between
    // them.
    const QStringList paragraphs{
        clvLocalizedString(QStringLiteral("Should we simply change the scale of the document, or change the scale and "
                                          "apply the new scale to all graphics?")),
        clvLocalizedString(QStringLiteral("If we simply change the scale,  graphics will remain the same size (as drawn "
                                          "on the paper) and their corresponding represented size (as reported by "
                                          "Graphic Details or a Dimension) will change.")),
        clvLocalizedString(QStringLiteral("If we apply the new scale, the drawing graphics will resize (as drawn on the "
                                          "paper, or screen) and their corresponding represented and reported size "
                                          "will remain the same.")),
        clvLocalizedString(QStringLiteral("If you are importing a drawing and adjusting the scale to match the "
                                          "original, choose Change Scale Only.")),
        clvLocalizedString(QStringLiteral(" If you have inserted an image, eg an aerial photo, and are matching the "
                                          "drawing scale choose Change Scale Only.")),
        clvLocalizedString(QStringLiteral("We would also strongly recommend a Save As before any scale change, if you "
                                          "have not backed up the file - click Cancel")),
    };
    AlertQuestion question;
    question.message = clvLocalizedString(QStringLiteral("Scaling Instructions"));
    question.informativeText = paragraphs.join(QStringLiteral("\n\n"));
    // The order here must match ScalingAnswer; swapping the first two buttons would resize the
    // graphics for a user who asked to change the scale only.
    question.buttons = {clvLocalizedString(QStringLiteral("Change Scale Only")),
                        clvLocalizedString(QStringLiteral("Apply New Scale To Graphics")),
                        clvLocalizedString(QStringLiteral("Cancel"))};
    return question;
}

// Compares the factor, the origin and the two axis directions; units are left out, so a change of
// units alone counts as the same drawing. The tolerance is an absolute difference: a factor going
// from 48 to 48.0005 keeps the drawing, one going to 48.01 does not.
bool scaleChangeKeepsDrawing(const CLVScale &changed, const CLVScale &current)
{
    return std::abs(changed.scaleScale() - current.scaleScale()) <= kScaleApplyFactorTolerance
           && std::abs(changed.origin().x - current.origin().x) <= kScaleApplyOriginTolerance
           && std::abs(changed.origin().y - current.origin().y) <= kScaleApplyOriginTolerance
           && changed.plusToRight() == current.plusToRight() && changed.plusDown() == current.plusDown();
}

} // namespace

// Takes the untranslated name and localizes it here. applyScale and applyDesignedFactor call it
// after the layers have changed. An empty name, or no undo manager, leaves the step's name alone.
void CLVScalePanel::nameUndoStep(const QString &undoName)
{
    if (UndoManager *undo = undoManager(); undo && !undoName.isEmpty())
        undo->setActionName(clvLocalizedString(undoName));
}

// Takes one of three ways: without a document the scale becomes the palette's default, a change
// that cannot affect graphics is applied directly, and any other waits for the user's answer.
void CLVScalePanel::applyScale(const CLVScale &scale, const QString &undoName)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (!document) {
        loadDefaultPanelTarget(scale.propertyListRepresentation());
        requestSync();
        return;
    }
    // With no graphics, or with a scale that draws the same, both answers would come to the same
    // thing, so the question is skipped and nothing is rescaled.
    if (!document->anyGraphics() || scaleChangeKeepsDrawing(scale, targetScale())) {
        applyScaleToLayers(scale, false);
        nameUndoStep(undoName);
    } else {
        // The answer comes later; the drawing is looked up again then, since it may be gone.
        std::weak_ptr<CLVDocument> asked = document;
        // The palette can be destroyed while the question is open; QPointer then turns null, where
        // a plain captured this would dangle.
        QPointer<CLVScalePanel> self = this;
        // The scale and the undo name are captured by value, since the caller's references may
        // have ended by the time the answer arrives.
        const auto whenAnswered = [self, asked, scale, undoName](int answer) {
            const std::shared_ptr<CLVDocument> answered = asked.lock();
            // self is tested first because the later test calls through it. An answer is also
            // dropped when the palette has meanwhile turned to another document, as
            // applyScaleToLayers would otherwise change that one.
            if (!self || !answered || answered != self->inspectingDocument()
                || (answer != kScalingChangeScaleOnly && answer != kScalingApplyToGraphics))
                return;
            self->applyScaleToLayers(scale, answer == kScalingApplyToGraphics);
            self->nameUndoStep(undoName);
        };
        askQuestionThrough(panelServices().questions, window(), scalingQuestion(), whenAnswered);
    }
    // Told at once, whatever the answer will be.
    if (CLVLayer *active = document->activeLayer())
        postScaleChangedNotification(active);
}

// Picks the layers that take the scale: the only layer, the inspected one if layers have
// independent scales, or all of them if they share one. Each changed layer is announced right
// after its change.
void CLVScalePanel::applyScaleToLayers(const CLVScale &scale, bool rescaleGraphics)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (!document)
        return;
    // Read before any layer changes, so that in the loop below every layer is given the same
    // former scale.
    const CLVScale old = targetScale();
    const auto &layers = document->layers();
    if (layers.size() == 1) {
        if (CLVLayer *active = document->activeLayer()) {
            active->setCLVScale(scale, old, rescaleGraphics);
            postScaleChangedNotification(active);
        }
    } else if (document->independentLayerScales()) {
        // The active layer is the target unless the palette inspects a layer by name. If that name
        // finds no layer, nothing changes: the name is cleared with a beep, and the next call
        // falls back to the active layer.
        CLVLayer *target = document->activeLayer();
        const QString &name = document->scalePanelInspectingLayerName();
        if (!name.isEmpty()) {
            target = document->layerWithName(name);
            if (!target) {
                document->setScalePanelInspectingLayerName(QString());
                beep();
            }
        }
        if (target) {
            target->setCLVScale(scale, old, rescaleGraphics);
            postScaleChangedNotification(target);
        }
    } else {
        for (const auto &layer : layers) {
            layer->setCLVScale(scale, old, rescaleGraphics);
            postScaleChangedNotification(layer.get());
        }
    }
    if (DocumentControllerHost *controller = document->graphicController()) {
        // Only the parts of the window now in use are refreshed. This and the sync below also run
        // when no layer took the scale.
        if (controller->attributesBarVisible())
            controller->syncAttributesBar();
        if (controller->isRulerOn())
            controller->refreshRulers();
        if (controller->graphicDetailsDrawerOpen())
            controller->syncGDetailsDrawer();
    }
    requestSync();
}

} // namespace velloran
