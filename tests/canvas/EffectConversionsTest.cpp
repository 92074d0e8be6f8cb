// Effects and attachments turned into graphics of their own and back, on a real canvas: shadow
// angles aligned, dashes into strokes, shadows separated, images back to what they were made
// from, placed PDF pages through the importer, text into annotations and back; each one undo.
#include "CanvasTestFixture.h"
#include "GestureTestFixture.h"
#include "ToolGraphicsTestSupport.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/commands/CanvasEffectConversions.h"
#include "canvas/context/CanvasContext.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/hosts/VectorContentImporter.h"
#include "model/image/CLVPDFImage.h"
#include "support/HandWrittenPdf.h"
#include "model/image/CLVImage.h"
#include "model/graphic/GraphicKind.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "model/roles/PathConversionRole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace velloran::test {
namespace {

// The helpers at() and paper() read the first layer, where the tests put their graphics. New
// graphics go in on top, so the order of making them is the order of their indices, and the checks
// on places rely on that.
struct EffectFixture : GestureFixture {
    std::shared_ptr<CLVRectangle> rectangle(const Rect &rect)
    {
        auto made = addGraphicWithoutHistory(*document, std::make_shared<CLVRectangle>());
        made->bezCreateWithRect(rect);
        made->invalidateBounds();
        return made;
    }
    // Empties the undo stack after selecting, so it comes last before a command. An empty
    // undoName() afterwards means the command made no step, and whatever the setup recorded is
    // gone.
    void select(const CLVDocumentView::GraphicList &graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        document->undoManager().removeAllActions();
    }
    // Gives kNotFound for a graphic that is not in the layer, which is how the tests see that a
    // command or an undo has taken one out.
    [[nodiscard]] Index at(const std::shared_ptr<CLVGraphic> &graphic) const { return indexInLayer(*document->layers()[0], graphic); }
    [[nodiscard]] const CLVLayer::GraphicList &paper() const { return document->layers()[0]->graphics(); }
    bool undo()
    {
        endStep();
        return document->undoManager().undo();
    }
};

void effectGiveShadow(CLVGraphic &graphic, double degrees)
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowAngleDegrees(degrees);
    // The graphic gets an immutable CLVShadow: the cast picks the base part of the mutable one,
    // and the copy made from it no longer depends on the local.
    graphic.setGraphicShadow(std::make_shared<const CLVShadow>(static_cast<const CLVShadow &>(shadow)));
}

double effectAngle(const CLVGraphic &graphic)
{
    return graphic.graphicShadow()->shadowAngleDegrees();
}

// The first selected graphic sets the angle, so b and c go from 90 and 120 to 45 and a keeps its
// own. One graphic has nothing to align with: the check says no, and calling the command all the
// same leaves no step.
TEST(EffectConversions, alignShadowAnglesTakesTheFirstSelectedAndUndoesInOneStep)
{
    EffectFixture fixture;
    auto a = fixture.rectangle({{0, 0}, {10, 10}});
    auto b = fixture.rectangle({{20, 0}, {10, 10}});
    auto c = fixture.rectangle({{40, 0}, {10, 10}});
    effectGiveShadow(*a, 45);
    effectGiveShadow(*b, 90);
    effectGiveShadow(*c, 120);
    fixture.select({a});
    EXPECT_FALSE(canAlignShadowAngles(canvasContextOf(*fixture.view)));
    alignShadowAngles(canvasContextOf(*fixture.view));
    EXPECT_TRUE(fixture.undoName().isEmpty()) << "one graphic: no step";

    fixture.select({a, b, c});
    ASSERT_TRUE(canAlignShadowAngles(canvasContextOf(*fixture.view)));
    alignShadowAngles(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Align Shadow Angles"));
    EXPECT_EQ(effectAngle(*b), 45);
    EXPECT_EQ(effectAngle(*c), 45);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(effectAngle(*a), 45);
    EXPECT_EQ(effectAngle(*b), 90);
    EXPECT_EQ(effectAngle(*c), 120);
}

TEST(EffectConversions, dashesBecomeStrokesInTheRectanglesPlace)
{
    EffectFixture fixture;
    auto below = fixture.rectangle({{0, 0}, {10, 10}});
    auto dashed = fixture.rectangle({{100, 100}, {80, 40}});
    auto plain = fixture.rectangle({{300, 100}, {80, 40}});
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    // A dash of 16 and a gap of 4 repeat every 20 points, and the outline of the 80 by 40
    // rectangle measures 2 x (80 + 40) = 240. The count of 2 covers both entries.
    pattern.setPatternDash({16, 4});
    pattern.setCountDash(2);
    dashed->setDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    ASSERT_TRUE(dashed->hasDashes());
    const Index place = fixture.at(dashed);
    const std::size_t before = fixture.paper().size();
    fixture.select({dashed, plain});

    dashesToStrokes(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Dashes to Strokes"));
    // The outline is 240 points long: twelve dashes of 20.
    const auto selected = fixture.view->selection().selectedGraphics();
    // The plain rectangle was selected too but has no dashes: it stays in the drawing and drops
    // out of the selection, which holds the twelve pieces alone.
    ASSERT_EQ(selected.size(), 12u);
    EXPECT_EQ(fixture.at(dashed), kNotFound);
    EXPECT_NE(std::find(selected.begin(), selected.end(), fixture.paper()[std::size_t(place)]), selected.end());
    EXPECT_EQ(fixture.at(below) + 1, place);
    // Twelve pieces in place of one rectangle fill place to place + 11 and push the plain one from
    // place + 1 to place + 12.
    EXPECT_EQ(fixture.at(plain), place + 12) << "the pieces stand where the rectangle stood";
    for (const auto &piece : selected) {
        // The role is asserted first because the next line follows the pointer. A piece has to be
        // a solid stroke: with the pattern kept it would be dashed a second time.
        ASSERT_NE(piece->role<PathConversionRole>(), nullptr);
        EXPECT_FALSE(piece->role<PathConversionRole>()->hasDashes());
    }
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.at(dashed), place);
    EXPECT_EQ(fixture.paper().size(), before);
}

// The shadow becomes a path of its own at the index of its graphic, which moves up one; the plain
// graphic goes from place + 1 to place + 2. The check asks about all selected graphics and says no
// here, yet the command still handles the one with a shadow.
TEST(EffectConversions, separateEffectsAddsTheShadowBelowAndSelectsNothing)
{
    EffectFixture fixture;
    auto shadowed = fixture.rectangle({{100, 100}, {80, 40}});
    effectGiveShadow(*shadowed, 315);
    auto plain = fixture.rectangle({{300, 100}, {80, 40}});
    const Index place = fixture.at(shadowed);
    fixture.select({shadowed, plain});
    EXPECT_FALSE(allSelectedCanSeparateEffects(canvasContextOf(*fixture.view))) << "the plain one has no shadow";

    separateEffects(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Separate Effects"));
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().empty());
    EXPECT_EQ(fixture.at(shadowed), place + 1);
    const std::shared_ptr<CLVGraphic> shadow = fixture.paper()[std::size_t(place)];
    EXPECT_TRUE(dynamic_cast<CLVBezier *>(shadow.get()));
    EXPECT_EQ(fixture.at(plain), place + 2);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.at(shadowed), place);
    EXPECT_EQ(fixture.at(shadow), kNotFound);
}

// Reads no PDF: it notes which page was asked for and returns a new 10 by 10 square at the origin,
// whatever the page. The square says nothing about where the page lies, so the place it ends up in
// is the command's work.
class EffectFakeImporter : public VectorContentImporter {
public:
    std::vector<std::shared_ptr<CLVGraphic>> graphicsFromPdfPage(CLVPDFImage &image, CLVError *) override
    {
        pages.push_back(image.pageNumber());
        auto square = std::make_shared<CLVRectangle>();
        square->bezCreateWithRect({{0, 0}, {10, 10}});
        square->invalidateBounds();
        return {square};
    }
    std::vector<std::int64_t> pages;
};

// An image goes back to a copy of its source, shifted as the image was shifted since. A PDF page
// gives way to what the importer returns, moved to where the page lies. Both results take the
// index of the graphic they replace, and one undo brings both back.
TEST(EffectConversions, imagesGoBackToTheirSourceWhereTheyNowShowAndPdfPagesThroughTheImporter)
{
    EffectFixture fixture;
    // An image made over its source's drawn bounds, then moved by (50, 20).
    auto source = std::make_shared<CLVRectangle>();
    source->bezCreateWithRect({{100, 100}, {80, 40}});
    source->invalidateBounds();
    // The picture covers the visible bounds, which may reach past the 80 by 40 geometry, so the
    // image's origin need not be (100, 100). The way back has to be reckoned from these bounds.
    const Rect drawn = source->visibleBounds();
    QImage pixels(int(drawn.size.width), int(drawn.size.height), QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    auto image = addGraphicWithoutHistory(*fixture.document, CLVImage::imageGraphicWithImage(pixels, drawn.origin));
    image->setSourceGraphic(source);
    image->moveBy(50, 20);
    // A placed PDF page at (200, 300).
    auto page = addGraphicWithoutHistory(*fixture.document, CLVPDFImage::pdfImageWithData(test::handWrittenTwoPagePdf(), {200, 300}));
    page->setPageNumber(1);

    fixture.select({page});
    EXPECT_FALSE(selectionCanUngroupPdf(canvasContextOf(*fixture.view))) << "no importer";
    // The true asks for the ungroup form, whose step is named "Ungroup PDF"; the call without it
    // makes the step "Convert To Vector Graphic(s)".
    convertSelectedToVectorGraphics(canvasContextOf(*fixture.view), true);
    EXPECT_NE(fixture.at(page), kNotFound) << "without an importer the page stays";

    EffectFakeImporter importer;
    // The importer is put in after the view exists and is still found, so it is looked up when a
    // command runs and not when the canvas is built.
    fixture.documentServices.vectorContentImporter = &importer;
    fixture.select({image, page});
    ASSERT_TRUE(allSelectedCanConvertToVectorGraphic(canvasContextOf(*fixture.view)));
    const Index imagePlace = fixture.at(image);
    convertSelectedToVectorGraphics(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Convert To Vector Graphic(s)"));
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 2u);
    const std::shared_ptr<CLVGraphic> back = fixture.paper()[std::size_t(imagePlace)];
    ASSERT_TRUE(dynamic_cast<CLVRectangle *>(back.get()));
    EXPECT_NE(back, source) << "a copy";
    // (100, 100) moved by (50, 20) is (150, 120), and the width stays 80 because the image was
    // moved and not resized.
    const Rect moved = back->hiddenBounds();
    EXPECT_NEAR(moved.origin.x, 150, 1e-6);
    EXPECT_NEAR(moved.origin.y, 120, 1e-6);
    EXPECT_NEAR(moved.size.width, 80, 1e-6);
    const std::shared_ptr<CLVGraphic> content = fixture.paper()[std::size_t(imagePlace + 1)];
    EXPECT_NEAR(content->hiddenBounds().origin.x, 200, 1e-6);
    EXPECT_NEAR(content->hiddenBounds().origin.y, 300, 1e-6);
    EXPECT_EQ(importer.pages, std::vector<std::int64_t>{1});
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.at(image), imagePlace);
    EXPECT_EQ(fixture.at(page), imagePlace + 1);

    fixture.select({page});
    convertSelectedToVectorGraphics(canvasContextOf(*fixture.view), true);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Ungroup PDF"));
}

// Pages pasted one per tile lie past a one-page drawing; taken apart, each page's graphics stay
// where the page lay and the drawing grows the pages to hold them, in the same step.
TEST(EffectConversions, ungroupedPagesPastTheDrawingsPagesEachGetAPageOfTheirOwn)
{
    EffectFixture fixture;
    CLVPagesSpec before = fixture.document->pagesSpec();
    before.setPagesAcross(1);
    before.setPagesDown(1);
    before.setNumberAcrossFirst(false);
    fixture.document->setPagesSpec(before);
    const double margin = before.canvasMargin();
    ASSERT_TRUE(buildMultiPagePDFWithData(*fixture.view, test::handWrittenPdf({"0 g", "0 g", "0 g"}), {margin + 10, margin + 10}));
    // These pointers are kept through the conversion: they are selected, then serve as the record
    // of where each page lay, and are selected again after the undo.
    CLVDocumentView::GraphicList placed;
    for (const std::shared_ptr<CLVGraphic> &graphic : fixture.paper())
        if (dynamic_cast<CLVPDFImage *>(graphic.get()))
            placed.push_back(graphic);
    ASSERT_EQ(placed.size(), 3u);
    EffectFakeImporter importer;
    fixture.documentServices.vectorContentImporter = &importer;
    fixture.select(placed);
    convertSelectedToVectorGraphics(canvasContextOf(*fixture.view), true);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Ungroup PDF"));
    const CLVDocumentView::GraphicList made = fixture.view->selection().selectedGraphics();
    ASSERT_EQ(made.size(), 3u);
    std::set<Index> pageNumbers;
    // The results are compared with the placed pages pair by pair, so the selection must come back
    // in the order of the pages it replaces.
    for (std::size_t page = 0; page < made.size(); ++page) {
        const Rect lay = placed[page]->hiddenBounds();
        EXPECT_NEAR(made[page]->hiddenBounds().origin.x, lay.origin.x, 1e-6);
        EXPECT_NEAR(made[page]->hiddenBounds().origin.y, lay.origin.y, 1e-6);
        // A number above the page count would mean that the centre lies past the last page. Three
        // different numbers, each within the count, give each result a page.
        const Index number = fixture.document->pageNumberOfPoint(made[page]->hiddenBounds().center());
        EXPECT_LE(number, fixture.document->pagesSpec().printPageCount()) << "page " << page + 1 << " on a page";
        pageNumbers.insert(number);
    }
    EXPECT_EQ(pageNumbers.size(), 3u) << "each on a page of its own";
    EXPECT_EQ(fixture.document->pagesSpec().pagesAcross() * fixture.document->pagesSpec().pagesDown(), 3);
    // The new pages and the new graphics are one step: a single undo also takes the grid back to 1
    // by 1.
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.document->pagesSpec().pagesAcross(), before.pagesAcross());
    EXPECT_EQ(fixture.document->pagesSpec().pagesDown(), before.pagesDown());

    // Pages already on the drawing's pages leave them as they are.
    CLVPagesSpec three = before;
    // With three across from the start the centres already lie on pages, so the grid must stay at
    // 3 by 1 after the same command.
    three.setPagesAcross(3);
    fixture.document->setPagesSpec(three);
    fixture.select(placed);
    convertSelectedToVectorGraphics(canvasContextOf(*fixture.view), true);
    EXPECT_EQ(fixture.document->pagesSpec().pagesAcross(), 3);
    EXPECT_EQ(fixture.document->pagesSpec().pagesDown(), before.pagesDown());
}

// A text area becomes a line that carries the text as its annotation and takes the area's index;
// an annotated path becomes a text area with the same text. Either way the result alone ends
// selected and one undo brings the source back.
TEST(EffectConversions, textBecomesAnAnnotatedLineAndAShortPathsAnnotationAWideText)
{
    EffectFixture fixture;
    auto area = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVTextArea>());
    area->setHiddenBounds({{100, 100}, {150, 40}});
    area->setHiddenBoundsValid(true);
    area->setCLVContentsWithAttributedString(AttributedText{QStringLiteral("Note"), {}});
    const Index place = fixture.at(area);
    fixture.select({area, fixture.top});

    convertTextToAnnotation(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Convert Text to Annotation"));
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u) << "the test rectangle takes no part";
    auto line = std::dynamic_pointer_cast<CLVBezier>(fixture.view->selection().selectedGraphics().front());
    ASSERT_TRUE(line && line->annotation() && line->annotation()->annotationInUse());
    EXPECT_EQ(fixture.at(line), place);
    ASSERT_TRUE(fixture.undo());
    EXPECT_EQ(fixture.at(area), place);

    // A path 10 points wide carrying the text: the text area starts 100 wide.
    auto path = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVBezier>());
    BezierPath shortPath;
    shortPath.moveTo({300, 300});
    shortPath.lineTo({310, 300});
    path->setBezPath(shortPath);
    path->invalidateBounds();
    auto annotation = std::make_unique<CLVAnnotation>();
    annotation->setAnnotateText(AttributedText{QStringLiteral("Note"), {}});
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    path->setAnnotation(std::move(annotation));
    fixture.select({path});
    ASSERT_TRUE(anySelectedHasAnnotation(canvasContextOf(*fixture.view)));
    convertAnnotationToText(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Convert Annotation to Text"));
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    auto text = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().selectedGraphics().front());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->clvAttributedContents().text, QStringLiteral("Note"));
    const Rect bounds = text->hiddenBounds();
    EXPECT_NEAR(bounds.origin.x, 300, 1e-6);
    // The size is what the text needs at a width of 100, though the path is just 310 - 300 = 10
    // wide; the left edge stays at the path's 300.
    EXPECT_EQ(bounds.size, text->requiredSize(100));
    ASSERT_TRUE(fixture.undo());
    EXPECT_NE(fixture.at(path), kNotFound);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

// Five letters give five filled outlines, all selected, while the path stays in the drawing and
// loses its annotation. Undo and redo have to move both together: the annotation is there when the
// outlines are not, and the other way round.
TEST(EffectConversions, annotationToBezierSelectsOneOutlinePerGlyphLeavesNoHiddenTextAndOneUndoBringsItBack)
{
    installAnnotationTextLayout();
    EffectFixture fixture;
    auto path = addGraphicWithoutHistory(*fixture.document, std::make_shared<CLVBezier>());
    BezierPath curve;
    curve.moveTo({100, 300});
    curve.curveTo({400, 300}, {200, 200}, {300, 200});
    path->setBezPath(curve);
    path->invalidateBounds();
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"));
    attributes->font->setPointSizeF(18);
    auto annotation = std::make_unique<CLVAnnotation>();
    // The run starts at 0 and covers all 5 letters, so the whole word gets the 18-point font.
    annotation->setAnnotateText(AttributedText{QStringLiteral("Hello"), {{0, 5, attributes}}});
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    annotation->setAnnotationFormat(kAnnotationFormatContour);
    path->setAnnotation(std::move(annotation));
    const Index place = fixture.at(path);
    fixture.select({path});

    convertAnnotationToBezier(canvasContextOf(*fixture.view));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Convert Annotation to Bezier"));
    const auto shown = fixture.view->selection().selectedGraphics();
    // A list of its own keeps hold of the outlines after undo takes them from the drawing, for the
    // lookups with at() further down.
    const std::vector<std::shared_ptr<CLVGraphic>> selected(shown.begin(), shown.end());
    ASSERT_EQ(selected.size(), 5u);
    for (const auto &outline : selected) {
        auto *glyph = graphicOfKind<CLVBezier>(outline.get());
        ASSERT_TRUE(glyph);
        // A path of one straight line has two elements; more than three shows that a real letter
        // shape was made.
        EXPECT_GT(glyph->path().elementCount(), 3);
        EXPECT_TRUE(glyph->graphicStyle()->drawsFill());
    }
    // The path stays without its text: no hidden copy is left behind.
    EXPECT_NE(fixture.at(path), kNotFound);
    // Outlines that go in below the path push it up, so a higher index is accepted but a lower one
    // is not.
    EXPECT_GE(fixture.at(path), place);
    EXPECT_FALSE(path->annotation());
    ASSERT_TRUE(fixture.undo());
    // Asserted before the lines that follow the pointer. The show mode and the text must come back
    // too, not just an annotation of some kind.
    ASSERT_TRUE(path->annotation());
    EXPECT_TRUE(path->annotationInUse());
    EXPECT_EQ(path->annotation()->annotationShowMode(), kAnnotationShowShow);
    EXPECT_EQ(path->annotation()->annotateText()->text, QStringLiteral("Hello"));
    EXPECT_EQ(fixture.at(selected.front()), kNotFound);
    // Redone, the text goes again; undone once more, it is back.
    ASSERT_TRUE(fixture.document->undoManager().redo());
    EXPECT_FALSE(path->annotation());
    EXPECT_NE(fixture.at(selected.front()), kNotFound);
    ASSERT_TRUE(fixture.undo());
    EXPECT_TRUE(path->annotationInUse());
    EXPECT_EQ(fixture.at(selected.front()), kNotFound);
}

} // namespace
} // namespace velloran::test
