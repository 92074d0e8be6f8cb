// The arrows palette's custom-shape operations: the page edits of the start, along and end
// shapes, the working outline, the custom check boxes, standard heads taken as outlines, flips,
// pastes, the working view's apply buttons and the repeat of the along shape.
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include "foundation/PanelSync.h"
#include "model/path/ArrowHeads.h"
#include "ui/palettes/arrows/ArrowShapeOutlines.h"
#include "ui/palettes/arrows/ArrowShapePages.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>

#include <cmath>

namespace velloran {

namespace {

bool isEndPage(int page)
{
    return page == kArrowShapePageStart || page == kArrowShapePageEnd;
}

// True for the three pages that edit a shape of the arrow. The working page is left out because
// its outline belongs to the panel.
bool isShapePage(int page)
{
    return isEndPage(page) || page == kArrowShapePageAlong;
}

// The outline of the page's shape in the arrow, when it has one with an outline.
std::optional<BezierPath> arrowPageOutline(const CLVArrow &arrow, int page)
{
    // Points into the arrow that was passed in, so nothing is copied until the outline is
    // returned.
    const CLVArrowShape *shape = nullptr;
    if (page == kArrowShapePageStart && arrow.startArrowShape())
        shape = &*arrow.startArrowShape();
    else if (page == kArrowShapePageEnd && arrow.endArrowShape())
        shape = &*arrow.endArrowShape();
    else if (page == kArrowShapePageAlong && arrow.alongArrowShape())
        shape = &*arrow.alongArrowShape();
    // A shape with an empty outline counts as having none, which lets customCheckboxAction go on
    // to look for another source.
    if (!shape || shape->arrowShapePath().isEmpty())
        return std::nullopt;
    return shape->arrowShapePath();
}

// The outline a shape takes and its reference point brought back inside it.
void takeOutline(CLVArrowShape &shape, const BezierPath &outline)
{
    // The outline has to be set first, because the reference point is then checked against the new
    // outline and not the one being replaced.
    shape.setArrowShapePath(outline);
    shape.setAndCheckReferenceVector(shape.referenceVector());
}

} // namespace

// --- pages -----------------------------------------------------------------------------------------------

QTabWidget *CLVArrowPanel::shapeViewTabView() const
{
    return shapePages_ ? &shapePages_->tabView() : nullptr;
}

int CLVArrowPanel::selectedShapeViewTab() const
{
    return shapePages_ ? shapePages_->selectedPage() : kArrowShapePageStart;
}

void CLVArrowPanel::selectShapeViewTab(int page)
{
    // A page number out of range is ignored and the current tab stays.
    if (shapePages_ && page >= 0 && page < kArrowShapePageCount)
        shapePages_->tabView().setCurrentIndex(page);
}

std::optional<CLVArrowShape> CLVArrowPanel::shapeForPage(int page) const
{
    const std::shared_ptr<const CLVArrow> arrow = panelTarget();
    switch (page) {
    case kArrowShapePageStart:
        return arrow->startArrowShape();
    case kArrowShapePageEnd:
        return arrow->endArrowShape();
    case kArrowShapePageAlong:
        // The along shape is cut down to its CLVArrowShape part, so the copy carries no repeat
        // settings.
        if (arrow->alongArrowShape())
            return CLVArrowShape(*arrow->alongArrowShape());
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<BezierPath> CLVArrowPanel::outlineForPage(int page) const
{
    // The working outline is returned as it stands, even if it is empty, while the other pages
    // report an empty outline as none.
    if (page == kArrowShapePageWorking)
        return customPath_;
    return arrowPageOutline(*panelTarget(), page);
}

// --- the page edit ---------------------------------------------------------------------------------------

void CLVArrowPanel::editPageShape(int page, const std::function<void(CLVArrowShape &)> &change, bool endSwitch,
                                  bool tweakOffset, const char *undoName)
{
    // The edit is made on a copy of the target arrow: the page's shape is taken out, changed, put
    // back, and the whole arrow is then applied. The change function runs before this method
    // returns, so callers may capture their locals by reference.
    CLVMutableArrow edited(*panelTarget());
    switch (page) {
    case kArrowShapePageAlong: {
        // An arrow without a shape on this page starts from a default one, so the change function
        // always has something to work on.
        CLVAlongArrowShape shape = edited.alongArrowShape().value_or(CLVAlongArrowShape());
        // The change function sees only the CLVArrowShape part, so the repeat settings of the
        // along shape come through untouched.
        change(shape);
        edited.setAlongArrowShape(std::move(shape));
        break;
    }
    case kArrowShapePageStart:
    case kArrowShapePageEnd: {
        const bool start = page == kArrowShapePageStart;
        CLVArrowShape shape = (start ? edited.startArrowShape() : edited.endArrowShape()).value_or(CLVArrowShape());
        change(shape);
        if (start)
            edited.setStartArrowShape(std::move(shape));
        else
            edited.setEndArrowShape(std::move(shape));
        // endSwitch also turns on the arrowhead at the edited end. It has no effect on the along
        // page, which has no such switch.
        if (endSwitch && start)
            edited.setArrowAtFrontEnd(true);
        else if (endSwitch)
            edited.setArrowAtBackEnd(true);
        break;
    }
    // The working page ends here, before anything is applied or named.
    default:
        return;
    }
    applyArrow(edited.arrow(), tweakOffset);
    // The name is set after the arrow has been applied, so that it goes to the step this edit
    // made. A null name leaves the step's name alone.
    if (undoName)
        nameUndoStep(undoName);
}

void CLVArrowPanel::updateCustomPath(int page, const BezierPath &path)
{
    if (page == kArrowShapePageWorking) {
        // Passes false, where the calls in this file that bring in a whole outline from elsewhere
        // pass true.
        setCustomPath(path, false);
        if (shapePages_)
            shapePages_->page(kArrowShapePageWorking)->update();
        return;
    }
    editPageShape(page, [&path](CLVArrowShape &shape) { takeOutline(shape, path); }, false, false,
                  "Edit Custom Arrow Shape");
}

void CLVArrowPanel::updateReferencePoint(int page, Point vector)
{
    // NaN and infinite coordinates are refused before they can reach the arrow.
    if (!isShapePage(page) || !std::isfinite(vector.x) || !std::isfinite(vector.y))
        return;
    editPageShape(page, [vector](CLVArrowShape &shape) { shape.setAndCheckReferenceVector(vector); }, false, false,
                  "Change Custom Arrow Reference");
}

void CLVArrowPanel::flipCustomArrowShapeByDegrees(double degrees)
{
    const int page = selectedShapeViewTab();
    if (!isShapePage(page))
        return;
    editPageShape(page, [degrees](CLVArrowShape &shape) {
        // The turn is added to the transform the shape already has, and the outline's points stay
        // as they are. Two flips by 90 degrees from no transform therefore add up to 180.
        AffineTransform turned = shape.arrowShapeTransform().value_or(AffineTransform::identity());
        turned.rotateByDegrees(degrees);
        shape.setArrowShapeTransform(turned);
    }, false, false, "Flip Custom Arrow Shape");
}

void CLVArrowPanel::applyArrowShapePath(const BezierPath &path)
{
    if (!arrowShapeOutlineIsUsable(path)) {
        QApplication::beep();
        // Nothing was changed, but the controls are still brought back in line with the arrow.
        requestSync();
        return;
    }
    const int page = selectedShapeViewTab();
    if (page == kArrowShapePageWorking) {
        setCustomPath(path, true);
        requestSync();
        return;
    }
    // Indexed by page number, so the order must stay start, along, end. The working page has no
    // entry and has to return before this point.
    static const char *const pasteNames[] = {"Paste Start Arrow Shape", "Paste Along Arrow Shape",
                                             "Paste End Arrow Shape"};
    editPageShape(page, [&path](CLVArrowShape &shape) {
        shape.setOnArrowShape(true);
        takeOutline(shape, path);
    }, true, isEndPage(page), pasteNames[page]);
}

void CLVArrowPanel::applyWorkingOutlineToPage(int page)
{
    if (!customPath_ || customPath_->isEmpty())
        return;
    // A copy, so that the edit below does not depend on customPath_ staying unchanged while the
    // tab switches and the arrow is applied.
    const BezierPath outline = *customPath_;
    selectShapeViewTab(page);
    editPageShape(page, [&outline](CLVArrowShape &shape) {
        shape.setOnArrowShape(true);
        takeOutline(shape, outline);
    }, true, false, "Change Custom Arrow Shape");
}

void CLVArrowPanel::applyStartAction()
{
    applyWorkingOutlineToPage(kArrowShapePageStart);
}

void CLVArrowPanel::applyAlongAction()
{
    applyWorkingOutlineToPage(kArrowShapePageAlong);
}

void CLVArrowPanel::applyEndAction()
{
    applyWorkingOutlineToPage(kArrowShapePageEnd);
}

// --- the custom check boxes -----------------------------------------------------------------------------

void CLVArrowPanel::customCheckboxAction(int page, bool on)
{
    // Keeps the arrow alive for the reference below, which is still used after other panel methods
    // have been called.
    const std::shared_ptr<const CLVArrow> held = panelTarget();
    const CLVArrow &arrow = *held;
    if (on) {
        // A page without an outline of its own takes the nearest one there is.
        std::optional<BezierPath> outline = arrowPageOutline(arrow, page);
        // Noted before the fallbacks fill the outline in. A page that had its own outline keeps
        // it, along with its reference point, and is only switched on.
        const bool keepsOutline = outline.has_value();
        if (!outline && customPath_ && !customPath_->isEmpty())
            outline = customPath_;
        // One row per page in the order start, along, end, naming the other pages to try in turn.
        // For example, the along page with no outline and an empty working outline takes the start
        // shape's, or the end shape's if start has none. The page is the row index, so only the
        // three shape pages may be passed.
        const int others[3][2] = {{kArrowShapePageEnd, kArrowShapePageAlong},
                                  {kArrowShapePageStart, kArrowShapePageEnd},
                                  {kArrowShapePageStart, kArrowShapePageAlong}};
        for (int other : others[page]) {
            if (!outline)
                outline = arrowPageOutline(arrow, other);
        }
        // The last resort is the arrow's standard head, so the outline is set by the time the edit
        // below reads it.
        if (!outline)
            outline = standardArrowOutline(arrow);
        editPageShape(page, [&](CLVArrowShape &shape) {
            if (!keepsOutline)
                takeOutline(shape, *outline);
            shape.setOnArrowShape(true);
        }, true, false, "Change Custom Arrow Shape");
        return;
    }
    // Switched off, the outline stays at hand in the working page and the history.
    if (const std::optional<BezierPath> outline = arrowPageOutline(arrow, page))
        setCustomPath(*outline, true);
    // Only the custom shape is switched off. Its outline stays in the arrow for the next time the
    // box is ticked, and the arrowhead's own switch at that end is not touched.
    editPageShape(page, [](CLVArrowShape &shape) { shape.setOnArrowShape(false); }, false, false,
                  "Change Custom Arrow Shape");
}

void CLVArrowPanel::customStartCustomAction(bool on)
{
    customCheckboxAction(kArrowShapePageStart, on);
}

void CLVArrowPanel::customAlongOnAction(bool on)
{
    customCheckboxAction(kArrowShapePageAlong, on);
}

void CLVArrowPanel::customEndCustomAction(bool on)
{
    customCheckboxAction(kArrowShapePageEnd, on);
}

// Switches the arrowhead at the start on or off, while customStartCustomAction switches its custom
// shape.
void CLVArrowPanel::customStartOnAction(bool on)
{
    arrowAtStartCheckboxAction(on);
}

void CLVArrowPanel::customEndOnAction(bool on)
{
    arrowAtEndCheckboxAction(on);
}

void CLVArrowPanel::callCustomAlongOnAction()
{
    QCheckBox *alongOn = shapePages_ ? shapePages_->customCheckbox(kArrowShapePageAlong) : nullptr;
    // The new state is the opposite of what the check box shows or, before the pages exist, of
    // whether the arrow has an active along shape.
    const bool on = alongOn ? !alongOn->isChecked() : !panelTarget()->activeAlongShape();
    if (alongOn)
        alongOn->setChecked(on);
    customAlongOnAction(on);
}

// --- standard heads and the repeat ----------------------------------------------------------------------

BezierPath CLVArrowPanel::standardArrowOutline(const CLVArrow &arrow)
{
    return arrowHeadAt(arrow, Point{0, 0}, 0, ArrowPosition::Standard, 1);
}

void CLVArrowPanel::customArrowWithStandardArrow(const QString &formTitle)
{
    // A scratch copy used only to draw the head and never applied. It has an arrowhead at the
    // front only and no along shape, so the outline comes from the chosen form and not from the
    // arrow's current ends.
    CLVMutableArrow form(*panelTarget());
    form.setArrowForm(CLVArrow::arrowFormFromString(formTitle, true));
    form.setArrowAtFrontEnd(true);
    form.setArrowAtBackEnd(false);
    form.setAlongArrowShape(std::nullopt);
    const BezierPath outline = standardArrowOutline(form);
    const int page = selectedShapeViewTab();
    if (page == kArrowShapePageWorking) {
        setCustomPath(outline, true);
        requestSync();
        return;
    }
    editPageShape(page, [&outline](CLVArrowShape &shape) {
        shape.setOnArrowShape(true);
        // The null name means this edit sets no undo name of its own.
        takeOutline(shape, outline);
    }, true, false, nullptr);
}

void CLVArrowPanel::repeatAlongAction(double value)
{
    const std::shared_ptr<const CLVArrow> held = panelTarget();
    if (!held)
        return;
    // A reference into the held arrow, which stays valid because held lives to the end of the
    // method.
    const std::optional<CLVAlongArrowShape> &along = held->alongArrowShape();
    if (along && std::isfinite(value)) {
        CLVMutableArrow edited(*held);
        CLVAlongArrowShape shape = *along;
        // An interval is a distance, so it is converted from the target's units, while a count is
        // stored as entered.
        if (shape.alongSpecMethod() == kAlongSpecInterval)
            shape.setRepeatAlongArrowShape(scaleFromTargetUnits(value));
        else if (shape.alongSpecMethod() == kAlongSpecCount)
            shape.setCountAlongArrowShape(value);
        edited.setAlongArrowShape(std::move(shape));
        applyArrow(edited.arrow(), false);
        nameUndoStep("Change Arrow Repeat");
    }
    // Also reached when there is no along shape or the value is not finite, so the sync runs even
    // though the arrow was not changed.
    syncManagerFlush();
}

} // namespace velloran
