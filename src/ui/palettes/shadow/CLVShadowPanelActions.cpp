// The shadow palette's actions: each edits a copy of the shown shadow and applies it; and the
// named shadows behind the pop-up.
#include "ui/palettes/shadow/CLVShadowPanel.h"

#include "foundation/LocalizedStrings.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "model/hosts/AnnotationShadowRole.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVColorWell.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The annotation shadow as the swap reads and writes it; only called for graphics with the role.
std::shared_ptr<const CLVShadow> annotationShadowOf(CLVGraphic &graphic)
{
    AnnotationShadowRole *annotation = annotationShadowRoleOf(&graphic);
    return annotation ? annotation->annotationShadow() : nullptr;
}

void setAnnotationShadowOf(CLVGraphic &graphic, std::shared_ptr<const CLVShadow> shadow)
{
    // A graphic without the role is left as it is, so a swap on it would change nothing.
    if (AnnotationShadowRole *annotation = annotationShadowRoleOf(&graphic))
        annotation->setAnnotationShadow(std::move(shadow));
}

// Tolerances of the actions: a re-entered value within them changes nothing.
constexpr double kShadowPanelPercentTolerance = 0.01;
// Measured in the shadow's own units, since the blur value is converted before it is compared.
constexpr double kShadowPanelBlurTolerance = 1e-4;
constexpr double kShadowPanelMatrixTolerance = 0.001;
// A fraction, so the pivot radius can reach 500 percent.
constexpr double kShadowPivotFractionMaximum = 5;
// A fraction, so the bloom stays at 5 percent or more.
constexpr double kShadowBloomMinimum = 0.05;

// Whether a value shown as a percentage of the fraction was changed.
bool shadowPercentChanged(double value, double fraction)
{
    // The comparison is made in percentage points, as the field shows them. For a fraction of 0.5,
    // an entry of 50.005 counts as unchanged and 50.02 as changed. A NaN compares false and so
    // counts as unchanged too.
    return std::fabs(value - fraction * 100) > kShadowPanelPercentTolerance;
}

void postShadowColorSpaceChange(const std::shared_ptr<CLVDocument> &document)
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName),
                                                             document.get());
}

} // namespace

void CLVShadowPanel::nameShadowAction(const char *name)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

void CLVShadowPanel::applyShadow(const std::shared_ptr<const CLVShadow> &shadow)
{
    if (!shadow)
        return;
    // Asked for once, so the choice between the default and the graphics, and the loop itself,
    // work on the same list.
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty()) {
        setUserDefault<CLVShadow>(shadow);
    } else {
        // Read before the loop so that one call treats its graphics alike. Without a pop-up the
        // shadow goes to the graphics themselves.
        const bool annotations = targetPopup_ && targetPopup_->currentIndex() == int(Target::Annotation);
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            if (!annotations) {
                swapImmutableObject<CLVShadow>(shadow, graphic, &CLVGraphic::graphicShadow, &CLVGraphic::setGraphicShadow);
                graphic->didChange();
            } else if (annotationShadowRoleOf(graphic.get())) {
                // The annotation shadow is reached through the role and not through CLVGraphic
                // members, hence the two free functions as getter and setter. In this mode
                // graphics without the role are passed over and get no didChange().
                swapImmutableObject<CLVShadow>(shadow, graphic, &annotationShadowOf, &setAnnotationShadowOf);
                graphic->didChange();
            }
        }
        // Updated at once and not left to the sync, because changeShadow() starts from
        // panelTarget_: a second edit arriving before the sync must build on this shadow, not on
        // the one it replaced.
        panelTarget_ = shadow;
    }
    if (windowHasLoaded())
        requestSync();
}

void CLVShadowPanel::shadowTargetAction()
{
    // A lead without the role has nothing to be told, and the palette is still synced.
    if (AnnotationShadowRole *annotation = annotationShadowRoleOf(leadGraphic().get()))
        annotation->setShadowPaletteInspectingAnnotation(targetPopup_->currentIndex() == int(Target::Annotation));
    requestSync();
}

void CLVShadowPanel::changeShadow(const char *undoName, const std::function<bool(CLVMutableShadow &)> &change)
{
    // With no shown shadow the edit starts from the default for new graphics. The shared pointer
    // keeps that shadow alive while applyShadow() replaces panelTarget_.
    const std::shared_ptr<const CLVShadow> target = panelTarget_ ? panelTarget_ : userDefaultShadow();
    CLVMutableShadow copy(*target);
    // The callback edits the private copy and returns whether anything changed. On false the copy
    // is dropped, so no shadow is applied and no step is named.
    if (change(copy)) {
        applyShadow(std::make_shared<const CLVShadow>(copy));
        // Named only after applyShadow(), so the name goes with a change that has been made.
        nameShadowAction(undoName);
    }
    // Runs on both outcomes, so syncs already pending are carried out even when the value was
    // rejected as unchanged.
    syncManagerFlush();
}

void CLVShadowPanel::shadowOnAction()
{
    const bool on = onCheckbox_->isChecked();
    changeShadow("Change Shadow On", [on](CLVMutableShadow &shadow) {
        shadow.setShadowOn(on);
        return true;
    });
}

void CLVShadowPanel::shadowAffineMatrixAction()
{
    const bool on = affineCheckbox_->isChecked();
    changeShadow("Change Shadow Affine", [on](CLVMutableShadow &shadow) {
        shadow.setShadowAffineMatrixOn(on);
        return true;
    });
}

void CLVShadowPanel::shadowColorAction()
{
    // Leaves before the well is read, so during a holdoff neither a shadow nor a color space
    // notification goes out.
    if (holdoffSync())
        return;
    const std::optional<Color> color = colorWell_->color();
    changeShadow("Change Shadow Color", [&color](CLVMutableShadow &shadow) {
        shadow.setShadowColor(color);
        return true;
    });
    // Posted after the change, so that observers find the new color already applied.
    postShadowColorSpaceChange(inspectingDocument());
}

void CLVShadowPanel::shadowMethodAction()
{
    if (holdoffSync())
        return;
    // Taken from the item's text and not its index, so the order of the pop-up's items carries no
    // meaning.
    const ShadowMethod method = shadowMethodFromString(methodPopup_->currentText(), true);
    changeShadow("Change Shadow Method", [method](CLVMutableShadow &shadow) {
        shadow.setShadowMethod(method);
        return true;
    });
}

void CLVShadowPanel::shadowHeightAction(double value)
{
    // The field holds target units and the shadow keeps its own, so the value is converted before
    // the edit. No lower bound is applied: a negative drop passes through.
    const double drop = scaleFromTargetUnits(value);
    changeShadow("Change Shadow Height", [drop](CLVMutableShadow &shadow) {
        shadow.setShadowDrop(drop);
        return true;
    });
}

void CLVShadowPanel::shadowAngleAction(double value)
{
    // The field shows angles in the document's angle format, while the shadow stores degrees.
    const double degrees = fineScale().angleFormat().degreesFromScaledAngle(value);
    changeShadow("Change Shadow Angle", [degrees](CLVMutableShadow &shadow) {
        shadow.setShadowAngleDegrees(degrees);
        return true;
    });
}

void CLVShadowPanel::pivotAngleAction(double value)
{
    const double degrees = fineScale().angleFormat().degreesFromScaledAngle(value);
    changeShadow("Change Shadow Pivot Angle", [degrees](CLVMutableShadow &shadow) {
        shadow.setShadowPivotAngleDegrees(degrees);
        return true;
    });
}

void CLVShadowPanel::pivotRadiusPercentAction(double value)
{
    changeShadow("Change Shadow Pivot Radius", [value](CLVMutableShadow &shadow) {
        if (!shadowPercentChanged(value, shadow.shadowPivotRadiusFraction()))
            return false;
        // An entry of 650 gives 6.5 and is held at 5; a negative one becomes 0.
        shadow.setShadowPivotRadiusFraction(std::clamp(value / 100, 0.0, kShadowPivotFractionMaximum));
        return true;
    });
}

void CLVShadowPanel::linewidthOverlapAction(double value)
{
    changeShadow("Change Shadow Overlap", [value](CLVMutableShadow &shadow) {
        if (!shadowPercentChanged(value, shadow.shadowLinewidthOverlap()))
            return false;
        // Only the lower end is bounded: 250 is stored as 2.5, and -10 as 0.
        shadow.setShadowLinewidthOverlap(std::max(value / 100, 0.0));
        return true;
    });
}

void CLVShadowPanel::shadowBlurRadiusAction(double value)
{
    // Raised to zero before the comparison, so a negative entry on a shadow without blur is seen
    // as no change.
    const double blur = std::max(scaleFromTargetUnits(value), 0.0);
    changeShadow("Change Blur", [blur](CLVMutableShadow &shadow) {
        // Written as a negated "greater than" so that a NaN, for which the comparison is false, is
        // refused and never stored.
        if (!(std::fabs(blur - shadow.shadowBlurRadius()) > kShadowPanelBlurTolerance))
            return false;
        shadow.setShadowBlurRadius(blur);
        return true;
    });
}

void CLVShadowPanel::edgePercentAction(double value)
{
    changeShadow("Change Edge Percent", [value](CLVMutableShadow &shadow) {
        if (!shadowPercentChanged(value, shadow.edgeFraction()))
            return false;
        // Held between none and the whole: 120 is stored as 1.
        shadow.setEdgeFraction(std::clamp(value / 100, 0.0, 1.0));
        return true;
    });
}

void CLVShadowPanel::bloomPercentAction(double value)
{
    changeShadow("Change Bloom Percent", [value](CLVMutableShadow &shadow) {
        if (!shadowPercentChanged(value, shadow.bloomFraction()))
            return false;
        // An entry of 3 gives 0.03 and is raised to 0.05.
        shadow.setBloomFraction(std::max(value / 100, kShadowBloomMinimum));
        return true;
    });
}

void CLVShadowPanel::matrixAction(int coefficient, double value)
{
    static const char *const names[] = {"Change Shadow Transform Coef 1,1", "Change Shadow Transform Coef 1,2",
                                        "Change Shadow Transform Coef 2,1", "Change Shadow Transform Coef 2,2"};
    // Guards the index into both names and slots, which have four entries each.
    if (coefficient < 0 || coefficient > 3)
        return;
    changeShadow(names[coefficient], [coefficient, value](CLVMutableShadow &shadow) {
        AffineTransform matrix = shadow.shadowTransformStruct();
        // The order must match that of names, as one index picks both the coefficient and its undo
        // name. The pointers lead into the local matrix, so the shadow changes only when the
        // matrix is set back, with its other values kept.
        double *const slots[] = {&matrix.m11, &matrix.m12, &matrix.m21, &matrix.m22};
        if (!(std::fabs(value - *slots[coefficient]) > kShadowPanelMatrixTolerance))
            return false;
        *slots[coefficient] = value;
        shadow.setShadowTransformStruct(matrix);
        return true;
    });
}

// --- named shadows -----------------------------------------------------------------------------------------

void CLVShadowPanel::namedShadowPopupAction(int item)
{
    // Two numberings meet here: item is the row in the pop-up, and tag is the index into
    // namedShadows_.
    const int tag = namedMenu_->tagAt(item);
    if (item == namedMenu_->saveItem()) {
        saveNamedShadowAction();
    } else if (item == namedMenu_->removeItem()) {
        removeNamedShadowAction();
    } else if (const std::shared_ptr<const CLVShadow> named = namedShadows_.shadowAt(tag)) {
        // The stored shadow replaces the shown one whole, so there is no copy to edit and
        // changeShadow() is not used.
        applyShadow(named);
        postShadowColorSpaceChange(inspectingDocument());
    }
    requestSync();
}

void CLVShadowPanel::saveNamedShadowAction()
{
    // The QPointer turns null when the sheet is destroyed, so a new one is then made and given its
    // host again.
    if (!saveSheet_) {
        saveSheet_ = new CLVSaveNamedAttribute(window());
        saveSheet_->setHostArrowPanel(this);
    }
    saveSheet_->runSaveNamedArrowWithTitle(clvLocalizedString(QStringLiteral("Shadow Name:")));
}

void CLVShadowPanel::addCurrentArrowShapeWithName(const QString &name)
{
    // Looked up when the name arrives, so the shadow saved is the one the lead graphic has then.
    // Without a lead or a shadow the name is dropped.
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (!lead || !lead->graphicShadow())
        return;
    namedShadows_.addShadowWithName(*lead->graphicShadow(), name);
    // Rebuilt after the list has grown, so the new name has its row before the sync.
    namedMenu_->buildNamedShadowsPopUp();
    requestSync();
}

void CLVShadowPanel::removeNamedShadowAction()
{
    // The menu reports whether it removed an entry; otherwise there is nothing new to show.
    if (namedMenu_->removeNamedShadowAction())
        requestSync();
}

} // namespace velloran
