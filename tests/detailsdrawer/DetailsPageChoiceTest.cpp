// Which page a graphic gets: the ordered rows of roles and class tests, with exact tests that keep squares, circles
// and ovals off "Rect", pivots before interactive groups before groups, and orthogonal connectors
// off "Connector"; then the page the drawer shows for one, several or no graphics.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "model/connectors/CLVOrthConnector.h"
#include "model/guides/CLVTicker.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/properties/CLVDisplayDetails.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsPageRoles.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The orthogonal path, an orthogonal connector of its own kind, is not built yet: a stand-in of
// its name, its place in the classes and the corners' role its page reads shows where it will go.
class OrthogonalPathStandIn : public CLVOrthConnector, public OrthogonalPathDetailsRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVOrthogonalPath",
                                                  .superclass = &CLVOrthConnector::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<OrthogonalPathStandIn>,
                                                  .detailsPage = "OrthogonalPath"};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    GraphicRole *roleFor(RoleId id) override
    {
        return id == OrthogonalPathDetailsRole::kRoleId ? roleAs<OrthogonalPathDetailsRole>(this)
                                                        : CLVOrthConnector::roleFor(id);
    }
    std::int32_t orthogonalJoin() const override { return 49879; }
    double radiusForPoint(Index) const override { return 0; }
};

std::shared_ptr<CLVGraphic> makeGraphicNamed(const char *name)
{
    if (qstrcmp(name, "CLVOrthogonalPath") == 0)
        return std::make_shared<OrthogonalPathStandIn>();
    const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(name));
    return graphicClass && graphicClass->make ? graphicClass->make() : nullptr;
}

TEST(DetailsPageChoice, theRowsInTheirOrder)
{
    using Route = DetailsPageChoice::Route;
    const struct {
        const char *graphicClass;
        Route route;
        const char *page;
    } rows[] = {
        {"CLVRectangle", Route::Page, "Rect"},
        {"CLVSquare", Route::Page, "Square"},
        {"CLVCircle", Route::Page, "Circle"},
        {"CLVOval", Route::Page, "Oval"},
        {"CLVRoundedRectangle", Route::Page, "RoundRect"},
        {"CLVDiamond", Route::Page, "Diamond"},
        {"CLVConnector", Route::Page, "Connector"},
        {"CLVOrthConnector", Route::Page, "Connector"},
        {"CLVOrthogonalPath", Route::PathDispatch, ""},
        {"CLVGroup", Route::Page, "Group"},
        {"CLVFreezeInteractive", Route::Page, "Interactive"},
        {"CLVPivotInteractive", Route::Page, "Pivot"},
        {"CLVBezier", Route::PathDispatch, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.graphicClass);
        const std::shared_ptr<CLVGraphic> graphic = makeGraphicNamed(row.graphicClass);
        ASSERT_NE(graphic, nullptr);
        const DetailsPageChoice choice = detailsPageChoiceForGraphic(*graphic, false);
        EXPECT_EQ(choice.route, row.route);
        EXPECT_EQ(choice.page, QString::fromLatin1(row.page));
    }
}

// A ticker of the plain ticker's class that answers the pattern ticker's role: the role its page
// reads, not the class, gives the page.
class RoleOnlyPatternTicker final : public CLVTicker, public PatternTickerRole {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        return id == PatternTickerRole::kRoleId ? roleAs<PatternTickerRole>(this) : CLVTicker::roleFor(id);
    }
    std::int32_t tickPatternStyle() const override { return 3; }
    void setTickPatternStyle(std::int32_t) override {}
};

TEST(DetailsPageChoice, theRoleAGraphicAnswersChoosesThePage)
{
    using Route = DetailsPageChoice::Route;
    const RoleOnlyPatternTicker patterned;
    ASSERT_EQ(patterned.graphicType(), QStringLiteral("CLVTicker"));
    EXPECT_EQ(detailsPageChoiceForGraphic(patterned, false), (DetailsPageChoice{Route::Page, QStringLiteral("GridTicker")}));
    const CLVTicker plain;
    EXPECT_EQ(detailsPageChoiceForGraphic(plain, false).route, Route::PathDispatch);
    // An orthogonal connector answering the corners' role leaves "Connector" to the path pages.
    const OrthogonalPathStandIn orthogonal;
    EXPECT_EQ(detailsPageChoiceForGraphic(orthogonal, true).route, Route::PathDispatch);
}

TEST(DetailsPageChoice, aGraphicNoRowTakesLeavesThePageAsItWas)
{
    DetailsDrawerFixture fixture;
    const auto rectangle = fixture.addRectangle({{10, 10}, {50, 40}});
    fixture.openDrawer();
    fixture.select({rectangle});
    ASSERT_EQ(fixture.drawer().selectedTabViewItemIdentifier(), QStringLiteral("Rect"));
    // The window fixture's test rectangles are of a kind no row names.
    fixture.select({fixture.rects.front()});
    EXPECT_EQ(fixture.drawer().selectedTabViewItemIdentifier(), QStringLiteral("Rect"));
    EXPECT_EQ(fixture.drawer().page(u"Rect")->pageWidget()->findChild<QLabel *>(QStringLiteral("title"))->text(),
              QStringLiteral("Rectangle"));
}

TEST(DetailsPageChoice, severalGraphicsShowTheirCountAndUnionOnRect)
{
    DetailsDrawerFixture fixture;
    const auto left = fixture.addRectangle({{10, 20}, {50, 40}});
    const auto right = fixture.addRectangle({{100, 30}, {20, 80}});
    fixture.openDrawer();
    fixture.select({left});
    const QString leftWidth = fixture.field("rectWidthTextField")->text();
    fixture.select({left, right});
    EXPECT_EQ(fixture.drawer().selectedTabViewItemIdentifier(), QStringLiteral("Rect"));
    const auto *title = fixture.drawer().page(u"Rect")->pageWidget()->findChild<QLabel *>(QStringLiteral("title"));
    EXPECT_EQ(title->text(), QStringLiteral("2 Graphics"));
    // The union is 110 wide and 90 high: neither rectangle's own size.
    CLVDisplayDetails &details = fixture.document->displayDetails();
    const CLVLayer &layer = *left->graphicLayer();
    EXPECT_NE(fixture.field("rectWidthTextField")->text(), leftWidth);
    EXPECT_EQ(fixture.field("rectWidthTextField")->text(), details.length(110, layer));
    EXPECT_EQ(fixture.field("rectHeightTextField")->text(), details.length(90, layer));
    EXPECT_EQ(fixture.field("rectXTextField")->text(), details.across(10, layer));
}

} // namespace
} // namespace velloran::test
