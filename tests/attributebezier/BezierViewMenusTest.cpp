// The Bezier view's menus on a real canvas: what the stroke, arrow and line-weight pop-ups show
// for a graphic, what their items do through the palettes, the convert menu's groups, the orient
// items' enabling, the snap menu's italics and check marks, and the two faults the bar mends (a
// named dash applied by its place in the list, never by a translated title; a new grid
// reference applied once, inside its own step, and snapped by).
#include "BezierBarFixture.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVArrowShape.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVMutableArrow.h"
#include "foundation/CLVUnits.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/CLVGridRef.h"
#include "model/group/CLVGroup.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "ui/attributebar/AttributeMenuItems.h"
#include "ui/context/MenuItemFields.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <QApplication>
#include <QImage>

namespace velloran::test {
namespace {

std::shared_ptr<CLVBezier> strokedPath(std::shared_ptr<const CLVDashPattern> dash = nullptr, double width = 1,
                                       bool drawsLine = true)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath bez;
    bez.moveTo({210, 310});
    bez.curveTo({250, 250}, {300, 370}, {340, 310});
    bez.lineTo({380, 350});
    path->setBezPath(bez);
    // The path's style is shared and const, so a mutable copy is changed and a new const style put
    // in its place. Writing the copy alone would leave the path as it was.
    CLVMutableGraphicStyle style(*path->graphicStyle());
    style.setDrawsLine(drawsLine);
    style.setLineWidth(width);
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    if (dash)
        path->setDashPattern(std::move(dash));
    path->invalidateBounds();
    return path;
}

// Builds a pattern whose dashing can be off while its lengths stay, as dashOf({6, 3}, false)
// gives. The on flag and the lengths are set apart because the stroke pop-up looks at both.
std::shared_ptr<const CLVDashPattern> dashOf(std::vector<double> lengths, bool on = true)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(on);
    // The count has to be read before the lengths are moved out on the next statement; read
    // afterwards, the vector's size could no longer be relied on.
    pattern.setCountDash(Index(lengths.size()));
    pattern.setPatternDash(std::move(lengths));
    return std::make_shared<const CLVDashPattern>(pattern);
}

// The tag of the item the pop-up shows as chosen, or -2 when it has none. itemTags already uses -1
// for a separator and 0 for an untagged item, so -2 cannot be mistaken for either.
int selectedTag(const CLVPopupButton &popup)
{
    const QAction *item = popup.selectedItem();
    return item ? menuItemTag(item) : -2;
}

// Each row is one reason for the pop-up's choice. Switched-off dashing counts as solid, and so
// does a pattern of a single length, {6}. A pattern equal to a named one gets the base tag plus
// its index, so named[1] gives kStrokeNamedDashTag + 1, and a pattern that matches no name falls
// back to the general dash item.
TEST(BezierViewMenus, theStrokePopupShowsNoneSolidTheFirstMatchingNamedPatternOrDash)
{
    BezierBarFixture fixture;
    loadNamedDashPatterns();
    const auto &named = namedDashPatterns();
    // The table below reads named[1], so the test has to stop here if the list is shorter than
    // two.
    ASSERT_GE(named.size(), 2u);
    const struct {
        const char *name;
        std::shared_ptr<CLVBezier> path;
        int tag;
    } rows[] = {
        {"no line", strokedPath(nullptr, 1, false), kStrokeNoneTag},
        {"dashing off", strokedPath(dashOf({6, 3}, false)), kStrokeSolidTag},
        {"one element", strokedPath(dashOf({6})), kStrokeSolidTag},
        {"a named pattern", strokedPath(named[1]), kStrokeNamedDashTag + 1},
        {"a pattern of no name", strokedPath(dashOf({1.7, 2.9, 0.3, 5.1})), kStrokeDashTag},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto *view = fixture.selectFor<CLVBezierAttributeView>(fixture.add(row.path));
        ASSERT_TRUE(view);
        EXPECT_EQ(selectedTag(*view->strokePopup()), row.tag);
    }
    // The loop has already added this path to the document, so it is only selected again, not
    // added a second time.
    auto *view = fixture.selectFor<CLVBezierAttributeView>(rows[0].path);
    const std::vector<int> tags = itemTags(*view->strokePopup());
    const std::size_t n = named.size();
    // Three fixed items, a separator, the n named patterns, a separator, two convert commands, a
    // separator and the palette's item: n + 9 in all. With five named patterns that is 14 items,
    // and the last named one stands at index 4 + 5 - 1 = 8 with the base tag plus 4.
    ASSERT_EQ(tags.size(), 3 + 1 + n + 1 + 2 + 1 + 1);
    EXPECT_EQ(std::vector<int>(tags.begin(), tags.begin() + 4), (std::vector<int>{997, 998, 999, -1}));
    EXPECT_EQ(tags[4 + n - 1], kStrokeNamedDashTag + int(n) - 1);
    EXPECT_EQ(std::vector<int>(tags.end() - 5, tags.end()), (std::vector<int>{-1, 612037, 612038, -1, 0}));
    // The palette's item has no tag (the 0 that ends the list), so it is reached by its place at
    // the end.
    EXPECT_EQ(view->strokePopup()->itemAtIndex(int(tags.size()) - 1)->text(), QStringLiteral("Show More..."));
    EXPECT_GT(view->longestDashLength(), 0);
}

// The colour of the picture's pixel at the point (in points, y downwards).
QColor pictureColorAt(const QAction &item, QPointF point)
{
    const QIcon icon = item.icon();
    // Takes the icon's first size. An icon with no sizes gives a null image, whose pixel colour is
    // invalid and has a red of 0, so the callers' checks for a strong red fail instead of passing
    // by chance.
    const QImage image = icon.pixmap(icon.availableSizes().value(0)).toImage();
    const double ratio = image.devicePixelRatio();
    // The picture may hold more than one pixel to a point. At a ratio of 2 the point (7, 5.5)
    // reads pixel (14, 11); at 1 the fraction is cut off and it reads (7, 5).
    return image.pixelColor(int(point.x() * ratio), int(point.y() * ratio));
}

TEST(BezierViewMenus, theLightDarkSwitchRedrawsTheStrokeAndArrowPicturesInTheNewTextColour)
{
    BezierBarFixture fixture;
    auto *view = fixture.selectFor<CLVBezierAttributeView>(fixture.add(strokedPath()));
    ASSERT_TRUE(view);
    // The palette belongs to the whole application, so it is kept here and put back before the
    // checks, whatever their outcome. Left changed, it would colour the pictures of the tests that
    // run later in the same process.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    // A colour that neither a light nor a dark theme's text is likely to have. Black text would
    // fail the check on red and white text the check on green, and the limits of 200 and 80 leave
    // room for blended edges.
    dark.setColor(QPalette::ButtonText, QColor(250, 20, 20));
    QApplication::setPalette(dark);
    // Runs the events that the palette change has queued, so that the pictures are read after the
    // bar has had its chance to redraw them.
    QCoreApplication::processEvents();
    const QColor solid = pictureColorAt(*itemWithTag(*view->strokePopup(), kStrokeSolidTag), {20, 4});
    const QColor none = pictureColorAt(*itemWithTag(*view->arrowPopup(), kArrowNoneTag), {7, 5.5});
    QApplication::setPalette(before);
    EXPECT_GT(solid.red(), 200);
    EXPECT_LT(solid.green(), 80);
    EXPECT_GT(none.red(), 200);
    EXPECT_LT(none.green(), 80);
}

// The group and its only path are given different values on purpose, so every check tells which of
// the two the view asked. The stroke pop-up and smoothing follow the inner path, the lock and the
// snap reference follow the group.
TEST(BezierViewMenus, inAGroupOfOneThePopupsFollowThePathAndTheLockAndSnapTheGroup)
{
    BezierBarFixture fixture;
    const auto path = strokedPath(nullptr, 1, false);
    // Differs from the group's TopRight below. Were the snap menu to read the inner path, "Bottom
    // Right" would be checked instead.
    path->setGridRef(std::make_shared<const CLVGridRef>(GridRefPosition::BottomRight, Point{}));
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray({path});
    group->invalidateBounds();
    CLVMutableLock lock;
    lock.setMoveLock(true);
    group->setCLVLock(std::make_shared<const CLVLock>(lock));
    group->setGridRef(std::make_shared<const CLVGridRef>(GridRefPosition::TopRight, Point{}));
    auto *view = fixture.selectFor<CLVBezierAttributeView>(fixture.add(group));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->focusGraphic(), group);
    EXPECT_EQ(view->innerFocusGraphic(), path.get());
    EXPECT_EQ(selectedTag(*view->strokePopup()), kStrokeNoneTag) << "the path draws no line";
    EXPECT_TRUE(view->lockControl()->isSelectedForSegment(0)) << "the group is locked";
    EXPECT_TRUE(view->smoothControl()->isEnabledForSegment(2)) << "the path can be smoothed";
    // No menu is really opened here, so the step that sets the check marks on opening is called by
    // hand.
    view->snapMenuPoppingUp();
    EXPECT_TRUE(itemTitled(*view->snapPopup(), QStringLiteral("Top Right"))->isChecked());
    EXPECT_FALSE(itemTitled(*view->snapPopup(), QStringLiteral("Bottom Right"))->isChecked());
}

// The path starts with its line switched off, so the item has two things to do: make the path draw
// its line and turn its dashing on. Either alone would leave no dashes to be seen.
TEST(BezierViewMenus, choosingDashTurnsTheSelectedPathsDashingOnThroughThePalette)
{
    BezierBarFixture fixture;
    const auto path = fixture.add(strokedPath(nullptr, 1, false));
    auto *view = fixture.selectFor<CLVBezierAttributeView>(path);
    ASSERT_TRUE(view);
    itemWithTag(*view->strokePopup(), kStrokeDashTag)->trigger();
    EXPECT_TRUE(path->graphicStyle()->drawsLine());
    ASSERT_TRUE(path->dashPattern());
    EXPECT_TRUE(path->dashPattern()->dash());
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Dash"));
    // The pop-up is brought up to date by a sync; this one lets it read the pattern that the
    // palette has just put on the path.
    fixture.bar->syncAttributesBar();
    EXPECT_EQ(selectedTag(*view->strokePopup()), kStrokeDashTag);
}

// Covers an item in two states: first its title is changed and its data kept, then its data is
// changed and its title kept. The first still applies its pattern and the second does nothing,
// which shows that the title has no part in the choice.
TEST(BezierViewMenus, aNamedDashItemAppliesThePatternAtItsPlaceAndSwitchesTheLineOnOnlyWhenItApplies)
{
    BezierBarFixture fixture;
    loadNamedDashPatterns();
    ASSERT_GE(namedDashPatterns().size(), 3u);
    const auto path = fixture.add(strokedPath(nullptr, 1, false));
    auto *view = fixture.selectFor<CLVBezierAttributeView>(path);
    ASSERT_TRUE(view);
    QAction *item = itemWithTag(*view->strokePopup(), kStrokeNamedDashTag + 2);
    ASSERT_TRUE(item);

    // A title that is not the stored name, as a translation gives: the pattern still applies.
    item->setText(QStringLiteral("Gestrichelt (übersetzt)"));
    item->trigger();
    EXPECT_TRUE(path->graphicStyle()->drawsLine());
    ASSERT_TRUE(path->dashPattern());
    EXPECT_TRUE(path->dashPattern()->matchesPattern(*namedDashPatterns()[2], false));

    // An item left over from a list that has changed since applies nothing, line included.
    const auto other = fixture.add(strokedPath(nullptr, 1, false));
    // A new selection may bring a new view, so the view is fetched again and the item is looked up
    // in it rather than reused from above.
    view = fixture.selectFor<CLVBezierAttributeView>(other);
    // Kept as a pointer, so the later check asks for the very same pattern object and not merely
    // an equal one.
    const std::shared_ptr<const CLVDashPattern> dashBefore = other->dashPattern();
    QAction *stale = itemWithTag(*view->strokePopup(), kStrokeNamedDashTag + 1);
    stale->setData(QStringLiteral("a pattern since removed"));
    stale->trigger();
    // The line has to stay off as well. Switching it on before the pattern is found would leave a
    // solid line where the user chose a dash.
    EXPECT_FALSE(other->graphicStyle()->drawsLine());
    EXPECT_EQ(other->dashPattern(), dashBefore);
}

// Both panels are shared by the whole process, so each one opened here is closed again by its own
// item before the test ends.
TEST(BezierViewMenus, thePalettesOwnItemsShowAndCloseTheirPaletteAndSayWhichTheyWillDo)
{
    BezierBarFixture fixture;
    auto *view = fixture.selectFor<CLVBezierAttributeView>(fixture.add(strokedPath()));
    ASSERT_TRUE(view);
    CLVPopupButton &stroke = *view->strokePopup();
    QAction *dashes = stroke.itemAtIndex(stroke.numberOfItems() - 1);
    ASSERT_EQ(dashes->text(), QStringLiteral("Show More..."));
    // This item's title is checked straight after each trigger, with no sync between. The
    // line-weight item further down is read after a sync.
    dashes->trigger();
    EXPECT_TRUE(CLVDashesPanel::sharedPanelController().isPanelVisible());
    EXPECT_EQ(dashes->text(), QStringLiteral("Close Dashes"));
    dashes->trigger();
    EXPECT_FALSE(CLVDashesPanel::sharedPanelController().isPanelVisible());
    EXPECT_EQ(dashes->text(), QStringLiteral("Show More..."));

    CLVPopupButton &weights = *view->lineWeightPopup();
    QAction *more = itemWithTag(weights, kLineWeightMoreTag);
    EXPECT_EQ(more->text(), QStringLiteral("More ..."));
    more->trigger();
    EXPECT_TRUE(CLVStylePanel::sharedPanelController().isPanelVisible());
    fixture.bar->syncAttributesBar();
    EXPECT_EQ(more->text(), QStringLiteral("Close"));
    more->trigger();
    EXPECT_FALSE(CLVStylePanel::sharedPanelController().isPanelVisible());
    fixture.bar->syncAttributesBar();
    EXPECT_EQ(more->text(), QStringLiteral("More ..."));
}

TEST(BezierViewMenus, theLineWeightPopupMatchesWithinTheToleranceInThePalettesUnits)
{
    BezierBarFixture fixture;
    CLVStylePanel &style = CLVStylePanel::sharedPanelController();
    // The units live in the shared style panel, so they are kept here and put back on the last
    // line for the tests that follow.
    const CLVUnits before = style.fineScale().unitsFineScale();
    const struct {
        const char *name;
        CLVUnits units;
        double width;
        QString shown;
        int tag;
    } rows[] = {
        {"1 point", CLVUnits::points(), 1.0, QStringLiteral("1.0"), kLineWeightFirstTag + 2},
        {"1.004 points matches nothing", CLVUnits::points(), 1.004, QStringLiteral("1.00"), kLineWeightOtherTag},
        {"0.5 mm", CLVUnits::mm(), 1.4173, QStringLiteral("0.50"), kLineWeightFirstTag + 3},
        {"a width in inches", CLVUnits::inches(), 1.3, QStringLiteral("0.018"), kLineWeightOtherTag},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The units have to change before the selection, because selecting syncs the bar and the
        // sync is where the menu takes up the palette's units.
        style.fineScale().changeUnitsFineScale(row.units);
        auto *view = fixture.selectFor<CLVBezierAttributeView>(fixture.add(strokedPath(nullptr, row.width)));
        ASSERT_TRUE(view);
        // The menu follows the palette's units at the sync.
        EXPECT_EQ(view->menuBuiltWithUnits(), row.units.units());
        EXPECT_EQ(selectedTag(*view->lineWeightPopup()), row.tag);
        EXPECT_EQ(view->lineWeightPopup()->selectedItem()->text(), row.shown);
        const int unitTag = row.units.units() == kUnitsPoints   ? kLineWeightPointsTag
                            : row.units.units() == kUnitsInches ? kLineWeightInchesTag
                                                                : kLineWeightMillimetresTag;
        // One of the three unit items is checked and the other two are not, so a mark left from
        // the row before would be caught.
        for (const int tag : {kLineWeightPointsTag, kLineWeightInchesTag, kLineWeightMillimetresTag})
            EXPECT_EQ(itemWithTag(*view->lineWeightPopup(), tag)->isChecked(), tag == unitTag) << tag;
    }

    // Choosing a weight applies it, in the palette's units, with the palette's undo name.
    style.fineScale().changeUnitsFineScale(CLVUnits::points());
    const auto path = fixture.add(strokedPath(nullptr, 1));
    auto *view = fixture.selectFor<CLVBezierAttributeView>(path);
    itemTitled(*view->lineWeightPopup(), QStringLiteral("3.0"))->trigger();
    EXPECT_DOUBLE_EQ(path->graphicStyle()->lineWidth(), 3.0);
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Change Line Width"));
    style.fineScale().changeUnitsFineScale(before);
}

// The selected item tells which ends have heads, and the check marks tell their form; the two are
// set independently. With no ends at all, "Solid" is still checked. A custom shape outweighs the
// form: the last row's form is solid too, yet "Other" is checked.
TEST(BezierViewMenus, theArrowPopupShowsTheEndsAndOtherForACustomHead)
{
    BezierBarFixture fixture;
    BezierPath outline;
    // A closed triangle with its tip at the origin and its base six units behind it.
    outline.moveTo({0, 0});
    outline.lineTo({-6, 3});
    outline.lineTo({-6, -3});
    outline.closePath();
    CLVArrowShape custom(outline, QStringLiteral("Custom"), false);
    custom.setOnArrowShape(true);
    const struct {
        const char *name;
        bool front, back, customEnd;
        std::int32_t form;
        int tag;
        QString checkedForm; // empty: "Other" is checked
    } rows[] = {
        {"no ends", false, false, false, kArrowFormSolid, kArrowNoneTag, QStringLiteral("Solid")},
        {"the start, solid", true, false, false, kArrowFormSolid, kArrowStartTag, QStringLiteral("Solid")},
        {"both", true, true, false, kArrowFormSolid, kArrowBothTag, QStringLiteral("Solid")},
        {"the end with a custom head", false, true, true, kArrowFormSolid, kArrowEndTag, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto path = strokedPath();
        CLVMutableArrow arrow;
        arrow.setArrowAtFrontEnd(row.front);
        arrow.setArrowAtBackEnd(row.back);
        arrow.setArrowForm(row.form);
        if (row.customEnd)
            arrow.setEndArrowShape(custom);
        path->setArrow(std::make_shared<const CLVArrow>(arrow));
        auto *view = fixture.selectFor<CLVBezierAttributeView>(fixture.add(path));
        ASSERT_TRUE(view);
        const CLVPopupButton &popup = *view->arrowPopup();
        EXPECT_EQ(selectedTag(popup), row.tag);
        // For the custom head the expected form is an empty string, which equals no form's name,
        // so this loop then asks that every form be unchecked.
        for (const QString &form : CLVArrow::arrowFormNameStringsShort())
            EXPECT_EQ(itemTitled(popup, form)->isChecked(), form == row.checkedForm) << form.toStdString();
        EXPECT_EQ(itemWithTag(popup, kArrowOtherTag)->isChecked(), row.checkedForm.isEmpty());
    }
}

// The items are triggered one after another on the same path, and path->arrow() is read anew after
// each, since a change may replace the shared const arrow.
TEST(BezierViewMenus, theArrowItemsReachTheArrowsPaletteOnTheSelectedPath)
{
    BezierBarFixture fixture;
    const auto path = fixture.add(strokedPath());
    auto *view = fixture.selectFor<CLVBezierAttributeView>(path);
    ASSERT_TRUE(view);
    CLVPopupButton &popup = *view->arrowPopup();
    itemWithTag(popup, kArrowBothTag)->trigger();
    ASSERT_TRUE(path->arrow());
    EXPECT_TRUE(path->arrow()->arrowAtFrontEnd() && path->arrow()->arrowAtBackEnd());
    // The title is taken from the same list that fills the menu, and the expected form is worked
    // out from that title, so no form number is written down here. The list has to hold at least
    // six names.
    const QString dot = CLVArrow::arrowFormNameStringsShort().at(5);
    itemTitled(popup, dot)->trigger();
    EXPECT_EQ(path->arrow()->arrowForm(), CLVArrow::arrowFormFromString(dot, true));
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Change Arrow"));
    // Read before "Bigger" is triggered, as the size is only compared with its earlier value and
    // the amount of growth is left open.
    const double size = path->arrow()->arrowSize();
    itemTitled(popup, QStringLiteral("Bigger"))->trigger();
    EXPECT_GT(path->arrow()->arrowSize(), size);
    fixture.bar->syncAttributesBar();
    EXPECT_EQ(selectedTag(popup), kArrowBothTag);
    EXPECT_TRUE(itemTitled(popup, dot)->isChecked());
    // Every form item has its head's picture.
    for (const QString &form : CLVArrow::arrowFormNameStringsShort())
        EXPECT_FALSE(itemTitled(popup, form)->icon().isNull()) << form.toStdString();
}

// A path that accepts the conversions to the classes named, whatever it is.
struct ConvertiblePath : CLVBezier {
    // Compared by class name. Left empty, it refuses every class, which is how the dashed row
    // keeps the class conversions out of its menu.
    std::vector<QString> accepted;
    bool acceptsConvertToClass(const CLVGraphicClass &target) const override
    {
        return std::find(accepted.begin(), accepted.end(), target.className()) != accepted.end();
    }
    // Refused outright, so that the conversion to a closed path adds no item to the tags the rows
    // expect.
    bool acceptsConvertToClosed() const override { return false; }
};

// In the first row the single item 612004 has no separator after it, while the pair 612010 and
// 612015 is followed by one. In the second row no class is accepted, and the dash pattern brings
// in the pair 612037 and 612038, again closed by a separator.
TEST(BezierViewMenus, theConvertMenuSeparatesOnlyGroupsOfTwoOrMoreAndItsTitleConvertsNothing)
{
    BezierBarFixture fixture;
    const struct {
        const char *name;
        std::vector<QString> accepted;
        std::shared_ptr<const CLVDashPattern> dash;
        std::vector<int> tags;
    } rows[] = {
        {"one of group 1 and two of group 3",
         {QStringLiteral("CLVPath"), QStringLiteral("CLVSquare"), QStringLiteral("CLVPolygon")},
         nullptr,
         {612000, 612004, 612039, 612010, 612015, -1}},
        {"a dashed plain path", {}, dashOf({4, 2}), {612000, 612039, 612037, 612038, -1}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto path = std::make_shared<ConvertiblePath>();
        path->accepted = row.accepted;
        path->setBezPath(static_cast<const CLVBezier &>(*strokedPath()).bezPath().value());
        if (row.dash)
            path->setDashPattern(row.dash);
        path->invalidateBounds();
        auto *view = fixture.selectFor<CLVBezierAttributeView>(fixture.add(path));
        ASSERT_TRUE(view);
        // The menu's items depend on the selected graphic and are put together as it opens, so
        // this has to come before its tags are read.
        view->convertMenuPoppingUp();
        EXPECT_EQ(itemTags(*view->convertPopup()), row.tags);
        EXPECT_FALSE(view->convertPopup()->itemAtIndex(0)->isEnabled());
    }
    // The title item: no command, so no undo step.
    auto *view = dynamic_cast<CLVBezierAttributeView *>(fixture.bar->attributeView());
    // The title item is disabled and a disabled QAction ignores trigger(), so the view's handler
    // is called directly to show that it too does nothing with the title.
    view->convertAVBezierAction(*view->convertPopup()->itemAtIndex(0));
    // The fixture adds graphics with undo registration off, so the undo stack is still empty here
    // and a step on it could only come from the title.
    EXPECT_FALSE(fixture.undo().canUndo());
    // A real item converts through Tools > Convert.
    itemWithTag(*view->convertPopup(), 612037)->trigger();
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Dashes to Strokes"));
}

// Compares each orient item with the canvas's own answer for the same command, so the expected
// state is not written out and follows the canvas when its rules change.
TEST(BezierViewMenus, theOrientItemsAreEnabledAsTheCanvasEnablesTheirCommands)
{
    BezierBarFixture fixture;
    const auto straight = lineBetween({200, 200}, {300, 260});
    auto *view = fixture.selectFor<CLVBezierAttributeView>(fixture.add(straight));
    ASSERT_TRUE(view);
    view->orientMenuPoppingUp();
    std::vector<QAction *> items;
    // Flattens the menu by one level: items inside a submenu are taken in place of the item that
    // opens it, while separators and the menu's title are left out. That gives 4 items at the top
    // level and 12 inside submenus.
    for (QAction *item : view->orientPopup()->popupMenu()->actions()) {
        if (QMenu *submenu = item->menu())
            for (QAction *inner : submenu->actions())
                items.push_back(inner);
        else if (!item->isSeparator() && menuItemTag(item) != kMainMenuOrientTag)
            items.push_back(item);
    }
    ASSERT_EQ(items.size(), 4u + 12u);
    int enabled = 0;
    for (QAction *item : items) {
        // The item's tag leads to the main menu's item, and that one's action is what the canvas
        // is asked about.
        const QString action = menuItemAction(mainMenuItem(*view, menuItemTag(item)));
        EXPECT_EQ(item->isEnabled(), fixture.commands().commandEnabled(action)) << action.toStdString();
        enabled += item->isEnabled();
    }
    // The comparison above would also hold if everything were disabled, so at least one item has
    // to be enabled.
    EXPECT_GT(enabled, 0);
    // Choosing an enabled one orients the line through the main menu's command.
    QAction *right = itemWithTag(*view->orientPopup(), 507005);
    ASSERT_TRUE(right->isEnabled());
    right->trigger();
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Orient Horizontal Right"));
}

TEST(BezierViewMenus, theSnapPositionsShowInItalicsWhileNoGridSnapsAndCheckTheFocusReference)
{
    BezierBarFixture fixture;
    const auto path = strokedPath();
    path->setGridRef(std::make_shared<const CLVGridRef>(GridRefPosition::Center, Point{}));
    auto *view = fixture.selectFor<CLVBezierAttributeView>(fixture.add(path));
    ASSERT_TRUE(view);
    CLVPopupButton &snap = *view->snapPopup();
    // Two leading items, the first of them the title, and then the eleven positions. The loops
    // below start at 2 for that reason.
    ASSERT_EQ(snap.numberOfItems(), 2 + 11);

    // Both grids have to be off for the italics; further down, turning on the minor grid alone is
    // enough to end them.
    fixture.gridPair.setSnapsToGrid(GridPairGrid::Major, false);
    fixture.gridPair.setSnapsToGrid(GridPairGrid::Minor, false);
    view->snapMenuPoppingUp();
    EXPECT_FALSE(snap.itemAtIndex(0)->font().italic()) << "the title";
    for (int i = 2; i < snap.numberOfItems(); ++i) {
        EXPECT_TRUE(snap.itemAtIndex(i)->font().italic()) << i;
        EXPECT_EQ(snap.itemAtIndex(i)->isChecked(), snap.itemAtIndex(i)->text() == QStringLiteral("Center")) << i;
    }
    fixture.gridPair.setSnapsToGrid(GridPairGrid::Minor, true);
    // Italics are worked out as the menu opens, so the change to the grid shows only after opening
    // it again.
    view->snapMenuPoppingUp();
    for (int i = 2; i < snap.numberOfItems(); ++i)
        EXPECT_FALSE(snap.itemAtIndex(i)->font().italic()) << i;
}

// The two lookups treat the unknown differently: a number without a point gives a null name, while
// a name without a point gives the centre. "Top Left" is a real position of a box but not of a
// line, so it becomes the centre too.
TEST(BezierViewMenus, theLinesSnapPointsHaveNamesAndAnyOtherNameMeansTheCentre)
{
    EXPECT_EQ(CLVLineAttributeView::nameFromSnapLinePosition(kSnapLineEnd, false), QStringLiteral("End"));
    EXPECT_TRUE(CLVLineAttributeView::nameFromSnapLinePosition(77994, false).isNull());
    EXPECT_EQ(CLVLineAttributeView::snapLinePositionFromName(QStringLiteral("Start"), false), kSnapLineStart);
    EXPECT_EQ(CLVLineAttributeView::snapLinePositionFromName(QStringLiteral("Top Left"), false), kSnapLineCenter);
    EXPECT_EQ(CLVLineAttributeView::snapLinePositionsAttributeView(),
              (QStringList{QStringLiteral("Start"), QStringLiteral("Center"), QStringLiteral("End")}));
}

TEST(BezierViewMenus, aLineChecksItsPointAndAppliesTheChosenOneOnceInsideItsStepSnappedByIt)
{
    BezierBarFixture fixture;
    // The end point's odd coordinates serve as the mark of an unmoved line: the checks below
    // compare the path's current point, which is its end, with 311.9 and 251.7.
    const auto straight = lineBetween({203.3, 207.1}, {311.9, 251.7});
    straight->setGridRef(std::make_shared<const CLVGridRef>(GridRefPosition::Center, Point{}));
    auto *view = fixture.selectFor<CLVLineAttributeView>(fixture.add(straight));
    ASSERT_TRUE(view);
    CLVPopupButton &snap = *view->snapPopup();
    ASSERT_EQ(snap.numberOfItems(), 2 + 3);
    view->snapMenuPoppingUp();
    EXPECT_TRUE(itemTitled(snap, QStringLiteral("Center"))->isChecked());
    EXPECT_FALSE(itemTitled(snap, QStringLiteral("End"))->isChecked());
    // A box corner has no name among the line's points.
    straight->setGridRef(std::make_shared<const CLVGridRef>(GridRefPosition::TopLeft, Point{}));
    // The reference was set on the line directly, so the menu is opened again to drop the mark on
    // "Center".
    view->snapMenuPoppingUp();
    for (int i = 2; i < snap.numberOfItems(); ++i)
        EXPECT_FALSE(snap.itemAtIndex(i)->isChecked()) << i;

    // With the major grid snapping, "End" becomes the reference and the line is snapped by it
    // (without soft snapping, which leaves a point farther than its radius from the grid alone).
    fixture.gridPair.setSoftSnap(false);
    fixture.gridPair.setSnapsToGrid(GridPairGrid::Major, true);
    itemTitled(snap, QStringLiteral("End"))->trigger();
    ASSERT_TRUE(straight->gridRef());
    // The menu's "End" is stored as the path's last point.
    EXPECT_EQ(straight->gridRef()->gridRefPosition(), GridRefPosition::LastPoint);
    EXPECT_EQ(fixture.undo().undoActionName(), QStringLiteral("Change Grid Reference"));
    // Snapped by the new reference, as the drawing's grid pair places it.
    const Point reference = CLVGridPair::gridReferencePoint(straight->hiddenBounds(), *straight, Point{});
    const Point onGrid = fixture.gridPair.snappedToGrids(reference);
    EXPECT_NEAR(reference.x, onGrid.x, 1e-6);
    EXPECT_NEAR(reference.y, onGrid.y, 1e-6);
    // Agreement with the grid alone would not show that the line moved; this does.
    EXPECT_NE(straight->bezPath().currentPoint().x, 311.9) << "moved onto the grid";

    // One step: undo gives back the old reference and the old place.
    fixture.undo().undo();
    EXPECT_EQ(straight->gridRef()->gridRefPosition(), GridRefPosition::TopLeft);
    EXPECT_NEAR(straight->bezPath().currentPoint().x, 311.9, 1e-9);
    EXPECT_NEAR(straight->bezPath().currentPoint().y, 251.7, 1e-9);
}

} // namespace
} // namespace velloran::test
