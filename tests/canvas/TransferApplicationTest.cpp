// Transfer rules carried out on a graphic bound for a canvas: the size box, the anchor, the
// attributes outside the scopes, the picture formats and the interactive wrappers; and a dragged
// graphic with rules dropped on the canvas.
#include "CanvasTestFixture.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/clipboard/TransferApplication.h"
#include "canvas/drag/CanvasDragOut.h"
#include "model/dimensiongraphics/CLVAutoLine.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/graphic/CLVTransfer.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/group/CLVInteractive.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVScale.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A red-filled, dashed, shadowed and hatched path over the rectangle, in no drawing.
std::shared_ptr<CLVBezier> transferPath(const Rect &rect)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    // A rectangle without width becomes a single vertical segment from its top to its bottom. The
    // size test needs this for a shape whose width is 0 and therefore cannot be used to work out a
    // scale.
    if (rect.width() > 0)
        outline.appendRect(rect);
    else {
        outline.moveTo(rect.origin);
        outline.lineTo({rect.minX(), rect.maxY()});
    }
    path->setBezPath(outline);
    // The attributes are set up in mutable objects and handed over as const copies, so nothing
    // here can change them once the path holds them.
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(1, 0, 0));
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    CLVMutableDashPattern dashes;
    dashes.setDash(true);
    path->setDashPattern(std::make_shared<const CLVDashPattern>(dashes));
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    path->setGraphicShadow(std::make_shared<const CLVShadow>(shadow.propertyListRepresentation()));
    // Starts from a copy of the shared default hatch; switching hatching on in the shared object
    // itself would reach its other users.
    CLVMutableHatch hatch(*CLVHatch::sharedDefaultDefault());
    hatch.setOnHatch(true);
    path->setGraphicHatch(std::make_shared<const CLVHatch>(hatch));
    path->invalidateBounds();
    return path;
}

// The three scopes are switched on explicitly, so a test that turns one of them off again knows
// that the other two are on, whatever the defaults are.
CLVTransfer graphicRules(TransferSize size, TransferPosition position)
{
    CLVTransfer rules = CLVTransfer::defaultGraphicTransfer();
    rules.setSizeTransfer(size);
    rules.setPositionTransfer(position);
    for (const TransferScope scope : {TransferScope::ColorAndStyle, TransferScope::Dashes, TransferScope::Shadow})
        rules.setScope(scope, true);
    return rules;
}

TEST(TransferApplication, theSizeBoxFitsTheLargerSideAndTheAnchorPlacesIt)
{
    CanvasFixture drawing;
    const Rect screen = screenReferenceTransfer(*drawing.view);
    ASSERT_FALSE(screen.isEmpty());
    // The medium screen size is three tenths of the visible area each way. The expected sizes are
    // derived from the view itself, so they hold for any window size.
    const Size box{screen.width() * 0.3, screen.height() * 0.3};
    struct Case {
        const char *name;
        TransferSize size;
        Rect rect;
        Size expected;
    };
    // Scaling keeps the proportions. With a visible area 1000 wide the box is 300 wide, so the
    // wide path grows by 300 / 200 = 1.5, from 200 by 20 to 300 by 30. The case called close is 4
    // % wider than the box and keeps its size exactly.
    const Case cases[] = {
        // Wider than high: the width decides.
        {"wide", TransferSize::MediumScreen, {10, 10, 200, 20}, {box.width, 20 * box.width / 200}},
        // A square: the height decides.
        {"square", TransferSize::MediumScreen, {10, 10, 50, 50}, {box.height, box.height}},
        // Within 5 % of the box: left as it is.
        {"close", TransferSize::MediumScreen, {10, 10, box.width * 1.04, 10}, {box.width * 1.04, 10}},
        // A vertical line: its height decides whatever the box's width.
        {"line", TransferSize::MediumScreen, {10, 10, 0, 20}, {0, box.height}},
        {"as drawn", TransferSize::AsDrawn, {10, 10, 200, 20}, {200, 20}},
        {"scaled without a scale", TransferSize::Scaled, {10, 10, 200, 20}, {200, 20}},
    };
    for (const Case &each : cases) {
        const std::shared_ptr<CLVBezier> path = transferPath(each.rect);
        const std::shared_ptr<CLVGraphic> result =
            applyTransferWithGraphic(graphicRules(each.size, TransferPosition::Center), path, *drawing.view, true);
        // The identity matters for the checks below: they read the bounds from the path that was
        // passed in, which is only right if that very object was sized and placed.
        ASSERT_EQ(result, path) << each.name << ": Edit wraps nothing, Native converts nothing";
        const Rect bounds = path->hiddenBounds();
        EXPECT_NEAR(bounds.width(), each.expected.width, 1e-6) << each.name;
        EXPECT_NEAR(bounds.height(), each.expected.height, 1e-6) << each.name;
        EXPECT_NEAR(bounds.midX(), screen.midX(), 1e-6) << each.name;
        EXPECT_NEAR(bounds.midY(), screen.midY(), 1e-6) << each.name;
    }

    // Without placement the sized graphic stays about its own centre.
    const std::shared_ptr<CLVBezier> unplaced = transferPath({10, 10, 200, 20});
    (void)applyTransferWithGraphic(graphicRules(TransferSize::MediumScreen, TransferPosition::Center), unplaced, *drawing.view, false);
    // The path starts at x 10 and is 200 wide, so its centre is at 110 and must stay there however
    // much the width changes.
    EXPECT_NEAR(unplaced->hiddenBounds().midX(), 110, 1e-6);

    // The anchors of the drawing rectangle.
    const Rect canvas = docReferenceTransfer(*drawing.view);
    CLVTransfer corner = graphicRules(TransferSize::AsDrawn, TransferPosition::BottomRight);
    // The anchor is now taken from the drawing's rectangle and no longer from the visible part, so
    // the path's far corner must meet the canvas's far corner.
    corner.setReferenceTransfer(TransferReference::Drawing);
    const std::shared_ptr<CLVBezier> placed = transferPath({10, 10, 30, 20});
    (void)applyTransferWithGraphic(corner, placed, *drawing.view, true);
    EXPECT_NEAR(placed->hiddenBounds().maxX(), canvas.maxX(), 1e-6);
    EXPECT_NEAR(placed->hiddenBounds().maxY(), canvas.maxY(), 1e-6);
}

TEST(TransferApplication, aTravellingScaleTwiceTheLayersDoublesAndMirrorsWhereTheAxesDiffer)
{
    CanvasFixture drawing;
    // A copy of the active layer's scale, so the two changes below leave the layer as it is: twice
    // the layer's scale, and a vertical axis that points the other way.
    CLVScale travelling = drawing.document->activeLayer()->clvScale();
    travelling.setScaleScale(drawing.document->activeLayer()->clvScale().scaleScale() * 2);
    travelling.setPlusDown(!travelling.plusDown());
    const std::shared_ptr<CLVBezier> path = transferPath({10, 10, 40, 20});
    path->setTravelingScaleDictionary(travelling.propertyListRepresentation());
    const std::shared_ptr<CLVGraphic> result =
        applyTransferWithGraphic(graphicRules(TransferSize::Scaled, TransferPosition::Center), path, *drawing.view, false);
    // The path covers x 10 to 50 and y 10 to 30 with its centre at (30, 20). Doubled about that
    // centre it is 80 by 40 and covers y 0 to 40, so the middle stays at 20.
    EXPECT_NEAR(path->hiddenBounds().width(), 80, 1e-6);
    EXPECT_NEAR(path->hiddenBounds().height(), 40, 1e-6);
    EXPECT_NEAR(path->hiddenBounds().midY(), 20, 1e-6);
    // The outline's first point, (10, 10) at the top, mirrored about the centre's y of 20 and
    // doubled: now at the bottom.
    EXPECT_NEAR(path->bezPath().elementPoints(0).front().y, 40, 1e-6);
    EXPECT_FALSE(result->travelingScaleDictionary()) << "the travelling scale is used up";
}

TEST(TransferApplication, attributesOutOfScopeGoBackToPlainOnesButHatchStays)
{
    // Each case pairs a scope with a test for its attribute being plain again, so the same test
    // can confirm a reset in one round and the lack of one in the others.
    struct Case {
        TransferScope off;
        bool (*reset)(const CLVBezier &);
    };
    // The path's fill is pure red, whose green component is 0. The style therefore counts as reset
    // when it has no fill, has no fill colour, or has a green component above one half, as white
    // does.
    const Case cases[] = {
        {TransferScope::ColorAndStyle, [](const CLVBezier &p) { return !p.graphicStyle()->drawsFill() || !p.graphicStyle()->fillColor() || p.graphicStyle()->fillColor()->components[1] > 0.5; }},
        {TransferScope::Dashes, [](const CLVBezier &p) { return !p.dashPattern()->dash(); }},
        {TransferScope::Shadow, [](const CLVBezier &p) { return !p.shadowIsOn(); }},
    };
    CanvasFixture drawing;
    for (const Case &each : cases) {
        CLVTransfer rules = graphicRules(TransferSize::AsDrawn, TransferPosition::Center);
        rules.setScope(each.off, false);
        // The fill colour scope plays no part once colour and style is off.
        rules.setScope(TransferScope::FillColor, true);
        const std::shared_ptr<CLVBezier> path = transferPath({10, 10, 40, 20});
        // The scope step is called on its own, so size, placement and format have no part in the
        // result.
        applyScopeTransferToGraphic(rules, *path);
        EXPECT_TRUE(each.reset(*path)) << int(each.off);
        // With dashes out of scope, for example, the red fill and the shadow must still be there.
        // This also shows that the three tests are not simply true for every path.
        for (const Case &other : cases) {
            if (other.off != each.off) {
                EXPECT_FALSE(other.reset(*path)) << int(other.off) << " kept while " << int(each.off) << " is reset";
            }
        }
        EXPECT_TRUE(path->hatchIsOn()) << "hatches are never reset";
    }
}

TEST(TransferApplication, aPathLosesItsArrowOutOfScopeButAMeasuringLineKeepsItsOwn)
{
    // One arrow value serves both graphics, so the different outcomes come from the kind of
    // graphic and not from the arrow.
    CLVMutableArrow on;
    on.setArrowAtBackEnd(true);
    CLVTransfer rules = graphicRules(TransferSize::AsDrawn, TransferPosition::Center);
    rules.setScope(TransferScope::Arrows, false);

    const std::shared_ptr<CLVBezier> path = transferPath({10, 10, 40, 20});
    path->setArrow(on.arrow());
    applyScopeTransferToGraphic(rules, *path);
    EXPECT_FALSE(path->arrow()->arrowIsOn());

    // A dimension's arrows are its dimension's, which the scopes never reset.
    const std::shared_ptr<CLVAutoLine> measuring = CLVAutoLine::propertyHolderAutoLine();
    // Without this the last check could pass or fail for the wrong reason: a line that takes no
    // arrow would have nothing to keep.
    ASSERT_TRUE(measuring->acceptsArrow());
    measuring->setArrow(on.arrow());
    applyScopeTransferToGraphic(rules, *measuring);
    EXPECT_TRUE(measuring->arrow()->arrowIsOn());
}

// The PDF picture shows the graphic alone: both grids and the page background, switched on, are
// off while it is made, and on again afterwards with the drawing's stored grids as they were.
TEST(TransferApplication, aPdfPictureLeavesOutTheGridsAndThePageBackgroundAndPutsThemBack)
{
    CanvasFixture drawing;
    CLVDocument &document = *drawing.document;
    document.setGridPair(nullptr); // the drawing's own pair, which draws
    // The reference is taken after the pair has been replaced; taken earlier it would name the
    // fixture's pair, and the switches below would not reach the grids being drawn.
    DocumentGridPair &grids = *document.gridPair();
    // Showing and printing are separate switches, and both are turned on for both grids, so a grid
    // line could get into the picture by either way.
    grids.setShowsMajorGrid(true);
    grids.setShowsMinorGrid(true);
    grids.setPrintsMajorGrid(true);
    grids.setPrintsMinorGrid(true);
    // The pages specification is changed on a copy and has to be set again to take effect in the
    // document.
    CLVPagesSpec pages = document.pagesSpec();
    pages.setPrintBackground(true);
    pages.setBackgroundColor(Color::srgb(1, 0, 0));
    document.setPagesSpec(pages);
    // Noted after the switches have been turned on, so the comparison at the end is with the state
    // just before the picture was made.
    const PlistValue storedGrids = document.storedDocumentValue(QString::fromLatin1(kGridsKey));

    // An outline without a fill over grid lines: inside it nothing may be drawn.
    const std::shared_ptr<CLVBezier> outline = transferPath({100, 100, 80, 80});
    // Fill, shadow and hatch could each put paint inside the outline and be mistaken for a grid
    // line or the background, so all three are taken off.
    CLVMutableGraphicStyle unfilled(*outline->graphicStyle());
    unfilled.setDrawsFill(false);
    outline->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(unfilled)));
    outline->setGraphicShadow(std::make_shared<const CLVShadow>());
    outline->setGraphicHatch(CLVHatch::sharedDefaultDefault());
    outline->invalidateBounds();
    CLVTransfer rules = graphicRules(TransferSize::AsDrawn, TransferPosition::Center);
    rules.setFormatTransfer(TransferFormat::PDF);
    const std::shared_ptr<CLVGraphic> picture = applyFormatTransferWithGraphic(rules, outline, *drawing.view);
    auto *pdf = dynamic_cast<CLVPDFImage *>(picture.get());
    ASSERT_TRUE(pdf);
    const QImage pixels = pdf->image();
    // Makes sure that there is an inside to look at: even at 80 pixels wide the loop below still
    // covers 60 columns, while a tiny picture would pass with nothing examined.
    ASSERT_GE(pixels.width(), 80);
    int drawnInside = 0;
    // The margin of 10 pixels keeps the outline's own stroke out of the count. Any alpha above 0
    // counts, so even a faint line or a translucent background would be noticed.
    for (int y = 10; y < pixels.height() - 10; ++y)
        for (int x = 10; x < pixels.width() - 10; ++x)
            drawnInside += qAlpha(pixels.pixel(x, y)) != 0;
    EXPECT_EQ(drawnInside, 0) << "neither the page background nor a grid line";

    EXPECT_TRUE(grids.showsMajorGrid() && grids.showsMinorGrid());
    EXPECT_TRUE(grids.printsMajorGrid() && grids.printsMinorGrid());
    EXPECT_TRUE(document.pagesSpec().printBackground());
    EXPECT_EQ(document.pagesSpec().backgroundNSColor(), Color::srgb(1, 0, 0));
    EXPECT_EQ(document.storedDocumentValue(QString::fromLatin1(kGridsKey)), storedGrids);
}

TEST(TransferApplication, formatsMakePicturesAndInteractionsWrap)
{
    CanvasFixture drawing;
    CLVTransfer rules = graphicRules(TransferSize::AsDrawn, TransferPosition::Center);
    rules.setFormatTransfer(TransferFormat::TIF);
    const std::shared_ptr<CLVGraphic> picture = applyTransferWithGraphic(rules, transferPath({10, 10, 40, 20}), *drawing.view, true);
    ASSERT_TRUE(dynamic_cast<CLVImage *>(picture.get()));
    EXPECT_FALSE(dynamic_cast<CLVPDFImage *>(picture.get()));

    rules.setFormatTransfer(TransferFormat::PDF);
    const std::shared_ptr<CLVGraphic> pdf = applyTransferWithGraphic(rules, transferPath({10, 10, 40, 20}), *drawing.view, true);
    ASSERT_TRUE(dynamic_cast<CLVPDFImage *>(pdf.get()));
    // The picture may be placed up to one point off, where the sized paths above are held to a
    // millionth.
    EXPECT_NEAR(pdf->hiddenBounds().midX(), screenReferenceTransfer(*drawing.view).midX(), 1);

    // A PDF picture too large for the canvas is made at 70 % of the drawing, at its top-left
    // corner (on a drawing of one page, without a shadow to blur, so that the picture is small).
    CLVPagesSpec onePage = drawing.document->pagesSpec();
    onePage.setPagesAcross(1);
    onePage.setPagesDown(1);
    drawing.document->setPagesSpec(onePage);
    // The canvas size is brought up to date after the page count has changed and before the
    // drawing's rectangle is read, as the path and the expected sizes are both worked out from it.
    drawing.view->updateCanvasSize();
    const Rect canvas = docReferenceTransfer(*drawing.view);
    // The shadow scope is switched off in a copy, because the original rules are used again for
    // the interaction checks further down.
    CLVTransfer plain = rules;
    plain.setScope(TransferScope::Shadow, false);
    // The path is twice the canvas each way and the rules say as drawn, yet the result must be
    // about 0.7 of the canvas: on a canvas 500 wide, a path of 1000 becomes a picture of about
    // 350.
    const std::shared_ptr<CLVGraphic> fitted =
        applyTransferWithGraphic(plain, transferPath({0, 0, canvas.width() * 2, canvas.height() * 2}), *drawing.view, false);
    ASSERT_TRUE(dynamic_cast<CLVPDFImage *>(fitted.get()));
    EXPECT_NEAR(fitted->hiddenBounds().width(), canvas.width() * 0.7, 20);
    EXPECT_NEAR(fitted->hiddenBounds().height(), canvas.height() * 0.7, 20);
    EXPECT_NEAR(fitted->hiddenBounds().minX(), canvas.minX(), 20);
    EXPECT_NEAR(fitted->hiddenBounds().minY(), canvas.minY(), 20);
    // Fitting the large picture needs another size than the one asked for, and that must not be
    // written back into the rules passed in.
    EXPECT_EQ(plain.sizeTransfer(), TransferSize::AsDrawn) << "the caller's rules stay as they were";

    // Back to the native format, so that the object inside the wrapper can be compared with the
    // path itself and is not a picture of it.
    rules.setFormatTransfer(TransferFormat::Native);
    rules.setInteractionTransfer(TransferInteraction::Frozen);
    const std::shared_ptr<CLVBezier> path = transferPath({10, 10, 40, 20});
    const std::shared_ptr<CLVGraphic> frozen = applyTransferWithGraphic(rules, path, *drawing.view, true);
    auto *group = dynamic_cast<CLVFreezeInteractive *>(frozen.get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->groupArray().size(), 1u);
    EXPECT_EQ(group->groupArray().front(), path);
    // Re-wrapping another mode's group takes its member, not the group.
    rules.setInteractionTransfer(TransferInteraction::Scale);
    // Only the interaction step runs here, on the group made above. The first member being the
    // path again shows that the wrappers are exchanged and not nested.
    const std::shared_ptr<CLVGraphic> rewrapped = applyInteractionTransferWithGraphic(rules, frozen, *drawing.view);
    ASSERT_TRUE(dynamic_cast<CLVScaleInteractive *>(rewrapped.get()));
    EXPECT_EQ(static_cast<CLVGroup &>(*rewrapped).groupArray().front(), path);

    // Without the graphic scope nothing changes at all.
    rules.setScope(TransferScope::Graphic, false);
    // The rules still ask for a wrapper and for centring, and placement is requested, so the same
    // object with the same bounds shows that the graphic scope overrules them all.
    const std::shared_ptr<CLVBezier> untouched = transferPath({10, 10, 40, 20});
    EXPECT_EQ(applyTransferWithGraphic(rules, untouched, *drawing.view, true), untouched);
    EXPECT_EQ(untouched->hiddenBounds(), Rect(10, 10, 40, 20));
}

TEST(TransferApplication, thePageReferenceIsThePageTheScreenShows)
{
    CanvasFixture drawing;
    const Rect first = drawing.document->boundsOfPage(0);
    const Rect second = drawing.document->boundsOfPage(1);
    ASSERT_EQ(second.minX(), first.maxX()) << "the second page stands right of the first";
    const double w = screenReferenceTransfer(*drawing.view).width();
    struct Case {
        const char *name;
        Point scroll;
        Rect expected;
    };
    // Suppose the visible area is 400 wide and the second page begins at x 600. Scrolled to 400 it
    // shows 200 of each page, and the first page wins the tie; scrolled to 500 it shows 100 of the
    // first and 300 of the second, and the second wins.
    const Case cases[] = {
        {"wholly on the second page", {second.minX() + 20, second.minY() + 20}, second},
        // Half on each: the page of the top-left point is weighed first and a tie does not move it.
        {"equally on two pages", {second.minX() - w / 2, first.minY() + 20}, first},
        {"more on the second page", {second.minX() - w / 4, first.minY() + 20}, second},
    };
    for (const Case &each : cases) {
        drawing.view->setScrollOrigin(each.scroll);
        // Confirms that the view really scrolled to the wanted place; if the scroll had been
        // limited, the shares of the two pages would differ from those the case describes.
        ASSERT_NEAR(screenReferenceTransfer(*drawing.view).minX(), each.scroll.x, 1e-6) << each.name;
        EXPECT_EQ(pageReferenceTransfer(*drawing.view), each.expected) << each.name;
    }

    // A drawing of one page: the whole canvas.
    CLVPagesSpec one = drawing.document->pagesSpec();
    one.setPagesAcross(1);
    one.setPagesDown(1);
    drawing.document->setPagesSpec(one);
    EXPECT_EQ(pageReferenceTransfer(*drawing.view), docReferenceTransfer(*drawing.view));
}

// A paste uses up the active rules; rules switched off stay with their graphic for a later copy.
TEST(TransferApplication, aPasteTakesActiveRulesOffAndLeavesRulesThatAreOff)
{
    CanvasFixture drawing;
    const std::shared_ptr<CLVBezier> active = transferPath({10, 10, 40, 20});
    active->setCLVTransfer(std::make_shared<CLVTransfer>(graphicRules(TransferSize::AsDrawn, TransferPosition::Center)));
    const std::shared_ptr<CLVBezier> off = transferPath({10, 10, 40, 20});
    CLVTransfer resting = graphicRules(TransferSize::AsDrawn, TransferPosition::Center);
    // The rules stay attached to the graphic and are merely marked as not to be used, which is
    // different from a graphic without rules.
    resting.setUseInstructionsTransfer(false);
    off->setCLVTransfer(std::make_shared<CLVTransfer>(resting));
    std::vector<std::shared_ptr<CLVGraphic>> pasted{off, active};
    // The list is passed to be updated, since applying rules can replace a graphic by a picture or
    // a wrapper. From here on the pasted graphics are read from the list and no longer from the
    // local variables.
    ASSERT_TRUE(applyActiveTransfers(pasted, *drawing.view, true, true));
    ASSERT_EQ(pasted.front(), off);
    ASSERT_TRUE(off->clvTransfer());
    EXPECT_FALSE(off->clvTransfer()->activeTransfer());
    EXPECT_EQ(off->hiddenBounds(), Rect(10, 10, 40, 20)) << "rules that are off do nothing";
    EXPECT_FALSE(pasted.back()->clvTransfer());
    EXPECT_NEAR(pasted.back()->hiddenBounds().midX(), screenReferenceTransfer(*drawing.view).midX(), 1e-6);

    std::vector<std::shared_ptr<CLVGraphic>> alone{off};
    // The result is false when nothing in the list has active rules, although the one graphic in
    // it does carry rules.
    EXPECT_FALSE(applyActiveTransfers(alone, *drawing.view, true, true));
    EXPECT_TRUE(off->clvTransfer());
}

TEST(TransferApplication, aDroppedGraphicWithRulesIsSizedKeepsThemAndLandsAtTheDrop)
{
    // Two separate drawings, so the size of the dropped graphic can be checked against the view
    // that receives it.
    CanvasFixture source;
    CanvasFixture target;
    const std::shared_ptr<CLVBezier> path = transferPath({10, 10, 200, 20});
    path->setCLVTransfer(std::make_shared<CLVTransfer>(graphicRules(TransferSize::MediumScreen, TransferPosition::TopLeft)));
    // The path belongs to the source drawing before it is dragged, so the drag data is built from
    // a graphic in a real document.
    source.add(path, source.document->activeLayer());
    CanvasDragMimeData data(source.view->canvasContext(), {path}, Point{});
    CanvasDropDestination drops(*target.view);
    // The destination is asked about the drag at one point before the drop is made at another, as
    // happens when the pointer moves across the canvas.
    ASSERT_EQ(drops.dragOperation(data, {5, 280}, Qt::CopyAction), Qt::CopyAction);
    ASSERT_TRUE(drops.performDrop(data, {150, 250}, Qt::CopyAction));

    const std::shared_ptr<CLVGraphic> dropped = target.document->activeLayer()->graphics().back();
    // At 200 by 20 the path is far wider than high, so the width decides and becomes three tenths
    // of the target's visible width.
    EXPECT_NEAR(dropped->hiddenBounds().width(), screenReferenceTransfer(*target.view).width() * 0.3, 1e-6);
    ASSERT_TRUE(dropped->clvTransfer()) << "a drop keeps the rules";
    // Its visible bottom-left corner at the drop point, as any drop.
    const Rect visible = target.document->visibleBoundsForGraphics({dropped});
    // The rules ask for the top left of their reference, but for a drop only their size counts:
    // the point where the graphic was let go decides its place. As y grows downwards, the bottom
    // edge is maxY.
    EXPECT_NEAR(visible.minX(), 150, 1e-6);
    EXPECT_NEAR(visible.maxY(), 250, 1e-6);
}

} // namespace
} // namespace velloran::test
