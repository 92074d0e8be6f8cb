// The align view on a real drawing window: its groups and how a narrowing bar hides them, its
// segments reaching the canvas commands with their undo names, and its three pop-ups copied from
// the main menu, enabled, marked and performed.
#include "AttributeViewsFixture.h"

#include "ui/attributebar/CLVPopupButton.h"
#include "ui/context/MenuItemTags.h"

#include <QAction>
#include <QImage>
#include <QMenu>

namespace velloran::test {
namespace {

// Puts two rectangles in the drawing and selects both. They span x 100 to 160 and 260 to 350, and
// y 300 to 340 and 340 to 370, so they share no left, right or top edge, no centre, no width and
// no height. Each command tested on them therefore has something to change.
struct AlignFixture : AttributeViewsFixture {
    AlignFixture()
    {
        left = addRectangle({{100, 300}, {60, 40}});
        right = addRectangle({{260, 340}, {90, 30}});
        controller->selectGraphics({left, right});
    }
    // Asks for the shown view on each call instead of keeping a reference from construction.
    CLVAlignAttributeView &align() const { return shownAs<CLVAlignAttributeView>(); }
    std::shared_ptr<CLVRectangle> left, right;
};

// Lists the tags in menu order with -1 for a separator, so one comparison covers both the items
// and where the lines fall. A submenu counts as its own item only, and its contents are not
// listed.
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
    // The groups are optional, so this has to stop the test before they are dereferenced below.
    // The size check likewise guards the indexing.
    ASSERT_TRUE(view.attributeGroupViews());
    const AttributeGroups &groups = *view.attributeGroupViews();
    ASSERT_EQ(groups.size(), 7u);
    // Only the ends of the first group and the last control of the others are checked, which is
    // enough to fix the order of the groups.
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
    // Taken before any command, so that each undo can be compared with the untouched layout.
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
    // The rows share one document. The undo at the end of each puts both rectangles back, so no
    // row depends on the result of the one before.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        AttributeViewsFixture::click(*row.control, row.segment);
        EXPECT_EQ(fixture.lastStep(), QString::fromLatin1(row.step));
        // Segment 0 of the size control is "Make Same Width", so the control has to be compared as
        // well as the segment. Only aligning left makes the two left edges equal.
        if (row.segment == 0 && row.control == view.alignButton()) {
            EXPECT_EQ(fixture.left->hiddenBounds().minX(), fixture.right->hiddenBounds().minX());
        }
        fixture.document->undoManager().undo();
        EXPECT_EQ(fixture.left->hiddenBounds(), leftBefore);
        EXPECT_EQ(fixture.right->hiddenBounds(), rightBefore);
    }
    // Two selected graphics can be spaced: the spacing segment is on.
    EXPECT_TRUE(view.spaceEdgesButton()->isEnabledForSegment(2));
    EXPECT_TRUE(view.spaceEdgesButton()->isEnabledForSegment(1));
}

// Dark pixels of the image: what an icon or a title draws.
int darkPixels(const QImage &image, const QRect &area)
{
    // The area is in image pixels and must lie inside the image. QRect's bottom and right are its
    // last row and column, hence the inclusive loops. Each comparison adds 1 for a pixel whose
    // grey, from 0 to 255, is under 110.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 110;
    return count;
}

TEST(AlignAttributeView, stackThatCannotRunIsDrawnDisabledOnTheSegmentAndThePopUpTitle)
{
    AlignFixture fixture;
    CLVAlignAttributeView &view = fixture.align();
    CLVSegmentedControl &spacing = *view.spaceEdgesButton();
    CLVPopupButton &distribute = *view.distributePopUp();
    const QRect segment = spacing.segmentedCells().at(2)->frame().toAlignedRect();
    // Renders both controls in their present state. It is called once with two graphics selected
    // and once with one, and the pairs of images are compared.
    const auto grabs = [&] { return std::pair{spacing.grab().toImage(), distribute.grab().toImage()}; };
    view.syncAttributesView();
    const auto [enabledSegment, enabledTitle] = grabs();
    // The title must start out enabled, or the comparison with the faded one would show nothing.
    ASSERT_TRUE(distribute.titleDrawnEnabled());

    // One graphic cannot be stacked: the segment and the pop-up's title, which sends the same
    // command, are drawn faded.
    fixture.controller->canvasContext()->clearSelection();
    // The selection was cleared first, so the left rectangle is the only graphic selected.
    fixture.controller->selectGraphics({fixture.left});
    view.syncAttributesView();
    EXPECT_FALSE(spacing.isEnabledForSegment(2));
    EXPECT_FALSE(distribute.itemAtIndex(0)->isEnabled());
    EXPECT_FALSE(distribute.titleDrawnEnabled());
    const auto [disabledSegment, disabledTitle] = grabs();
    const double ratio = enabledSegment.devicePixelRatio();
    // The frame is in widget coordinates but the grabbed image is in device pixels, so the corners
    // are scaled: at a ratio of 2, a left edge at 40 becomes 80.
    const QRect area(QPoint(int(segment.left() * ratio), int(segment.top() * ratio)),
                     QPoint(int(segment.right() * ratio), int(segment.bottom() * ratio)));
    EXPECT_LT(darkPixels(disabledSegment, area), darkPixels(enabledSegment, area))
        << darkPixels(disabledSegment, area) << " against " << darkPixels(enabledSegment, area);
    // The whole pop-up is counted here, since its title is the only thing drawn differently
    // between the two grabs.
    EXPECT_LT(darkPixels(disabledTitle, disabledTitle.rect()), darkPixels(enabledTitle, enabledTitle.rect()));
    // The spacing segment before it keeps its look.
    const QRect before = spacing.segmentedCells().at(1)->frame().toAlignedRect();
    EXPECT_EQ(disabledSegment.copy(before), enabledSegment.copy(before));
}

TEST(AlignAttributeView, theGroupPopUpCopiesTheMainMenuAndItsFirstItemGroupsAsTheCheckBoxDoes)
{
    AlignFixture fixture;
    CLVAlignAttributeView &view = fixture.align();
    EXPECT_EQ(tagsOf(*view.groupPopUp()->popupMenu()),
              (std::vector<int>{509001, 509003, 509005, 523001, 523002, -1, 612008, 612078, -1, 510000}));
    // The text is compared with the main menu's own item, so the test holds whatever that item is
    // called.
    EXPECT_EQ(view.groupPopUp()->itemAtIndex(0)->text(), fixture.sharedMenu().itemWithTag(509001)->text());
    // Called directly because no menu is really opened. It brings the enabled states up to date
    // for the selection, and the checks after it rely on that.
    view.groupingMenuPoppingUp();
    EXPECT_TRUE(view.groupPopUp()->itemAtIndex(0)->isEnabled());
    // Two rectangles cannot be cropped.
    EXPECT_FALSE(menuItemWithTag(view.groupPopUp()->popupMenu(), 523001)->isEnabled());

    const Index before = fixture.document->graphicCount();
    view.groupPopupAVAlignAction(*view.groupPopUp()->itemAtIndex(0));
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Group"));
    // The focus graphic can be null, so that is tested before its class. Grouping is expected to
    // leave the new group in focus.
    const auto grouped = [&fixture] {
        const std::shared_ptr<CLVGraphic> focus = fixture.view->focusGraphic();
        return focus && focus->isKindOfClassNamed("CLVGroup");
    };
    EXPECT_TRUE(grouped());
    fixture.document->undoManager().undo();
    EXPECT_EQ(fixture.document->graphicCount(), before);

    // Selects both rectangles again after the undo, so the check box starts from the same
    // selection as the menu item did.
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
    // The last item carries the submenu. It is checked for null first because menu() returns null
    // for a plain action.
    QMenu *relative = view.orientPopUp()->popupMenu()->actions().back()->menu();
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->actions().size(), 12);

    // Closes any group left open by the fixture's own edits, so that they are not taken for a step
    // made by the title. The second close does the same for whatever the action might have
    // recorded.
    fixture.document->undoManager().closeEventGroup();
    const bool couldUndo = fixture.document->undoManager().canUndo();
    view.orientPopupAVAlignAction(*view.orientPopUp()->itemAtIndex(0));
    fixture.document->undoManager().closeEventGroup();
    EXPECT_EQ(fixture.document->undoManager().canUndo(), couldUndo);

    // Moves both pop-ups off their titles and marks the group segment, so the sync has something
    // to reset in each control.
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
    // Collects the checked items in ascending tag order, both ends included, and skips tags the
    // menu lacks. A mark that was not cleared would show up as a second entry, so the comparison
    // also proves that only one item is marked.
    const auto checkedAmong = [&menu](int first, int last) {
        std::vector<int> checked;
        for (int tag = first; tag <= last; ++tag) {
            if (const QAction *item = menuItemWithTag(&menu, tag); item && item->isChecked())
                checked.push_back(tag);
        }
        return checked;
    };
    // The order of the rows matters because they share one menu. The third has unknown codes and
    // expects the marks of the second. The fourth has a known code for no orientation, which
    // clears the mark instead of leaving it.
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
        // The codes have to be in place before the pop-up call, which sets the marks from them.
        fixture.services.order = row.order;
        fixture.services.orient = row.orient;
        view.distributeAlongMenuPoppingUp();
        EXPECT_EQ(checkedAmong(9521015, 9521019), row.orders);
        EXPECT_EQ(checkedAmong(9521011, 9521014), row.orients);
    }
    // Item 0 is the spacing command, which the two selected graphics can take.
    EXPECT_TRUE(view.distributePopUp()->itemAtIndex(0)->isEnabled());
}

} // namespace
} // namespace velloran::test
