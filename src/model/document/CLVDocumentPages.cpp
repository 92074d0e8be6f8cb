// The document's geometry over its canvas: the page and canvas sizes, each page's rectangle and
// the page under a point, which graphics fall on which page, the union bounds of a set of
// graphics and what the window shows.
#include "model/document/CLVDocument.h"

#include "foundation/PlaneGeometry.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// The result depends on which layer is active, because that layer's units are the target of the
// conversion from points. With no active layer the size comes back unchanged, in points.
Size documentPagesSizeInUnits(Size size, const CLVLayer *activeLayer)
{
    if (!activeLayer)
        return size;
    const CLVUnits &units = activeLayer->clvScale().units();
    return {units.convertDoubleFromUnits(size.width, CLVUnits::points()),
            units.convertDoubleFromUnits(size.height, CLVUnits::points())};
}

// The platform's point-in-rectangle test: the far edges are outside.
bool documentPagesPointInRect(Point point, const Rect &rect)
{
    // A page running from x 0 to 100 holds x = 0 but not x = 100, so a corner lying on the edge
    // shared by two adjoining pages counts for one of them only. A rectangle without width or
    // height holds no point.
    return point.x >= rect.minX() && point.x < rect.maxX() && point.y >= rect.minY() && point.y < rect.maxY();
}

// The two far coordinates are origin plus size, so three of these four corners lie outside the
// rectangle itself by the test above.
std::array<Point, 4> documentPagesCorners(const Rect &rect)
{
    return {Point{rect.minX(), rect.minY()}, Point{rect.minX() + rect.width(), rect.minY()},
            Point{rect.minX() + rect.width(), rect.minY() + rect.height()},
            Point{rect.minX(), rect.minY() + rect.height()}};
}

// The caller's function picks which of a graphic's bounds are joined, which lets the five bounds
// methods below share one loop. An empty list gives the default rectangle.
template <class BoundsOf>
Rect documentPagesUnion(const CLVDocument::GraphicList &graphics, BoundsOf boundsOf)
{
    Rect united;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        united = unionRectWithLines(united, boundsOf(*graphic));
    return united;
}

} // namespace

Size CLVDocument::pageSize()
{
    return printInfo_.pageSize();
}

Size CLVDocument::pageSizeInDocumentUnits()
{
    return documentPagesSizeInUnits(pageSize(), activeLayer_);
}

Size CLVDocument::documentSize()
{
    return pagesSpec_.documentSize(pageSize());
}

Size CLVDocument::documentSizeInDocumentUnits()
{
    return documentPagesSizeInUnits(documentSize(), activeLayer_);
}

Size CLVDocument::canvasSize()
{
    return pagesSpec_.canvasSize(pageSize());
}

// The canvas view always shows the whole canvas, so the pages' rectangle is known without one:
// a windowless document (the thumbnailer's) gets the same answer.
Rect CLVDocument::boundsOfDrawing()
{
    // The same margin applies on both axes: a margin of 50 around a 600 by 800 document gives a
    // rectangle from (50, 50) to (650, 850).
    const double margin = pagesSpec_.canvasMargin();
    return {{margin, margin}, documentSize()};
}

Rect CLVDocument::boundsOfPage(Index index)
{
    return pagesSpec_.boundsOfPage(index, pageSize());
}

Index CLVDocument::pageNumberOfPoint(Point point)
{
    return pagesSpec_.pageNumberOfPoint(point, pageSize());
}

// A graphic is listed when at least one corner of its visible bounds lies on the page, so a
// graphic straddling an edge can be listed for several pages. No match is reported as no value,
// never as an empty list. The page rectangle is written once visible layers have some graphic,
// even if none of them then falls on this page; with no graphics at all it is left untouched.
std::optional<CLVDocument::GraphicList> CLVDocument::graphicsForPage(Index index, Rect *pageBounds)
{
    const GraphicList graphics = graphicsForVisibleLayersIncludeGuides(false);
    if (graphics.empty())
        return std::nullopt;
    const Rect page = boundsOfPage(index);
    if (pageBounds)
        *pageBounds = page;
    GraphicList onPage;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const auto corners = documentPagesCorners(graphic->visibleBounds());
        if (std::any_of(corners.begin(), corners.end(), [&page](Point p) { return documentPagesPointInRect(p, page); }))
            onPage.push_back(graphic);
    }
    if (onPage.empty())
        return std::nullopt;
    return onPage;
}

bool CLVDocument::moreThanOnePageWithVisibleGraphics()
{
    // A single page can be answered from the page grid without collecting any graphics.
    if (pagesSpec_.pagesAcross() * pagesSpec_.pagesDown() <= 1)
        return false;
    const GraphicList graphics = graphicsForVisibleLayersIncludeGuides(false);
    if (graphics.empty())
        return false;
    // Whichever corner serves as the reference makes no difference: the answer is false only if
    // all corners of all graphics share one page, so the first corner on another page settles it.
    const Index reference = pageNumberOfPoint(graphics.back()->visibleBounds().origin);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        for (Point corner : documentPagesCorners(graphic->visibleBounds())) {
            if (pageNumberOfPoint(corner) != reference)
                return true;
        }
    }
    return false;
}

// The result is the highest page number reached, not a count of occupied pages: graphics on page 3
// alone give 3. An empty drawing gives 1. Hidden bounds on unlocked layers are measured here,
// unlike the visible bounds used by the two methods above.
Index CLVDocument::numberOfPagesWithGraphics()
{
    const Index pageCount = printPageCount();
    if (pageCount == 1)
        return 1;
    Index largest = 1;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphicsForAllInstanciatedUnlockedLayersIncludeGuides(false)) {
        const Rect bounds = graphic->hiddenBounds();
        largest = std::max({largest, pageNumberOfPoint(bounds.origin),
                            pageNumberOfPoint({bounds.minX() + bounds.width(), bounds.minY() + bounds.height()})});
        // Once the last page is reached, further graphics cannot change what matters, so the rest
        // are not measured.
        if (largest >= pageCount)
            break;
    }
    return largest;
}

// With 4 pages, a range of 2 to 9 becomes 2 to 4 and 0 to 3 becomes 1 to 3, while 5 to 6 and 3 to
// 2 fall back to printing all pages. A last page of zero or less sets no upper limit and is left
// as it is.
void CLVDocument::clampPrintPageRange()
{
    if (printInfo_.printAllPages())
        return;
    const std::int64_t count = printPageCount();
    const std::int64_t first = printInfo_.firstPage();
    const std::int64_t last = printInfo_.lastPage();
    const std::int64_t f = std::max<std::int64_t>(first, 1);
    // The first page is raised to 1 before it is compared with the count, but the order of the two
    // ends is judged on the stored values.
    if (count < f || (last > 0 && last < first)) {
        printInfo_.setPrintAllPages(true);
        printInfo_.setFirstPage(1);
        printInfo_.setLastPage(-1);
        return;
    }
    printInfo_.setFirstPage(f);
    if (last > 0)
        printInfo_.setLastPage(std::min(last, count));
}

SystemPrintSettings CLVDocument::printInfo()
{
    // Asking for the settings can therefore change the stored range: it is fitted to the current
    // page count before being handed out.
    clampPrintPageRange();
    return printInfo_.systemPrintSettings();
}

// --- union bounds -------------------------------------------------------------------------------

Rect CLVDocument::hiddenBoundsForGraphics(const GraphicList &graphics, bool intersectWithDocument)
{
    const Rect united = documentPagesUnion(graphics, [](CLVGraphic &g) { return g.hiddenBounds(); });
    // The clipped form needs a window, since the canvas bounds are empty without a graphic view;
    // the unclipped form works for a windowless document too.
    return intersectWithDocument ? rectIntersection(united, canvasViewBounds()) : united;
}

Rect CLVDocument::selectedBoundsForGraphics(const GraphicList &graphics)
{
    return rectIntersection(documentPagesUnion(graphics, [](CLVGraphic &g) { return g.selectedBounds(); }),
                            canvasViewBounds());
}

Rect CLVDocument::exactBoundsForGraphics(const GraphicList &graphics)
{
    return rectIntersection(documentPagesUnion(graphics, [](CLVGraphic &g) { return g.exactBounds(); }),
                            canvasViewBounds());
}

Rect CLVDocument::drawingBoundsForGraphics(const GraphicList &graphics)
{
    return rectIntersection(documentPagesUnion(graphics, [](CLVGraphic &g) { return g.drawingBounds(); }),
                            canvasViewBounds());
}

Rect CLVDocument::visibleBoundsForGraphics(const GraphicList &graphics)
{
    const Rect canvas = canvasViewBounds();
    // Each graphic is clipped before it is joined, so the parts beyond the canvas take no part in
    // the union. The sibling methods join the full bounds and clip once at the end.
    const Rect united = documentPagesUnion(
        graphics, [&canvas](CLVGraphic &g) { return rectIntersection(g.visibleBounds(), canvas); });
    return rectIntersection(united, canvas);
}

Rect CLVDocument::canvasViewBounds()
{
    // The view is only checked for presence; the size comes from the page specification. The
    // clipped bounds methods above all inherit the empty result when there is no controller or
    // view.
    const GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr;
    return view ? Rect{{0, 0}, canvasSize()} : Rect{};
}

// --- the window ---------------------------------------------------------------------------------

bool CLVDocument::rectVisible(const Rect &rect) const
{
    if (rect.width() == 0 && rect.height() == 0)
        return false;
    // A horizontal or vertical line has no area to test, so its missing dimension is widened to 1
    // around the line: a vertical line at x = 10 is tested from 9.5 to 10.5. A rectangle with
    // neither width nor height was already turned away.
    Rect widened = rect;
    if (widened.width() == 0) {
        widened.size.width = 1;
        widened.origin.x -= 0.5;
    }
    if (widened.height() == 0) {
        widened.size.height = 1;
        widened.origin.y -= 0.5;
    }
    const GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr;
    return view && view->rectVisible(widened);
}

bool CLVDocument::graphicVisible(CLVGraphic &graphic) const
{
    return rectVisible(graphic.hiddenBounds());
}

bool CLVDocument::highlightersOn() const
{
    return controller_ && controller_->highlightersOn();
}

} // namespace velloran
