// The pages of the rectangle-like shapes, groups and connectors as the drawer fills them.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "model/connectors/CLVConnector.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "ui/details/DetailsFieldColors.h"

#include <QSpinBox>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Each test builds its own fixture, opens the drawer, adds a graphic and selects it, then compares
// the page and field contents the drawer has at that moment. Whatever the page is to reflect, such
// as a lock or a last touched member, is set on the graphic before it is selected. The shape maker
// yields null for an unknown class name or for a class that is not a rectangle kind, and otherwise
// a shape already given its bounds. Expected lengths go through the document's display details
// with the graphic's own layer, so they do not depend on a fixed unit or number format.
std::shared_ptr<CLVRectangle> makeShape(const char *name, Rect bounds)
{
    const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(name));
    auto shape = std::dynamic_pointer_cast<CLVRectangle>(graphicClass ? graphicClass->make() : nullptr);
    if (shape)
        shape->bezCreateWithRect(bounds);
    return shape;
}

TEST(DetailsShapePages, eachShapeShowsItsOwnPageAndValues)
{
    // The points are what a 50 by 50 shape should show: side or width 50, but for the circle its
    // radius, 50 / 2 = 25.
    const struct {
        const char *graphicClass;
        const char *page;
        const char *field;
        double points;
    } rows[] = {
        {"CLVSquare", "Square", "squareSideTextField", 50},
        {"CLVCircle", "Circle", "circleRadiusTextField", 25},
        {"CLVOval", "Oval", "ovalWidthTextField", 50},
        {"CLVDiamond", "Diamond", "diamondWidthTextField", 50},
    };
    DetailsDrawerFixture fixture;
    fixture.openDrawer();
    // One drawer serves all the rows, so each selection must replace the page of the row before; a
    // page that stayed put would fail the identifier check.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.graphicClass);
        const auto shape = makeShape(row.graphicClass, {{10, 10}, {50, 50}});
        ASSERT_NE(shape, nullptr);
        fixture.addQuietly(shape);
        fixture.select({shape});
        EXPECT_EQ(fixture.drawer().selectedTabViewItemIdentifier(), QString::fromLatin1(row.page));
        ASSERT_NE(fixture.field(row.field), nullptr);
        EXPECT_EQ(fixture.field(row.field)->text(),
                  fixture.document->displayDetails().length(row.points, *shape->graphicLayer()));
    }
}

TEST(DetailsShapePages, aMoveLockedRectangleShowsItsPositionsAndSizeInTheLockColour)
{
    DetailsDrawerFixture fixture;
    fixture.openDrawer();
    const auto locked = fixture.addRectangle({{10, 10}, {50, 50}});
    CLVMutableLock lock;
    lock.setMoveLock(true);
    // The rectangle gets a constant lock built from the local one, and gets it before it is
    // selected, so the page is filled with the lock in place.
    locked->setCLVLock(std::make_shared<const CLVLock>(lock));
    const auto free = fixture.addRectangle({{100, 10}, {50, 50}});
    // The locked rectangle comes first, so the second pass also proves that the same fields on the
    // same page return to the unlocked colour.
    for (const auto &[rectangle, moveLock] : {std::pair{locked, true}, std::pair{free, false}}) {
        SCOPED_TRACE(moveLock);
        fixture.select({rectangle});
        for (const char *name : {"rectXTextField", "rectWidthTextField"})
            EXPECT_EQ(fixture.field(name)->palette().color(QPalette::Text), detailsLockTextColor(true, moveLock)) << name;
    }
    // Without this the loop could pass with both colours equal and would tell nothing about the
    // lock.
    EXPECT_NE(detailsLockTextColor(true, true), detailsLockTextColor(true, false));
}

TEST(DetailsShapePages, aRadiusRectangleTouchedBeyondItsCornersShowsTheFirst)
{
    DetailsDrawerFixture fixture;
    fixture.openDrawer();
    const auto shape = makeShape("CLVRadiusRectangle", {{10, 10}, {80, 50}});
    ASSERT_NE(shape, nullptr);
    auto *rectangle = dynamic_cast<CLVRadiusRectangle *>(shape.get());
    // Corners count from 0 to 3, so 5 lies past the last one.
    rectangle->setLastTickledVertex(5);
    fixture.addQuietly(shape);
    fixture.select({shape});
    EXPECT_EQ(fixture.drawer().selectedTabViewItemIdentifier(), QStringLiteral("RadiusRectangle"));
    // Showing the page corrects the model itself, from 5 to 0, and the stepper counts from one, so
    // corner 0 reads as 1.
    EXPECT_EQ(rectangle->lastTickledVertex(), 0);
    EXPECT_EQ(fixture.drawer().detailsTabView()->findChild<QSpinBox *>(QStringLiteral("radiusRectCornerNumberStepper"))->value(), 1);
}

TEST(DetailsShapePages, aGroupShowsItsTouchedMemberAndNoPageBeyondItsMembers)
{
    DetailsDrawerFixture fixture;
    fixture.openDrawer();
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray({makeShape("CLVRectangle", {{0, 0}, {10, 10}}), makeShape("CLVOval", {{20, 0}, {10, 10}})});
    // Members count from 0 in the model and from 1 on the page: 1 here is the oval, shown as 2.
    group->setLastTickledMember(1);
    fixture.addQuietly(group);
    fixture.select({group});
    EXPECT_EQ(fixture.drawer().selectedTabViewItemIdentifier(), QStringLiteral("Group"));
    EXPECT_EQ(fixture.field("groupMemberPositionTextField")->text(), QStringLiteral("2"));
    auto *stepper = fixture.drawer().detailsTabView()->findChild<QSpinBox *>(QStringLiteral("groupMemberPositionStepper"));
    // The stepper runs to 4 although the group has two members, so its range alone does not keep a
    // position within the group.
    EXPECT_EQ(stepper->maximum(), 4);
    // A touched member past the last leaves the page shown before.
    const auto rectangle = fixture.addRectangle({{100, 100}, {20, 20}});
    // The rectangle is selected first so that "Rect" is showing; with "Group" still up, a page
    // left alone would look the same as one filled. Index 2 is one past the last member, 1.
    fixture.select({rectangle});
    group->setLastTickledMember(2);
    fixture.select({group});
    EXPECT_EQ(fixture.drawer().selectedTabViewItemIdentifier(), QStringLiteral("Rect"));
}

TEST(DetailsShapePages, aConnectorWithFreeEndsShowsNoneAndAChangeableLength)
{
    DetailsDrawerFixture fixture;
    fixture.openDrawer();
    const CLVGraphicClass *graphicClass = graphicClassNamed(u"CLVConnector");
    ASSERT_NE(graphicClass, nullptr);
    auto connector = std::dynamic_pointer_cast<CLVConnector>(graphicClass->make());
    ASSERT_NE(connector, nullptr);
    connector->bezPath().moveTo({0, 0});
    connector->bezPath().lineTo({30, 40});
    // The points were written straight into the path, so the bounds are invalidated before the
    // connector is added and shown.
    connector->invalidateBounds();
    fixture.addQuietly(connector);
    fixture.select({connector});
    EXPECT_EQ(fixture.drawer().selectedTabViewItemIdentifier(), QStringLiteral("Connector"));
    EXPECT_EQ(fixture.field("connectorStartGraphicIndexTextField")->text(), QStringLiteral("None"));
    EXPECT_EQ(fixture.field("connectorStartAttachIndexTextField")->text(), QStringLiteral("NA"));
    // A free end has no graphic and so no connection index to edit: the field reads NA and is
    // disabled.
    EXPECT_FALSE(fixture.field("connectorStartAttachIndexTextField")->isEnabled());
    // From (0, 0) to (30, 40) the length is the root of 900 + 1600, which is 50.
    EXPECT_EQ(fixture.field("connectorLengthTextField")->text(),
              fixture.document->displayDetails().length(50, *connector->graphicLayer()));
    EXPECT_TRUE(fixture.field("connectorLengthTextField")->isEnabled());
}

} // namespace
} // namespace velloran::test
