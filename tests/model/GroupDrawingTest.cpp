// Group drawing checked by its pixels: dirty-rectangle culling, the cache image drawn alone, the
// vector and bitmap group shadows, the handles of each edit mode, the locked border, the
// tickled member's tint and the node marks; and the shadow outline each kind of member gives.
#include "support/ConnectorDouble.h"
#include "support/ConnectionPointsDouble.h"
#include "GroupTestFixture.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVShadow.h"
#include "geometry/PathSampling.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVColorModification.h"
#include "model/group/CLVBlend.h"
#include "model/group/GroupShadowOutline.h"
#include "model/hosts/KnifeRoles.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContext.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/RoleAnswers.h"
#include "model/roles/PathConversionRole.h"
#include "support/PathRoleDouble.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

using test::FakeUserInterfaceTheme;
using test::FakeDocumentController;
using test::FakeViewHost;
using test::TestContainedText;

constexpr GraphicsColor kRed{1, 0, 0, 1};
constexpr GraphicsColor kGreen{0, 1, 0, 1};
constexpr GraphicsColor kBlue{0, 0, 1, 1};
// Index of the theme colour that SetUp makes red. The tests tell the group's own handles, border
// and tint (red) from the handles of its members (blue, kThemeGraphicHandleColor) by this pair of
// colours.
constexpr Index kGroupHandleColor = 43;

// A path graphic: fills (or strokes) its path in its paint colour and counts its draws.
class TestBezier : public CLVGraphic, public DrawingPathRole, public PathConversionRole, public test::ConnectorDouble {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        // The class record is a function-local static, so it is built once on first use and every
        // caller gets the same address. The link to the superclass goes through a call too, which
        // builds the superclass record first whatever the order of the first calls.
        static const CLVGraphicClass graphicClass{.name = kCLVBezierClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestBezier>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // The roles come from different objects: PathConversion, Connector and DrawingPath are
    // answered by this object, PathRole by the separate pathRole member. Although the class
    // derives from ConnectorDouble, it answers the Connector role only while the connector flag is
    // set, so one class can play a plain path or a connector. Other ids go on to CLVGraphic.
    GraphicRole *roleFor(RoleId id) override
    {
        if (id == RoleId::PathConversion)
            return roleAs<PathConversionRole>(this);
        if (id == PathRole::kRoleId)
            return roleAs<PathRole>(&pathRole);
        if (id == RoleId::Connector)
            return connector ? roleAs<ConnectorRole>(this) : nullptr;
        return id == RoleId::DrawingPath ? roleAs<DrawingPathRole>(this) : CLVGraphic::roleFor(id);
    }
    std::optional<BezierPath> bezPathForDrawing() override { return path; }
    bool acceptsReversePath() const override { return false; }
    std::shared_ptr<CLVGraphic> reversePath() override { return shared_from_this(); }
    GraphicList dashesToStrokes() override { return {}; }
    GraphicList seperateShadow() override { return {}; }
    bool acceptsConvertToFilledShape() const override { return false; }
    void convertToFilledShapes(GraphicList &) override {}
    bool acceptsScalingTransform() const override { return true; }
    bool acceptsRotationTransform() const override { return true; }
    bool hasDashes() const override { return dashed; }
    bool acceptsDashes() const override { return takesDashes; }
    std::shared_ptr<const CLVDashPattern> dashPattern() const override { return dashes; }
    void setDashPattern(std::shared_ptr<const CLVDashPattern> pattern) override { dashes = std::move(pattern); }
    // The dirty rectangle is ignored on purpose of the count: a member drawn outside it would
    // still raise draws and paint, so any culling the tests see must have been done by the group.
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        // Counted before the early return, so a draw call is recorded even when there is no
        // current context or no path to paint.
        ++draws;
        GraphicsContext *context = GraphicsContext::current();
        if (!context || !path)
            return;
        if (drawsFill()) {
            context->setFillColor(paint);
            context->fillPath(*path);
        } else {
            // The line width is set on a copy, which leaves the stored path as the test gave it.
            // The outline test compares paths for equality, and a changed width must not come in
            // through drawing.
            BezierPath stroked = *path;
            stroked.setLineWidth(graphicStyle()->lineWidth());
            context->setStrokeColor(paint);
            context->strokePath(stroked);
        }
    }

    // Left empty, this stands for a path graphic that has no path: bezPathForDrawing then gives
    // nullopt and drawing paints nothing.
    std::optional<BezierPath> path;
    test::PathRoleDouble pathRole;
    GraphicsColor paint = kRed;
    bool connector = false;
    bool dashed = false;
    bool takesDashes = false;
    std::shared_ptr<const CLVDashPattern> dashes;
    int draws = 0;
};

// A knife: a path whose outline casts no shadow.
class TestKnife : public TestBezier, public KnifeRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        // The superclass is TestBezier's record, not CLVGraphic's, so the class chain matches the
        // C++ inheritance and a knife still counts as a kind of path.
        static const CLVGraphicClass graphicClass{.name = "CLVKnife",
                                                  .superclass = &TestBezier::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestKnife>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // Only the knife role is added; every other id gets TestBezier's answer. A knife therefore
    // offers the same path as a plain TestBezier, and the extra role and class record are what set
    // it apart.
    GraphicRole *roleFor(RoleId id) override { return id == KnifeRole::kRoleId ? roleAs<KnifeRole>(this) : TestBezier::roleFor(id); }
    KnifeRole::GraphicList graphicsForKnife() const override { return {}; }
    void setGraphicsForKnife(KnifeRole::GraphicList) override {}
    void runIntersectCheckWithFlags(std::uint32_t) override {}
    bool haveCutPoint() const override { return false; }
    CLVGraphic *graphicToCut() const override { return nullptr; }
    Point cutPoint() const override { return {}; }
    KnifeCut knifeCut() const override { return {}; }
};

// A text graphic with its in-link point at the left end and its out-link at the right end of
// the line y = 32.5; it counts the link boxes it is asked to draw.
class LinkText : public CLVGraphic, public CLVTextLinkTarget, public test::ConnectionPointsDouble {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<CLVTextLinkTarget, ConnectionPointsRole>(this, role, CLVGraphic::roleFor(role));
    }
    bool acceptsTextLink() const override { return true; }
    bool allowTextLink() const override { return true; }
    Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &) override { return 2; }
    Point pointForConnectionIndex(Index index, const CLVConnectorSpec &) override
    {
        return index == 0 ? Point{10, 32.5} : Point{54, 32.5};
    }
    void setAllowTextLink(bool) override {}
    void swapWithUndoAllowTextLink(bool, bool) override {}
    void removeTextLinkedConnectors() override {}
    CLVGraphic *preTextLinkTargetForPoint(Point, CLVGraphic *) override { return nullptr; }
    CLVGraphic *postTextLinkTargetForPoint(Point, CLVGraphic *) override { return nullptr; }
    GraphicList linkedTextConnectors() override { return {}; }
    GraphicList linkedTextObjects() override { return {}; }
    Index inLinkConnectionIndexForPoint(Point, const CLVConnectorSpec &) override { return -1; }
    Index outLinkConnectionIndexForPoint(Point, const CLVConnectorSpec &) override { return -1; }
    // Nothing is painted here, so the boxes cannot disturb the pixels that the link test reads;
    // the count alone shows how many ends asked for a box.
    void drawLinkTargetBoxInView(GraphicViewHost *, Index, bool, Rect *) override { ++boxes; }
    double editingBoxLineWidth() const override { return 1; }
    CLVGraphic *preLinkTextWithConnectionTarget(const ConnectionTargetEnds &) override { return nullptr; }
    CLVGraphic *postLinkTextWithConnectionTarget(const ConnectionTargetEnds &) override { return nullptr; }
    GraphicList activeTextLinkTargets() override { return {shared_from_this()}; }
    void purgeReflow() override {}

    int boxes = 0;
};

// A text link whose two ends are plain data that the test fills in. It answers both the connection
// target and the connector role, and its class record carries the TextLink kind fact.
class LinkPath : public CLVGraphic, public ConnectionTargetRole, public test::ConnectorDouble {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        return test::answerRoles<ConnectionTargetRole, ConnectorRole>(this, id, CLVGraphic::roleFor(id));
    }
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kCLVTextLinkPathClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<LinkPath>, .kindFacts = kindFacts(KindFact::TextLink)};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    ConnectionTargetEnds connectionTargetEnds() const override { return ends; }

    ConnectionTargetEnds ends;
};

// A theme that also answers size factors. Number 3 gives borderFactor and any other number gives
// no value, which leaves the choice of a fallback to the caller.
class SizedTheme : public FakeUserInterfaceTheme, public UserInterfaceThemeSizeRole {
public:
    const UserInterfaceThemeSizeRole *asUserInterfaceThemeSizeRole() const override { return this; }
    using FakeUserInterfaceTheme::FakeUserInterfaceTheme;
    std::optional<double> uiSizeFactor(int number) const override
    {
        return number == 3 ? std::optional(borderFactor) : std::nullopt;
    }
    double borderFactor = 1;
};

// A view that can report its knobs as hidden. The flag is read on each call, so a test can switch
// it between drawings without making a new view.
class KnobCanvas : public FakeViewHost, public KnobVisibilityRole {
public:
    const KnobVisibilityRole *asKnobVisibilityRole() const override { return this; }
    bool knobsHidden() const override { return hidden; }
    bool hidden = false;
};

// A controller whose zoom is set by the test, in percent: 100 is actual size and 200 is double
// size.
class ZoomController : public FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    double zoomPercent() const override { return zoom; }
    double zoom = 100;
};

// The style is filled in through the mutable class and then copied as its base class. The cast
// makes the shared object a plain CLVGraphicStyle, with no tie to the local that goes away on
// return.
std::shared_ptr<const CLVGraphicStyle> styleWith(bool fill, bool line, double lineWidth)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill);
    style.setDrawsLine(line);
    style.setLineWidth(lineWidth);
    return std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style));
}

// Sets the geometric (hidden) and the drawn (visible) bounds to the same rectangle and marks both
// valid, so the tests work with known numbers. A test that needs the two to differ changes one of
// them afterwards.
void setBounds(CLVGraphic &graphic, const Rect &rect)
{
    graphic.setHiddenBounds(rect);
    graphic.setHiddenBoundsValid(true);
    graphic.setVisibleBounds(rect);
    graphic.setVisibleBoundsValid(true);
}

// Fills without stroking, so the painted pixels are exactly those of the rectangle and the line
// width of 1 has no effect on them. A rectangle of 4, 4, 12, 12 covers pixels 4 to 15 both ways.
std::shared_ptr<TestBezier> filledRect(const Rect &rect, const GraphicsColor &paint = kRed)
{
    auto path = std::make_shared<TestBezier>();
    path->path = BezierPath::withRect(rect);
    path->paint = paint;
    path->setGraphicStyle(styleWith(true, false, 1));
    setBounds(*path, rect);
    return path;
}

// A graphic of the base class, with bounds but no path role of its own and nothing to draw.
std::shared_ptr<CLVGraphic> plainAt(const Rect &rect)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setGraphicStyle(styleWith(false, false, 1));
    setBounds(*graphic, rect);
    return graphic;
}

// Builds a blue shadow that is switched on, with the given method. The edit callback runs after
// all the defaults, so it can override any of them, and the result is an immutable copy.
std::shared_ptr<const CLVShadow> shadowOf(ShadowMethod method, const std::function<void(CLVMutableShadow &)> &edit = {})
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowMethod(method);
    shadow.setShadowColor(Color::srgb(0, 0, 1, 1));
    // Straight down the page by 8.
    shadow.setShadowDrop(8);
    shadow.setShadowAngleDegrees(270);
    // Full size and no blur keep the edges hard and the shadow as large as its source, so single
    // pixels can be tested. A box from y 10 to 26 with a drop of 8 casts a shadow from y 18 to 34,
    // of which 26 to 34 shows below the box.
    shadow.setBloomFraction(1);
    shadow.setShadowBlurRadius(0);
    if (edit)
        edit(shadow);
    return std::make_shared<const CLVShadow>(static_cast<const CLVShadow &>(shadow));
}

struct Pixel {
    int red, green, blue, alpha;
};

// The image stores premultiplied colour, but QImage undoes that when it reads a pixel. A faint red
// tint thus reads as strong red with a low alpha, which is why the tint tests look at alpha alone.
Pixel pixelAt(const QImage &image, int x, int y)
{
    const QColor color = image.pixelColor(x, y);
    return {color.red(), color.green(), color.blue(), color.alpha()};
}

bool isTransparent(const QImage &image, int x, int y)
{
    return pixelAt(image, x, y).alpha == 0;
}

// All four channels must match, alpha included, so a half-transparent red does not pass for kRed
// and an untouched pixel does not pass for any opaque colour.
bool isColor(const QImage &image, int x, int y, const GraphicsColor &color)
{
    const Pixel p = pixelAt(image, x, y);
    // Each component is rounded to 0 to 255 and may be off by 3 steps for rounding in the drawing.
    // For 0.5 the target is int(127.5 + 0.5) = 128, so 125 to 131 pass.
    const auto near = [](int value, double component) { return std::abs(value - int(component * 255 + 0.5)) <= 3; };
    return near(p.red, color.red) && near(p.green, color.green) && near(p.blue, color.blue)
        && near(p.alpha, color.alpha);
}

class GroupDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::registerGroupTestKinds();
        // The document's own edit setting is answered as free. groupOf sets a mode on each group
        // it makes, so the tests do not lean on this answer for the mode they check.
        services.groupEditOfDocument = [](const CLVDocument &) { return std::int32_t(kGroupEditFree); };
        document.setGraphicController(&controller);
        theme.colors[kGroupHandleColor] = kRed;
        theme.colors[kThemeGraphicHandleColor] = kBlue;
        // Border lines 4 wide: 0.25 half handle widths of 4, times 4.
        theme.borderFactor = 4;
        // Tests change theme.colors and theme.named after this point and rely on the handle
        // showing those later values.
        services.theme = theme.handle();
    }
    // A group of the members in the test document, with the drawn and geometric bounds given.
    std::shared_ptr<CLVGroup> groupOf(const CLVGraphic::GraphicList &members, const Rect &bounds,
                                      std::int32_t mode = kGroupEditFixed)
    {
        auto group = std::make_shared<CLVGroup>();
        for (const auto &member : members)
            group->groupAddGraphic(member);
        group->setGraphicDocument(&document);
        group->setGroupEdit(mode);
        group->setGroupEditInEffect(mode);
        // The bounds are set last, after the members, the document and the edit mode, so that the
        // group ends up with the rectangle asked for whatever the earlier steps do to its bounds.
        // That rectangle need not enclose the members; the cache image test uses one that does
        // not.
        setBounds(*group, bounds);
        return group;
    }

    // Runs the drawing into a clear 64 by 64 image at scale 1, so a drawing coordinate is a pixel
    // position and pixel 10 covers 10 to 11. Each call starts from an empty image, and nothing
    // carries over from an earlier drawing.
    QImage draw(const std::function<void()> &drawing)
    {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        {
            // Makes the context current for the callback only. TestBezier finds it through
            // GraphicsContext::current() and paints nothing without it.
            GraphicsContextScope scope(context);
            drawing();
        }
        // Finishing comes after the scope has closed and before the image is returned, so the
        // pixels are complete when the caller reads them.
        context.finish();
        return image;
    }

    // The order of these members matters. The document is built on services, and the controller
    // takes the addresses of document and view, so each comes after what it uses. Destruction runs
    // in reverse, which takes the controller away first and the theme last.
    SizedTheme theme;
    KnobCanvas view;
    test::FakeDocumentServices services;
    CLVDocument document{services};
    ZoomController controller{&document, &view};
};

// --- drawing ---------------------------------------------------------------------------------------

TEST_F(GroupDrawingTest, MembersDrawOnlyWhereTheyMeetTheDirtyRectangle)
{
    struct Case {
        Rect dirty;
        int backDraws;
        int frontDraws;
    };
    // The back box covers 4 to 16 and the front box 40 to 52. The second rectangle, 36 to 56,
    // reaches only the front one. The last, 22 to 32, lies inside the group's bounds of 4 to 52
    // but in the gap between the boxes, so it shows that each member is tested and not just the
    // group.
    const Case cases[] = {
        {{0, 0, 20, 20}, 1, 0},
        {{36, 36, 20, 20}, 0, 1},
        {{0, 0, 64, 64}, 1, 1},
        {{22, 22, 10, 10}, 0, 0},
    };
    // The members are made anew for each case, so their draw counts start at 0.
    for (const Case &c : cases) {
        auto back = filledRect({4, 4, 12, 12}, kRed);
        auto front = filledRect({40, 40, 12, 12}, kGreen);
        auto group = groupOf({back, front}, {4, 4, 48, 48});
        const QImage image = draw([&] { group->drawWithRect(c.dirty, nullptr, 1); });
        EXPECT_EQ(back->draws, c.backDraws);
        EXPECT_EQ(front->draws, c.frontDraws);
        EXPECT_EQ(isColor(image, 10, 10, kRed), c.backDraws == 1);
        EXPECT_EQ(isColor(image, 45, 45, kGreen), c.frontDraws == 1);
    }
}

TEST_F(GroupDrawingTest, ACacheImageIsDrawnAloneWithoutShadowOrMembers)
{
    // Handles drawn by the cache drawing stay invisible.
    theme.colors[kGroupHandleColor] = GraphicsColor{0, 0, 0, 0};
    auto member = filledRect({4, 4, 12, 12});
    // The bounds, 30 to 38, lie away from the member at 4 to 16. Pixels of the cache image and
    // pixels of the member would thus fall in different places, and either can be checked without
    // the other covering it.
    auto group = groupOf({member}, {30, 30, 8, 8});
    group->setGraphicShadow(shadowOf(ShadowMethod::Vector));
    QImage cache(8, 8, QImage::Format_ARGB32_Premultiplied);
    cache.fill(Qt::green);
    group->setGraphicCacheImage(cache);

    const QImage image = draw([&] { group->drawWithRect({0, 0, 64, 64}, nullptr, 1); });
    EXPECT_EQ(member->draws, 0);
    EXPECT_TRUE(isColor(image, 33, 33, kGreen));
    EXPECT_TRUE(isTransparent(image, 10, 10));
    EXPECT_TRUE(isTransparent(image, 10, 22)); // where the shadow would fall
    // The outline is built when a shadow needs it, so a null outline shows that the shadow was
    // skipped before any work was done for it, and not merely painted out of sight.
    EXPECT_EQ(group->groupShadowOutline(), nullptr);
}

TEST_F(GroupDrawingTest, VectorShadowFallsDownFromFilledShapesAndStrokedLines)
{
    auto box = filledRect({10, 10, 16, 16}, kRed);
    auto line = std::make_shared<TestBezier>();
    line->path = BezierPath();
    line->path->moveTo({40, 10});
    line->path->lineTo({40, 40});
    line->paint = kGreen;
    line->setGraphicStyle(styleWith(false, true, 4));
    setBounds(*line, {38, 10, 4, 30});
    // Above the picture, but its shadow falls into it.
    auto above = filledRect({10, -6, 8, 4}, kGreen);
    // The three shadows are kept apart. The box casts to y 18 to 34, the line (x 38 to 42) to y 18
    // to 48, and the member above the image to y 2 to 6 at x 10 to 18. Column 18 lies just right
    // of that last one, which is why pixel (18, 6) must stay clear.
    auto group = groupOf({box, line, above}, {10, -6, 32, 46});
    group->setGraphicShadow(shadowOf(ShadowMethod::Vector));

    const QImage image = draw([&] { group->drawWithRect({0, 0, 64, 64}, nullptr, 1); });
    EXPECT_TRUE(isColor(image, 18, 18, kRed));     // the member over its shadow
    EXPECT_TRUE(isColor(image, 18, 30, kBlue));    // 8 below the box
    EXPECT_TRUE(isTransparent(image, 18, 6));      // nothing above it
    EXPECT_TRUE(isColor(image, 41, 45, kBlue));    // the line's shadow, stroked at the line's width
    EXPECT_TRUE(isTransparent(image, 43, 45));     // but no wider
    EXPECT_TRUE(isTransparent(image, 40, 52));     // and no longer than the drop
    EXPECT_TRUE(isColor(image, 12, 3, kBlue));     // cast from outside the picture
}

TEST_F(GroupDrawingTest, BitmapShadowFallsDownScaledForTheZoom)
{
    struct Case {
        double zoom;
        int renderTarget;
        bool at29;
        bool at32;
    };
    const Case cases[] = {
        {100, 1, true, true},    // the drop of 8 below the box (y 26 to 34)
        {200, 1, true, false},   // the drop halved at 200 %
        {1000, 1, false, false}, // beyond the zoom range: no shadow
        {1000, 1 | 2, true, true}, // a target that ignores the zoom
    };
    for (const Case &c : cases) {
        // Set before the group is made and drawn, since the drawing reads the zoom from the
        // controller. At 200 percent the drop becomes 4, so the shadow ends at y 30: row 29 is
        // still blue and row 32 is clear.
        controller.zoom = c.zoom;
        auto box = filledRect({10, 10, 16, 16}, kRed);
        auto group = groupOf({box}, {10, 10, 16, 16});
        group->setGraphicShadow(shadowOf(ShadowMethod::Bitmap));
        const QImage image = draw([&] { group->drawWithRect({0, 0, 64, 64}, nullptr, c.renderTarget); });
        EXPECT_TRUE(isColor(image, 18, 18, kRed));
        EXPECT_EQ(isColor(image, 18, 29, kBlue), c.at29) << c.zoom;
        EXPECT_EQ(isColor(image, 18, 32, kBlue), c.at32) << c.zoom;
        EXPECT_TRUE(isTransparent(image, 18, 6));
    }
}

TEST_F(GroupDrawingTest, TheColourModificationTintsTheShadowOrLeavesItOut)
{
    // A full tint fraction and full opacity replace the colour completely, so the blue shadow must
    // come out as pure green and not as a blend.
    CLVColorModification tint;
    tint.setOnColorMod(true);
    tint.setTintFractionColorMod(1);
    tint.setOpacityColorMod(1);
    tint.setTintColorColorMod(Color::srgb(0, 1, 0, 1));
    // A copy of the tint with only the outline flag added, so any difference between the two
    // drawings is due to that flag.
    CLVColorModification outline = tint;
    outline.setOutlineColorMod(true);
    for (const ShadowMethod method : {ShadowMethod::Vector, ShadowMethod::Bitmap}) {
        SCOPED_TRACE(int(method));
        auto group = groupOf({filledRect({10, 10, 16, 16})}, {10, 10, 16, 16});
        group->setGraphicShadow(shadowOf(method));
        // One group is drawn three times in a row. The plain drawing comes first, so a shadow
        // outline kept from it must still take the tint, and must still be left out for the
        // outline modification.
        const QImage plain = draw([&] { group->drawWithRect({0, 0, 64, 64}, nullptr, 1); });
        const QImage tinted = draw([&] { group->drawWithRect({0, 0, 64, 64}, &tint, 1); });
        const QImage outlined = draw([&] { group->drawWithRect({0, 0, 64, 64}, &outline, 1); });
        EXPECT_TRUE(isColor(plain, 18, 30, kBlue));
        EXPECT_TRUE(isColor(tinted, 18, 30, kGreen));
        // An outline modification casts no shadow at all.
        EXPECT_TRUE(isTransparent(outlined, 18, 30));
    }
}

// --- the shadow outline ----------------------------------------------------------------------------

TEST_F(GroupDrawingTest, EachKindOfMemberGivesItsOutline)
{
    const Rect box{10, 10, 20, 10};
    // The triangle spans exactly the box, x 10 to 30 and y 10 to 20. The expected path therefore
    // tells whether a member gave its real shape or only the rectangle of its bounds, even though
    // both have the same extent.
    BezierPath triangle;
    triangle.moveTo({10, 10});
    triangle.lineTo({30, 10});
    triangle.lineTo({20, 20});
    triangle.closePath();
    // Gives any member that has a path the same triangle, style and bounds, and returns it with
    // its own type so that a case can still change it. A knife and a plain path then differ in
    // nothing but their class and roles.
    const auto pathMember = [&](auto member) {
        member->path = triangle;
        member->setGraphicStyle(styleWith(true, false, 1));
        setBounds(*member, box);
        return member;
    };
    struct Case {
        const char *name;
        std::function<std::shared_ptr<CLVGraphic>()> make;
        BezierPath expected;
    };
    const Case cases[] = {
        {"path", [&] { return pathMember(std::make_shared<TestBezier>()); }, triangle},
        {"path without its path",
         [&] {
             auto member = pathMember(std::make_shared<TestBezier>());
             member->path.reset();
             return member;
         },
         BezierPath::withRect(box)},
        {"connector",
         [&] {
             auto member = pathMember(std::make_shared<TestBezier>());
             // From here on roleFor answers the Connector role, and that alone turns the expected
             // outline from the triangle into the bounds.
             member->connector = true;
             return member;
         },
         BezierPath::withRect(box)},
        {"knife", [&] { return pathMember(std::make_shared<TestKnife>()); }, BezierPath::withRect(box)},
        {"image or other graphic", [&] { return plainAt(box); }, BezierPath::withRect(box)},
        {"nested group",
         [&] {
             auto nested = std::make_shared<CLVGroup>();
             nested->groupAddGraphic(pathMember(std::make_shared<TestBezier>()));
             // These bounds are larger than the triangle on purpose: the expected outline is the
             // triangle of the inner member, so a rectangle taken from the nested group itself
             // would fail.
             setBounds(*nested, {0, 0, 40, 40});
             return nested;
         },
         triangle},
        {"blend",
         [&] {
             auto blend = std::make_shared<CLVBlend>();
             // The blend holds the same triangle as the nested group, yet the expected outline is
             // its bounds: a blend is not opened up to its members the way a nested group is.
             blend->groupAddGraphic(pathMember(std::make_shared<TestBezier>()));
             setBounds(*blend, box);
             return blend;
         },
         BezierPath::withRect(box)},
    };
    for (const Case &c : cases) {
        auto group = groupOf({c.make()}, box);
        // The outer group has one member, so its outline path is just what that member gave and
        // can be compared directly.
        EXPECT_EQ(group->groupShadowBezier()->outlinePath(), c.expected) << c.name;
    }
}

TEST_F(GroupDrawingTest, TheOutlineCarriesTheShadowAndIsKeptUntilTheEffectsChange)
{
    auto group = groupOf({filledRect({10, 10, 16, 16})}, {10, 10, 16, 16});
    group->setGraphicShadow(shadowOf(ShadowMethod::Vector));
    EXPECT_EQ(group->groupShadowOutline(), nullptr);
    // Asking for the shadow bounds is what builds the outline. It was null one line earlier and is
    // read one line later, so these three steps must stay in this order.
    EXPECT_FALSE(group->groupShadowBounds().isEmpty());
    CLVGroupShadowOutline *outline = group->groupShadowOutline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->graphicShadow(), group->graphicShadow());
    EXPECT_EQ(outline->graphicDocument(), &document);
    EXPECT_TRUE(outline->graphicStyle()->drawsFill());
    EXPECT_FALSE(outline->graphicStyle()->drawsLine());
    EXPECT_EQ(outline->graphicStyle()->strokePosition(), StrokePosition::Back);

    draw([&] { group->drawWithRect({0, 0, 64, 64}, nullptr, 1); });
    // The same pointer after a drawing shows that the outline was reused and not built again.
    EXPECT_EQ(group->groupShadowOutline(), outline);
    // Moving the effects drops the kept outline, and the next drawing builds a new one. The test
    // checks the new one only against null: a new object may take the address of a freed one, so
    // comparing it with the old pointer would prove nothing.
    group->moveEffectesWithVector(5, 0);
    EXPECT_EQ(group->groupShadowOutline(), nullptr);
    draw([&] { group->drawWithRect({0, 0, 64, 64}, nullptr, 1); });
    EXPECT_NE(group->groupShadowOutline(), nullptr);
    group->clearEffects();
    EXPECT_EQ(group->groupShadowOutline(), nullptr);

    // With no shadow there is nothing to outline: the bounds are empty and separating gives an
    // empty list, not a null or an error.
    group->setGraphicShadow(nullptr);
    EXPECT_TRUE(group->groupShadowBounds().isEmpty());
    EXPECT_TRUE(group->seperateShadow().empty());
}

TEST_F(GroupDrawingTest, TheExportTransformBuildsTheOutlineItNeeds)
{
    BezierPath triangle;
    triangle.moveTo({10, 10});
    triangle.lineTo({50, 10});
    triangle.lineTo({20, 30});
    triangle.closePath();
    for (const bool matrix : {false, true}) {
        auto member = filledRect({10, 10, 40, 20});
        // The path is replaced but the bounds stay, which is right because the triangle spans the
        // same x 10 to 50 and y 10 to 30.
        member->path = triangle;
        auto group = groupOf({member}, {10, 10, 40, 20});
        const auto shadow = shadowOf(ShadowMethod::Vector, [&](CLVMutableShadow &s) {
            s.setBloomFraction(1.2);
            s.setShadowAffineMatrixOn(matrix);
            s.setShadowTransformStruct({1, 0.3, -0.2, 0.8, 0, 0});
            s.setShadowPivotRadiusFraction(0.5);
            s.setShadowPivotAngleDegrees(45);
        });
        group->setGraphicShadow(shadow);
        // Must run before cattedTransforms is read, as it fills in the transforms that are
        // compared below.
        group->loadCattedTransformForVectorShadow(*shadow);
        const Point center{30, 20};
        // The centre is the middle of the group's bounds. With the matrix on, the transform also
        // needs the distance to the farthest point of the outline; the corners (10, 10) and (50,
        // 10) are the square root of 500, about 22.4, away. With the matrix off, the radius is 0
        // and no outline has to be built, which the last check confirms.
        const double radius = matrix ? maxSampledDistanceToPath(triangle, center) : 0;
        EXPECT_TRUE(transformsNear(group->cattedTransforms(),
                                   shadow->transformForVectorShadowWithGraphicCenter(center, radius, true), 1e-9))
            << matrix;
        EXPECT_EQ(group->groupShadowOutline() != nullptr, matrix);
    }
}

TEST_F(GroupDrawingTest, SeparatedShadowTakesTheShadowColourAsItsFill)
{
    auto made = std::make_shared<CLVGraphic>();
    services.groupDrawing.separateShadowFromBezier = [&](const CLVShadow &, CLVGraphic &) {
        return std::optional<CLVGraphic::GraphicList>(CLVGraphic::GraphicList{made});
    };
    auto group = groupOf({filledRect({10, 10, 16, 16})}, {10, 10, 16, 16});
    group->setGraphicShadow(shadowOf(ShadowMethod::Vector));
    const CLVGraphic::GraphicList separated = group->seperateShadow();
    ASSERT_EQ(separated.size(), 1u);
    EXPECT_EQ(made->graphicDocument(), &document);
    EXPECT_TRUE(made->graphicStyle()->drawsFill());
    EXPECT_FALSE(made->graphicStyle()->drawsLine());
    EXPECT_EQ(made->graphicStyle()->fillColor(), group->graphicShadow()->shadowColor());
}

TEST_F(GroupDrawingTest, DashesAreTheMembersAll)
{
    const auto dashedPattern = std::make_shared<const CLVDashPattern>();
    struct Case {
        std::vector<std::pair<bool, bool>> members; // dashed, accepts dashes
        bool hasDashes;
        // The pattern of the first member that accepts dashes.
        bool pattern;
    };
    // A group has dashes only if it has members and all of them are dashed. In the fourth case the
    // first member does not accept dashes and is passed over, so the second gives the pattern. In
    // the last case the first accepts dashes but has none, and the search stops there although the
    // second has a pattern.
    const Case cases[] = {
        {{}, false, false},
        {{{true, true}, {false, true}}, false, true},
        {{{true, true}, {true, true}}, true, true},
        {{{false, false}, {true, true}}, false, true},
        {{{false, true}, {true, true}}, false, false},
    };
    for (const Case &c : cases) {
        CLVGraphic::GraphicList members;
        for (const auto &[dashed, accepts] : c.members) {
            auto member = filledRect({0, 0, 4, 4});
            member->dashed = dashed;
            member->takesDashes = accepts;
            member->dashes = dashed ? dashedPattern : nullptr;
            members.push_back(member);
        }
        auto group = groupOf(members, {0, 0, 4, 4});
        EXPECT_EQ(group->hasDashes(), c.hasDashes);
        // Compares the shared pointers, so the group must hand back the member's own pattern
        // object and not an equal copy. A member without dashes, or an empty group, gives a
        // different pointer.
        EXPECT_EQ(group->dashPattern() == dashedPattern, c.pattern);
    }
}

// --- selection handles -----------------------------------------------------------------------------

TEST_F(GroupDrawingTest, HandlesShowTheEditMode)
{
    struct Case {
        std::int32_t mode;
        bool knobsHidden;
        int tintAlpha;
        bool groupKnobs;
        bool memberHandles;
    };
    // The group's knobs are missing only in solid mode, and the members' handles show only in free
    // and rigid mode. Hiding the knobs changes neither; it gives the tint an alpha of 51 in both
    // modes tried, in place of 28 for fixed and 255 for free.
    const Case cases[] = {
        {kGroupEditFree, false, 255, true, true},
        {kGroupEditRigid, false, 28, true, true},
        {kGroupEditFixed, false, 28, true, false},
        {kGroupEditSolid, false, 28, false, false},
        {kGroupEditFixed, true, 51, true, false},
        {kGroupEditFree, true, 51, true, true},
    };
    for (const Case &c : cases) {
        view.hidden = c.knobsHidden;
        auto group = groupOf({filledRect({26, 26, 12, 12})}, {20, 20, 24, 24}, c.mode);
        const QImage image = draw([&] { group->drawHandlesInView(&view); });
        // Each pixel is chosen to be touched by one thing. (42, 25) is inside the group but clear
        // of the member, (15, 30) is on the border left of the bounds, (22, 19) is just above the
        // top edge beside the corner (20, 20), outside the tint, and (28, 27) is near the member's
        // corner (26, 26).
        EXPECT_NEAR(pixelAt(image, 42, 25).alpha, c.tintAlpha, 3) << c.mode;
        EXPECT_TRUE(isColor(image, 15, 30, kRed)) << "border " << c.mode;
        EXPECT_EQ(isColor(image, 22, 19, kRed), c.groupKnobs) << c.mode;
        EXPECT_EQ(isColor(image, 28, 27, kBlue), c.memberHandles) << c.mode;
    }
}

TEST_F(GroupDrawingTest, AFlatGroupLeavesOutTheKnobsOfItsFlatSide)
{
    auto group = groupOf({filledRect({20, 30, 24, 0})}, {20, 30, 24, 0});
    // Only the drawn bounds get a height, 29 to 31; the geometric height stays 0, and that is what
    // makes the group flat. Row 31 lies just below the drawn bounds, so red found there comes from
    // a knob.
    group->setVisibleBounds({20, 29, 24, 2});
    const QImage image = draw([&] { group->drawHandlesInView(&view); });
    EXPECT_TRUE(isColor(image, 22, 31, kRed));  // knob 1 (left end)
    EXPECT_TRUE(isColor(image, 42, 31, kRed));  // knob 8 (right end)
    EXPECT_FALSE(isColor(image, 32, 31, kRed)); // knobs 2 and 7 are not drawn
}

TEST_F(GroupDrawingTest, ASolidMoveLockedGroupShowsTheLockedBorder)
{
    theme.named[QStringLiteral("CLV_Group_Locked")] = kGreen;
    struct Case {
        std::int32_t mode;
        bool moveLocked;
        bool lockedBorder;
    };
    const Case cases[] = {
        {kGroupEditSolid, true, true},
        {kGroupEditSolid, false, false},
        {kGroupEditFixed, true, false},
    };
    for (const Case &c : cases) {
        auto group = groupOf({filledRect({26, 26, 12, 12})}, {20, 20, 24, 24}, c.mode);
        auto lock = std::make_shared<CLVMutableLock>();
        lock->setMoveLock(c.moveLocked);
        group->setCLVLock(lock);
        const QImage image = draw([&] { group->drawHandlesInView(&view); });
        // The border rectangle (16, 16, 32, 32) inset by twice the line width: x = 24 +- 2.
        const Pixel p = pixelAt(image, 23, 32);
        // The limits are loose because other red layers may mix with the green line: mostly green
        // with little red is enough. The locked border needs both solid mode and the move lock, so
        // each of the other cases lacks one of them.
        EXPECT_EQ(p.green > 200 && p.red < 60, c.lockedBorder) << c.mode;
        EXPECT_TRUE(isColor(image, 15, 32, kRed)); // the wide outer border
    }
    // The colour resource of the application stands in when the theme has none.
    theme.named.clear();
    EXPECT_EQ(services.theme.namedColor(u"CLV_Group_Locked"), std::optional(GraphicsColor{0.85, 0.25, 0.2, 0.9}));
    // A default theme, with no test double behind it, must give the same fallback colour as the
    // emptied test theme.
    EXPECT_EQ(UserInterfaceTheme().namedColor(u"CLV_Group_Locked"), std::optional(GraphicsColor{0.85, 0.25, 0.2, 0.9}));
}

TEST_F(GroupDrawingTest, TheTickledMemberItselfGetsTheDoubleTint)
{
    services.groupDrawing.highlightersOn = [](const CLVDocument &) { return true; };
    struct Case {
        Index tickled;
        bool firstDoubled;
        bool secondDoubled;
    };
    const Case cases[] = {
        {0, false, false}, // the text inside the first box has no tint of its own
        {1, true, false},
        {2, false, true},
        {7, false, false},
    };
    // The index counts in the group's member list, where the text is 0, the first box 1 and the
    // second box 2. Index 7 is past the end and must leave both boxes with the single tint.
    for (const Case &c : cases) {
        auto first = filledRect({10, 10, 10, 10});
        auto second = filledRect({40, 40, 10, 10});
        auto text = std::make_shared<TestContainedText>();
        // The container and its tag place the text inside the first box, so the text is a member
        // in its own right but has no tint to double.
        text->container = first;
        text->containerTag = QStringLiteral("10000000");
        setBounds(*text, {12, 12, 6, 6});
        auto group = groupOf({text, first, second}, {10, 10, 40, 40});
        group->setLastTickledMember(c.tickled);
        const QImage image = draw([&] { group->drawHandlesInView(&view); });
        // A single tint has alpha 28. A second layer of the same over it adds 28 * (1 - 28 / 255),
        // about 25, which gives 53.
        EXPECT_NEAR(pixelAt(image, 15, 15).alpha, c.firstDoubled ? 53 : 28, 3) << c.tickled;
        EXPECT_NEAR(pixelAt(image, 45, 45).alpha, c.secondDoubled ? 53 : 28, 3) << c.tickled;
    }
}

TEST_F(GroupDrawingTest, MembersTrackTheirShareOfTheGroupsTrackingKnob)
{
    auto first = filledRect({10, 10, 10, 10});
    auto second = filledRect({30, 30, 10, 10});
    // The second member already tracks a knob of its own. It keeps 7 while the group tracks 13,
    // whereas the first, which has none, takes 3, ten less than the group's number.
    second->setNoteTrackingKnob(7);
    auto group = groupOf({first, second}, {10, 10, 30, 30}, kGroupEditFree);
    group->setNoteTrackingKnob(13);
    // Called outside draw, with no image behind it: the test looks only at the knob numbers that
    // drawing the handles leaves on the members.
    group->drawHandlesInView(&view);
    EXPECT_EQ(first->noteTrackingKnob(), 3);
    EXPECT_EQ(second->noteTrackingKnob(), 7);
    // Zero ends the tracking for all members, including the second one, whose own 7 was left alone
    // before.
    group->setNoteTrackingKnob(0);
    group->drawHandlesInView(&view);
    EXPECT_EQ(first->noteTrackingKnob(), 0);
    EXPECT_EQ(second->noteTrackingKnob(), 0);
}

TEST_F(GroupDrawingTest, AMatchedGroupDrawsOnlyItsMembersMatchHandles)
{
    auto member = filledRect({26, 26, 12, 12});
    member->setMatched(true);
    // The default fixed mode shows no handles on members, as the edit mode test has it. The blue
    // at the member's corner can thus come only from the matching.
    auto group = groupOf({member}, {20, 20, 24, 24});
    group->setMatched(true);
    const QImage image = draw([&] { group->drawHandlesInView(&view); });
    EXPECT_TRUE(isColor(image, 28, 27, kBlue));
    EXPECT_TRUE(isTransparent(image, 15, 30)); // no border
    EXPECT_TRUE(isTransparent(image, 42, 25)); // no tint
}

TEST_F(GroupDrawingTest, ATextLinkThatLeavesAndReentersTheGroupShowsADashedLoop)
{
    theme.colors[36] = GraphicsColor{1, 0, 1, 1};
    controller.halfHandleWidth = 5; // a loop line 1 wide
    // The loop colour has full blue while the group's border and tint are red, so the blue channel
    // alone tells the loop from the rest of the selection.
    const auto loopAt = [](const QImage &image, int x) { return pixelAt(image, x, 32).blue > 100; };
    enum class Other { None, Group, Graphic };
    struct Case {
        Other source;
        Other destination;
        int boxes;
        bool loop;
    };
    const Case cases[] = {
        {Other::Group, Other::Group, 2, true},
        {Other::Group, Other::Graphic, 1, false},
        {Other::Graphic, Other::Graphic, 0, false},
    };
    for (const Case &c : cases) {
        auto text = std::make_shared<LinkText>();
        setBounds(*text, {10, 28, 44, 10});
        // Solid mode draws neither the group's knobs nor the members' handles, which could
        // otherwise cover the row that is being read.
        auto group = groupOf({text}, {10, 28, 44, 10}, kGroupEditSolid);
        auto elsewhere = plainAt({0, 0, 4, 4});
        auto link = test::taggedGraphic<LinkPath>("60000000");
        // The cast gives both branches the same pointer type, which the conditional expression
        // needs. Every value but Group stands for the graphic outside the group.
        const auto end = [&](Other other) {
            return other == Other::Group ? std::static_pointer_cast<CLVGraphic>(group) : elsewhere;
        };
        // Index 0 leads to the text's left point and index 1 to its right one. The box count
        // equals the number of ends that are on the group, while the loop appears only when both
        // are.
        link->ends.ends[0] = {.graphic = end(c.source), .index = 0, .graphicTagString = {}};
        link->ends.ends[1] = {.graphic = end(c.destination), .index = 1, .graphicTagString = {}};
        link->ends.connectorSpec.setConnectorResolution(CLVConnectorSpec::kTextLinkResolution);
        // The link is not a member of the group; the group learns of it through this registration,
        // which has to come before the handles are drawn.
        group->registerConnectionFromGraphic(link);

        const QImage image = draw([&] { group->drawHandlesInView(&view); });
        EXPECT_EQ(text->boxes, c.boxes);
        // Dashes of 10 and 2.5 with gaps of 10 from x = 10: on at 12, off at 25, on at 30.
        EXPECT_EQ(loopAt(image, 12), c.loop);
        EXPECT_FALSE(loopAt(image, 25));
        EXPECT_EQ(loopAt(image, 30), c.loop);
    }
}

TEST_F(GroupDrawingTest, NodeMarksFollowTheHandleShape)
{
    controller.halfHandleWidth = 10; // marks of half side 14.5 round knob 1 at (20, 20)
    for (const int shape : {0, kSquareHandleShape}) {
        const UserInterfaceStatics statics{.handleShape = shape};
        // The services keep only a pointer to this local, so it is set again in each pass and the
        // object must live until the drawing of that pass is done.
        services.interfaceStatics = &statics;
        auto group = groupOf({filledRect({20, 20, 24, 24})}, {20, 20, 24, 24});
        // A node is named by the graphic's tag and a knob number, not by a pointer, so the tag has
        // to come from the very group that is drawn.
        const CLVNode nodes[] = {CLVNode(group->graphicTag(), kTopLeftKnob)};
        const QImage image = draw([&] { group->highlightSelectedNodes(nodes); });
        // The mark's left side runs at x = 20 - 14.5 = 5.5, through the middle of pixel column 5.
        // At (5, 20), halfway down that side, both shapes touch the pixel. At (5, 5), the corner
        // of the surrounding square, only the mark for shape 0 does.
        EXPECT_TRUE(isColor(image, 5, 20, kBlackGraphicsColor)) << shape;
        EXPECT_EQ(isColor(image, 5, 5, kBlackGraphicsColor), shape != kSquareHandleShape) << shape;
    }
}

} // namespace
} // namespace velloran
