// The dimension view's arrow pop-up: the Bezier view's arrow menu in front of the text groups,
// showing the dimension's arrow ends and form, its items changing the dimension's arrows through
// the arrows palette as one undoable step.
#include "AttributeViewsFixture.h"
#include "TestDimension.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVArrowShape.h"
#include "attributes/CLVMutableArrow.h"
#include "support/TestFonts.h"
#include "ui/attributebar/AttributeMenuItems.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/context/MenuItemTags.h"

#include <QAction>
#include <QApplication>
#include <QImage>

namespace velloran::test {
namespace {

struct DimensionFixture : AttributeViewsFixture {
    DimensionFixture()
    {
        BezierPath path;
        path.moveTo({100, 400});
        path.lineTo({300, 400});
        dimension->setBezPath(path);
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = dejaVuSans(12);
        dimension->text = {QStringLiteral("12.5 cm"), {TextRun{0, 7, attributes}}};
        document->undoManager().disableUndoRegistration();
        document->addGraphic(dimension);
        document->undoManager().enableUndoRegistration();
    }
    // The selection is cleared first, so that a dimension already selected is selected anew and
    // the view reads arrows set since the last call. The reference is the view showing now,
    // fetched again each time.
    CLVDimAttributeView &select()
    {
        controller->clearSelection();
        controller->selectGraphics({dimension});
        return shownAs<CLVDimAttributeView>();
    }
    // The dimension gets its own constant arrow built from the argument, so later changes to the
    // argument don't reach it. This goes round the arrows palette, and the bar hears nothing.
    void setArrow(const CLVMutableArrow &arrow) { dimension->setArrow(std::make_shared<const CLVArrow>(arrow)); }

    std::shared_ptr<TestDimension> dimension = std::make_shared<TestDimension>();
};

// The tag of the chosen item, or -2 when nothing is chosen, so that an empty choice fails a
// comparison instead of following a null item.
int selectedTag(const CLVPopupButton &popup)
{
    const QAction *item = popup.selectedItem();
    return item ? menuItemTag(item) : -2;
}

TEST(DimAttributeViewArrows, theArrowPopupLeadsAsItsOwnGroupAndNarrowingHidesFromTheRight)
{
    DimensionFixture fixture;
    CLVDimAttributeView &view = fixture.select();
    ASSERT_TRUE(view.arrowPopup());
    ASSERT_TRUE(view.attributeGroupViews());
    const AttributeGroups &groups = *view.attributeGroupViews();
    // Asserted, not expected: the indexes up to `groups[6]` below need all seven groups.
    ASSERT_EQ(groups.size(), 7u);
    ASSERT_EQ(groups[0].size(), 1u);
    EXPECT_EQ(groups[0][0].data(), view.arrowPopup());
    EXPECT_EQ(view.arrowPopup()->x(), 14);
    // The family group follows 8 after it, its separator box first.
    const QWidget *box = groups[1].front();
    // `QRect::right()` is the last pixel inside, so 1 is added to step past it. A pop-up at 14
    // that is 40 wide has its right at 53 and would put the box at 62.
    EXPECT_EQ(box->x(), view.arrowPopup()->geometry().right() + 1 + 8);
    EXPECT_EQ(groups[1].back().data(), view.familyPopUp());
    EXPECT_EQ(groups[2].back().data(), view.actionPopUp());
    EXPECT_EQ(groups[6].back().data(), view.kernControl());
    expectNarrowingHidesFromTheRight(view);

    // The menu is the Bezier view's, built into this pop-up: the same items, tag for tag.
    const CLVPopupButton &bezier = *view.bezierAttributeView()->arrowPopup();
    // The counts must agree before the loop, since it asks both menus for the same index.
    ASSERT_EQ(view.arrowPopup()->numberOfItems(), bezier.numberOfItems());
    for (int i = 0; i < bezier.numberOfItems(); ++i)
        EXPECT_EQ(view.arrowPopup()->itemAtIndex(i)->text(), bezier.itemAtIndex(i)->text()) << i;

    // The window's main state reaches the arrow pop-up and the Bezier view.
    fixture.bar().setWindowIsMain(true);
    // Called on the view itself, which has to hand the value on to its own pop-up and to the
    // Bezier view it holds.
    view.setWindowIsMain(false);
    EXPECT_FALSE(view.arrowPopup()->windowIsMain());
    EXPECT_FALSE(view.bezierAttributeView()->windowIsMain());
}

TEST(DimAttributeViewArrows, withoutItsArrowPopupTheViewShowsNoControls)
{
    CLVDimAttributeView view;
    // Deleting a child widget takes it out of its parent, so the view has to lay itself out with
    // its leading group gone. It then reports no groups at all, not the six that are left.
    delete view.arrowPopup();
    view.resize(800, 26);
    view.show();
    view.adjustContentClip();
    EXPECT_FALSE(view.attributeGroupViews());
    // Direct children are enough, for anything deeper goes out of sight with its parent.
    // `isHidden()` tells whether the widget itself was hidden, whatever its ancestors do.
    for (const QWidget *child : view.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(child->isHidden()) << child->metaObject()->className();
}

TEST(DimAttributeViewArrows, thePopupShowsTheEndsTheFormAndOtherForACustomHead)
{
    DimensionFixture fixture;
    BezierPath outline;
    // A triangle with its tip at the origin and its base at x -6, from y -3 to 3.
    outline.moveTo({0, 0});
    outline.lineTo({-6, 3});
    outline.lineTo({-6, -3});
    outline.closePath();
    CLVArrowShape custom(outline, QStringLiteral("Custom"), false);
    custom.setOnArrowShape(true);
    const QString solid = CLVArrow::arrowFormNameStringsShort().at(0);
    const QString dot = CLVArrow::arrowFormNameStringsShort().at(5);
    // `front` and `back` alone decide the tag of the chosen item; the form and a custom head
    // decide only which form item is checked.
    const struct {
        const char *name;
        bool front, back, customEnd;
        QString form;
        int tag;
        QString checkedForm; // empty: "Other" is checked
    } rows[] = {
        {"no ends", false, false, false, solid, kArrowNoneTag, solid},
        {"both", true, true, false, dot, kArrowBothTag, dot},
        {"the start only", true, false, false, solid, kArrowStartTag, solid},
        {"the end only", false, true, false, dot, kArrowEndTag, dot},
        {"the end with a custom head", false, true, true, solid, kArrowEndTag, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMutableArrow arrow;
        arrow.setArrowAtFrontEnd(row.front);
        arrow.setArrowAtBackEnd(row.back);
        arrow.setArrowForm(CLVArrow::arrowFormFromString(row.form, true));
        // The custom head goes on after the form. That row still names the first form, yet none of
        // the named forms may be checked.
        if (row.customEnd)
            arrow.setEndArrowShape(custom);
        fixture.setArrow(arrow);
        const CLVPopupButton &popup = *fixture.select().arrowPopup();
        EXPECT_EQ(selectedTag(popup), row.tag);
        // In the custom row `checkedForm` is empty and equals no form title, so each form must be
        // unchecked, and "Other" below must be checked.
        for (const QString &form : CLVArrow::arrowFormNameStringsShort())
            EXPECT_EQ(popup.itemAtIndex(popup.indexOfItemWithTitle(form))->isChecked(), form == row.checkedForm)
                << form.toStdString();
        EXPECT_EQ(itemWithTag(popup, kArrowOtherTag)->isChecked(), row.checkedForm.isEmpty());
    }
}

TEST(DimAttributeViewArrows, choosingBothEndsChangesTheDimensionsArrowsAsOneUndoableStep)
{
    DimensionFixture fixture;
    CLVMutableArrow start;
    start.setArrowAtFrontEnd(true);
    fixture.setArrow(start);
    CLVDimAttributeView &view = fixture.select();
    // The Bezier view is not the one showing; its items act all the same.
    ASSERT_TRUE(view.bezierAttributeView()->isHidden());
    // Triggering the action stands for the user's choice without opening the menu.
    itemWithTag(*view.arrowPopup(), kArrowBothTag)->trigger();
    ASSERT_TRUE(fixture.dimension->arrow());
    EXPECT_TRUE(fixture.dimension->arrow()->arrowAtFrontEnd());
    EXPECT_TRUE(fixture.dimension->arrow()->arrowAtBackEnd());
    // The start had its arrow already, so the end is all that changes and the step carries its
    // name. `lastStep()` also closes the event group, which the undo below then takes back whole.
    EXPECT_EQ(fixture.lastStep(), QStringLiteral("Arrow At End"));
    fixture.bar().syncAttributesBar();
    EXPECT_EQ(selectedTag(*view.arrowPopup()), kArrowBothTag);

    // One undo has to bring back the start-only arrow; a change split over two steps would fail
    // here.
    fixture.document->undoManager().undo();
    ASSERT_TRUE(fixture.dimension->arrow());
    EXPECT_TRUE(fixture.dimension->arrow()->arrowAtFrontEnd());
    EXPECT_FALSE(fixture.dimension->arrow()->arrowAtBackEnd());
}

TEST(DimAttributeViewArrows, theLightDarkSwitchRedrawsTheArrowPicturesAndKeepsTheDimensionsEnds)
{
    DimensionFixture fixture;
    CLVMutableArrow both;
    both.setArrowAtFrontEnd(true);
    both.setArrowAtBackEnd(true);
    fixture.setArrow(both);
    CLVDimAttributeView &view = fixture.select();
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    // A strong red is easy to tell from the usual black, grey or white text colours.
    dark.setColor(QPalette::ButtonText, QColor(250, 20, 20));
    QApplication::setPalette(dark);
    // The palette change reaches the widgets as events, so they must be delivered before the icon
    // is read.
    QCoreApplication::processEvents();
    const QIcon icon = itemWithTag(*view.arrowPopup(), kArrowNoneTag)->icon();
    const QImage image = icon.pixmap(icon.availableSizes().value(0)).toImage();
    // The point is in logical units and is scaled to the image's pixels: (7, 5) at a ratio of 1,
    // (14, 11) at a ratio of 2.
    const QColor line = image.pixelColor(int(7 * image.devicePixelRatio()), int(5.5 * image.devicePixelRatio()));
    const int tag = selectedTag(*view.arrowPopup());
    // The old palette returns before anything is checked, so later tests don't run with the red
    // one. What the checks need is already in locals.
    QApplication::setPalette(before);
    // The limits leave room for smoothing at the line's edge. Red alone would also accept white,
    // which the green limit rules out.
    EXPECT_GT(line.red(), 200);
    EXPECT_LT(line.green(), 80);
    EXPECT_EQ(tag, kArrowBothTag);
}

} // namespace
} // namespace velloran::test
