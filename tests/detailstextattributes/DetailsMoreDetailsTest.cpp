// The corner page's start point, frame and curvature through a corner double that answers the
// drawer's corner role with plain stored values; the centre-mark box over several graphics; the
// cursor mode chosen on the display settings page.
#include "detailstextattributes/DetailsTextAttributesFixture.h"

#include "application/CLVAppDelegate.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/PropertyList.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/frame/CLVWindowView.h"

#include <QCheckBox>
#include <QComboBox>

namespace velloran::test {
namespace {

// The tests put a rectangle that also answers the corner role into the drawing, work the drawer's
// own widgets, and read the result from the double's plain fields and the undo manager. The
// fixture registers the double's class before addCorner makes one and selects it. Tests that
// expect no undo step close the event group before asking canUndo. The last two tests need no
// corner and use the fixture's rectangles, a text and an app delegate.
const CLVGraphicClass &cornerClass()
{
    // A function-local static, so the class the fixture registers and the one the doubles return
    // are the same object.
    static const CLVGraphicClass graphicClass{.name = "CLVCorner", .superclass = &CLVRectangle::staticGraphicClass()};
    return graphicClass;
}

// Knob 1 is the frame's origin; moving the start moves the frame.
class CornerDouble final : public CLVRectangle, public CornerShapeRole {
public:
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return cornerClass(); }
    // The corner id is answered here and other ids go on to the rectangle, so the double keeps the
    // rectangle's own roles.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == CornerShapeRole::kRoleId ? roleAs<CornerShapeRole>(this) : CLVRectangle::roleFor(id);
    }
    [[nodiscard]] Point startCornerArc() const override { return frame.origin; }
    [[nodiscard]] double widthRotatedRect() const override { return frame.size.width; }
    [[nodiscard]] double heightRotatedRect() const override { return frame.size.height; }
    [[nodiscard]] double angleRotatedRect() const override { return 0; }
    [[nodiscard]] double mathVariable1() const override { return smoothness; }
    [[nodiscard]] QString mathVariable1Text() const override { return QString::number(smoothness); }
    [[nodiscard]] bool frameCorner() const override { return framed; }
    // Only the stored origin moves; the path stays as it was until bezCreate runs.
    void setStartCornerArc(Point start) override { frame.origin = start; }
    void setFrameCorner(bool flag) override { framed = flag; }
    void setMathVariable1(double value) override { smoothness = value; }
    [[nodiscard]] Index cubicSegments() const override { return 1; }
    void setCubicSegments(Index) override {}
    void bezCreate() override
    {
        ++rebuilds;
        bezCreateWithRect(frame);
    }

    Rect frame{{50, 60}, {80, 40}};
    double smoothness = 1;
    bool framed = false;
    // addCorner causes the first rebuild, so a test must look for a count above 1 to see one that
    // an action caused.
    int rebuilds = 0;
};

struct MoreDetails : ::testing::Test, DetailsTextAttributesFixture {
    MoreDetails() { registerGraphicClass(cornerClass()); }
    // The path is built before the corner joins the drawing, and the undo stack is emptied last,
    // so the next undo name belongs to the action under test.
    std::shared_ptr<CornerDouble> addCorner()
    {
        auto corner = std::make_shared<CornerDouble>();
        corner->bezCreate();
        addQuietly(corner);
        select({corner});
        undoManager().removeAllActions();
        return corner;
    }
    [[nodiscard]] QWidget *drawerWidget(const char *name) const
    {
        return drawer().backgroundView()->findChild<QWidget *>(QString::fromLatin1(name));
    }
};

TEST_F(MoreDetails, theCurvatureItemsSetTheSmoothnessAndTheLastItemNothing)
{
    const auto corner = addCorner();
    ASSERT_EQ(shownPage(), "Corner");
    auto *shape = qobject_cast<QComboBox *>(drawerWidget("shapeCornerPopup"));
    ASSERT_NE(shape, nullptr);
    const struct {
        int item;
        double smoothness;
    } rows[] = {{1, 0.75}, {2, 0.5}, {0, 1.0}};
    // 0.6 matches none of the items, so the first row must really change the value: 0.6 to 0.75,
    // back to 0.6 by undo, then 0.75 again by redo.
    corner->smoothness = 0.6;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        const double before = corner->smoothness;
        shape->activated(row.item);
        EXPECT_DOUBLE_EQ(corner->smoothness, row.smoothness);
        EXPECT_EQ(undoManager().undoActionName(), "Change Math Variable 1");
        undo();
        EXPECT_DOUBLE_EQ(corner->smoothness, before);
        // Redo leaves the row's value in place as the next row's starting point; the final row
        // leaves 1.0, which the check of item 3 relies on.
        undoManager().redo();
    }
    undoManager().removeAllActions();
    shape->activated(3);
    undoManager().closeEventGroup();
    EXPECT_DOUBLE_EQ(corner->smoothness, 1.0);
    EXPECT_FALSE(undoManager().canUndo());
}

TEST_F(MoreDetails, theStartPointMovesTheCornerAndTheFrameIsOneStep)
{
    const auto corner = addCorner();
    type("acrossStartCornerTextField", typedAcross(90));
    EXPECT_NEAR(corner->frame.origin.x, 90, 1e-9);
    EXPECT_NEAR(corner->frame.origin.y, 60, 1e-9);
    EXPECT_EQ(undoManager().undoActionName(), "Change X Corner Start");
    EXPECT_GT(corner->rebuilds, 1);
    undo();
    EXPECT_NEAR(corner->frame.origin.x, 50, 1e-9);

    auto *frame = qobject_cast<QCheckBox *>(drawerWidget("frameCornerCheckbox"));
    ASSERT_NE(frame, nullptr);
    frame->click();
    EXPECT_TRUE(corner->framed);
    EXPECT_EQ(undoManager().undoActionName(), "Change Frame Corner");
    undo();
    EXPECT_FALSE(corner->framed);
    EXPECT_FALSE(frame->isChecked());
}

TEST_F(MoreDetails, theMarkCentreGoesToEverySelectedGraphicAndUndoGivesEachItsOwnBack)
{
    std::vector<std::shared_ptr<CLVGraphic>> graphics(rects.begin(), rects.end());
    graphics.push_back(makeText({{"abc", 12}}));
    addQuietly(graphics.back());
    // One graphic starts marked and the others do not, so an undo that gave them all the same
    // value would be caught.
    graphics.front()->setMarkCenter(true);
    select(graphics);
    undoManager().removeAllActions();
    auto *box = drawer().markCenterButton();
    ASSERT_NE(box, nullptr);
    drawer().markCenterButton()->setEnabled(true);
    // click() toggles the box, so it has to start unchecked for the click to mean on.
    box->setChecked(false);
    box->click();
    for (const auto &graphic : graphics)
        EXPECT_TRUE(graphic->markCenter());
    EXPECT_EQ(undoManager().undoActionName(), "Change Mark Center");
    undo();
    EXPECT_TRUE(graphics[0]->markCenter());
    for (std::size_t i = 1; i < graphics.size(); ++i)
        EXPECT_FALSE(graphics[i]->markCenter()) << i;
}

TEST_F(MoreDetails, theCursorModeIsTheDrawingsWithoutUndoAndRemembered)
{
    CLVAppDelegate delegate;
    // The delegate is a local of this test, which is why the gestures are given null again at the
    // end.
    view->gestures().setAppDelegate(&delegate);
    select({});
    auto *mode = qobject_cast<QComboBox *>(drawerWidget("cursorModePopup"));
    ASSERT_NE(mode, nullptr);
    const int item = mode->findText(QStringLiteral("Ruler Edge"));
    ASSERT_GE(item, 0);
    // Setting the index from code does not emit activated, so the next line raises that signal by
    // hand.
    mode->setCurrentIndex(item);
    mode->activated(item);
    EXPECT_EQ(document->cursorMode(), 2);
    EXPECT_EQ(delegate.appStateObjectForKey(u"CursorMode"), PlistValue::string(QStringLiteral("Ruler Edge")));
    EXPECT_EQ(delegate.fields().cursorMode, 2) << "the next new drawing's";
    // A second delegate shares no fields with the first, so a 2 here has come through the stored
    // app states.
    CLVAppDelegate relaunched;
    relaunched.restoreAppStatesAtInit();
    EXPECT_EQ(relaunched.fields().cursorMode, 2) << "the next launch's";
    undoManager().closeEventGroup();
    EXPECT_FALSE(undoManager().canUndo());
    view->gestures().setAppDelegate(nullptr);
}

} // namespace
} // namespace velloran::test
