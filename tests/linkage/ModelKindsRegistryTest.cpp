// The registry of kinds as the program's start fills it: registerModelKinds puts every kind of
// the model in, once, and an older stored name reads as its kind and is written under the kind's
// own name.
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/kinds/ModelKinds.h"
#include "model/shapes/CLVRectangle.h"

#include <gtest/gtest.h>

#include <array>

namespace velloran {
namespace {

TEST(ModelKinds, EveryKindIsRegisteredUnderItsStoredName)
{
    // The test main registered them; the kinds' own classes answer each name.
    for (const char *name : {"CLVBezier", "CLVQuadraticBezier", "CLVQuadContinuousBezier", "CLVContinuousBezier",
                             "CLVPencilBez", "CLVBrushBez", "CLVSilhouette", "CLVPath", "CLVPolygon", "CLVRectangle",
                             "CLVDiamond", "CLVRotatedRect", "CLVRotatedOval", "CLVRadiusRectangle",
                             "CLVRoundedRectangle", "CLVBiOctagonRect", "CLVOval", "CLVCircle", "CLVSquare",
                             "CLVEquilateralPolygon", "CLVArc", "CLVLine", "CLVGuideLine", "CLVVerticalGuide",
                             "CLVHorizontalGuide", "CLVTicker", "CLVPathPath", "CLVConnector", "CLVOrthConnector",
                             "CLVOrthogonalPath", "CLVOrthRadiusPath",
                             "CLVImage", "CLVJPGImage", "CLVPDFImage"}) {
        const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(name));
        ASSERT_NE(graphicClass, nullptr) << name;
        EXPECT_STREQ(graphicClass->name, name);
        const std::shared_ptr<CLVGraphic> made = graphicClass->make();
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(&made->graphicClass(), graphicClass) << name;
    }
    // The creation tool's data comes with the class.
    const CLVGraphicClass *rectangle = graphicClassNamed(u"CLVRectangle");
    ASSERT_NE(rectangle, nullptr);
    EXPECT_TRUE(rectangle->createsByDragging);
    // The connector tool draws one by a drag like any path.
    const CLVGraphicClass *connector = graphicClassNamed(u"CLVConnector");
    ASSERT_NE(connector, nullptr);
    EXPECT_TRUE(connector->createsByDragging);
    EXPECT_TRUE(rectangle->defaultGraphicWithZone(Rect{10, 10, 100, 60}));
}

// A stand-in for a kind registered after the model's, under a model kind's name.
class LaterRectangle : public CLVRectangle {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{
            .name = "CLVRectangle",
            .superclass = &CLVRectangle::staticGraphicClass(),
            .make = makeGraphicOfKind<LaterRectangle>,
        };
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

TEST(ModelKinds, ASecondRegistrationOfTheKindsKeepsALaterOne)
{
    registerGraphicClass(LaterRectangle::staticGraphicClass());
    registerModelKinds();
    EXPECT_EQ(graphicClassNamed(u"CLVRectangle"), &LaterRectangle::staticGraphicClass());
    registerGraphicClass(CLVRectangle::staticGraphicClass());
    EXPECT_EQ(graphicClassNamed(u"CLVRectangle"), &CLVRectangle::staticGraphicClass());
}

TEST(ModelKinds, AnOlderNameReadsAsTheKindAndIsWrittenUnderItsOwn)
{
    static constexpr std::array<const char *, 2> olderNames = {"CLVOlderBox", "CLVOldestBox"};
    registerGraphicClass(CLVRectangle::staticGraphicClass(), olderNames);
    for (const char *older : olderNames) {
        EXPECT_EQ(graphicClassNamed(QString::fromLatin1(older)), &CLVRectangle::staticGraphicClass()) << older;
        PlistDictionary stored = CLVRectangle().propertyListRepresentation();
        stored.insert(QStringLiteral("Class"), PlistValue::string(QString::fromLatin1(older)));
        const std::shared_ptr<CLVGraphic> read =
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(stored), nullptr, nullptr);
        ASSERT_TRUE(read) << older;
        EXPECT_EQ(&read->graphicClass(), &CLVRectangle::staticGraphicClass()) << older;
        EXPECT_EQ(read->propertyListRepresentation().value(u"Class").toString(), QStringLiteral("CLVRectangle"));
    }
    // Older names are read, never listed as classes of their own.
    const std::vector<QString> names = registeredGraphicClassNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), QStringLiteral("CLVOlderBox")), names.end());
}

} // namespace
} // namespace velloran
