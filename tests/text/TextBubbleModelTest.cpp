// The speech bubble model: the values a bubble starts with, where the tip stands for its
// fractions, the turn that counts for bounds, conversion, and the stored form of every kind,
// damaged values included.
#include "support/FakeDocumentServices.h"
#include "support/FakeViewHost.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/group/CLVGroup.h"
#include "text/TextGraphicClasses.h"
#include "text/kinds/CLVCloudTextBubble.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/CLVRoundedTextBubble.h"
#include "text/kinds/TextBubbleDefaults.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// A controller whose canvas edits the graphic it is given.
class BubbleModelEditingController : public FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    // Null stands for no edit in progress. The conversion test switches this between null and the
    // bubble to show both answers.
    [[nodiscard]] CLVGraphic *editingGraphic() const override { return editing; }
    CLVGraphic *editing = nullptr;
};

// A single NaN or infinite coordinate is enough to fail. Size is checked as well as origin, since
// either can go bad on its own when the path's points do.
bool bubbleModelRectIsFinite(const Rect &rect)
{
    return std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.width())
           && std::isfinite(rect.height());
}

TEST(TextBubbleModel, aBubbleWithoutTipKeysKeepsTheStartingValues)
{
    CLVRoundedTextBubble bubble;
    // An empty dictionary stands for a stored bubble with none of its tip keys. Loading it must
    // leave the members as the constructor set them instead of reading missing keys as zero.
    bubble.loadPropertyListRepresentation(PlistDictionary{});
    EXPECT_EQ(bubble.positionAcrossFractTip(), 0);
    EXPECT_EQ(bubble.positionDownFractTip(), 0.3);
    EXPECT_EQ(bubble.baseWidthFractTip(), 0.1);
    EXPECT_EQ(bubble.lengthFractTip(), 0.25);
    EXPECT_EQ(bubble.angleFromNormalDegreesTip(), 15);
    EXPECT_EQ(bubble.angleBendDegreesTip(), 0);
    EXPECT_EQ(bubble.radiusTextBubble(), 10);
    EXPECT_EQ(bubble.edgeForTip(), kTextBubbleEdgeLeft);
}

TEST(TextBubbleModel, theFractionsPlaceTheTipOnItsEdge)
{
    // Across is a fraction of the width and down of the height: 0.3 across a 200 wide box is x =
    // 60. Corners belong to the top or bottom edge, never to a side. A point on no edge, such as
    // (0.5, 0.5), counts as the right edge, so its base takes x = 200 and keeps y = 50.
    const struct {
        double across, down;
        std::uint64_t edge;
        Point base;
    } rows[] = {
        {1, 0, kTextBubbleEdgeTop, {200, 0}},    {0, 0, kTextBubbleEdgeTop, {0, 0}},
        {0.5, 0.5, kTextBubbleEdgeRight, {200, 50}}, {0, 0.3, kTextBubbleEdgeLeft, {0, 30}},
        {0.3, 1, kTextBubbleEdgeBottom, {60, 100}}, {0, 1, kTextBubbleEdgeBottom, {0, 100}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.across << ", " << row.down);
        CLVTextBubble bubble;
        bubble.setHiddenBounds({{0, 0}, {200, 100}});
        bubble.setPositionAcrossFractTip(row.across);
        bubble.setPositionDownFractTip(row.down);
        // The edge depends on both fractions together, so it is worked out once both are set, and
        // the base point is read after that.
        bubble.updateEdgeForTip();
        EXPECT_EQ(bubble.edgeForTip(), row.edge);
        EXPECT_EQ(bubble.baseHandlePoint(), row.base);
    }
    // The tip's point: 0.25 S out at 15 degrees clockwise of the left edge's normal.
    CLVTextBubble bubble;
    // The fractions are left at their starting values here, 0 across and 0.3 down, which put the
    // base at (0, 30) on the left edge.
    bubble.setHiddenBounds({{0, 0}, {200, 100}});
    const Point tip = bubble.tipHandlePoint();
    // S is the mean of width and height, 150 here, so the tip is 37.5 out. The left edge's normal
    // points along 180 degrees and y grows downwards, so adding 15 turns clockwise on screen. The
    // tip lands near (-36.2, 20.3), above the base.
    const double angle = M_PI + 15 * M_PI / 180;
    EXPECT_NEAR(tip.x, 37.5 * std::cos(angle), 1e-9);
    EXPECT_NEAR(tip.y, 30 + 37.5 * std::sin(angle), 1e-9);
}

TEST(TextBubbleModel, aNewBubbleOfNoWidthTakesTheDefaultSizeAndTheDefaultLook)
{
    registerTextGraphicClasses();
    // Only the width is zero, yet the height of 10 is replaced too: the size becomes 100 x 50 as a
    // whole and the origin stays.
    const std::shared_ptr<CLVGraphic> graphic =
        CLVOvalTextBubble::staticGraphicClass().defaultGraphicWithZone({{20, 30}, {0, 10}});
    auto *bubble = dynamic_cast<CLVOvalTextBubble *>(graphic.get());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->hiddenBounds(), (Rect{{20, 30}, {100, 50}}));
    EXPECT_EQ(bubble->clvContents(), QStringLiteral("Enter Text"));
    // These differ from the values of a bare bubble (left edge, 0 across, 15 degrees), so they
    // show that the factory dictionary was loaded and the edge brought up to date with it.
    EXPECT_EQ(bubble->edgeForTip(), kTextBubbleEdgeBottom);
    EXPECT_EQ(bubble->positionAcrossFractTip(), 0.3);
    EXPECT_EQ(bubble->angleFromNormalDegreesTip(), 25);
    ASSERT_TRUE(bubble->graphicStyle());
    EXPECT_TRUE(bubble->graphicStyle()->drawsFill());
    EXPECT_EQ(bubble->graphicStyle()->lineWidth(), 2);
    EXPECT_EQ(bubble->graphicStyle()->lineColor(), Color::srgb(0.2, 0.2, 0.3, 1));
    EXPECT_EQ(bubble->graphicStyle()->strokePosition(), StrokePosition::Front);

    // The user's own default bubble wins once the drawing's program keeps one; the bubble is
    // sized by the bounds given all the same.
    PlistDictionary user = factoryTxtBubblesProperties();
    // The factory angle is 25, so reading 40 later can only come from this dictionary.
    user.insert(QString::fromLatin1(kAngleFromNormalKey), PlistValue::string(QStringLiteral("40")));
    test::FakeDocumentServices services;
    // No callback is set yet. Services without one must give the same dictionary as no services at
    // all, and so must a callback that answers nothing.
    EXPECT_EQ(defaultTxtBubbleProperties(services), defaultTxtBubbleProperties(DocumentServices::none()));
    services.txtBubbleDefaults = [] { return std::optional<PlistDictionary>(); };
    EXPECT_EQ(defaultTxtBubbleProperties(services), defaultTxtBubbleProperties(DocumentServices::none()))
        << "none answered: the factory bubble";
    services.txtBubbleDefaults = [user] { return std::optional<PlistDictionary>(user); };
    CLVCloudTextBubble custom;
    custom.loadPropertyListRepresentation(defaultTxtBubbleProperties(services));
    EXPECT_EQ(custom.angleFromNormalDegreesTip(), 40);
    // Made outside a drawing, the class's default keeps the factory look in the bounds given.
    const auto sized = CLVCloudTextBubble::staticGraphicClass().defaultGraphicWithZone({{0, 0}, {80, 40}});
    EXPECT_EQ(dynamic_cast<CLVTextBubble &>(*sized).angleFromNormalDegreesTip(), 25);
    EXPECT_EQ(sized->hiddenBounds(), (Rect{{0, 0}, {80, 40}}));
}

TEST(TextBubbleModel, aSmallTurnKeepsUprightBoundsAndALargerOneTurnsThem)
{
    // A fresh bubble for each angle, so no bounds or path worked out for an earlier turn can carry
    // over.
    const auto boundsAt = [](double radians) {
        CLVRoundedTextBubble bubble;
        bubble.setHiddenBounds({{0, 0}, {200, 100}});
        bubble.setRotateRadiansText(radians);
        return bubble.generateVisibleBounds();
    };
    const Rect upright = boundsAt(0);
    // Exact equality: a turn of 0.01 radians, about half a degree, is left out of the bounds
    // entirely. At 0.02 it counts, and the 200 x 100 box alone grows to about 104 high (100 cos
    // 0.02 + 200 sin 0.02).
    EXPECT_EQ(boundsAt(0.01), upright);
    const Rect turned = boundsAt(0.02);
    EXPECT_GT(turned.height(), upright.height());
}

TEST(TextBubbleModel, onlyAPathConversionOfABubbleNotBeingEdited)
{
    registerTextGraphicClasses();
    FakeViewHost view;
    BubbleModelEditingController controller(nullptr, &view);
    // The member count includes the text, which comes last. The cloud's conversion gives three
    // members more than the other kinds.
    const struct {
        std::shared_ptr<CLVTextBubble> bubble;
        std::size_t members;
    } rows[] = {{std::make_shared<CLVRoundedTextBubble>(), 2}, {std::make_shared<CLVCloudTextBubble>(), 5},
                {std::make_shared<CLVShoutTextBubble>(), 2}};
    const CLVGraphicClass &bezier = *graphicClassNamed(u"CLVBezier");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.bubble->graphicClass().name);
        CLVTextBubble &bubble = *row.bubble;
        bubble.setHiddenBounds({{0, 0}, {200, 100}});
        bubble.setCLVContentsWithString(QStringLiteral("Hello"));
        // The bubble learns what is being edited through this controller, so it is attached before
        // the first question about conversion.
        bubble.copyControllerTriad(&controller, nullptr);
        EXPECT_TRUE(bubble.acceptsConvertToClass(bezier));
        EXPECT_FALSE(bubble.acceptsConvertToClass(CLVTextArea::staticGraphicClass()));
        // A refused conversion answers an empty list, not a list holding the unchanged bubble.
        EXPECT_TRUE(bubble.convertToClass(CLVTextArea::staticGraphicClass()).empty());
        controller.editing = &bubble;
        EXPECT_FALSE(bubble.acceptsConvertToClass(bezier));
        // Cleared before converting, because the bubble refuses a conversion for as long as the
        // controller names it as the edited graphic.
        controller.editing = nullptr;

        const CLVGraphic::GraphicList converted = bubble.convertToClass(bezier);
        // The bubble becomes one group, not loose pieces. Its order matters: the bezier outline is
        // first and the text last, with its fill off so that it paints nothing over the outline.
        ASSERT_EQ(converted.size(), 1u);
        const auto *group = dynamic_cast<const CLVGroup *>(converted.front().get());
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->groupArray().size(), row.members);
        EXPECT_EQ(group->groupArray().front()->graphicClass().className(), QStringLiteral("CLVBezier"));
        EXPECT_EQ(group->groupArray().back()->clvContents(), QStringLiteral("Hello"));
        EXPECT_FALSE(group->groupArray().back()->graphicStyle()->drawsFill());
    }
}

TEST(TextBubbleModel, everyKindComesBackFromItsStoredForm)
{
    // The classes are looked up by name below and the result is used at once, so they must be
    // registered first.
    registerTextGraphicClasses();
    for (const char *name : {kCLVTextBubbleClassName, kCLVRoundedTextBubbleClassName, kCLVCloudTextBubbleClassName,
                             kCLVOvalTextBubbleClassName, kCLVShoutTextBubbleClassName}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<CLVGraphic> made = graphicClassNamed(QString::fromLatin1(name))->make();
        auto &bubble = dynamic_cast<CLVTextBubble &>(*made);
        bubble.setHiddenBounds({{10, 20}, {150, 90}});
        // Every value set here differs from its starting value, so a key lost on the way shows up.
        // The fractions and the radius are exact in binary, which lets the checks after the trip
        // through text use plain equality.
        bubble.setPositionAcrossFractTip(0.625);
        bubble.setPositionDownFractTip(1);
        bubble.setBaseWidthFractTip(0.125);
        bubble.setLengthFractTip(0.5);
        bubble.setAngleFromNormalDegreesTip(330);
        bubble.setAngleBendDegreesTip(-20);
        bubble.setRadiusTextBubble(7.5);
        bubble.updateEdgeForTip();
        const PlistDictionary stored = bubble.propertyListRepresentation();
        EXPECT_EQ(stored.value(QString::fromLatin1(kGraphicClassKey)).toString(), QString::fromLatin1(name));
        EXPECT_EQ(stored.value(QStringLiteral("PositionAcrossFract")).toString(), QStringLiteral("0.625"));
        // The keys are spelled out so that a changed constant fails here instead of silently
        // changing the stored form. The radius is expected from every kind, not just the rounded
        // one.
        for (const char *key : {"PositionFractDown", "LengthFractTip", "BaseWidthFract", "AngleFromNormal",
                                "AngleBendDegrees", "RadiusTextBubble"})
            EXPECT_FALSE(stored.value(QString::fromLatin1(key)).isNone()) << key;

        // The class name in the dictionary decides which kind is made.
        const auto read = CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->graphicClass().className(), QString::fromLatin1(name));
        const auto &back = dynamic_cast<CLVTextBubble &>(*read);
        EXPECT_EQ(back.positionAcrossFractTip(), 0.625);
        EXPECT_EQ(back.positionDownFractTip(), 1);
        EXPECT_EQ(back.baseWidthFractTip(), 0.125);
        EXPECT_EQ(back.lengthFractTip(), 0.5);
        EXPECT_EQ(back.angleFromNormalDegreesTip(), 330);
        EXPECT_EQ(back.angleBendDegreesTip(), -20);
        EXPECT_EQ(back.radiusTextBubble(), 7.5);
        // Nothing here calls updateEdgeForTip on the bubble read back, so reading itself must
        // leave the edge in step with the fractions: 1 down is the bottom.
        EXPECT_EQ(back.edgeForTip(), kTextBubbleEdgeBottom);
    }
}

TEST(TextBubbleModel, damagedTipValuesAreClampedAndTheOutlineStaysFinite)
{
    registerTextGraphicClasses();
    for (const char *name : {kCLVRoundedTextBubbleClassName, kCLVCloudTextBubbleClassName, kCLVOvalTextBubbleClassName,
                             kCLVShoutTextBubbleClassName}) {
        SCOPED_TRACE(name);
        PlistDictionary stored;
        stored.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QString::fromLatin1(name)));
        stored.insert(QStringLiteral("Bounds"), PlistValue::string(QStringLiteral("{{0, 0}, {120, 60}}")));
        // Each value is damaged in its own way. Those beyond a limit stop at the nearest one: 7
        // down becomes 1, a base of -3 becomes 0, a bend of -400 becomes -60 and a radius of -8
        // becomes 0. The NaN reads as 0.
        stored.insert(QStringLiteral("PositionAcrossFract"), PlistValue::string(QStringLiteral("nan")));
        stored.insert(QStringLiteral("PositionFractDown"), PlistValue::string(QStringLiteral("7")));
        stored.insert(QStringLiteral("BaseWidthFract"), PlistValue::string(QStringLiteral("-3")));
        stored.insert(QStringLiteral("LengthFractTip"), PlistValue::string(QStringLiteral("1e300")));
        stored.insert(QStringLiteral("AngleFromNormal"), PlistValue::string(QStringLiteral("inf")));
        stored.insert(QStringLiteral("AngleBendDegrees"), PlistValue::string(QStringLiteral("-400")));
        stored.insert(QStringLiteral("RadiusTextBubble"), PlistValue::string(QStringLiteral("-8")));
        const auto read = CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr);
        ASSERT_TRUE(read);
        auto &bubble = dynamic_cast<CLVTextBubble &>(*read);
        EXPECT_EQ(bubble.positionAcrossFractTip(), 0);
        EXPECT_EQ(bubble.positionDownFractTip(), 1);
        EXPECT_EQ(bubble.baseWidthFractTip(), 0);
        // No exact length is fixed. 1e300 is finite but its square is not, so the checks of the
        // rectangles below ask for more than this one.
        EXPECT_TRUE(std::isfinite(bubble.lengthFractTip()));
        // The range is half open, 0 up to but not including 360. A NaN would fail both
        // comparisons.
        EXPECT_GE(bubble.angleFromNormalDegreesTip(), 0);
        EXPECT_LT(bubble.angleFromNormalDegreesTip(), 360);
        EXPECT_EQ(bubble.angleBendDegreesTip(), -60);
        EXPECT_EQ(bubble.radiusTextBubble(), 0);
        EXPECT_TRUE(bubbleModelRectIsFinite(bubble.textBoxPath().bounds()));
        EXPECT_TRUE(bubbleModelRectIsFinite(bubble.generateVisibleBounds()));
        EXPECT_TRUE(bubbleModelRectIsFinite(bubble.generateSelectedBounds()));
    }
}

TEST(TextBubbleModel, aDraggedOutBubbleStartsFromTheUsersDefaultBubble)
{
    PlistDictionary user = factoryTxtBubblesProperties();
    // 0.75 is neither the bare bubble's 0 nor the factory's 0.3, so it shows which source was
    // used.
    user.insert(QString::fromLatin1(kPositionAcrossFractKey), PlistValue::string(QStringLiteral("0.75")));
    test::FakeDocumentServices services;
    services.txtBubbleDefaults = [user] { return std::optional<PlistDictionary>(user); };
    CLVDocument document{services};
    CLVTextBubble bubble;
    FakeViewHost view;
    // The defaults are loaded as the drag begins, before the bubble has a size. The function
    // passes points through unchanged, so the box's corners fall exactly on the points given.
    CLVGraphic::DragCreation drag = bubble.beginDragCreation(&document, &view, {10, 10}, {}, [](Point p) { return p; });
    EXPECT_DOUBLE_EQ(bubble.positionAcrossFractTip(), 0.75);
    // Then it is dragged out like any box.
    bubble.dragCreationTo(drag, {110, 60});
    EXPECT_TRUE(bubble.endDragCreation());
    EXPECT_EQ(bubble.hiddenBounds(), Rect(10, 10, 100, 50));
}

} // namespace
} // namespace velloran::test
