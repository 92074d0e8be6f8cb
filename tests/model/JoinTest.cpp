// The join: one path from its path members, drawn in the lead's style and checked by its pixels
// (even-odd holes, stroke order, the line off, the cache image alone, balanced shadow states),
// the lead's attributes, the joined path for a new graphic, and the lists the palettes change.
#include "BezierTestSupport.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVShadow.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVJoin.h"
#include "platform/GraphicsContext.h"
#include "support/FakeDocumentServices.h"
#include "support/ThemedDocument.h"
#include "support/ImageProbes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

using test::bezierTestStyle;
using test::bezierWithPath;

// Runs the paint code with a context over a transparent 160 x 160 image as the current one and
// answers the pixels. At scale 1 a path coordinate is also a pixel position, which the probes
// below rely on. The inner block ends the scope and then the context before the image is returned.
QImage drawJoinImage(const std::function<void(GraphicsContext &)> &paint)
{
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        paint(context);
    }
    return image;
}


// The helper's fill-only style, copied so that its winding rule can be changed without touching
// the style the helper returned.
std::shared_ptr<const CLVGraphicStyle> evenOddFill()
{
    CLVMutableGraphicStyle style(*bezierTestStyle(true, false, 1));
    style.setCLVWindingRule(WindingRule::EvenOdd);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// A graphic that is not a path and holds a text it draws in green.
class JoinTextMember : public CLVGraphic {
public:
    class InsertedText : public CLVGraphic {
    public:
        // Counts the call even when no context is current, so a test can tell a missing call from
        // a missing picture. The green square covers 70 to 80 both ways, which puts pixel (75, 75)
        // well inside it.
        void drawWithRect(const Rect &, const CLVColorModification *, int) override
        {
            ++draws;
            if (GraphicsContext *context = GraphicsContext::current()) {
                context->setFillColor({0, 1, 0, 1});
                context->fillPath(BezierPath::withRect({70, 70, 10, 10}));
            }
        }
        int draws = 0;
    };
    // Hands out the inner text, which is how a member that is no path still gets something drawn
    // by the join.
    std::shared_ptr<CLVGraphic> textContained() const override { return text; }
    std::shared_ptr<InsertedText> text = std::make_shared<InsertedText>();
};

// Adds the members in the order of the list. That order matters: the first path among them becomes
// the lead.
std::shared_ptr<CLVJoin> joinOf(std::initializer_list<std::shared_ptr<CLVGraphic>> members)
{
    auto join = std::make_shared<CLVJoin>();
    for (const std::shared_ptr<CLVGraphic> &member : members)
        join->groupAddGraphic(member);
    return join;
}

// The frame spans 10 to 150 and the circle has centre (80, 80) and radius 30. Pixel (20, 20) lies
// in the frame alone, a count of one, and is filled; (80, 80) lies in both, a count of two, and
// stays clear. Both outlines run the same way round, so a nonzero rule would fill the centre as
// well.
TEST(Join, aRectangleAroundACircleFillsAsAFrameUnderTheEvenOddRule)
{
    auto frame = bezierWithPath("M 10 10 L 150 10 L 150 150 L 10 150 Z");
    auto hole = bezierWithPath("M 50 80 A 30 30 0 1 1 110 80 A 30 30 0 1 1 50 80 Z");
    // Only the lead gets the even-odd rule; the circle's own style has no say in how the joined
    // path is filled.
    frame->setGraphicStyle(evenOddFill());
    hole->setGraphicStyle(bezierTestStyle(true, false, 1));
    auto join = joinOf({frame, hole});

    const QImage image = drawJoinImage([&](GraphicsContext &) { join->drawWithRect({0, 0, 160, 160}, nullptr, 1); });
    EXPECT_EQ(test::redBluePixelKind(image, 20, 20), 'b');
    EXPECT_EQ(test::redBluePixelKind(image, 80, 80), '.') << "the circle is a hole of the one path";
}

// The text member stands first on purpose: the lead has to be found by skipping it, not by taking
// the first member. The joined path is stricter and is refused as soon as the first member is no
// path.
TEST(Join, theLeadIsTheFirstPathAndCarriesEveryAttribute)
{
    auto text = std::make_shared<JoinTextMember>();
    auto lead = bezierWithPath("M 10 10 L 50 10");
    auto other = bezierWithPath("M 10 30 L 50 30");
    const auto otherStyle = bezierTestStyle(false, true, 1);
    lead->setGraphicStyle(bezierTestStyle(false, true, 1));
    other->setGraphicStyle(otherStyle);
    auto join = joinOf({text, lead, other});

    EXPECT_EQ(join->leadCLVBezier(), lead.get());
    EXPECT_FALSE(join->bezPathJoined()) << "the first member is not a path";

    const auto thick = bezierTestStyle(false, true, 9);
    // Setting a style on the join passes it to the lead, and the join's getter reads it back from
    // there.
    join->setGraphicStyle(thick);
    EXPECT_EQ(lead->graphicStyle(), thick);
    EXPECT_EQ(other->graphicStyle(), otherStyle) << "members other than the lead keep their own";
    EXPECT_EQ(join->graphicStyle(), thick);

    // The pattern goes to the lead as well. With a style that draws a line the join reports
    // dashes; the fill-only style set afterwards turns the answer to no, although nothing here
    // takes the pattern away.
    auto dashes = std::make_shared<CLVMutableDashPattern>();
    dashes->setCountDash(2);
    dashes->setDash(true);
    join->setDashPattern(dashes);
    EXPECT_EQ(lead->dashPattern(), dashes);
    EXPECT_TRUE(join->hasDashes());
    join->setGraphicStyle(bezierTestStyle(true, false, 1));
    EXPECT_FALSE(join->hasDashes()) << "dashes need a line";

    // The lists hold the join itself and then its lead, in that order. The text and the second
    // path are left out, because a change made to them would not show in the join's style.
    EXPECT_EQ(join->expandedGraphicStyleGraphics(), (CLVGraphic::GraphicList{join, lead}));
    CLVGraphic::GraphicList gradientTargets;
    join->expandedActiveGradientFillGraphics(gradientTargets);
    EXPECT_EQ(gradientTargets, (CLVGraphic::GraphicList{join, lead}));
}

// With no path among the members there is nothing to forward to. The style getter answers null,
// while the path getter still answers an object, an empty path, so callers can dereference it.
TEST(Join, withoutALeadGettersAnswerNoneAndSettersDoNothing)
{
    auto text = std::make_shared<JoinTextMember>();
    // Taken before the join's setter runs, so that a style wrongly passed on to the text member
    // would show.
    const auto textStyle = text->graphicStyle();
    auto join = joinOf({text});
    join->setGraphicStyle(bezierTestStyle(false, true, 3));
    EXPECT_EQ(join->graphicStyle(), nullptr);
    EXPECT_EQ(text->graphicStyle(), textStyle);
    EXPECT_EQ(join->expandedGraphicStyleGraphics(), (CLVGraphic::GraphicList{join}));
    EXPECT_TRUE(join->bezPath()->isEmpty());

    // Only the inserted text draws.
    const QImage image = drawJoinImage([&](GraphicsContext &) { join->drawWithRect({0, 0, 160, 160}, nullptr, 1); });
    EXPECT_EQ(text->text->draws, 1);
    EXPECT_EQ(qGreen(image.pixel(75, 75)), 255);
}

// Each member has two elements, a move and a line, so the joined path has four. The first member
// must still have two afterwards: joining appends to a copy and not to the lead's own path.
TEST(Join, joinedPathCopiesTheMembersAndLeavesThemAlone)
{
    auto first = bezierWithPath("M 0 0 L 10 0");
    auto second = bezierWithPath("M 20 0 L 30 0");
    auto join = joinOf({first, second});
    const std::optional<BezierPath> joined = join->bezPathJoined();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->elementCount(), 4);
    EXPECT_EQ(first->path().elementCount(), 2);

    // Each request answers a path of its own: an earlier answer is not emptied by a later one.
    const std::optional<BezierPath> before = join->bezPathForDrawing();
    const std::optional<BezierPath> after = join->bezPathForDrawing();
    EXPECT_EQ(before->elementCount(), 4);
    EXPECT_EQ(*before, *after);
}

// One stroke setting and the two pixel kinds it should give: 'b' where the fill shows, 'r' where
// the line shows, '.' where neither does.
struct StrokeOrderRow {
    const char *name;
    bool drawsLine;
    StrokePosition position;
    // Just inside the fill's edge, and just outside it.
    char inside;
    char outside;
};

// The square's top edge is at y = 40 and the line is 10 wide, so the stroke covers 35 to 45. Row
// 42 lies in both fill and stroke and shows which was drawn last; row 37 lies in the stroke only.
// A back stroke therefore gives 'b' at 42 and 'r' at 37.
TEST(Join, theLineIsStrokedOnceBeforeOrAfterTheFillOrNotAtAll)
{
    const StrokeOrderRow rows[] = {
        {"front stroke over the fill", true, StrokePosition::Front, 'r', 'r'},
        {"back stroke under the fill", true, StrokePosition::Back, 'b', 'r'},
        {"line off", false, StrokePosition::Front, 'b', '.'},
    };
    for (const StrokeOrderRow &row : rows) {
        SCOPED_TRACE(row.name);
        auto square = bezierWithPath("M 40 40 L 120 40 L 120 120 L 40 120 Z");
        // A second path makes this a real join; it stays near the origin, far from the probed
        // column at x = 80.
        auto other = bezierWithPath("M 0 0 L 1 0");
        square->setGraphicStyle(bezierTestStyle(true, row.drawsLine, 10, row.position));
        auto join = joinOf({square, other});
        const QImage image = drawJoinImage([&](GraphicsContext &) { join->drawWithRect({0, 0, 160, 160}, nullptr, 1); });
        EXPECT_EQ(test::redBluePixelKind(image, 80, 42), row.inside);
        EXPECT_EQ(test::redBluePixelKind(image, 80, 37), row.outside);
        EXPECT_EQ(test::redBluePixelKind(image, 80, 80), 'b');
    }
}

// The square alone would give a blue centre, so a green centre that is not blue shows that the
// cache image replaced the path.
TEST(Join, aCacheImageIsDrawnAlone)
{
    auto square = bezierWithPath("M 40 40 L 120 40 L 120 120 L 40 120 Z");
    square->setGraphicStyle(bezierTestStyle(true, false, 1));
    auto join = joinOf({square});
    QImage cache(80, 80, QImage::Format_ARGB32_Premultiplied);
    cache.fill(QColor(0, 255, 0));
    (void)join->visibleBounds();
    join->setGraphicCacheImage(cache);
    const QImage image = drawJoinImage([&](GraphicsContext &) { join->drawWithRect({0, 0, 160, 160}, nullptr, 1); });
    EXPECT_GT(qGreen(image.pixel(80, 80)), 100);
    EXPECT_NE(test::redBluePixelKind(image, 80, 80), 'b') << "the path is not drawn under the cache image";
}

// Runs for both stroke positions, since the fill and the line are drawn in a different order in
// each.
TEST(Join, everyBitmapShadowStateIsRestored)
{
    auto left = bezierWithPath("M 20 20 L 60 20 L 60 60 L 20 60 Z");
    auto right = bezierWithPath("M 90 20 L 130 20 L 130 60 L 90 60 Z");
    for (const auto &member : {left, right}) {
        member->setGraphicStyle(bezierTestStyle(true, true, 2));
        CLVMutableShadow shadow;
        shadow.setShadowOn(true);
        shadow.setShadowMethod(ShadowMethod::Bitmap);
        member->setGraphicShadow(std::make_shared<const CLVShadow>(shadow));
    }
    auto join = joinOf({left, right});
    for (const StrokePosition position : {StrokePosition::Front, StrokePosition::Back}) {
        // Only the left square changes, because it is the lead and its style decides the stroke
        // position of the whole join.
        left->setGraphicStyle(bezierTestStyle(true, true, 2, position));
        // Starts as true so that the check also fails if the painting code never runs.
        bool extraRestore = true;
        (void)drawJoinImage([&](GraphicsContext &context) {
            join->drawWithRect({0, 0, 160, 160}, nullptr, 1);
            // The context refuses a restore without a save: nothing was left saved.
            extraRestore = context.restoreGraphicsState();
        });
        EXPECT_FALSE(extraRestore);
    }
}

// The services' arrow drawer is replaced by one that counts its calls and keeps the width it is
// given. A back stroke calls it twice, a front stroke once.
TEST(Join, arrowsAreDrawnOnceOrTwiceWithTheBackStroke)
{
    int arrows = 0;
    // A value no real width has, so the width check at the end fails if the drawer was never
    // called.
    double widthSeen = -1;
    test::FakeDocumentServices services;
    services.joinDrawers.arrows = [&](CLVGraphic &, const BezierPath &, const CLVGraphicStyle &, double minLineWidth) {
        ++arrows;
        widthSeen = minLineWidth;
    };
    CLVDocument document(services);
    // Reports arrows as on without needing any arrow attributes.
    class ArrowedBezier : public CLVBezier {
    public:
        bool arrowIsOn() const override { return true; }
    };
    auto member = std::make_shared<ArrowedBezier>();
    member->setBezPath(test::bezierTestPath("M 10 10 L 100 10"));
    auto join = joinOf({member});
    join->setGraphicDocument(&document);
    for (const auto &[position, expected] : {std::pair{StrokePosition::Back, 2}, std::pair{StrokePosition::Front, 1}}) {
        arrows = 0;
        member->setGraphicStyle(bezierTestStyle(false, true, 1, position));
        (void)drawJoinImage([&](GraphicsContext &) { join->drawWithRect({0, 0, 160, 160}, nullptr, 1); });
        EXPECT_EQ(arrows, expected);
    }
    EXPECT_EQ(widthSeen, 0.5) << "arrows without a window are drawn at least half a point wide";
    // A join outside any drawing has no drawer to draw them.
    join->setGraphicDocument(nullptr);
    // Cleared because the last pass left a count of one.
    arrows = 0;
    (void)drawJoinImage([&](GraphicsContext &) { join->drawWithRect({0, 0, 160, 160}, nullptr, 1); });
    EXPECT_EQ(arrows, 0);
}

// The three components differ, so swapped channels would be noticed, and binary floating point
// holds them exactly, so plain equality works.
TEST(Join, handleColourIsTheJoinIndicator)
{
    test::ThemedDocument drawing;
    drawing.theme.colors[kThemeJoinIndicatorColor] = {0.25, 0.5, 0.75, 1};
    CLVJoin join;
    join.setGraphicDocument(&drawing.document);
    EXPECT_EQ(join.graphicHandleColor(), (GraphicsColor{0.25, 0.5, 0.75, 1}));
    // Away from any drawing the factory theme answers.
    EXPECT_NE(CLVJoin().graphicHandleColor(), (GraphicsColor{0.25, 0.5, 0.75, 1}));
}

} // namespace
} // namespace velloran
