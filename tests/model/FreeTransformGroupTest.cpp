// The free-transform group: transformed bounds, scaling into the free transform, moving with an
// extra transform, connection points, single-element replacement, drawing checked by pixels, and
// the "ExoTransform" key written, read (also from a file written apart from our writer) and
// refused when damaged.
#include "support/ConnectionPointsDouble.h"
#include "InteractiveTestFixture.h"

#include "foundation/GeometryDictionaries.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "platform/GraphicsContext.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace velloran {
namespace {

using test::expectRectNear;
using test::InteractiveFixture;
using test::TestBoxGraphic;


// A box that offers its corners as connection points.
class CornerPointsBox : public TestBoxGraphic, public test::ConnectionPointsDouble {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<ConnectionPointsRole>(this, role, TestBoxGraphic::roleFor(role));
    }
    Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &) override { return 4; }
    Point pointForConnectionIndex(Index index, const CLVConnectorSpec &) override
    {
        const Point corners[] = {{box.minX(), box.minY()}, {box.maxX(), box.minY()}, {box.maxX(), box.maxY()},
                                 {box.minX(), box.maxY()}};
        return index >= 0 && index < 4 ? corners[index] : Point{-999, -999};
    }
};

// A transform dictionary as another writer might store it, numbers written as they are.
PlistDictionary rawTransformDictionary(const AffineTransform &t)
{
    PlistDictionary dictionary;
    const std::pair<const char *, double> terms[] = {{"coefficientM11", t.m11}, {"coefficientM12", t.m12},
                                                     {"coefficientM21", t.m21}, {"coefficientM22", t.m22},
                                                     {"coefficientTX", t.tX},   {"coefficientTY", t.tY}};
    for (const auto &[key, value] : terms)
        dictionary.insert(QString::fromLatin1(key), PlistValue::real(value));
    return dictionary;
}

CLVConnectorSpec fixedSnapSpec(double snapDistance)
{
    CLVConnectorSpec spec;
    spec.setSnapDistance(snapDistance);
    spec.setDynamicSnapDistance(false);
    return spec;
}

std::shared_ptr<const CLVGraphicStyle> redFill()
{
    CLVMutableGraphicStyle style;
    style.setDrawsLine(false);
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(1, 0, 0));
    return std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style));
}

bool isRedAt(const QImage &image, int x, int y)
{
    const QColor color = image.pixelColor(x, y);
    return color.alpha() > 200 && color.red() > 200 && color.green() < 50;
}

class FreeTransformGroupTest : public InteractiveFixture {
protected:
    QImage drawGroup(CLVGraphic &group, const Rect &dirty = {0, 0, 64, 64})
    {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            group.drawWithRect(dirty, nullptr, 1);
        }
        context.finish();
        return image;
    }
};

TEST_F(FreeTransformGroupTest, NewGroupHasItsMembersBoundsAndAWiderBorder)
{
    auto group = wrap<CLVFreeTransformInteractive>(rectangleMember());
    EXPECT_EQ(group->hiddenBounds(), (Rect{0, 0, 100, 20}));
    EXPECT_EQ(group->rotationDegrees(), 0);
    EXPECT_DOUBLE_EQ(group->groupBorder(), 18);
    EXPECT_EQ(group->determineGroupEdit(), kGroupEditFixed);
}

TEST_F(FreeTransformGroupTest, AQuarterTurnTurnsBothBoxesAboutTheSameCentre)
{
    auto group = wrap<CLVFreeTransformInteractive>(rectangleMember());
    group->setRotationRadians(std::numbers::pi / 2);
    expectRectNear(group->hiddenBounds(), {40, -40, 20, 100}, 1e-9);
    // The drawn box (the outline's half-point line round it) turns about the same centre.
    expectRectNear(group->visibleBounds(), rectInset(group->hiddenBounds(), -0.5, -0.5), 1e-9);
    EXPECT_NEAR(group->rotationDegrees(), 90, 1e-9);
    // Written with translation 0, 0 whatever was stored.
    EXPECT_EQ(group->graphicTransform()->tX, 0);
    EXPECT_EQ(group->graphicTransform()->tY, 0);

    // The angle adds to the rotation.
    auto twice = wrap<CLVFreeTransformInteractive>(rectangleMember());
    twice->setRotationRadians(0.5);
    twice->setRotationRadians(0.5);
    EXPECT_NEAR(twice->rotationRadians(), 1, 1e-12);
}

TEST_F(FreeTransformGroupTest, ScalingGoesIntoTheFreeTransformAboutTheCentre)
{
    auto member = rectangleMember();
    auto group = wrap<CLVFreeTransformInteractive>(member);
    group->setRotationRadians(0.3);
    const AffineTransform before = group->freeLinearPart();
    const Point centre = group->hiddenBounds().center();
    for (const Point hold : {Point{0, 0}, Point{500, -70}}) {
        SCOPED_TRACE(hold.x);
        group->setFreeLinearPart(before);
        group->invalidateBounds();
        group->scaleGroupGraphics(AffineTransform::scaling(2, 1), hold);
        const AffineTransform after = group->freeLinearPart();
        EXPECT_NEAR(after.m11, 2 * before.m11, 1e-12);
        EXPECT_NEAR(after.m21, 2 * before.m21, 1e-12);
        EXPECT_NEAR(after.m12, before.m12, 1e-12);
        EXPECT_NEAR(after.m22, before.m22, 1e-12);
        EXPECT_NEAR(group->hiddenBounds().center().x, centre.x, 1e-9);
        EXPECT_NEAR(group->hiddenBounds().center().y, centre.y, 1e-9);
    }
    // The member itself is never scaled.
    EXPECT_EQ(member->box, (Rect{0, 0, 100, 20}));
    EXPECT_TRUE(member->transforms.empty());
}

TEST_F(FreeTransformGroupTest, MovingKeepsARotatingExtraTransformOnTheMembersCentre)
{
    auto member = rectangleMember();
    auto group = wrap<CLVFreeTransformInteractive>(member);
    AffineTransform turn = AffineTransform::translation(-50, -10);
    turn.append(AffineTransform::rotationRadians(0.7));
    turn.append(AffineTransform::translation(50, 10));
    group->transformGraphicAndGradientFill(CLVAffineTrans(turn));
    group->invalidateBounds();
    (void)group->hiddenBounds();

    group->moveBy(30, 12);
    group->didMoveWithVector(30, 12);
    const Point mapped = group->exoTransform()->transformPoint(member->hiddenBounds().center());
    EXPECT_NEAR(mapped.x, group->hiddenBounds().center().x, 0.001);
    EXPECT_NEAR(mapped.y, group->hiddenBounds().center().y, 0.001);
    EXPECT_NEAR(group->hiddenBounds().center().x, 80, 1e-9);

    // A pure translation carries the centre along by itself: nothing is appended.
    auto shifted = wrap<CLVFreeTransformInteractive>(rectangleMember());
    shifted->setExoTransform(CLVAffineTrans(AffineTransform::translation(5, 5)));
    shifted->invalidateBounds();
    (void)shifted->hiddenBounds();
    shifted->moveBy(10, 0);
    shifted->didMoveWithVector(10, 0);
    EXPECT_EQ(static_cast<const AffineTransform &>(*shifted->exoTransform()), AffineTransform::translation(5, 5));
}

TEST_F(FreeTransformGroupTest, ConnectionPointsTurnWithTheGroup)
{
    auto first = test::boxOfKind<CornerPointsBox>({0, 0, 100, 20});
    auto second = test::boxOfKind<CornerPointsBox>({0, 0, 100, 20});
    auto group = std::make_shared<CLVFreeTransformInteractive>();
    group->groupAddGraphic(first);
    group->groupAddGraphic(second);
    const CLVConnectorSpec spec = fixedSnapSpec(5);

    // Far outside the hidden bounds grown by the snap distance: none.
    EXPECT_EQ(group->connectionIndexNearestPoint({107.5, 10}, spec, nullptr), -1);
    // Two members with the same point: the earlier index wins the tie.
    EXPECT_EQ(group->connectionIndexNearestPoint({101, 1}, spec, nullptr), 1);

    group->setRotationRadians(std::numbers::pi / 2);
    // Corner (100, 0) turns about (50, 10) to (60, 60).
    const Point turned = group->pointForConnectionIndex(1, spec);
    EXPECT_NEAR(turned.x, 60, 1e-9);
    EXPECT_NEAR(turned.y, 60, 1e-9);
    EXPECT_EQ(group->connectionIndexNearestPoint({61, 59}, spec, nullptr), 1);
    EXPECT_EQ(group->connectionIndexNearestPoint({61, 59}, spec, first.get()), 5);
    EXPECT_EQ(group->connectionIndexNearestPoint({101, 1}, spec, nullptr), -1);
}

TEST_F(FreeTransformGroupTest, SingleElementReplacement)
{
    // Nothing to show: the member replaces the group.
    auto plain = wrap<CLVFreeTransformInteractive>(rectangleMember());
    CLVGraphic::GraphicList replacements;
    plain->replacementsForSingleElementFreeTransforms(replacements);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements.front(), plain->groupArray().front());

    // A rectangle under an extra transform stays in its group.
    auto turnedRect = wrap<CLVFreeTransformInteractive>(rectangleMember());
    turnedRect->setExoTransform(CLVAffineTrans(AffineTransform::rotationRadians(0.5)));
    replacements.clear();
    turnedRect->replacementsForSingleElementFreeTransforms(replacements);
    EXPECT_TRUE(replacements.empty());

    // Text takes the map the group draws it with and stays where the group showed it.
    auto text = textMember({0, 0, 100, 20});
    auto turnedText = wrap<CLVFreeTransformInteractive>(text);
    turnedText->setRotationRadians(std::numbers::pi / 2);
    const Rect shown = turnedText->hiddenBounds();
    replacements.clear();
    turnedText->replacementsForSingleElementFreeTransforms(replacements);
    ASSERT_EQ(replacements.size(), 1u);
    expectRectNear(text->box, shown, 1e-9);
}

TEST_F(FreeTransformGroupTest, DrawsThroughTheTransformAndNothingWhenNearlySingular)
{
    auto member = TestBoxGraphic::make({12, 27, 40, 10});
    member->setGraphicStyle(redFill());
    auto group = wrap<CLVFreeTransformInteractive>(member);
    group->setRotationRadians(std::numbers::pi / 2);

    const QImage turned = drawGroup(*group);
    EXPECT_TRUE(isRedAt(turned, 32, 15));
    EXPECT_FALSE(isRedAt(turned, 15, 32));
    // A dirty rectangle that misses the turned member draws nothing.
    EXPECT_FALSE(isRedAt(drawGroup(*group, {0, 28, 20, 8}), 32, 15));

    group->setFreeLinearPart(AffineTransform::scaling(0.02, 0.02));
    group->invalidateBounds();
    const int drawsBefore = member->draws;
    (void)drawGroup(*group);
    EXPECT_EQ(member->draws, drawsBefore);
}

// With only an extra transform, the group is bounded and drawn where the transform shows its
// member: the rectangle to draw is the drawing's, not the member's own.
TEST_F(FreeTransformGroupTest, AnExtraTransformBoundsAndDrawsTheMemberWhereItShows)
{
    auto member = TestBoxGraphic::make({4, 4, 8, 8});
    member->setGraphicStyle(redFill());
    auto group = wrap<CLVFreeTransformInteractive>(member);
    AffineTransform shown = AffineTransform::scaling(2, 2);
    shown.append(AffineTransform::translation(30, 30));
    group->setExoTransform(CLVAffineTrans(shown));
    group->invalidateBounds();

    expectRectNear(group->exactBounds(), {38, 38, 16, 16}, 1e-9);
    EXPECT_TRUE(isRedAt(drawGroup(*group, group->exactBounds()), 46, 46));
    EXPECT_FALSE(isRedAt(drawGroup(*group, {0, 0, 20, 20}), 46, 46)) << "a rectangle over the member's own place misses it";
}

// Fitting a drawing to its pages scales every graphic's geometry and keeps its line widths: a
// free-transform group scales its member and carries its extra transform through the scale,
// rather than laying the scale on top, where it would thin the member's lines too.
TEST_F(FreeTransformGroupTest, APureScalingScalesTheMemberAndCarriesTheExtraTransform)
{
    auto member = TestBoxGraphic::make({100, 100, 40, 20});
    auto group = wrap<CLVFreeTransformInteractive>(member);
    AffineTransform turned = AffineTransform::rotationRadians(std::numbers::pi / 2);
    turned.append(AffineTransform::translation(400, 0));
    group->setExoTransform(CLVAffineTrans(turned));
    group->invalidateBounds();
    const Rect before = group->exactBounds();

    CLVAffineTrans fit;
    fit.scale(0.25, 0.25);
    fit.setPureScaling(true);
    group->transformGraphicAndGradientFill(fit);
    group->invalidateBounds();

    expectRectNear(member->box, {25, 25, 10, 5}, 1e-9);
    // The turned member lay on {280, 100, 20, 40}; its line's overhang is kept, not scaled.
    const double overhang = (before.width() - 20) / 2;
    expectRectNear(group->exactBounds(), {70 - overhang, 25 - overhang, 5 + 2 * overhang, 10 + 2 * overhang}, 1e-9);
    ASSERT_TRUE(group->exoTransform());
    EXPECT_NEAR(group->exoTransform()->m12, 1, 1e-12) << "the turn is kept";
    EXPECT_NEAR(std::hypot(group->exoTransform()->m11, group->exoTransform()->m12), 1, 1e-12) << "no scale laid on top";
}

TEST_F(FreeTransformGroupTest, HitTestsMapThePointBack)
{
    auto group = wrap<CLVFreeTransformInteractive>(rectangleMember(), false);
    group->setRotationRadians(std::numbers::pi / 2);
    // Not selected: the members are asked, with the point mapped back into their space.
    EXPECT_TRUE(group->graphicHitPoint({50, 45}, 1));
    EXPECT_FALSE(group->graphicHitPoint({90, 10}, 1));
}

// --- the stored form --------------------------------------------------------------------------------

TEST_F(FreeTransformGroupTest, ExoTransformIsWrittenReadAndAbsent)
{
    auto group = wrap<CLVFreeTransformInteractive>(rectangleMember(), false);
    group->setRotationRadians(0.25);
    EXPECT_FALSE(group->propertyListRepresentation().contains(QString::fromLatin1(kExoTransformKey)));

    const AffineTransform exo{0, 1, -1, 0, 7, 9};
    group->setExoTransform(CLVAffineTrans(exo));
    const PlistDictionary stored = group->propertyListRepresentation();
    ASSERT_TRUE(stored.value(QString::fromLatin1(kExoTransformKey)).isDictionary());

    auto read = std::dynamic_pointer_cast<CLVFreeTransformInteractive>(
        CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, nullptr));
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->exoTransform());
    EXPECT_EQ(static_cast<const AffineTransform &>(*read->exoTransform()), exo);
    EXPECT_NEAR(read->rotationRadians(), 0.25, 1e-12);
    EXPECT_EQ(read->memberCount(), 1);

    // Matrix text reads too; a missing key removes the extra transform the object had.
    PlistDictionary asText = stored;
    asText.insert(QString::fromLatin1(kExoTransformKey), PlistValue::string(QStringLiteral("matrix 1 0 0 1 4 5")));
    read->loadPropertyListRepresentation(asText);
    ASSERT_TRUE(read->exoTransform());
    EXPECT_EQ(read->exoTransform()->tX, 4);
    PlistDictionary without = stored;
    without.remove(QString::fromLatin1(kExoTransformKey));
    read->loadPropertyListRepresentation(without);
    EXPECT_FALSE(read->exoTransform());
}

TEST_F(FreeTransformGroupTest, DamagedTransformsReadAsNone)
{
    auto group = wrap<CLVFreeTransformInteractive>(rectangleMember(), false);
    const PlistDictionary stored = group->propertyListRepresentation();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        const char *key;
        PlistValue value;
        bool freeTransformKept;
    };
    const Case cases[] = {
        {"exo of another type", kExoTransformKey, PlistValue::integer(3), true},
        {"exo with infinity", kExoTransformKey, PlistValue(rawTransformDictionary({inf, 0, 0, 1, 0, 0})), true},
        {"exo with NaN", kExoTransformKey,
         PlistValue(rawTransformDictionary({1, std::nan(""), 0, 1, 0, 0})), true},
        {"free transform with infinity", "GraphicTransform", PlistValue(rawTransformDictionary({1, 0, inf, 1, 0, 0})),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlistDictionary damaged = stored;
        damaged.insert(QString::fromLatin1(c.key), c.value);
        auto read = std::dynamic_pointer_cast<CLVFreeTransformInteractive>(
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(damaged), nullptr, nullptr));
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->exoTransform());
        EXPECT_EQ(read->graphicTransform() != nullptr, c.freeTransformKept);
        const Rect bounds = read->hiddenBounds();
        EXPECT_TRUE(std::isfinite(bounds.width()) && std::isfinite(bounds.minX()));
    }
}

TEST_F(FreeTransformGroupTest, ReadsAStoredFileWrittenApartFromOurWriter)
{
    QFile file(test::testDataPath(QStringLiteral("groups/free-transform-group.plist")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PlistValue root = plistFromData(file.readAll());
    ASSERT_TRUE(root.isDictionary());
    auto group = std::dynamic_pointer_cast<CLVFreeTransformInteractive>(
        CLVGraphic::graphicWithPropertyListRepresentation(root, nullptr, nullptr));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->memberCount(), 1);
    // A quarter turn stored with a translation, which does not count.
    EXPECT_NEAR(group->rotationDegrees(), 90, 1e-9);
    EXPECT_EQ(group->graphicTransform()->tX, 0);
    ASSERT_TRUE(group->exoTransform());
    EXPECT_EQ(group->exoTransform()->tX, 10);
    expectRectNear(group->hiddenBounds(), {50, -40, 20, 100}, 1e-9);
}

} // namespace
} // namespace velloran
