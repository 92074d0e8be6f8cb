// The image view (images and groups of several) and the dimension view (a double kind that is a
// dimension with an annotation): groups and narrowing, the editing-mode table, the lock, the
// snap menu's italics and its grid reference as one step, and the dimension's size menu.
#include "AttributeViewsFixture.h"
#include "TestDimension.h"

#include "attributes/CLVLock.h"
#include "foundation/PanelSync.h"
#include "model/graphic/CLVGridRef.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/hosts/DecorationRoles.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVBezier.h"
#include "support/TestFonts.h"
#include "ui/attributebar/CLVPopupButton.h"

#include <QAction>
#include <QMenu>

#include <cmath>

namespace velloran::test {
namespace {

// A group of two rectangles, selected, puts the image view on the bar, and the tests drive its
// controls and read the result from the group, the undo step or the view. The group is added with
// undo registration off, so `lastStep()` names only what a click or an action did. Changes made
// straight on the group need `syncAttributesBar()` before the bar shows them; those made by a
// click show after a sync. The rectangles together span x 101 to 221 and y 203 to 253. The
// dimension test at the end builds its own graphic on the plain fixture.
struct GroupFixture : AttributeViewsFixture {
    GroupFixture()
    {
        group->setGroupArray({addLoose({{101, 203}, {40, 30}}), addLoose({{171, 233}, {50, 20}})});
        // Has to follow the change of members, so that the bounds are worked out from the two
        // rectangles.
        group->invalidateBounds();
        document->undoManager().disableUndoRegistration();
        document->addGraphic(group);
        document->undoManager().enableUndoRegistration();
        controller->selectGraphics({group});
    }
    // The rectangle is not added to the document: it is to belong to the group alone, which
    // `addRectangle()` of the base fixture would not give.
    static std::shared_ptr<CLVGraphic> addLoose(Rect bounds)
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect(bounds);
        return rectangle;
    }
    // Asks the bar anew on each call, so it gives the view showing now even after the selection
    // has changed.
    CLVImageAttributeView &image() const { return shownAs<CLVImageAttributeView>(); }
    std::shared_ptr<CLVGroup> group = std::make_shared<CLVGroup>();
};

TEST(ImageAttributeView, groupsInTheirOrderAndHiddenFromTheRight)
{
    GroupFixture fixture;
    CLVImageAttributeView &view = fixture.image();
    const AttributeGroups &groups = *view.attributeGroupViews();
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0].front(), view.lockControl());
    EXPECT_EQ(groups[1].back(), view.interactionControl());
    EXPECT_EQ(groups[2].back(), view.sendControl());
    EXPECT_EQ(groups[3].back(), view.flipControl());
    EXPECT_EQ(groups[4].back(), view.snapPopUp());
    expectNarrowingHidesFromTheRight(view);
}

// The mode is worked out from the graphic alone, so the table needs no window. The last row guards
// the order of the tests in the view: a pivot group also passes as a free-transform group, and
// asking for that first would give 4 instead of 5.
TEST(ImageAttributeView, theEditingModeOfTheKindPivotBeforeFreeTransform)
{
    const struct {
        const char *name;
        std::shared_ptr<CLVGraphic> graphic;
        // Several kinds may share a segment: scaling with and without editing both give 1.
        int segment;
    } rows[] = {
        {"a plain group edits", std::make_shared<CLVGroup>(), 0},
        {"an image edits", std::make_shared<CLVImage>(), 0},
        {"scale and edit", std::make_shared<CLVScaleEditInteractive>(), 1},
        {"scale", std::make_shared<CLVScaleInteractive>(), 1},
        {"uniform scale", std::make_shared<CLVUniformScaleInteractive>(), 2},
        {"freeze", std::make_shared<CLVFreezeInteractive>(), 3},
        {"free transform", std::make_shared<CLVFreeTransformInteractive>(), 4},
        {"pivot, although a free-transform group too", std::make_shared<CLVPivotInteractive>(), 5},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CLVImageAttributeView::interactionSegmentOf(*row.graphic), row.segment);
    }
    // On the bar: exactly that segment.
    GroupFixture fixture;
    const CLVSegmentedControl &interaction = *fixture.image().interactionControl();
    // All six are looked at, so a second segment lit by mistake would fail too.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(interaction.isSelectedForSegment(i), i == 0) << i;
}

TEST(ImageAttributeView, flipsAndEditingModesAreTheCanvasCommands)
{
    const struct {
        const char *name;
        // A pointer to the view's getter, because the view exists only once the row's fixture has
        // been made.
        CLVSegmentedControl *(CLVImageAttributeView::*control)() const;
        int segment;
        const char *step;
    } rows[] = {
        {"flip horizontal", &CLVImageAttributeView::flipControl, 2, "Flip Horizontal"},
        {"flip vertical", &CLVImageAttributeView::flipControl, 1, "Flip Vertical"},
        {"a quarter turn clockwise", &CLVImageAttributeView::flipControl, 0, "Flip 90 CW"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new window for each row, so the step read below can only come from this row's click.
        GroupFixture fixture;
        AttributeViewsFixture::click(*(fixture.image().*row.control)(), row.segment);
        EXPECT_EQ(fixture.lastStep(), QString::fromLatin1(row.step));
    }
    // The scale mode makes the group a scaling group; the bar shows it after its sync.
    GroupFixture fixture;
    // Segment 1, the scale mode in the table of the test above.
    AttributeViewsFixture::click(*fixture.image().interactionControl(), 1);
    fixture.bar().syncAttributesBar();
    // The view's focus graphic is asked, so the check doesn't depend on `fixture.group` still
    // being the object selected after the change of kind.
    const std::shared_ptr<CLVGraphic> focus = fixture.view->focusGraphic();
    ASSERT_TRUE(focus && focus->isKindOfClassNamed("CLVScaleInteractive"));
    EXPECT_TRUE(fixture.image().interactionControl()->isSelectedForSegment(1));
    EXPECT_FALSE(fixture.image().interactionControl()->isSelectedForSegment(0));
}

TEST(ImageAttributeView, theLockUnlocksAMoveLockedGroupAndShowsItAfterTheDeferredSync)
{
    GroupFixture fixture;
    auto lock = std::make_shared<CLVMutableLock>();
    lock->setMoveLock(true);
    fixture.group->setCLVLock(lock);
    // The lock was set behind the bar's back, so without this the segment would not show it.
    fixture.bar().syncAttributesBar();
    CLVImageAttributeView &view = fixture.image();
    EXPECT_TRUE(view.lockControl()->isSelectedForSegment(0));
    AttributeViewsFixture::click(*view.lockControl(), 0);
    // The group is unlocked at once; the segment follows only after the flush.
    EXPECT_FALSE(fixture.group->moveLock());
    syncManagerFlush();
    EXPECT_FALSE(view.lockControl()->isSelectedForSegment(0));
    // The same segment locks again, so a click turns the lock over and doesn't merely release it.
    AttributeViewsFixture::click(*view.lockControl(), 0);
    EXPECT_TRUE(fixture.group->moveLock());
}

TEST(ImageAttributeView, theSnapMenuIsItalicWhileNoGridSnapsAndItsChoiceIsOneStep)
{
    GroupFixture fixture;
    CLVImageAttributeView &view = fixture.image();
    QMenu &menu = *view.snapPopUp()->popupMenu();
    // Two leading entries and eleven positions. Indexes below count from this, with the first
    // position at 2.
    ASSERT_EQ(menu.actions().size(), 2 + 11);
    // One value for each action, so that it lines up with the menu's indexes. A separator counts
    // as upright whatever its font says.
    const auto italics = [&menu] {
        std::vector<bool> shown;
        for (const QAction *item : menu.actions())
            shown.push_back(!item->isSeparator() && item->font().italic());
        return shown;
    };
    // The two leading entries stay upright; the eleven positions turn italic.
    std::vector<bool> expected(13, true);
    expected[0] = expected[1] = false;
    // Called by hand, since the menu is never opened here. It sets the fonts and the check marks
    // from the state of the grid pair and the group at that moment.
    view.snapMenuPoppingUp();
    EXPECT_EQ(italics(), expected);

    // A position chosen with the major grid snapping: the reference and the snap in one step.
    // Soft snapping would leave a reference point farther than the radius from the grid alone.
    fixture.gridPair()->setSoftSnap(false);
    fixture.gridPair()->setSnapsToGrid(GridPairGrid::Major, true);
    const Size spacing = fixture.gridPair()->spacingOfGrid(GridPairGrid::Major);
    // A spacing of zero would make the remainders below NaN.
    ASSERT_GT(spacing.width, 0);
    const Rect before = fixture.group->hiddenBounds();
    // Positions follow the order of `GridRefPosition`, after the two leading entries. The title
    // check below catches a shift between the two.
    QAction *center = menu.actions().at(2 + int(GridRefPosition::Center));
    EXPECT_EQ(center->text(), QStringLiteral("Center"));
    view.snapAVImgierAction(*center);
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Change Grid Reference"));
    EXPECT_EQ(fixture.group->gridRef()->gridRefPosition(), GridRefPosition::Center);
    const Rect after = fixture.group->hiddenBounds();
    // `std::remainder` gives the signed distance to the nearest grid line, so a centre just short
    // of one passes as well: 159.995 with a spacing of 10 gives -0.005, where `fmod` would give
    // 9.995.
    EXPECT_NEAR(std::remainder(after.midX(), spacing.width), 0, 0.01);
    EXPECT_NEAR(std::remainder(after.midY(), spacing.height), 0, 0.01);
    // One undo has to take back both the move and the reference.
    fixture.document->undoManager().undo();
    EXPECT_EQ(fixture.group->hiddenBounds(), before);
    // A group that never had a reference may have a null one, which counts as no position.
    EXPECT_NE(fixture.group->gridRef() ? fixture.group->gridRef()->gridRefPosition() : GridRefPosition::None,
              GridRefPosition::Center);

    // Snapping on: upright again, and the reference checked.
    fixture.document->undoManager().redo();
    view.snapMenuPoppingUp();
    EXPECT_EQ(italics(), std::vector<bool>(13, false));
    EXPECT_TRUE(center->isChecked());
    // The first position, to show that the check mark sits on the chosen one and not on the start
    // of the list.
    EXPECT_FALSE(menu.actions().at(2)->isChecked());
}

TEST(DimAttributeView, sizesInsertTheTextsOwnSizeAndItsGroupsHideFromTheRight)
{
    AttributeViewsFixture fixture;
    auto dimension = std::make_shared<TestDimension>();
    BezierPath path;
    path.moveTo({100, 400});
    path.lineTo({300, 400});
    dimension->setBezPath(path);
    fixture.document->undoManager().disableUndoRegistration();
    fixture.document->addGraphic(dimension);
    fixture.document->undoManager().enableUndoRegistration();
    // Replaces the text and selects again, because changing the text alone doesn't tell the bar.
    // The run covers the seven characters, so the whole text has one size.
    const auto showText = [&](double size) {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = dejaVuSans(size);
        dimension->text = {QStringLiteral("12.5 cm"), {TextRun{0, 7, attributes}}};
        fixture.controller->clearSelection();
        fixture.controller->selectGraphics({dimension});
    };
    // Must come before the view is asked for: the dimension view shows only once the dimension is
    // selected.
    showText(11.5);
    CLVDimAttributeView &view = fixture.shownAs<CLVDimAttributeView>();
    ASSERT_EQ(view.attributeGroupViews()->size(), 7u);
    expectNarrowingHidesFromTheRight(view);

    // Reads the menu at the time of the call, since its entries change with the size of the text.
    const auto titles = [&view] {
        QStringList list;
        for (const QAction *item : view.sizePopUp()->menu()->actions())
            list << item->text();
        return list;
    };
    // The list has fifteen fixed sizes. 11.5 is cut to 11, which is among them. 15 is not, so it
    // goes in between 14 and 18 and makes sixteen. 300 lies beyond the last entry, so nothing is
    // added and the pop-up shows no size. Coming after 15, that row also proves that an inserted
    // size is taken out again.
    const struct {
        double size;
        QString selected;
        QStringList titles;
    } rows[] = {
        {11.5, QStringLiteral("11"), {"9", "10", "11", "12", "13", "14", "18", "24", "36", "48", "64", "72", "96", "144", "288"}},
        {15, QStringLiteral("15"), {"9", "10", "11", "12", "13", "14", "15", "18", "24", "36", "48", "64", "72", "96", "144", "288"}},
        {300, QString(), {"9", "10", "11", "12", "13", "14", "18", "24", "36", "48", "64", "72", "96", "144", "288"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.size);
        showText(row.size);
        EXPECT_EQ(titles(), row.titles);
        EXPECT_EQ(view.sizePopUp()->text(), row.selected);
        EXPECT_EQ(view.familyPopUp()->text(), dejaVuSansFamily());
        EXPECT_FALSE(view.styleControl()->isEnabledForSegment(3));
    }
    // Without text the bar stays as it was.
    dimension->text = {};
    fixture.bar().syncAttributesBar();
    // The last row left the fifteen fixed sizes, and a sync without text neither empties the menu
    // nor adds to it.
    EXPECT_EQ(titles().size(), 15);
}

} // namespace
} // namespace velloran::test
