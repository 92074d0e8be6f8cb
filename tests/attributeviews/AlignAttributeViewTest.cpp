// The align view on a real drawing window: its groups and how a narrowing bar hides them, its
// segments reaching the canvas commands with their undo names, and its three pop-ups copied from
// the main menu, enabled, marked and performed.
#include "AttributeViewsFixture.h"

#include "ui/attributebar/CLVPopupButton.h"
#include "ui/context/MenuItemTags.h"

#include <QAction>
#include <QMenu>

namespace velloran::test {
namespace {

struct AlignFixture : AttributeViewsFixture {
    AlignFixture()
    {
        left = addRectangle({{100, 300}, {60, 40}});
        right = addRectangle({{260, 340}, {90, 30}});
        controller->selectGraphics({left, right});
    }
    CLVAlignAttributeView &align() const { return shownAs<CLVAlignAttributeView>(); }
    std::shared_ptr<CLVRectangle> left, right;
};

std::vector<int> tagsOf(const QMenu &menu)
{
    std::vector<int> tags;
    for (const QAction *item : menu.actions())
        tags.push_back(item->isSeparator() ? -1 : menuItemTag(item));
    return tags;
}

TEST(AlignAttributeView, groupsInTheirOrderAndHiddenFromTheRight)
{
    AlignFixture fixture;
    CLVAlignAttributeView &view = fixture.align();
    ASSERT_TRUE(view.attributeGroupViews());
    const AttributeGroups &groups = *view.attributeGroupViews();
    ASSERT_EQ(groups.size(), 7u);
    EXPECT_EQ(groups[0].front(), view.groupPopUp());
    EXPECT_EQ(groups[0].back(), view.groupButton());
    EXPECT_EQ(groups[1].back(), view.alignButton());
    EXPECT_EQ(groups[2].back(), view.spaceEdgesButton());
    EXPECT_EQ(groups[3].back(), view.orientButton());
    EXPECT_EQ(groups[4].back(), view.distributePopUp());
    EXPECT_EQ(groups[5].back(), view.distributeButton());
    EXPECT_EQ(groups[6].back(), view.orientPopUp());
    EXPECT_EQ(view.groupPopUp()->x(), 14);
    expectNarrowingHidesFromTheRight(view);
}

TEST(AlignAttributeView, segmentsSendTheCanvasCommandsWithTheirUndoNames)
{
    AlignFixture fixture;
    CLVAlignAttributeView &view = fixture.align();
    const Rect leftBefore = fixture.left->hiddenBounds(), rightBefore = fixture.right->hiddenBounds();
    const struct {
        const char *name;
        CLVSegmentedControl *control;
        int segment;
        const char *step;
    } rows[] = {
        {"align left", view.alignButton(), 0, "Align Left Edges"},
        {"align right", view.alignButton(), 2, "Align Right Edges"},
        {"align top", view.alignButton(), 3, "Align Top Edges"},
        {"align centres", view.alignButton(), 6, "Align Centers"},
        {"same width", view.sameSizeButton(), 0, "Make Same Width"},
        {"same height", view.sameSizeButton(), 1, "Make Same Height"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        AttributeViewsFixture::click(*row.control, row.segment);
        EXPECT_EQ(fixture.lastStep(), QString::fromLatin1(row.step));
        if (row.segment == 0 && row.control == view.alignButton()) {
            EXPECT_EQ(fixture.left->hiddenBounds().minX(), fixture.right->hiddenBounds().minX());
        }
        fixture.document->undoManager().undo();
        EXPECT_EQ(fixture.left->hiddenBounds(), leftBefore);
        EXPECT_EQ(fixture.right->hiddenBounds(), rightBefore);
    }
    // Nothing answers spacing the edges yet: the segment shows disabled.
    EXPECT_FALSE(view.spaceEdgesButton()->isEnabledForSegment(2));
    EXPECT_TRUE(view.spaceEdgesButton()->isEnabledForSegment(1));
}

TEST(AlignAttributeView, theGroupPopUpCopiesTheMainMenuAndItsFirstItemGroupsAsTheCheckBoxDoes)
{
    AlignFixture fixture;
    CLVAlignAttributeView &view = fixture.align();
    EXPECT_EQ(tagsOf(*view.groupPopUp()->popupMenu()),
              (std::vector<int>{509001, 509003, 509005, 523001, 523002, -1, 612008, 612078, -1, 510000}));
    EXPECT_EQ(view.groupPopUp()->itemAtIndex(0)->text(), fixture.sharedMenu().itemWithTag(509001)->text());
    view.groupingMenuPoppingUp();
    EXPECT_TRUE(view.groupPopUp()->itemAtIndex(0)->isEnabled());
    // Two rectangles cannot be cropped.
    EXPECT_FALSE(menuItemWithTag(view.groupPopUp()->popupMenu(), 523001)->isEnabled());

    const Index before = fixture.document->graphicCount();
    view.groupPopupAVAlignAction(*view.groupPopUp()->itemAtIndex(0));
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Group"));
    const auto grouped = [&fixture] {
        const std::shared_ptr<CLVGraphic> focus = fixture.view->focusGraphic();
        return focus && focus->isKindOfClassNamed("CLVGroup");
    };
    EXPECT_TRUE(grouped());
    fixture.document->undoManager().undo();
    EXPECT_EQ(fixture.document->graphicCount(), before);

    fixture.controller->selectGraphics({fixture.left, fixture.right});
    AttributeViewsFixture::click(*fixture.align().groupButton(), 0);
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Group"));
    EXPECT_TRUE(grouped());
}

TEST(AlignAttributeView, theOrientTitlePerformsNothingAndAResyncResetsThePopUps)
{
    AlignFixture fixture;
    CLVAlignAttributeView &view = fixture.align();
    std::vector<int> orient = tagsOf(*view.orientPopUp()->popupMenu());
    EXPECT_EQ(orient, (std::vector<int>{507000, -1, 507001, 507002, 507003, 507004, -1, 507009}));
    QMenu *relative = view.orientPopUp()->popupMenu()->actions().back()->menu();
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->actions().size(), 12);

    fixture.document->undoManager().closeEventGroup();
    const bool couldUndo = fixture.document->undoManager().canUndo();
    view.orientPopupAVAlignAction(*view.orientPopUp()->itemAtIndex(0));
    fixture.document->undoManager().closeEventGroup();
    EXPECT_EQ(fixture.document->undoManager().canUndo(), couldUndo);

    view.orientPopUp()->selectItemAtIndex(3);
    view.distributePopUp()->selectItemAtIndex(2);
    fixture.align().groupButton()->setSelectedForSegment(true, 0);
    view.syncAttributesView();
    EXPECT_EQ(view.orientPopUp()->indexOfSelectedItem(), 0);
    EXPECT_EQ(view.distributePopUp()->indexOfSelectedItem(), 0);
    EXPECT_FALSE(view.groupButton()->isSelectedForSegment(0));
}

TEST(AlignAttributeView, distributeMarksFollowTheSettingsCodesAndOtherCodesLeaveThem)
{
    AlignFixture fixture;
    CLVAlignAttributeView &view = fixture.align();
    QMenu &menu = *view.distributePopUp()->popupMenu();
    const auto checkedAmong = [&menu](int first, int last) {
        std::vector<int> checked;
        for (int tag = first; tag <= last; ++tag) {
            if (const QAction *item = menuItemWithTag(&menu, tag); item && item->isChecked())
                checked.push_back(tag);
        }
        return checked;
    };
    const struct {
        const char *name;
        int order, orient;
        std::vector<int> orders, orients;
    } rows[] = {
        {"up down, parallel", 2481, 2379, {9521016}, {9521011}},
        {"nearest, perpendicular clockwise", 2478, 2382, {9521015}, {9521014}},
        {"codes of nothing leave the marks", 1234, 99, {9521015}, {9521014}},
        {"right left, no orientation clears them", 2480, 2378, {9521019}, {}},
        {"left right, anti-parallel", 2479, 2380, {9521018}, {9521012}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        fixture.services.order = row.order;
        fixture.services.orient = row.orient;
        view.distributeAlongMenuPoppingUp();
        EXPECT_EQ(checkedAmong(9521015, 9521019), row.orders);
        EXPECT_EQ(checkedAmong(9521011, 9521014), row.orients);
    }
    // Item 0 is the spacing command, which nothing answers yet.
    EXPECT_FALSE(view.distributePopUp()->itemAtIndex(0)->isEnabled());
}

} // namespace
} // namespace velloran::test
