// The brushes palette's edit actions: each makes the changed copy of the shown brush
// (BrushEdits.h) and applies it as one step.
#include "ui/palettes/brushes/CLVBrushesPanel.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NameRules.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/UndoManager.h"
#include "ui/palettes/brushes/BrushEdits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <utility>

namespace velloran {

namespace {

// markDragEnded passes this same text through clvLocalizedString itself, because it names the undo
// group directly and not through changeBrush.
constexpr char kChangeBrush[] = "Change Brush";
// The invalid-name alert waits this long, so that the field's editing has ended.
constexpr int kBrushAlertDelayMs = 300;

} // namespace

void CLVBrushesPanel::typeBrushPopupAction()
{
    if (!panelTarget_ || !typePopup_)
        return;
    // The pop-up holds type names and no numbers, so the choice is read back from its text. The
    // flag must be the one buildBrushesPopupMenu used to make the names.
    changeBrush(brushWithType(*panelTarget_, brushTypeFromName(typePopup_->currentText(), true)), kChangeBrush, false);
}

void CLVBrushesPanel::brushStyleAction()
{
    if (!panelTarget_ || !stylePopup_)
        return;
    changeBrush(brushWithStyle(*panelTarget_, brushStyleFromName(stylePopup_->currentText(), true)), "Change Brush Style", true);
}

void CLVBrushesPanel::nameInspectingAction()
{
    if (!panelTarget_ || !nameField_)
        return;
    const QString name = nameField_->text();
    QString reason;
    // An empty name skips the check and goes on to brushWithName, so clearing the field is an
    // accepted edit.
    if (!name.isEmpty() && !validateName(name, &reason)) {
        // The field shows the kept name again at once; the alert follows once the editing ended.
        syncPanel();
        // The timer call keeps its own copy of the finished text, as the field no longer shows the
        // refused name by then. With the panel as its context, the call is dropped if the panel is
        // destroyed first.
        const QString informative = QStringLiteral("\u201C%1\u201D %2").arg(name, reason);
        QTimer::singleShot(kBrushAlertDelayMs, this, [this, informative] {
            showAlert(clvLocalizedString(QStringLiteral("Invalid Name")), informative);
        });
        return;
    }
    changeBrush(brushWithName(*panelTarget_, name), kChangeBrush, false);
}

void CLVBrushesPanel::startBetweenAction(double percent)
{
    if (panelTarget_)
        changeBrush(brushWithStartBetweenPercent(*panelTarget_, percent), kChangeBrush, false);
}

void CLVBrushesPanel::endBetweenAction(double percent)
{
    if (panelTarget_)
        changeBrush(brushWithEndBetweenPercent(*panelTarget_, percent), kChangeBrush, false);
}

// Takes a fraction where startBetweenAction takes a percentage; each form has its own function in
// BrushEdits.h.
void CLVBrushesPanel::setStartBetweenFraction(double fraction)
{
    if (panelTarget_)
        changeBrush(brushWithStartBetweenFraction(*panelTarget_, fraction), kChangeBrush, false);
}

void CLVBrushesPanel::setEndBetweenFraction(double fraction)
{
    if (panelTarget_)
        changeBrush(brushWithEndBetweenFraction(*panelTarget_, fraction), kChangeBrush, false);
}

// Opens an undo group that markDragEnded closes, so the brush changes made between the two calls
// undo as one step. Each start needs its end, or the group stays open.
void CLVBrushesPanel::markDragStarted()
{
    // With nothing selected the drag changes the brush for new paths, with no step.
    const std::shared_ptr<CLVDocument> document = graphicsForProcessing().empty() ? nullptr : undoDocument();
    // Kept so that the end closes the group on the document that opened it, even if the selection
    // changes meanwhile. With nothing selected it is stored empty, and the end then does nothing.
    markDragDocument_ = document;
    if (document)
        documentContextOf(document.get())->undoManager().beginUndoGrouping();
}

void CLVBrushesPanel::markDragEnded()
{
    // The member is emptied as it is read, so a second end cannot close a group twice. The lock
    // gives null when the document has gone during the drag.
    const std::shared_ptr<CLVDocument> document = std::exchange(markDragDocument_, {}).lock();
    if (!document)
        return;
    UndoManager &undo = documentContextOf(document.get())->undoManager();
    // The group is named while it is still open, so the name belongs to the drag's step.
    undo.setActionName(clvLocalizedString(QString::fromLatin1(kChangeBrush)));
    undo.endUndoGrouping();
}

void CLVBrushesPanel::phaseMarkAction(double percent)
{
    if (panelTarget_)
        changeBrush(brushWithPhasePercent(*panelTarget_, percent), kChangeBrush, false);
}

void CLVBrushesPanel::setPhaseFraction(double fraction)
{
    if (panelTarget_)
        changeBrush(brushWithPhaseFraction(*panelTarget_, fraction), kChangeBrush, false);
}

// Serves two meanings of one field: for types 5 to 8 it shows the spacing, for type 9 the height
// scale as a percentage (see syncEditTab).
void CLVBrushesPanel::intervalAction(double value)
{
    if (!panelTarget_)
        return;
    const int type = int(panelTarget_->brushType());
    if (type < 5 || type > 9)
        return;
    // Written as "not greater" so that a NaN is refused too, as is a value equal to the limit.
    if (!(value > kBrushSmallestTypedInterval)) {
        beep();
        return;
    }
    // Both the typed value and its conversion from target units are handed over, since a
    // percentage must not be scaled like a length.
    changeBrush(brushWithIntervalValue(*panelTarget_, value, scaleFromTargetUnits(value)), kChangeBrush, true);
}

void CLVBrushesPanel::countAction(int count)
{
    if (panelTarget_)
        changeBrush(brushWithCount(*panelTarget_, count), kChangeBrush, true);
}

void CLVBrushesPanel::curveLinearAction(bool on)
{
    if (panelTarget_)
        changeBrush(brushWithCurveLinear(*panelTarget_, on), kChangeBrush, true);
}

void CLVBrushesPanel::syncCycleAction(bool on)
{
    if (panelTarget_)
        changeBrush(brushWithSyncCycle(*panelTarget_, on), kChangeBrush, true);
}

void CLVBrushesPanel::xScaleCycleAction(double percent)
{
    if (panelTarget_)
        changeBrush(brushWithXScalePercent(*panelTarget_, percent), kChangeBrush, true);
}

void CLVBrushesPanel::setStartCycleFraction(double fraction)
{
    if (panelTarget_)
        changeBrush(brushWithStartCycleFraction(*panelTarget_, fraction), kChangeBrush, false);
}

void CLVBrushesPanel::setEndCycleFraction(double fraction)
{
    if (panelTarget_)
        changeBrush(brushWithEndCycleFraction(*panelTarget_, fraction), kChangeBrush, false);
}

void CLVBrushesPanel::setYSCaleCycleFraction(double fraction)
{
    if (panelTarget_)
        changeBrush(brushWithYScaleCycleFraction(*panelTarget_, fraction), kChangeBrush, false);
}

} // namespace velloran
