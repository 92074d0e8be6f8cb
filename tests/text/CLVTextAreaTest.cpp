/*
 * Checks a text area alone, in a group and in a document. Two setters matter throughout:
 * setCLVContents changes the text silently, while setCLVContentsWithAttributedString starts a wait
 * after which the document announces the change. AreaDrawing supplies the document, a layer and a
 * clock moved by hand, so the tests decide when that wait ends; commands and undo announce without
 * it. The remaining tests cover the box: its first size, its padding, the shape it may follow, and
 * the size its text asks for.
 */
#include "text/area/CLVTextArea.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include "support/FakeDocumentServices.h"
#include "support/RecordingNotificationObserver.h"
#include "support/TestFonts.h"
#include "text/FakeTypingWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

// A tail indent of 0 leaves the attributes without a paragraph style, so a test may read the style
// only from runs made with another indent.
std::shared_ptr<const TextRunAttributes> areaTestAttributes(double size, double tailIndent = 0)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(size);
    if (tailIndent != 0) {
        ParagraphStyle style;
        style.tailIndent = tailIndent;
        attributes->paragraphStyle = style;
    }
    return attributes;
}

AttributedText areaTestText(const QString &text, double size = 12)
{
    return {text, {{0, text.size(), areaTestAttributes(size)}}};
}

// A drawing with one layer holding the areas of a test.
struct AreaDrawing {
    AreaDrawing()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
    }
    template <class Kind>
    std::shared_ptr<Kind> add(std::shared_ptr<Kind> graphic)
    {
        // Inserting at the current count appends, so graphics lie in the layer in the order they
        // were added.
        layer->insertGraphic(graphic, Index(layer->graphics().size()));
        return graphic;
    }
    // Members are built in the order they are declared. The clock and the document are both
    // constructed from the services, which must therefore come first and are destroyed last.
    test::FakeDocumentServices services;
    test::FakeTypingClock clock{services};
    CLVDocument document{services};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

TEST(CLVTextArea, aNewAreaOfWidthZeroTakesTwiceItsNaturalSize)
{
    // A box without width asks the area to size itself; the origin is still taken from the zone.
    const auto sized = CLVTextArea::defaultGraphicWithZone({10, 20, 0, 0});
    EXPECT_EQ(sized->clvContents(), QStringLiteral("Insert Text"));
    // The width is large enough that the text is measured on one line, without wrapping.
    const Size natural = sized->requiredSize(1000000);
    // These two checks keep the doubling below from passing as 0 = 2 x 0.
    ASSERT_GT(natural.width, 10);
    ASSERT_GT(natural.height, 5);
    const Rect bounds = sized->hiddenBounds();
    EXPECT_EQ(bounds.origin, (Point{10, 20}));
    EXPECT_DOUBLE_EQ(bounds.width(), 2 * natural.width);
    EXPECT_DOUBLE_EQ(bounds.height(), 2 * natural.height);

    const auto kept = CLVTextArea::defaultGraphicWithZone({10, 20, 30, 40});
    EXPECT_EQ(kept->hiddenBounds(), (Rect{10, 20, 30, 40}));
    EXPECT_EQ(kept->graphicClass().className(), QStringLiteral("CLVTextArea"));
    // Whatever class is asked, a new graphic is a plain text area.
    const auto fromCentred = CLVCenterText::staticGraphicClass().defaultGraphicWithZone({0, 0, 30, 40});
    ASSERT_TRUE(fromCentred);
    EXPECT_EQ(fromCentred->graphicClass().className(), QStringLiteral("CLVTextArea"));
}

TEST(CLVTextArea, emptyTextKeepsTheAttributesOfTheTextItReplaced)
{
    CLVTextArea area;
    const AttributedText text = areaTestText(QStringLiteral("abc"));
    area.setCLVContents(text);
    // While there is text, its runs hold the attributes and nothing is kept aside.
    EXPECT_FALSE(area.emptyTextAttributes());
    area.setCLVContents({});
    // The comparison is between pointers: the area keeps the very attributes object of the
    // replaced run, so the next typed text can look the same.
    EXPECT_EQ(area.emptyTextAttributes(), text.runs.front().attributes);
    EXPECT_EQ(area.baseTextAttributes(), text.runs.front().attributes);
    area.setCLVContents(areaTestText(QStringLiteral("x")));
    EXPECT_FALSE(area.emptyTextAttributes());
    // NUL characters never reach the contents.
    area.setCLVContents(areaTestText(QStringLiteral("a\u0000b")));
    // The run given above counts three characters, the NUL included; two remain.
    EXPECT_EQ(area.clvContents(), QStringLiteral("ab"));
}

TEST(CLVTextArea, aGroupOfAreasAnswersEachAreasHighlightsSideBySide)
{
    // Two areas highlighted at the same place in their own texts give two highlights.
    const auto first = std::make_shared<CLVTextArea>();
    const auto second = std::make_shared<CLVTextArea>();
    const auto bare = std::make_shared<CLVTextArea>();
    first->setCLVContents(areaTestText(QStringLiteral("spell")));
    second->setCLVContents(areaTestText(QStringLiteral("speel")));
    bare->setCLVContents(areaTestText(QStringLiteral("plain")));
    EXPECT_TRUE(first->textHighlightRanges().empty()) << "no highlight array yet";
    const CLVHighlightRange misspelt{{0, 5}, kHighlightTypeSpelling, {}, {}};
    const CLVHighlightRange found{{1, 3}, kHighlightTypePlain, {}, {}};
    first->addHighlightRange(found);
    second->addHighlightRange(misspelt);
    // The range is given back as it was added, counted from the start of the area's own text.
    ASSERT_EQ(first->textHighlightRanges(), std::vector<CLVHighlightRange>{found});

    CLVGroup group;
    group.groupAddGraphics({first, bare, second});
    // The order is that of the graphics in the group, and the area without highlights adds
    // nothing. The second range still starts at 0: it is not shifted by the five characters of the
    // first area's text.
    EXPECT_EQ(group.textEditing().textHighlightRanges(), (std::vector<CLVHighlightRange>{found, misspelt}));
}

// A command's change of a whole text (a paragraph alignment from the Text menu) and its undo are
// announced at once, so that the window shows them then; a burst of typing pending before is
// announced with them, once.
TEST(CLVTextArea, aCommandsChangeAndItsUndoAreAnnouncedAtOnce)
{
    AreaDrawing drawing;
    const auto area = drawing.add(std::make_shared<CLVTextArea>());
    // The silent setter prepares the text, so no announcement is pending when the observer starts.
    area->setCLVContents(areaTestText(QStringLiteral("aligned")));
    test::RecordingNotificationObserver observer({QString::fromLatin1(kGraphicAttributeDidChangeNotification)});
    // This starts the wait and posts nothing yet.
    area->setCLVContentsWithAttributedString(areaTestText(QStringLiteral("typed")));
    // The alignment posts at once and takes the pending typing with it, so the count is one and
    // not two.
    area->setParagraphAlignment(1);
    EXPECT_EQ(observer.records().size(), 1u) << "the alignment waits for the typing watch";
    drawing.document.undoManager().undo();
    EXPECT_EQ(observer.records().size(), 2u) << "the undo waits for the typing watch";
    // Five seconds is far longer than the wait. A typing watch still running after the command
    // would raise the count to three here.
    drawing.clock.advance(5);
    EXPECT_EQ(observer.records().size(), 2u) << "the typing before is announced again";
}

TEST(CLVTextArea, aBurstOfEditsPostsOnceAfterTheLast)
{
    AreaDrawing drawing;
    const auto area = drawing.add(std::make_shared<CLVTextArea>());
    test::RecordingNotificationObserver observer({QString::fromLatin1(kGraphicAttributeDidChangeNotification)});
    // The edits fall at 0, 0.1 and 0.2 s, and the loop ends at 0.3 s. Each edit must restart the
    // wait.
    for (int edit = 0; edit < 3; ++edit) {
        area->setCLVContentsWithAttributedString(areaTestText(QStringLiteral("edit %1").arg(edit)));
        drawing.clock.advance(0.1);
    }
    EXPECT_TRUE(observer.records().empty());
    // This is 0.59 s after the first edit, so a wait counted from there would already have posted.
    drawing.clock.advance(0.29);  // 0.39 s after the last edit
    EXPECT_TRUE(observer.records().empty());
    // Now 0.41 s have passed since the last edit, which places the wait between 0.39 and 0.41 s.
    drawing.clock.advance(0.02);
    ASSERT_EQ(observer.records().size(), 1u);
    // The notification names the document as its object, not the area that changed.
    EXPECT_EQ(observer.records().front().object, &drawing.document);
    // The watch ends with its post and does not repeat.
    drawing.clock.advance(5);
    EXPECT_EQ(observer.records().size(), 1u);

    // The silent setter starts no watch; an area without a document posts nothing.
    area->setCLVContents(areaTestText(QStringLiteral("quiet")));
    CLVTextArea alone;
    alone.setCLVContentsWithAttributedString(areaTestText(QStringLiteral("alone")));
    drawing.clock.advance(1);
    EXPECT_EQ(observer.records().size(), 1u);
}

TEST(CLVTextArea, undoableContentsGoBackThroughTheDocument)
{
    AreaDrawing drawing;
    // Grouping by event is turned off so that the group opened and closed below holds exactly the
    // one change.
    drawing.document.undoManager().setGroupsByEvent(false);
    const auto area = drawing.add(std::make_shared<CLVTextArea>());
    area->setCLVContents(areaTestText(QStringLiteral("before")));
    drawing.document.undoManager().beginUndoGrouping();
    area->setTextContents(areaTestText(QStringLiteral("after")));
    drawing.document.undoManager().endUndoGrouping();
    EXPECT_EQ(area->clvContents(), QStringLiteral("after"));
    // The undo stops at "before" and does not empty the area, because the silent setting of that
    // text lies outside the group.
    drawing.document.undoManager().undo();
    EXPECT_EQ(area->clvContents(), QStringLiteral("before"));

    // Replacing outside the text changes nothing; inside, the characters.
    area->replaceWithString(QStringLiteral("X"), {5, 3});
    // The range starts inside the six characters of "before" but ends at 8. It is refused as a
    // whole, not cut to the part that fits.
    EXPECT_EQ(area->clvContents(), QStringLiteral("before"));
    // The two characters "be" give way to one, so the text becomes shorter by one.
    area->replaceWithString(QStringLiteral("X"), {0, 2});
    EXPECT_EQ(area->clvContents(), QStringLiteral("Xfore"));
}

TEST(CLVTextArea, paddingGrowsTheBoxOnBothSides)
{
    CLVTextArea area;
    area.setHiddenBounds({100, 10, 50, 20});
    area.setHiddenBoundsValid(true);
    area.setLineFragmentPadding(5);
    // The padding grows by 3 on each side: x goes from 100 to 97 and the width from 50 to 56. The
    // room for text stays the same, 50 - 10 = 40 before and 56 - 16 = 40 after.
    area.setAndAdjustLineFragmentPadding(8);
    EXPECT_EQ(area.hiddenBounds(), (Rect{97, 10, 56, 20}));
    EXPECT_EQ(area.lineFragmentPadding(), 8);
}

TEST(CLVTextArea, aContainedAreaFollowsItsShapeAndIgnoresMoves)
{
    AreaDrawing drawing;
    auto shape = std::make_shared<CLVGraphic>();
    shape->setHiddenBounds({0, 0, 80, 60});
    shape->setHiddenBoundsValid(true);
    // The tag string is set before the area is connected, since the area must still be able to
    // give it when the shape no longer exists.
    shape->setGraphicTagString(QStringLiteral("shape-5"));
    const auto area = drawing.add(std::make_shared<CLVTextArea>());
    area->setHiddenBounds({500, 500, 10, 10});
    area->setHiddenBoundsValid(true);
    // From here the area answers with the shape's box. Its own box at (500, 500) is kept
    // underneath, not overwritten.
    area->registerConnectionToGraphic(*shape);
    EXPECT_FALSE(area->isMasterGraphic());
    EXPECT_EQ(area->hiddenBounds(), (Rect{0, 0, 80, 60}));
    // Both ways of being moved are tried; either one would shift the box by 10 if the area did not
    // leave moves to its shape.
    area->moveBy(10, 10);
    area->didMoveWithVector(10, 10);
    EXPECT_EQ(area->hiddenBounds(), (Rect{0, 0, 80, 60}));

    // The shape is held weakly: once it is gone the area stands on its own, tag string kept.
    const QString tagString = area->containingGraphicTagString();
    // The shape was never added to the drawing, so this pointer is its one owner and resetting it
    // destroys the shape.
    shape.reset();
    EXPECT_FALSE(area->containingGraphicO());
    EXPECT_EQ(area->containingGraphicTagString(), tagString);
    // The area's own box returns exactly as set, which also shows that the two moves above did not
    // reach it.
    EXPECT_EQ(area->hiddenBounds(), (Rect{500, 500, 10, 10}));
}

TEST(CLVTextArea, naturalSizeFollowsTheTextUnlessTheTransformDistortsIt)
{
    CLVTextArea area;
    area.setCLVContents(areaTestText(QStringLiteral("natural")));
    area.setHiddenBounds({5, 5, 300, 300});
    area.setHiddenBoundsValid(true);
    // Measured at the width of the box, 300, because the natural size keeps to that width when
    // wrapping the text.
    const Size required = area.requiredSize(300);
    struct Row {
        const char *name;
        std::optional<AffineTransform> transform;
        bool sizedToText;
        bool transformKept;
    };
    const Row rows[] = {
        {"no transform", std::nullopt, true, false},
        {"uneven scale keeps the box", AffineTransform::scaling(2, 1), false, true},
        {"uniform scale is dropped", AffineTransform::scaling(2, 2), true, false},
    };
    // The rows share one area. The second row still expects a box of 300 by 300 after the first
    // has reported a smaller one, so asking for natural properties must not resize the area.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        area.setCombinedTransforms(row.transform);
        const Rect bounds = rectFromString(area.naturalProperties().value(QString::fromLatin1(kGraphicBoundsKey)).toString());
        if (row.sizedToText)
            EXPECT_TRUE(rectsNear(bounds, Rect(Point{5, 5}, required), 1e-6));
        else
            EXPECT_EQ(bounds, (Rect{5, 5, 300, 300}));
        // Asking has one lasting effect: a transform that scales both axes alike is removed from
        // the area, while an uneven one stays.
        EXPECT_EQ(area.combinedTransforms().has_value(), row.transformKept);
    }
}

TEST(CLVTextArea, negativeOrLargeTailIndentsAreReset)
{
    CLVTextArea area;
    area.setHiddenBounds({0, 0, 200, 100});
    area.setHiddenBoundsValid(true);
    // Each paragraph is a run of its own, newline included, so the three indents can be judged
    // separately.
    area.setCLVContents(AttributedText{QStringLiteral("aaa\nbbb\nccc"),
                                       {{0, 4, areaTestAttributes(12, -10)},
                                        {4, 4, areaTestAttributes(12, 60)},
                                        {8, 3, areaTestAttributes(12, 40)}}});
    // In this box of width 200 the indent of -10 is reset for being negative and 60 for being too
    // large, while 40 is within the limit.
    area.cleanNegativeParagraphs();
    const auto &runs = area.clvAttributedContents().runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].attributes->paragraphStyle->tailIndent, 0);
    EXPECT_EQ(runs[1].attributes->paragraphStyle->tailIndent, 0);
    EXPECT_EQ(runs[2].attributes->paragraphStyle->tailIndent, 40);
}

TEST(CLVTextArea, verticalAlignmentNamesAndRotation)
{
    // Case is ignored, and "middle" and "center" are two names for the same value.
    const std::pair<const char *, std::int32_t> names[] = {
        {"top", 0}, {"Middle", 1}, {"CENTER", 1}, {"bottom", 2}};
    for (const auto &[name, value] : names) {
        // No name stands for 9, so a value left unwritten would show.
        std::int32_t alignment = 9;
        EXPECT_TRUE(CLVTextArea::textVerticalAlignmentFromName(&alignment, PlistValue::string(QString::fromLatin1(name))));
        EXPECT_EQ(alignment, value) << name;
    }
    std::int32_t untouched = 9;
    EXPECT_FALSE(CLVTextArea::textVerticalAlignmentFromName(&untouched, PlistValue::string(QStringLiteral("left"))));
    // The number 1 is a valid alignment, but the value is accepted as a string name, not as a
    // number. A refusal leaves the caller's variable as it was.
    EXPECT_FALSE(CLVTextArea::textVerticalAlignmentFromName(&untouched, PlistValue::integer(1)));
    EXPECT_EQ(untouched, 9);
    // A number without a name is answered with the name of 0.
    EXPECT_EQ(CLVTextArea::textVerticalAlignmentName(7), QStringLiteral("top"));

    CLVTextArea area;
    // Angles are kept from 0 up to, but not including, a full turn: minus a quarter turn becomes
    // three quarters.
    area.setRotateRadiansText(-std::numbers::pi / 2);
    EXPECT_NEAR(area.rotateRadiansText(), 1.5 * std::numbers::pi, 1e-12);
    area.setRotateRadiansText(2 * std::numbers::pi);
    EXPECT_EQ(area.rotateRadiansText(), 0);
    // The angle was 0 before this call, so the check shows that a NaN is not stored, not whether
    // it resets another angle.
    area.setRotateRadiansText(std::nan(""));
    EXPECT_EQ(area.rotateRadiansText(), 0);
}

} // namespace
} // namespace velloran
