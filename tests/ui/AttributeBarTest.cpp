// The attribute bar: the view each selection gets, the bar in the window above the canvas and the
// view following the selection, the groups hidden whole as the bar narrows, and views built once
// however often the bar goes off and on.
#include "DocumentWindowFixture.h"

#include "model/chart/CLVRectGraphic.h"
#include "model/dimensiongraphics/CLVAngleDimension.h"
#include "model/dimensiongraphics/CLVFullDimension.h"
#include "model/group/CLVGroup.h"
#include "model/image/CLVImage.h"
#include "model/line/CLVLine.h"
#include "model/shapes/CLVPath.h"
#include "platform/NotificationCenter.h"
#include "text/area/CLVTextArea.h"
#include "ui/attributebar/AttributeViewChoice.h"
#include "ui/attributebar/CLVAttributeViewController.h"
#include "ui/attributebar/CLVAttributeViews.h"
#include "ui/attributebar/CLVSegmentedCellKinds.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "ui/window/CLVDocumentWindow.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Kinds that come with later subsystems, made here under their stored class names.
template <class Base>
struct NamedKind : Base {
    // The kind is held by reference, so it must outlive the graphic; the static objects returned
    // by the functions below do. The dimension flag defaults to false.
    explicit NamedKind(const CLVGraphicClass &kind, bool dimension = false) : kind_(kind), dimension_(dimension) {}
    const CLVGraphicClass &graphicClass() const override { return kind_; }
    // Replaces whatever the base would answer, so a row can flag a line or a Bezier path as a
    // dimension without using a real dimension class.
    bool isDimension() const override { return dimension_; }

private:
    const CLVGraphicClass &kind_;
    bool dimension_;
};

const CLVGraphicClass &wallFreePathClass()
{
    // Being a function-local static, the kind keeps one fixed address, which wallSubclass() stores
    // as its superclass and NamedKind keeps as a reference.
    static const CLVGraphicClass kind{.name = "CLVWallFreePath",
                                      .superclass = &CLVPath::staticGraphicClass(),
                                      .lineControls = CLVGraphicClass::LineControls::Always};
    return kind;
}
const CLVGraphicClass &wallSubclass()
{
    // Tied to the free wall by its superclass alone and sets no line controls itself. With the
    // same three segments the free wall gets the line view and this kind the Bezier view, so the
    // line view must not be passed down to subclasses.
    static const CLVGraphicClass kind{.name = "TestWallKind", .superclass = &wallFreePathClass()};
    return kind;
}
const CLVGraphicClass &pathSubclass()
{
    // Checks that the one-segment rule belongs to the plain path class itself: with one segment a
    // plain path gets the line view, this subclass the Bezier view.
    static const CLVGraphicClass kind{.name = "TestPathKind", .superclass = &CLVPath::staticGraphicClass()};
    return kind;
}
const CLVGraphicClass &connectorDimensionClass()
{
    // Descends from the Bezier class, so the dimension view can't come from its ancestry; its row
    // passes true for the dimension flag to get it.
    static const CLVGraphicClass kind{.name = "TestConnectorDimension", .superclass = &CLVBezier::staticGraphicClass()};
    return kind;
}

// A path of n segments has n + 1 points. The x steps by 10 and y alternates between 5 and 0, so
// neighbouring segments never lie on one line: 3 gives (0,0), (10,5), (20,0), (30,5).
BezierPath pathOfSegments(int segments)
{
    BezierPath path;
    path.moveTo({0, 0});
    for (int i = 1; i <= segments; ++i)
        path.lineTo({10.0 * i, 5.0 * (i % 2)});
    return path;
}

// Hands back the same pointer in its concrete type, so the path can be set inside a table row.
template <class Kind>
std::shared_ptr<Kind> withSegments(std::shared_ptr<Kind> graphic, int segments)
{
    graphic->setBezPath(pathOfSegments(segments));
    return graphic;
}

std::shared_ptr<CLVGroup> groupOf(std::vector<std::shared_ptr<CLVGraphic>> members)
{
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray(std::move(members));
    return group;
}

TEST(AttributeViewChoice, eachSelectionGetsItsView)
{
    using K = AttributeViewKind;
    const auto rect = std::make_shared<CLVRectangle>();
    // The count is judged together with the focus: a null focus gives the drawing view at count 0
    // but no view at count 1, and at count 2 the rectangle in focus does not lead to the rectangle
    // view.
    const struct {
        const char *name;
        Index count;
        std::shared_ptr<CLVGraphic> focus;
        AttributeViewKind view;
    } rows[] = {
        {"nothing selected", 0, nullptr, K::Drawing},
        {"two graphics", 2, rect, K::Align},
        {"a text area", 1, std::make_shared<CLVTextArea>(), K::Text},
        {"a line", 1, withSegments(std::make_shared<CLVLine>(), 1), K::Line},
        {"a plain path of one segment", 1, withSegments(std::make_shared<CLVPath>(), 1), K::Line},
        {"a plain path of two segments", 1, withSegments(std::make_shared<CLVPath>(), 2), K::Bezier},
        {"a path subclass of one segment", 1, withSegments(std::make_shared<NamedKind<CLVPath>>(pathSubclass()), 1), K::Bezier},
        {"a free wall", 1, withSegments(std::make_shared<NamedKind<CLVPath>>(wallFreePathClass()), 3), K::Line},
        {"a wall kind below the free wall", 1, withSegments(std::make_shared<NamedKind<CLVPath>>(wallSubclass()), 3), K::Bezier},
        {"a rectangle-framed chart shape", 1, std::make_shared<CLVRectGraphic>(), K::RectShape},
        {"a rectangle", 1, rect, K::Rect},
        {"a dimension on a connector path", 1, std::make_shared<NamedKind<CLVBezier>>(connectorDimensionClass(), true), K::Dimension},
        {"a free dimension", 1, withSegments(std::make_shared<CLVFullDimension>(), 1), K::Dimension},
        {"an angle dimension", 1, withSegments(std::make_shared<CLVAngleDimension>(), 1), K::Dimension},
        {"a line that is a dimension stays a line", 1,
         withSegments(std::make_shared<NamedKind<CLVLine>>(CLVLine::staticGraphicClass(), true), 1), K::Line},
        {"a Bezier path", 1, withSegments(std::make_shared<CLVBezier>(), 4), K::Bezier},
        {"a group of one rectangle", 1, groupOf({std::make_shared<CLVRectangle>()}), K::Rect},
        {"groups of one, nested", 1, groupOf({groupOf({std::make_shared<CLVTextArea>()})}), K::Text},
        {"a group of two", 1, groupOf({std::make_shared<CLVRectangle>(), std::make_shared<CLVRectangle>()}), K::Image},
        {"an empty group", 1, groupOf({}), K::Image},
        {"an image", 1, std::make_shared<CLVImage>(), K::Image},
        {"a graphic of no such kind", 1, std::make_shared<WindowTestRect>(), K::None},
        {"one selected but no focus", 1, nullptr, K::None},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The row keeps ownership; the chooser gets a plain pointer, null where the row has no
        // focus.
        EXPECT_EQ(attributeViewKindForSelection(row.count, row.focus.get()), row.view);
    }
}

// A view with three groups of fixed widths, counting how often it builds them.
class GroupedTestView : public CLVAttributeView {
public:
    using CLVAttributeView::CLVAttributeView;
    QString attributeViewClassName() const override { return QStringLiteral("GroupedTestView"); }
    void syncAttributesView() override
    {
        ++syncs;
        CLVAttributeView::syncAttributesView();
    }

    // Every item in placing order, across the groups: 0 and 1 are the first group, 2 the second, 3
    // the third. The widgets belong to the view as their Qt parent.
    std::vector<QWidget *> items;
    int syncs = 0;

protected:
    std::optional<AttributeGroups> buildAttributeGroupViews() override
    {
        // Reads the view's height at build time, so the view must have its size before the groups
        // are built.
        AttributeBarRow row(height());
        AttributeGroups groups;
        // 14-114 and 122-172; a segmented control 180-223; a last label 231-331.
        for (const std::vector<int> &widths : {std::vector<int>{100, 50}, std::vector<int>{0}, std::vector<int>{100}}) {
            // A width of 0 stands for the segmented control; other widths make labels. Items are 8
            // apart both within a group and between groups: 114 + 8 = 122, 172 + 8 = 180, 223 + 8
            // = 231.
            AttributeGroup group;
            for (int width : widths) {
                QWidget *item;
                if (width == 0) {
                    SegmentedCells cells;
                    cells.push_back(std::make_unique<CLVSegmentedCell_Image>(QString()));
                    cells.push_back(std::make_unique<CLVSegmentedCell_Checkbox>());
                    // The view's whole rectangle is just a starting frame; once placed, the
                    // control has its content size, 43 by 18.
                    auto *control = new CLVSegmentedControl(QRectF(rect()), std::move(cells), this);
                    row.place(*control);
                    item = control;
                } else {
                    item = new QLabel(this);
                    // The label needs its size before it is placed, since the row is given no
                    // width for it.
                    item->resize(width, 16);
                    row.place(*item);
                }
                group.push_back(item);
                items.push_back(item);
            }
            groups.push_back(std::move(group));
        }
        return groups;
    }
};

TEST(AttributeBar, narrowingHidesWholeGroupsFromTheRightAndWideningBringsThemBack)
{
    GroupedTestView view;
    // Sized first because the build reads the height: at 26, a label 16 high lands at y 5 and the
    // control, 18 high, at y 4.
    view.resize(400, 26);
    view.adjustContentClip();
    ASSERT_TRUE(view.attributeGroupViews());
    // The checks below index the items, so a wrong count has to stop the test here.
    ASSERT_EQ(view.items.size(), 4u);
    EXPECT_EQ(view.items[0]->geometry(), QRect(14, 5, 100, 16));
    EXPECT_EQ(view.items[2]->geometry(), QRect(180, 4, 4 + 16 + 3 + 16 + 4, 18));
    const std::vector<QRect> placed = {view.items[0]->geometry(), view.items[1]->geometry(), view.items[2]->geometry(),
                                       view.items[3]->geometry()};
    // Asks isHidden() rather than isVisible(): the view itself is never shown, so isVisible()
    // would be false for every item.
    const auto shown = [&view] {
        std::vector<bool> visible;
        for (QWidget *item : view.items)
            visible.push_back(!item->isHidden());
        return visible;
    };
    // The rows run in order on one view, so each width starts from the state the row before left.
    // A group fits while its right end is at most the width less 5, so the first needs 172 + 5 =
    // 177; at 176 it goes whole, even though its first label ends at 114.
    const struct {
        int width;
        std::vector<bool> visible;
    } rows[] = {
        {400, {true, true, true, true}},
        // The last group ends at 331: it stays while 331 <= width - 5.
        {336, {true, true, true, true}},
        {335, {true, true, true, false}},
        // The control ends at 223; the first group at 172.
        {228, {true, true, true, false}},
        {227, {true, true, false, false}},
        {176, {false, false, false, false}},
        {177, {true, true, false, false}},
        {400, {true, true, true, true}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.width);
        view.resize(row.width, 26);
        // Called by hand because Qt holds back the resize event of a widget that isn't shown.
        view.adjustContentClip();
        EXPECT_EQ(shown(), row.visible);
    }
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(view.items[i]->geometry(), placed[i]) << "back in its place: " << i;
    // An item the view hid itself stays hidden when its group comes back.
    view.items[1]->hide();
    // Narrower than the 177 the first group needs, so all groups go. Back at 400, the view has to
    // tell the item it hid for lack of room from the one hidden by the caller.
    view.resize(100, 26);
    view.adjustContentClip();
    view.resize(400, 26);
    view.adjustContentClip();
    EXPECT_FALSE(view.items[0]->isHidden());
    EXPECT_TRUE(view.items[1]->isHidden());
    EXPECT_EQ(view.groupBuildCount(), 1);

    // A view's follow-up syncs go through the deferred queue, once each.
    syncManagerRequest(&view, &SyncTarget::syncAttributesView);
    // The same target and method asked for again before the flush merge into one call. The count
    // of 1 also shows that none of the resizing and clipping above synced the view.
    syncManagerRequest(&view, &SyncTarget::syncAttributesView);
    syncManagerFlush();
    EXPECT_EQ(view.syncs, 1);
}

struct BarFixture : DocumentWindowFixture {
    CLVAttributeViewController &bar() const { return *window->attributeBar(); }
    // Asks whether a view is installed first, so null means that the bar shows none.
    CLVAttributeView *shown() const { return bar().attributeViewInstalled() ? bar().attributeView() : nullptr; }
    void showBar(bool flag)
    {
        // The page setting has to change before the window is told: setAttributesBarOn() takes no
        // flag and serves for turning the bar off as well.
        setPages([flag](CLVPagesSpec &spec) { spec.setDisplayAttributesBar(flag); });
        window->setAttributesBarOn();
    }
};

TEST(AttributeBar, showsAboveTheCanvasAndFollowsTheSelection)
{
    BarFixture fixture;
    EXPECT_FALSE(fixture.bar().attributesBarVisible());
    EXPECT_EQ(fixture.shown(), nullptr);
    // Taken while the bar is off, as the measure for both the 26 points lost when it shows and the
    // exact return when it hides.
    const QRect canvasWithout = fixture.view->geometry();

    fixture.showBar(true);
    ASSERT_NE(fixture.shown(), nullptr);
    EXPECT_EQ(fixture.shown()->attributeViewClassName(), QStringLiteral("CLVDrawingAttributeView"));
    const QWidget *content = fixture.window->contentWidget();
    EXPECT_EQ(fixture.shown()->geometry(), QRect(0, 0, content->width(), 26));
    EXPECT_EQ(fixture.view->geometry().top(), canvasWithout.top() + 26);
    EXPECT_EQ(fixture.view->geometry().height(), canvasWithout.height() - 26);

    const auto rectangle = fixture.addStyledRectangle({{300, 300}, {50, 40}}, nullptr);
    fixture.controller->selectGraphics({rectangle});
    EXPECT_EQ(fixture.shown()->attributeViewClassName(), QStringLiteral("CLVRectAttributeView"));
    CLVAttributeView *rectView = fixture.shown();
    // Another graphic of the same kind: the same view, resynchronised.
    const int syncs = fixture.bar().syncCount();
    const auto other = fixture.addStyledRectangle({{400, 300}, {50, 40}}, nullptr);
    // Selecting adds to the selection, so without this clearing the two rectangles would count as
    // two graphics and bring up the align view.
    fixture.controller->clearSelection();
    fixture.controller->selectGraphics({other});
    EXPECT_EQ(fixture.shown(), rectView);
    // Compared as greater, not as an exact number, because clearing and selecting are two changes
    // that may each sync.
    EXPECT_GT(fixture.bar().syncCount(), syncs);
    // Deliberately not cleared first: the other rectangle is still selected, which makes two.
    fixture.controller->selectGraphics({rectangle});
    EXPECT_EQ(fixture.shown()->attributeViewClassName(), QStringLiteral("CLVAlignAttributeView"));
    // A graphic of no kind the bar knows: no view until the selection changes.
    fixture.controller->clearSelection();
    fixture.controller->selectGraphics({fixture.rects.front()});
    EXPECT_EQ(fixture.shown(), nullptr);
    fixture.controller->clearSelection();
    EXPECT_EQ(fixture.shown()->attributeViewClassName(), QStringLiteral("CLVDrawingAttributeView"));

    fixture.showBar(false);
    EXPECT_EQ(fixture.shown(), nullptr);
    EXPECT_EQ(fixture.view->geometry(), canvasWithout);
    // Hidden, the bar no longer follows.
    const int hiddenSyncs = fixture.bar().syncCount();
    fixture.controller->selectGraphics({rectangle});
    EXPECT_EQ(fixture.bar().syncCount(), hiddenSyncs);
}

TEST(AttributeBar, aSelectedFreeOrAngleDimensionShowsTheDimensionView)
{
    BarFixture fixture;
    fixture.showBar(true);
    // The list is typed by the common base so that one loop can set the path on both dimension
    // classes.
    for (std::shared_ptr<CLVBezier> dimension : std::initializer_list<std::shared_ptr<CLVBezier>>{
             std::make_shared<CLVFullDimension>(), std::make_shared<CLVAngleDimension>()}) {
        dimension->setBezPath(pathOfSegments(1));
        // Keeps the added graphic off the undo stack; the enabling call below must balance this
        // one.
        fixture.document->undoManager().disableUndoRegistration();
        fixture.document->addGraphic(dimension);
        fixture.document->undoManager().enableUndoRegistration();
        // Without this the second pass would have both dimensions selected and get the align view.
        fixture.controller->clearSelection();
        fixture.controller->selectGraphics({dimension});
        ASSERT_NE(fixture.shown(), nullptr);
        EXPECT_EQ(fixture.shown()->attributeViewClassName(), QStringLiteral("CLVDimAttributeView"));
    }
}

TEST(AttributeBar, offAndOnInstallsTheViewAnewAndBuildsNothingTwice)
{
    BarFixture fixture;
    fixture.showBar(true);
    CLVAttributeView *drawing = fixture.shown();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->groupBuildCount(), 1);
    // A view never shown never builds.
    EXPECT_EQ(fixture.bar().attributeViewOfKind(AttributeViewKind::Text)->groupBuildCount(), 0);
    for (int i = 0; i < 3; ++i) {
        fixture.showBar(false);
        fixture.showBar(true);
        EXPECT_EQ(fixture.shown(), drawing);
        // Widths of 700, 750 and 800, each set while the bar is on, so the installed view has to
        // follow the window as well as survive the switching.
        fixture.controller->window()->resize(700 + 50 * i, 600);
    }
    EXPECT_EQ(drawing->groupBuildCount(), 1);
    // Holds for the last width set in the loop, not the one the view was built at.
    EXPECT_EQ(drawing->width(), fixture.window->contentWidget()->width());
}

TEST(AttributeBar, followsTheWindowsMainStateAndDropsTheWindowWhenItCloses)
{
    auto fixture = std::make_unique<BarFixture>();  // closed by its destructor
    fixture->showBar(true);
    CLVAttributeView *drawing = fixture->shown();
    // The text and dimension views checked next are not installed, so the main state must reach
    // every one of these views, not just the one on show.
    fixture->window->windowResignedMain();
    for (AttributeViewKind kind : {AttributeViewKind::Text, AttributeViewKind::Drawing, AttributeViewKind::Dimension})
        EXPECT_FALSE(fixture->bar().attributeViewOfKind(kind)->windowIsMain());
    fixture->window->windowBecameMain();
    EXPECT_TRUE(drawing->windowIsMain());
    EXPECT_EQ(drawing->graphicDocument(), fixture->document.get());

    // Closing: the views drop the window's triad and the bar stops following.
    fixture->bar().cleanControllerTriad();
    EXPECT_EQ(drawing->graphicDocument(), nullptr);
    EXPECT_FALSE(fixture->bar().attributeViewInstalled());
    const int syncs = fixture->bar().syncCount();
    // Both ways to a sync are tried after the cleaning, a notification posted for the document and
    // a direct call, and neither may move the count.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kGraphicAttributeDidChangeNotification),
                                                             fixture->document.get());
    fixture->bar().syncAttributesBar();
    EXPECT_EQ(fixture->bar().syncCount(), syncs);
}

} // namespace
} // namespace velloran::test
