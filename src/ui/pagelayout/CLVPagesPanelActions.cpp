// The Page Layout palette's edits: each copies the tiling, changes the copy and applies it as one
// named undo step.
#include "ui/pagelayout/CLVPagesPanel.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/ControlTouches.h"
#include "ui/pagesetup/CLVPInfoPanel.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/LineEditEntry.h"

#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Margins outside this range are taken as 0; a change of this much or less is no change.
constexpr double kPagesMaximumCanvasMargin = 3000;
constexpr double kPagesCanvasMarginChange = 1;
// Checker squares must be larger than this, in points.
constexpr double kPagesSmallestCheckerSize = 4;

} // namespace

// Call this after the change has been registered, so that the name goes to that step. Without an
// undo manager it does nothing.
void CLVPagesPanel::nameUndoStep(const QString &undoName)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(undoName));
}

void CLVPagesPanel::applyPagesSpec(const CLVPagesSpec &pagesSpec)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // With no drawing the tiling becomes the user default. This path registers no undo and posts
    // no notification.
    if (!document) {
        loadDefaultPanelTarget(pagesSpec.propertyListRepresentation());
        requestSync();
        return;
    }
    // Taken before the change, as this is the value undo puts back.
    const CLVPagesSpec former = document->pagesSpec();
    // The undo step may outlive the palette, so it holds weak references. A shared pointer kept in
    // the drawing's own undo manager would keep the drawing alive.
    std::weak_ptr<CLVDocument> weak = document;
    QPointer<CLVPagesPanel> self = this;
    document->undoManager().registerUndo(document.get(), [self, weak, former] {
        const std::shared_ptr<CLVDocument> undone = weak.lock();
        // applyPagesSpec works on whichever drawing is inspected at the time, so it is used only
        // if that is still this one. It registers the opposite step in turn, which gives redo.
        // Otherwise the tiling is put straight on the drawing.
        if (self && undone && undone == self->inspectingDocument())
            self->applyPagesSpec(former);
        else if (undone)
            undone->setPagesSpec(former);
    });
    document->setPagesSpec(pagesSpec);
    if (DocumentControllerHost *controller = document->graphicController()) {
        // setRulerOn is not told which state is wanted, so it is called only when the controller
        // and the tiling differ. The attributes bar is handled the same way.
        if (controller->isRulerOn() != pagesSpec.displayRulers())
            controller->setRulerOn();
        if (controller->attributesBarVisible() != pagesSpec.displayAttributesBar())
            controller->setAttributesBarOn();
        if (GraphicViewHost *view = controller->graphicView())
            view->setNeedsDisplay();
    }
    // Posted after the tiling is set, so observers read the new one.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kPagesSpecDidChangeNotification),
                                                             document.get());
    requestSync();
}

void CLVPagesPanel::editPagesSpec(bool held, const QString &undoName,
                                  const std::function<void(CLVPagesSpec &)> &change)
{
    if (!isPanelVisible() || (held && holdoffSync()))
        return;
    CLVPagesSpec pagesSpec = targetPagesSpec();
    change(pagesSpec);
    applyPagesSpec(pagesSpec);
    nameUndoStep(undoName);
}

void CLVPagesPanel::pagesCountAction(bool across)
{
    // Counts below 2 are one page; above the stored limit they would not read back.
    const double typed = doubleValueOfLineEdit(across ? pagesAcross_ : pagesDown_);
    // The value is limited as a double first, because converting one that is out of range to an
    // integer is undefined. 2.9 becomes 2, 0 becomes 1, and NaN or infinity becomes 1.
    const std::int64_t count =
        std::isfinite(typed) ? std::clamp<std::int64_t>(std::int64_t(std::clamp(typed, 1.0, double(kMaximumPagesPerSide))),
                                                        1, kMaximumPagesPerSide)
                             : 1;
    const CLVPagesSpec current = targetPagesSpec();
    // editingFinished comes again on the focus loss after Return.
    if ((across ? current.pagesAcross() : current.pagesDown()) == count) {
        // The sync writes the stored count back over what was typed: 2.9 with two pages set shows
        // 2 again.
        requestSync();
        return;
    }
    editPagesSpec(false, across ? QStringLiteral("Change Pages Across") : QStringLiteral("Change Pages Down"),
                  [across, count](CLVPagesSpec &spec) {
                      if (across)
                          spec.setPagesAcross(count);
                      else
                          spec.setPagesDown(count);
                  });
    if (const std::shared_ptr<CLVDocument> document = inspectingDocument())
        document->invalidateGuides();
    checkPageSetupPalette();
}

void CLVPagesPanel::checkPageSetupPalette()
{
    // The Page Setup palette, when it has been made: its preview page must still exist.
    for (CLVPanel *panel : allParameterPanels()) {
        // The cast gives null for the other kinds of palette, which are passed over.
        if (auto *pageSetup = panel->as<CLVPInfoPanel>()) {
            pageSetup->checkInspectingPageNumber();
            if (pageSetup->windowHasLoaded())
                pageSetup->requestSync();
        }
    }
}

void CLVPagesPanel::sizeCheckerAction(double valueInPaletteUnits)
{
    // The sign is dropped, so -10 counts as 10. The negated comparison also refuses NaN, and
    // exactly 4 points is refused too.
    const double side = std::abs(scaleFromTargetUnits(valueInPaletteUnits));
    if (!(side > kPagesSmallestCheckerSize) || !std::isfinite(side))
        return;
    editPagesSpec(true, QStringLiteral("Change Transparency Checkerboard"),
                  [side](CLVPagesSpec &spec) { spec.setSizeChecker(side); });
}

void CLVPagesPanel::canvasMarginAction()
{
    // Tested here because this action calls applyPagesSpec directly and does not pass through
    // editPagesSpec.
    if (!isPanelVisible() || holdoffSync())
        return;
    double margin = scaleFromTargetUnits(doubleValueOfLineEdit(canvasMargin_));
    // NaN fails both comparisons and so also becomes 0; 3000 itself is kept.
    if (!(margin >= 0 && margin <= kPagesMaximumCanvasMargin))
        margin = 0;
    CLVPagesSpec pagesSpec = targetPagesSpec();
    const double former = pagesSpec.canvasMargin();
    // From 36 points, 37 is ignored and the field goes back to the stored margin, while 38 is
    // applied.
    if (std::abs(margin - former) <= kPagesCanvasMarginChange) {
        requestSync();
        return;
    }
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    pagesSpec.setCanvasMargin(margin);
    // Only the margin of the present window mode is stored next to the current one, so the other
    // mode keeps its own.
    if (document && mainWindowIsFullScreen())
        pagesSpec.setFullScreenCanvasMargin(margin);
    else
        pagesSpec.setNonFullScreenCanvasMargin(margin);
    applyPagesSpec(pagesSpec);
    if (document) {
        // The drawing keeps its place on the pages: every layer's origin and graphics move with
        // the margin, in the same undo step.
        const double delta = margin - former;
        for (const auto &layer : document->layers()) {
            const CLVScale old = layer->clvScale();
            CLVScale moved = old;
            // A margin going from 36 to 50 points moves each origin by 14 both ways.
            moved.setOrigin({old.origin().x + delta, old.origin().y + delta});
            layer->setCLVScale(moved, old, true);
            if (layer->isGuidesLayer()) {
                for (const auto &graphic : layer->graphics())
                    graphic->invalidateBounds();
            }
        }
    }
    nameUndoStep(QStringLiteral("Change Canvas Margin"));
}

CLVColorWell *CLVPagesPanel::activeColorWell()
{
    // makeWindow makes all the wells together, so this one test covers the others.
    if (!backgroundWell_)
        return nullptr;
    // The background wells count only while the palette is visible, and only those of the
    // background in use. The canvas wells are asked in either case.
    if (isPanelVisible()) {
        if (targetPagesSpec().backgroundDisplay() == kBackgroundDisplayCheckerboard) {
            for (CLVColorWell *well : {aCheckerWell_, bCheckerWell_}) {
                if (well->isActive())
                    return well;
            }
        } else if (backgroundWell_->isActive()) {
            return backgroundWell_;
        }
    }
    for (CLVColorWell *well : {canvasWell_, canvasBorderWell_}) {
        if (well->isActive())
            return well;
    }
    return nullptr;
}

void CLVPagesPanel::deactivateAllColorWells()
{
    for (CLVColorWell *well : {backgroundWell_, canvasWell_, canvasBorderWell_, aCheckerWell_, bCheckerWell_}) {
        // Before the window is made the wells are null and the loop does nothing.
        if (well)
            well->deactivate();
    }
}

} // namespace velloran
