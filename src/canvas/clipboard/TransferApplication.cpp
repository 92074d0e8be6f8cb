/*
 * Fits graphics to a canvas by the transfer rules they carry. For each graphic with an active
 * transfer, applyTransferWithGraphic settles size, position, scope, format and interaction, in
 * that order. The first three change the graphic in place; the last two may answer another object,
 * a picture or a group around it, so callers must go on with the returned pointer. The reference
 * functions supply the screen, drawing or page rectangle that sizes and positions are measured
 * against. The functions at the end instead hand a source graphic to the transfer properties
 * service, two of them after switching the selection to one target.
 */
#include "canvas/clipboard/TransferApplication.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/clipboard/CopyPicture.h"
#include "foundation/CLVAffineTrans.h"
#include "model/document/CLVDocument.h"
#include "model/document/OutputSettingsGuard.h"
#include "model/graphic/CLVTransfer.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVInteractive.h"
#include "model/hosts/GraphicRoles.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/page/CLVPagesSpec.h"
#include "model/path/CLVBezier.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// Sides at or below this give no size factor.
constexpr double kTransferLeastSide = 0.001;
// Size factors this close to 1 change nothing.
constexpr double kTransferSizeTolerance = 0.05;
// The share of the PDF fallback's drawing rectangle.
constexpr double kTransferLargeFraction = 0.7;

// An empty rectangle counts as 0, so a page that does not meet the screen can never win in
// pageReferenceTransfer, where an area must exceed 0.
double rectArea(const Rect &rect)
{
    return rect.isEmpty() ? 0 : rect.width() * rect.height();
}

// Scales the graphic about its centre by the transform.
void transformAboutCentre(CLVGraphic &graphic, const AffineTransform &scaling)
{
    // The centre is moved to the origin, scaled there and moved back, so it stays where it is.
    // With the centre at (100, 50) and a factor of 2, the point (110, 50) goes to (10, 0), then
    // (20, 0), then (120, 50).
    const Point centre = graphic.nativeCenterGraphic();
    AffineTransform about = AffineTransform::translation(-centre.x, -centre.y);
    about.append(scaling);
    about.append(AffineTransform::translation(centre.x, centre.y));
    graphic.transformGraphicAndGradientFill(CLVAffineTrans(about));
    // The graphic is in no drawing yet: nothing else tells its cached bounds that it changed.
    graphic.invalidateBounds();
    graphic.didChange();
}

// A size rule gives the box a graphic is fitted to: the fraction is taken of both sides of the
// whole canvas when drawing is true, else of the part visible on screen.
struct TransferSizeRule {
    TransferSize size;
    bool drawing;
    double fraction;
};

constexpr std::array<TransferSizeRule, 6> kTransferSizeRules{{
    {TransferSize::SmallScreen, false, 0.12},
    {TransferSize::MediumScreen, false, 0.3},
    {TransferSize::LargeScreen, false, 0.7},
    {TransferSize::SmallDrawing, true, 0.12},
    {TransferSize::MediumDrawing, true, 0.3},
    {TransferSize::LargeDrawing, true, 0.7},
}};

// Answers a PDF picture of the graphic, standing where the graphic stands. Each step that fails
// answers the graphic itself, so a failed conversion costs the format but not the graphic.
std::shared_ptr<CLVGraphic> pdfTransferFormatWithGraphic(const std::shared_ptr<CLVGraphic> &graphic, CLVDocument &document)
{
    const Rect visible = graphic->visibleBounds();
    if (visible.isEmpty())
        return graphic;
    std::optional<QByteArray> data;
    {
        // The picture shows the graphic alone: neither grid nor the page background.
        OutputSettingsGuard guard(document);
        guard.hideGrids();
        guard.setPrintBackground(false);
        data = document.PDFRepresentationForGraphics({graphic}, visible);
    }
    if (!data)
        return graphic;
    // Poppler draws the page upright, so the picture needs no flip.
    const std::shared_ptr<CLVPDFImage> image = CLVPDFImage::pdfImageWithData(*data, visible.origin);
    if (!image)
        return graphic;
    // The picture was drawn from exactly this rectangle, so it takes it as its bounds and covers
    // the same area as the graphic it replaces.
    image->setHiddenBounds(visible);
    image->setHiddenBoundsValid(true);
    return image;
}

// Like the PDF form, this falls back to the graphic itself when no picture can be made. Only the
// origin of the visible bounds is passed on; the size comes from the pixels.
std::shared_ptr<CLVGraphic> tiffTransferFormatWithGraphic(const std::shared_ptr<CLVGraphic> &graphic, CLVDocument &document)
{
    const Rect visible = graphic->visibleBounds();
    // A picture at 72 dpi: one pixel a point, so the picture keeps the graphic's size.
    const std::optional<QImage> picture = copyPictureOfGraphics(document, {graphic}, 72, false);
    if (!picture || picture->isNull())
        return graphic;
    std::shared_ptr<CLVImage> image = CLVImage::imageGraphicWithImage(*picture, visible.origin);
    if (!image)
        return graphic;
    return image;
}

// Puts the graphic into the given empty group and answers the group. A frozen graphic that is to
// become scalable is taken out of its old group first, so the two modes do not end up nested.
std::shared_ptr<CLVGraphic> wrapInInteractive(std::shared_ptr<CLVInteractive> group, std::shared_ptr<CLVGraphic> graphic,
                                              CLVDocument *document)
{
    if (!group)
        return graphic;
    // An interactive group of another mode gives up its member; a free transform is kept whole.
    if (const auto *held = CLVInteractive::asInteractive(graphic.get());
        held && held->interactiveMode() != group->interactiveMode() && !held->role<FreeTransformGroupRole>()
        && !held->groupArray().empty())
        graphic = held->groupArray().front();
    group->groupAddGraphic(graphic);
    group->setGridRef(graphic->gridRef());
    group->setGraphicDocument(document);
    // The bounds are made last because they depend on the member added above.
    group->generateHiddenBounds();
    group->generateVisibleBounds();
    group->generateSelectedBounds();
    return group;
}

} // namespace

Rect screenReferenceTransfer(const CLVDocumentView &view)
{
    return canvasContextOf(view).visibleDocumentRect();
}

Rect docReferenceTransfer(const CLVDocumentView &view)
{
    return canvasContextOf(view).geometry().canvasRect();
}

// The page that fills most of the screen. With a single page, or no document, the whole canvas
// stands in for it.
Rect pageReferenceTransfer(const CLVDocumentView &view)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document || (document->pagesSpec().pagesAcross() <= 1 && document->pagesSpec().pagesDown() < 2))
        return docReferenceTransfer(view);
    const Rect screen = screenReferenceTransfer(view);
    // Nine points are sampled: the corners, the middles of the edges and the centre of the screen.
    // Only pages lying under one of them are weighed.
    const double x = screen.minX(), y = screen.minY(), w = screen.width(), h = screen.height();
    // Weighed in this order: a later page wins only with a strictly larger share of the screen.
    const std::array<Point, 9> points{{{x, y}, {x + w / 2, y}, {x + w, y}, {x + w, y + h / 2}, {x + w / 2, y + h / 2},
                                       {x, y + h / 2}, {x, y + h}, {x + w / 2, y + h}, {x + w, y + h}}};
    std::array<Index, 9> pages{};
    for (std::size_t index = 0; index < points.size(); ++index)
        pages[index] = document->pageNumberOfPoint(points[index]);
    // Page numbers count from 1 while boundsOfPage counts from 0, hence the subtraction here and
    // in the loop below.
    if (std::all_of(pages.begin(), pages.end(), [&pages](Index page) { return page == pages.front(); }))
        return document->boundsOfPage(pages.front() - 1);
    // The first page stands when none of the sampled pages meets the screen. A page sampled at
    // several points is weighed again without harm, since an equal area does not replace the best.
    Rect best = document->boundsOfPage(0);
    double bestArea = 0;
    for (const Index page : pages) {
        const Rect bounds = document->boundsOfPage(page - 1);
        const double area = rectArea(rectIntersection(bounds, screen));
        if (area > bestArea) {
            best = bounds;
            bestArea = area;
        }
    }
    return best;
}

// The rectangle that positions are measured in. Sizes do not use it: they take the screen or the
// drawing from their own rule.
Rect applyBoundsWithDocument(const CLVTransfer &transfer, const CLVDocumentView &view)
{
    switch (transfer.referenceTransfer()) {
    case TransferReference::Screen:
        return screenReferenceTransfer(view);
    case TransferReference::Drawing:
        return docReferenceTransfer(view);
    case TransferReference::Page:
        return pageReferenceTransfer(view);
    }
    return {};
}

void applySizeToGraphic(Size box, CLVGraphic &graphic)
{
    if (!graphic.acceptsUniformScalingTransform())
        return;
    const Rect bounds = graphic.hiddenBounds();
    const double w = bounds.width(), h = bounds.height();
    // Stays 0 when neither side can be measured, which the test below turns away together with
    // infinite factors and those from 0.95 to 1.05.
    double factor = 0;
    if (h > kTransferLeastSide && (w <= kTransferLeastSide || w <= h))
        factor = box.height / h;
    else if (w > kTransferLeastSide)
        factor = box.width / w;
    // Both sides too small to measure: nothing to fit.
    if (!(factor > 0) || !std::isfinite(factor) || std::abs(factor - 1) <= kTransferSizeTolerance)
        return;
    transformAboutCentre(graphic, AffineTransform::scaling(factor, factor));
}

// Redraws the graphic from the scale it travelled with to that of the active layer. Without a
// travelling scale or an active layer it keeps its size.
void applyScaleToGraphic(CLVGraphic &graphic, CLVDocument &document)
{
    const std::optional<PlistDictionary> &travelling = graphic.travelingScaleDictionary();
    CLVLayer *layer = document.activeLayer();
    if (!travelling || !layer)
        return;
    CLVScale from;
    from.loadPropertyListRepresentation(*travelling);
    const CLVScale &to = layer->clvScale();
    const double t = from.scaleScale();
    const double a = to.scaleScale();
    // The difference is compared relative to the scales themselves, so that rounding does not
    // count as a change for large or small values. The second test keeps the division below away
    // from zero.
    if (!(std::abs(a - t) > (a + t) * 1e-10 && std::abs(a) > 1e-10))
        return;
    // A travelling scale of 2 on a layer of 4 gives 0.5, so the graphic is drawn at half its size.
    const double ratio = t / a;
    if (!std::isfinite(ratio) || std::abs(ratio - 1) <= kTransferSizeTolerance)
        return;
    AffineTransform scaling;
    // An axis that runs the other way on the target layer mirrors the graphic along it. These are
    // all scalings along the axes, so the order in which they are appended does not matter.
    if (from.plusToRight() != to.plusToRight())
        scaling.append(AffineTransform::scaling(-1, 1));
    if (from.plusDown() != to.plusDown())
        scaling.append(AffineTransform::scaling(1, -1));
    scaling.append(AffineTransform::scaling(ratio, ratio));
    transformAboutCentre(graphic, scaling);
}

// Scaled goes by the layer scales; the other sizes go by the rule table. LargeDrawing on a canvas
// of 1000 by 800, for example, fits the graphic to a box of 700 by 560.
void applySizeInteractionTransferToGraphic(const CLVTransfer &transfer, CLVGraphic &graphic, const CLVDocumentView &view)
{
    if (transfer.sizeTransfer() == TransferSize::Scaled) {
        if (CLVDocument *document = canvasContextOf(view).document())
            applyScaleToGraphic(graphic, *document);
        return;
    }
    for (const TransferSizeRule &rule : kTransferSizeRules) {
        if (rule.size != transfer.sizeTransfer())
            continue;
        const Rect reference = rule.drawing ? docReferenceTransfer(view) : screenReferenceTransfer(view);
        applySizeToGraphic(Size{reference.width() * rule.fraction, reference.height() * rule.fraction}, graphic);
        return;
    }
    // As Drawn, or a code outside the family: the graphic keeps its size.
}

// Moves the graphic so that its hidden bounds take the chosen place in the reference rectangle. It
// must run after sizing, because the bounds' width and height enter into the target corner.
void applyPositionInteractionTransferToGraphic(const CLVTransfer &transfer, CLVGraphic &graphic, const CLVDocumentView &view)
{
    const Rect reference = applyBoundsWithDocument(transfer, view);
    const Rect bounds = graphic.hiddenBounds();
    const double x = reference.minX(), y = reference.minY(), w = reference.width(), h = reference.height();
    // These are targets for the top-left corner of the bounds, with y growing downwards. In a
    // reference of 1000 by 800 at (0, 0), a graphic of 200 by 100 goes to (400, 350) for Center
    // and (800, 700) for BottomRight. One that is wider than the reference gets a negative middleX
    // there and overhangs equally on both sides.
    const double middleX = x + w / 2 - bounds.width() / 2, rightX = x + w - bounds.width();
    const double middleY = y + h / 2 - bounds.height() / 2, bottomY = y + h - bounds.height();
    // Also the answer for a position code outside the nine: the top-left corner.
    Point origin{x, y};
    switch (transfer.positionTransfer()) {
    case TransferPosition::TopLeft: origin = {x, y}; break;
    case TransferPosition::TopCenter: origin = {middleX, y}; break;
    case TransferPosition::TopRight: origin = {rightX, y}; break;
    case TransferPosition::CenterLeft: origin = {x, middleY}; break;
    case TransferPosition::Center: origin = {middleX, middleY}; break;
    case TransferPosition::CenterRight: origin = {rightX, middleY}; break;
    case TransferPosition::BottomLeft: origin = {x, bottomY}; break;
    case TransferPosition::BottomCenter: origin = {middleX, bottomY}; break;
    case TransferPosition::BottomRight: origin = {rightX, bottomY}; break;
    }
    // The move is relative, so the present corner is taken off the target.
    const double dx = origin.x - bounds.minX(), dy = origin.y - bounds.minY();
    graphic.moveBy(dx, dy);
    graphic.didMoveWithVector(dx, dy);
    graphic.invalidateBounds();
    graphic.didChange();
}

// Puts a default-made attribute in place of each one whose scope is switched off; a scope that is
// on leaves the attribute as the graphic brought it. The graphic is asked first whether it accepts
// the attribute at all.
void applyScopeTransferToGraphic(const CLVTransfer &transfer, CLVGraphic &graphic)
{
    const auto off = [&transfer](TransferScope scope) { return !transfer.scope(scope); };
    if (off(TransferScope::ColorAndStyle) && graphic.acceptsStyle())
        graphic.setGraphicStyle(std::make_shared<const CLVGraphicStyle>());
    if (off(TransferScope::Gradient) && graphic.acceptsGradientFill())
        graphic.setGradientFill(std::make_shared<const CLVGradientFill>());
    if (off(TransferScope::Pattern) && graphic.acceptsPattern())
        graphic.setGraphicPattern(std::make_shared<const CLVPattern>());
    if (off(TransferScope::Dashes) && graphic.acceptsDashes())
        graphic.setDashPattern(std::make_shared<const CLVDashPattern>());
    // Cross-over, arrow and brush are set through the path role, so a graphic without one skips
    // them even when it accepts the attribute.
    auto *path = graphic.role<PathRole>();
    if (off(TransferScope::CrossOver) && graphic.acceptsCrossOver() && path)
        path->setCrossOver(std::make_shared<const CLVCrossOver>());
    // A dimension's arrows belong to its dimension: they stay.
    const bool measures = graphic.isDimension() || graphic.role<AutoDimensionRole>();
    if (off(TransferScope::Arrows) && graphic.acceptsArrow() && path && !measures)
        path->setArrow(std::make_shared<const CLVArrow>());
    if (off(TransferScope::Shadow) && graphic.acceptsShadow())
        graphic.setGraphicShadow(std::make_shared<const CLVShadow>());
    if (off(TransferScope::Brush) && graphic.acceptsBrush() && path)
        path->setBrush(std::make_shared<const CLVBrush>());
}

// Formats other than PDF and TIF leave the graphic as a drawn object, as does a view without a
// document.
std::shared_ptr<CLVGraphic> applyFormatTransferWithGraphic(const CLVTransfer &transfer, const std::shared_ptr<CLVGraphic> &graphic,
                                                           CLVDocumentView &view)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!document)
        return graphic;
    switch (transfer.formatTransfer()) {
    case TransferFormat::PDF:
        return pdfTransferFormatWithGraphic(graphic, *document);
    case TransferFormat::TIF:
        return tiffTransferFormatWithGraphic(graphic, *document);
    default:
        return graphic;
    }
}

// The graphic passed in may already be the picture made by the format step, in which case the
// group holds that picture. Other interaction codes add no group.
std::shared_ptr<CLVGraphic> applyInteractionTransferWithGraphic(const CLVTransfer &transfer, const std::shared_ptr<CLVGraphic> &graphic,
                                                                CLVDocumentView &view)
{
    CLVDocument *document = canvasContextOf(view).document();
    switch (transfer.interactionTransfer()) {
    case TransferInteraction::UniformScale:
        return wrapInInteractive(std::make_shared<CLVUniformScaleInteractive>(), graphic, document);
    case TransferInteraction::Frozen:
        return wrapInInteractive(std::make_shared<CLVFreezeInteractive>(), graphic, document);
    case TransferInteraction::Scale:
        return wrapInInteractive(std::make_shared<CLVScaleInteractive>(), graphic, document);
    default:
        return graphic;
    }
}

// Runs the whole transfer on one graphic and answers what should stand in its place. With the
// graphic scope off, nothing is changed, and the travelling scale is kept as well.
std::shared_ptr<CLVGraphic> applyTransferWithGraphic(const CLVTransfer &transfer, const std::shared_ptr<CLVGraphic> &graphic,
                                                     CLVDocumentView &view, bool position)
{
    CLVDocument *document = canvasContextOf(view).document();
    if (!graphic || !document || !transfer.graphicScopeTransfer())
        return graphic;
    const Rect canvas = docReferenceTransfer(view);
    // Sizing comes before the bounds are read, because the test for fitting the canvas must judge
    // the graphic at its new size.
    applySizeInteractionTransferToGraphic(transfer, *graphic, view);
    // The graphic's own drawn bounds: the document's answer stops at the canvas, which would hide
    // that the graphic does not fit.
    const Rect visible = graphic->visibleBounds();
    // The steps after sizing. Placing and scope come before the format, since a picture is drawn
    // from the graphic's position and attributes at that moment. The interaction group goes on
    // last: made earlier, it would itself be turned into a picture.
    const auto finish = [&](const CLVTransfer &rules, bool place) {
        if (place)
            applyPositionInteractionTransferToGraphic(rules, *graphic, view);
        applyScopeTransferToGraphic(rules, *graphic);
        return applyInteractionTransferWithGraphic(rules, applyFormatTransferWithGraphic(rules, graphic, view), view);
    };
    std::shared_ptr<CLVGraphic> result;
    if (rectContainsRect(canvas, visible) || transfer.formatTransfer() != TransferFormat::PDF) {
        result = finish(transfer, position);
    } else {
        // A PDF picture larger than the canvas would be cut: it goes in at 70 % of the drawing,
        // at its top-left corner. The caller's rules stay as they were.
        CLVTransfer fitted = transfer;
        fitted.setReferenceTransfer(TransferReference::Drawing);
        fitted.setPositionTransfer(TransferPosition::TopLeft);
        fitted.setSizeTransfer(TransferSize::LargeDrawing);
        // The finishing steps do no sizing, so it is done here. On a canvas of 1000 by 800 the box
        // is 700 by 560, and a graphic of 2000 by 1000 is scaled by 0.35 to 700 by 350.
        applySizeToGraphic(Size{canvas.width() * kTransferLargeFraction, canvas.height() * kTransferLargeFraction}, *graphic);
        // Placed even when the caller asked for no positioning, because the fitted picture belongs
        // at the corner.
        result = finish(fitted, true);
    }
    // With the scale gone, addPastedGraphic adds the result as it stands instead of sending it
    // through the rescaling swap.
    result->setTravelingScaleDictionary(std::nullopt);
    return result;
}

// False for a graphic that carries no transfer.
bool carriesPropertiesOnlyTransfer(const CLVGraphic &graphic)
{
    const std::shared_ptr<CLVTransfer> &transfer = graphic.clvTransfer();
    return transfer && transfer->propertiesOnlyTransfer();
}

// Replaces entries of the list in place, so afterwards it holds the pictures or groups that took a
// graphic's place, in the same order. Entries must not be null. The answer is true when at least
// one graphic had an active transfer, even if its rules changed nothing.
bool applyActiveTransfers(std::vector<std::shared_ptr<CLVGraphic>> &graphics, CLVDocumentView &view, bool position,
                          bool clearTransfers)
{
    bool any = false;
    for (std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // An owning copy: the entry is overwritten below while the transfer is still in use, and
        // the old graphic may go with it.
        const std::shared_ptr<CLVTransfer> transfer = graphic->clvTransfer();
        if (!transfer || !transfer->activeTransfer())
            continue;
        graphic = applyTransferWithGraphic(*transfer, graphic, view, position);
        // Cleared on the new entry, which need not be the graphic that carried the transfer.
        if (clearTransfers)
            graphic->setCLVTransfer(nullptr);
        any = true;
    }
    return any;
}

// Hands the source to the transfer properties service; false means only that the canvas has none.
bool applyTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &source)
{
    TransferPropertiesHost *host = canvasContextOf(view).services().transferProperties;
    if (!host)
        return false;
    host->applyTransferFromGraphic(view, source);
    return true;
}

bool dropTransferFromGraphic(CLVDocumentView &view, const CLVGraphic &source, Point point)
{
    // Both conditions are checked before the selection is touched, so a refused drop leaves it
    // alone.
    const std::shared_ptr<CLVGraphic> target = canvasContextOf(view).selection().orderedGraphicUnderPoint(point);
    if (!target || !canvasContextOf(view).services().transferProperties)
        return false;
    // A copy of the list, because the calls below change the selection it is read from.
    const CanvasContext::GraphicList kept(canvasContextOf(view).selection().selectedGraphics().begin(), canvasContextOf(view).selection().selectedGraphics().end());
    canvasContextOf(view).selection().deselectGraphics(kept);
    canvasContextOf(view).selection().selectGraphic(target);
    applyTransferFromGraphic(view, source);
    canvasContextOf(view).selection().selectGraphics(kept);
    return true;
}

// Selects the target by itself while the service runs, so that the other selected graphics are not
// selected along with it, then restores the selection.
bool applyTransferToGraphicAlone(CLVDocumentView &view, const CLVGraphic &source, const std::shared_ptr<CLVGraphic> &target)
{
    if (!target || !canvasContextOf(view).services().transferProperties)
        return false;
    const CanvasContext::GraphicList kept(canvasContextOf(view).selection().selectedGraphics().begin(), canvasContextOf(view).selection().selectedGraphics().end());
    canvasContextOf(view).selection().clearSelection();
    canvasContextOf(view).selection().selectGraphic(target);
    applyTransferFromGraphic(view, source);
    // The target is taken out before the former selection returns, so it stays selected only if it
    // was selected before.
    canvasContextOf(view).selection().clearSelection();
    canvasContextOf(view).selection().selectGraphics(kept);
    return true;
}

} // namespace velloran
