// Every radial kind of the Stellate palette, as a table: registered and drawn out, its named
// parameters and stored keys read back whole into a new shape, the read budget charging at least
// what its outline builds, and a stored count past the cap refused.
#include "attributes/CLVArrow.h"
#include "foundation/CLVXMLElement.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "model/kinds/ModelKinds.h"
#include "model/path/CLVBezier.h"
#include "model/graphic/GraphicKind.h"
#include "model/graphic/MeasurementReport.h"
#include "model/roles/ContentMetricsRole.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Tests of the radial shapes through their class objects: a name is looked up, the class makes a
// shape, and the shape is driven through its roles instead of its concrete type. The first two
// tests walk this table, so a kind added here gets both the storage and the report checks; the SVG
// test has its own rows. Each test registers the kinds before its first lookup and so can run
// alone. Parameters are set before bezCreate, which builds the outline that the later path and SVG
// checks read.
constexpr const char *kRadialKinds[] = {
    "CLVEquilateralPolygon", "CLVConvexEPoly", "CLVConcaveEPoly", "CLVFreeEPoly", "CLVAltConvexEPoly",
    "CLVAltConcaveEPoly", "CLVCrossStar", "CLVSmoothFreeEPoly", "CLVDualRadiusEPoly", "CLVStar",
    "CLVFreeStar", "CLVGearStellate", "CLVSmoothFreeStar", "CLVFocusStar", "CLVStraightGearStellate",
    "CLVStaggerFreeStar", "CLVFocusFreeStar", "CLVFocusGearStellate", "CLVSmoothStaggerFreeStar",
    "CLVFocusSmoothFreeStar", "CLVFocusStraightGearStellate", "CLVSpoke", "CLVFreeSpoke", "CLVRectSpoke",
};

TEST(StellateKinds, everyKindStoresItsParametersAndReadsThemBack)
{
    registerModelKinds();
    for (const char *name : kRadialKinds) {
        SCOPED_TRACE(name);
        const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(name));
        // A failed ASSERT leaves the whole test, so the kinds after this one go unchecked; a
        // failed EXPECT lets the loop go on.
        ASSERT_NE(graphicClass, nullptr);
        EXPECT_TRUE(graphicClass->createsByDragging);
        const std::shared_ptr<CLVGraphic> made = graphicClass->make();
        auto *shape = made->role<StellateDetailsRole>();
        ASSERT_NE(shape, nullptr);
        // The request for 8 goes through the kind's own rule first, since a kind may answer with a
        // different count.
        shape->setSidesStellate(shape->allowedNSidesForRequestedNSides(8));
        shape->setCenterStellate({40, 60});
        shape->setRadiusStellate(50);
        shape->setInsideRadiusStellate(20);
        // Each named parameter moved off its value (the gears' fractions stay in their range).
        for (const QString &parameter : shape->stellateParameterNameStrings()) {
            EXPECT_TRUE(shape->acceptsParameter(parameter)) << parameter.toStdString();
            // The expected value is what verifyValue returns, not the raw sum, so a kind may limit
            // it. A value of 0.5 is offered as 0.625, and whatever comes back must then be read
            // back unchanged.
            const double moved = shape->verifyValue(shape->valueWithParameter(parameter) + 0.125, parameter);
            shape->setValue(moved, parameter);
            EXPECT_DOUBLE_EQ(shape->valueWithParameter(parameter), moved) << parameter.toStdString();
        }
        // An unknown name is declined, and reading it gives 0 instead of failing.
        EXPECT_FALSE(shape->acceptsParameter(QStringLiteral("Wobble")));
        EXPECT_EQ(shape->valueWithParameter(QStringLiteral("Wobble")), 0);
        shape->bezCreate();
        const PlistDictionary stored = made->propertyListRepresentation();

        const std::shared_ptr<CLVGraphic> read = graphicClass->make();
        read->loadPropertyListRepresentation(stored);
        read->role<StellateDetailsRole>()->bezCreate();
        // Comparing whole dictionaries catches a key that is written but not read: the new shape
        // would store its own starting value there, not the moved one.
        EXPECT_EQ(read->propertyListRepresentation(), stored);
        const auto *outline = graphicOfKind<CLVBezier>(read.get());
        ASSERT_NE(outline, nullptr);
        // This count includes the move and the close. A plain octagon has 1 + 8 + 1 = 10 elements,
        // so with the allowance of 3 below a charge of 7 is enough.
        const Index elements = outline->path().elementCount();
        EXPECT_GT(elements, 0);
        // The budget charges the outline's elements, give or take its move and close.
        EXPECT_GE(graphicClass->storedPathElements(stored) + 3, std::uint64_t(elements));

        // A count past the cap is refused: the shape keeps the one it had.
        PlistDictionary huge = stored;
        // Only this entry differs from the dictionary that loaded above, so a refusal is due to
        // the count. The number still fits a signed 32-bit integer, so the cap is tested and not
        // an overflow.
        huge.insert(QStringLiteral("StellateNumberSides"), PlistValue::string(QStringLiteral("1000000000")));
        const std::shared_ptr<CLVGraphic> kept = graphicClass->make();
        // Taken from the new shape before loading, because it holds its kind's starting count and
        // not the one set above.
        const Index before = kept->role<StellateDetailsRole>()->sidesStellate();
        kept->loadPropertyListRepresentation(huge);
        EXPECT_EQ(kept->role<StellateDetailsRole>()->sidesStellate(), before);
        // The class answers from the dictionary alone, without a shape, and charges nothing for a
        // count that loading refuses.
        EXPECT_EQ(graphicClass->storedPathElements(huge), 0u);
    }
}

TEST(StellateKinds, everyKindReportsItsRadiusAndCentre)
{
    registerModelKinds();
    for (const char *name : kRadialKinds) {
        SCOPED_TRACE(name);
        const std::shared_ptr<CLVGraphic> made = graphicClassNamed(QString::fromLatin1(name))->make();
        auto *shape = made->role<StellateDetailsRole>();
        shape->setSidesStellate(shape->allowedNSidesForRequestedNSides(8));
        shape->setCenterStellate({40, 60});
        shape->setRadiusStellate(50);
        shape->bezCreate();
        auto *reports = made->role<ContentMetricsRole>();
        ASSERT_NE(reports, nullptr);
        for (const std::int32_t kind : {kReportRadius, kReportCenter, kReportPair})
            EXPECT_TRUE(reports->supportsDimensionReport(kind)) << kind;
        const auto radius = reports->dimensionReport(kReportRadius, 0, nullptr);
        // The size is asserted before any element is read, here and for the two reports below.
        ASSERT_TRUE(radius && radius->size() == 1);
        EXPECT_EQ(radius->front().value(), 50);
        EXPECT_EQ(radius->front().kind(), ReportValueKind::Radius);
        const auto center = reports->dimensionReport(kReportCenter, 0, nullptr);
        ASSERT_TRUE(center && center->size() == 2);
        EXPECT_EQ((*center)[0].value(), 40);
        EXPECT_EQ((*center)[1].value(), 60);
        EXPECT_EQ((*center)[1].kind(), ReportValueKind::CenterY);
        // The pair carries the centre's coordinates again, so its y is also 60; the value kinds
        // tell it from the centre report.
        const auto pair = reports->dimensionReport(kReportPair, 0, nullptr);
        ASSERT_TRUE(pair && pair->size() == 2);
        EXPECT_EQ((*pair)[0].kind(), ReportValueKind::PairX);
        EXPECT_EQ((*pair)[1].value(), 60);
    }
}

TEST(StellateKinds, svgFormByKindAndArrow)
{
    registerModelKinds();
    PlistDictionary front;
    front.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    // The kind decides the element, and the arrow matters only for some: the regular polygon
    // changes from polygon to path with one, while the cross star and the straight gear stay
    // polygons.
    const struct {
        const char *className;
        bool arrow;
        const char *element;
    } rows[] = {
        {"CLVEquilateralPolygon", false, "polygon"},
        // A polygon element takes no arrow heads.
        {"CLVEquilateralPolygon", true, "path"},
        {"CLVStar", true, "path"},
        {"CLVCrossStar", true, "polygon"},
        {"CLVStraightGearStellate", true, "polygon"},
        {"CLVGearStellate", false, "path"},
        {"CLVFocusStraightGearStellate", false, "path"},
        {"CLVConvexEPoly", false, "path"},
    };
    for (const auto &row : rows) {
        // The regular polygon has two rows, so the trace needs the arrow as well as the class name
        // to identify one.
        SCOPED_TRACE(testing::Message() << row.className << (row.arrow ? " with an arrow" : ""));
        const std::shared_ptr<CLVGraphic> made = graphicClassNamed(QString::fromLatin1(row.className))->make();
        auto *shape = made->role<StellateDetailsRole>();
        shape->setSidesStellate(shape->allowedNSidesForRequestedNSides(7));
        shape->setRadiusStellate(50);
        shape->setInsideRadiusStellate(20);
        shape->bezCreate();
        auto *outline = graphicOfKind<CLVBezier>(made.get());
        if (row.arrow)
            outline->setArrow(std::make_shared<const CLVArrow>(front));
        // Checked for both settings: the arrow dictionary must really turn the arrow on, and a
        // shape left alone must have none, or the element name would prove nothing about the row.
        ASSERT_EQ(outline->arrowIsOn(), row.arrow);
        const std::optional<CLVXMLElement> element = outline->svgElement();
        ASSERT_TRUE(element);
        EXPECT_EQ(element->name(), QString::fromLatin1(row.element));
    }
}

} // namespace
} // namespace velloran
