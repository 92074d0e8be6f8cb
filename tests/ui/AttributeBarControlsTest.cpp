// The attribute bar's segmented control and its cells: sizes, where clicks land, the enabled rule,
// the stepper's halves, tool tips, and the drawing in the main and other windows by pixels.
#include "application/ApplicationStatics.h"
#include "support/FakeUserInterfaceTheme.h"
#include "ui/WidgetTheme.h"
#include "ui/attributebar/CLVSegmentedCellKinds.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "ui/attributebar/CLVAttributedSegmentedButton.h"
#include "ui/attributebar/CLVPopupButton.h"

#include <QMenu>

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

constexpr GraphicsColor kFace{0.8, 0.9, 0.8, 1};          // theme colour 58, main
constexpr GraphicsColor kFaceInactive{0.7, 0.7, 0.9, 1};  // theme colour 58's own not-main form
constexpr GraphicsColor kButtonsNotMain{0.9, 0.8, 0.7, 1};
constexpr GraphicsColor kSelectedMain{0.1, 0.2, 0.9, 1};
constexpr GraphicsColor kSelectedNotMain{0.5, 0.5, 0.5, 1};
constexpr GraphicsColor kCheckMark{0.9, 0.1, 0.1, 1};
constexpr GraphicsColor kCheckMarkNotMain{0.1, 0.6, 0.1, 1};
constexpr GraphicsColor kOutline{0, 0, 0, 1};

// A theme whose every colour of the controls is distinct, so that a pixel names its source.
struct ControlsTheme : FakeUserInterfaceTheme {
    ControlsTheme()
    {
        colors[58] = kFace;
        inactiveColors[58] = kFaceInactive;
        named[QStringLiteral("CLV_Attribute_Buttons_Not_Main")] = kButtonsNotMain;
        named[QStringLiteral("CLV_Attribute_Button_Selected_Main")] = kSelectedMain;
        named[QStringLiteral("CLV_Attribute_Button_Selected_Not_Main")] = kSelectedNotMain;
        named[QStringLiteral("CLV_Attribute_Bar_Check_Mark")] = kCheckMark;
        named[QStringLiteral("CLV_Attribute_Bar_Check_Mark_Not_Main")] = kCheckMarkNotMain;
        named[QStringLiteral("CLV_Attribute_Button_Outline")] = kOutline;
        named[QStringLiteral("CLV_Attribute_Button_Outline_Not_Main")] = kOutline;
        accent = kOutline;
    }
};

bool near(QColor pixel, const GraphicsColor &expected, int tolerance = 6)
{
    const QColor want = toQColor(expected);
    return std::abs(pixel.red() - want.red()) <= tolerance && std::abs(pixel.green() - want.green()) <= tolerance &&
           std::abs(pixel.blue() - want.blue()) <= tolerance;
}

// Cells of the kinds named by letters: i image, c check box, s stepper, b base; each counts its
// clicks (a stepper's down action counts in `downs`).
struct Cells {
    SegmentedCells make(const char *kinds)
    {
        SegmentedCells cells;
        for (const char *k = kinds; *k; ++k) {
            const std::size_t index = clicks.size();
            clicks.push_back(0);
            auto count = [this, index] { ++clicks[index]; };
            switch (*k) {
            case 'i':
                cells.push_back(std::make_unique<CLVSegmentedCell_Image>(QString(), count));
                break;
            case 'c':
                cells.push_back(std::make_unique<CLVSegmentedCell_Checkbox>(count));
                break;
            case 's':
                cells.push_back(std::make_unique<CLVSegmentedCell_Stepper>(count, [this] { ++downs; }));
                break;
            default:
                cells.push_back(std::make_unique<CLVSegmentedCell>(count));
            }
            // Enabled, as the attribute views make their segments.
            cells.back()->setEnabled(true);
        }
        return cells;
    }
    std::vector<int> clicks;
    int downs = 0;
};

// The control laid out as a view does it: content size first, then placed once.
std::unique_ptr<CLVSegmentedControl> laidOutControl(SegmentedCells cells, double height = 0)
{
    auto control = std::make_unique<CLVSegmentedControl>(QRectF(0, 0, 200, 26), std::move(cells));
    const QSizeF size = control->contentSize();
    control->layoutWithFrame(QRectF(QPointF(0, 0), QSizeF(size.width(), height > 0 ? height : size.height())));
    return control;
}

// The pixel that holds the point.
QColor pixelAt(const QImage &image, QPointF point)
{
    return image.pixelColor(int(point.x()), int(point.y()));
}

QImage grab(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(SegmentedControl, contentSizes)
{
    const struct {
        const char *name;
        const char *kinds;  // null: no cell list at all
        QSizeF size;
    } rows[] = {
        {"no cell list", nullptr, {0, 0}},
        {"an empty list", "", {8, 2}},
        {"one image", "i", {24, 18}},
        {"image, check box, stepper", "ics", {4 + 16 + 3 + 16 + 3 + 16 + 4, 18}},
        {"a base cell counts nothing but its gap", "ib", {4 + 16 + 3 + 0 + 4, 18}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Cells cells;
        const std::unique_ptr<CLVSegmentedControl> control =
            row.kinds ? std::make_unique<CLVSegmentedControl>(QRectF(0, 0, 100, 26), cells.make(row.kinds))
                      : std::make_unique<CLVSegmentedControl>(QRectF(0, 0, 100, 26));
        EXPECT_EQ(control->contentSize(), row.size);
    }
}

TEST(SegmentedControl, clicksActByXAtThePressAndTheGapsDoNothing)
{
    Cells cells;
    const auto control = laidOutControl(cells.make("iii"), 26);
    // Cells at x 4-20, 23-39, 42-58, centred vertically.
    EXPECT_EQ(control->segmentedCells()[1]->frame(), QRectF(23, 5, 16, 16));
    const struct {
        double x, y;
        int cell;  // -1: none
    } rows[] = {
        {4, 13, 0}, {20, 13, 0}, {21.5, 13, -1}, {23, 13, 1}, {39, 13, 1}, {2, 13, -1}, {59, 13, -1},
        // y is never tested: the top edge of the control acts on the cell below it.
        {30, 0, 1}, {50, 25, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.x);
        std::vector<int> before = cells.clicks;
        QTest::mousePress(control.get(), Qt::LeftButton, {}, QPointF(row.x, row.y).toPoint());
        if (row.cell >= 0)
            ++before[std::size_t(row.cell)];
        // A fractional x is pressed as its nearest pixel; 21.5 lies in the gap either way.
        EXPECT_EQ(cells.clicks, before);
    }
    // Nothing is sent at the release: the action came at the press.
    const std::vector<int> pressed = cells.clicks;
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(30, 13));
    EXPECT_EQ(cells.clicks, pressed);
}

TEST(SegmentedControl, disablingASegmentDisablesTheLaterOnesAndClicksOnThemDoNothing)
{
    Cells cells;
    const auto control = laidOutControl(cells.make("iiiiii"));
    control->setEnabledForSegment(true, 0);
    control->setEnabledForSegment(false, 4);
    control->setEnabledForSegment(false, 9);  // out of range: nothing
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(control->isEnabledForSegment(i), i < 4) << i;
    EXPECT_FALSE(control->isEnabledForSegment(6));
    const QImage enabledLook = grab(*control);
    const auto pressSegment = [&](int segment) {
        QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(int(control->segmentedCells()[segment]->frame().center().x()), 9));
    };
    pressSegment(5);
    EXPECT_EQ(cells.clicks[5], 0);
    pressSegment(3);
    EXPECT_EQ(cells.clicks[3], 1);
    // Enabled or not, the segments draw alike; enabled again, the segment acts.
    control->setEnabledForSegment(true, 0);
    EXPECT_EQ(grab(*control), enabledLook);
    pressSegment(5);
    EXPECT_EQ(cells.clicks[5], 1);
    // Selection is the receiver's to set: a click changes no flag.
    EXPECT_FALSE(control->isSelectedForSegment(5));
    control->setSelectedForSegment(true, 5);
    EXPECT_TRUE(control->isSelectedForSegment(5));
    EXPECT_FALSE(control->isSelectedForSegment(-1));
}

TEST(SegmentedControl, theStepperStepsDownOnlyFromItsLowerHalf)
{
    Cells cells;
    const auto control = laidOutControl(cells.make("s"), 18);
    auto *stepper = static_cast<CLVSegmentedCell_Stepper *>(control->segmentedCells()[0].get());
    // 16 high: faces of 4.5, two points inside the cell's edges, the upper one on top.
    const QRectF frame = stepper->frame();
    EXPECT_EQ(frame, QRectF(4, 1, 16, 16));
    EXPECT_NEAR(stepper->upperFacePath().boundingRect().height(), 4.5, 1e-9);
    EXPECT_NEAR(stepper->upperFacePath().boundingRect().top(), frame.top() + 2, 1e-9);
    EXPECT_NEAR(stepper->lowerFacePath().boundingRect().bottom(), frame.bottom() - 2, 1e-9);
    EXPECT_LT(stepper->chevronUpPath().boundingRect().center().y(), frame.center().y());
    EXPECT_GT(stepper->chevronDownPath().boundingRect().center().y(), frame.center().y());
    EXPECT_NEAR(stepper->chevronUpPath().boundingRect().width(), 0.6 * 16, 1e-9);

    stepper->performActionInFrame(QPointF(12, frame.center().y()));
    EXPECT_EQ(cells.clicks[0], 1) << "the middle line steps up";
    EXPECT_EQ(cells.downs, 0);
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(12, 14));
    EXPECT_EQ(cells.downs, 1);
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(12, 3));
    EXPECT_EQ(cells.clicks[0], 2);

    // Emptied, it does nothing.
    control->cleanAndDeactivate();
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(12, 14));
    EXPECT_EQ(cells.downs, 1);
    EXPECT_FALSE(stepper->hasAction());
}

TEST(SegmentedControl, imageSegmentsShowTheirToolTipsAndOtherKindsNone)
{
    initApplicationStatics();
    CLVSegmentedCell_Image known(QStringLiteral("CLVAttributesAlignLeftButton"));
    EXPECT_EQ(known.description(), QStringLiteral("Align Left Edges"));
    EXPECT_TRUE(CLVSegmentedCell_Image(QStringLiteral("CLVAttributesNoSuchButton")).description().isEmpty());
    EXPECT_TRUE(CLVSegmentedCell_Checkbox().description().isEmpty());
    EXPECT_TRUE(CLVSegmentedCell_Stepper().description().isEmpty());
}

// The group frame: none around a lone image or check box; around a lone stepper and around every
// control of two or more cells.
TEST(SegmentedControl, groupFrameByPixels)
{
    ControlsTheme theme;
    const struct {
        const char *kinds;
        bool frame;
    } rows[] = {{"i", false}, {"c", false}, {"s", true}, {"ic", true}, {"", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kinds);
        Cells cells;
        const auto control = laidOutControl(cells.make(row.kinds), 22);
        setWidgetTheme(*control, theme.handle());
        EXPECT_EQ(control->drawsGroupFrame(), row.frame);
        const QImage image = grab(*control);
        // Inside the frame, left of the first cell: the face shows only in a frame.
        const QColor margin = image.pixelColor(2, 11);
        EXPECT_EQ(near(margin, kFace), row.frame) << margin.name().toStdString();
    }
}

TEST(SegmentedControl, mainAndOtherWindowLooksByPixels)
{
    ControlsTheme theme;
    Cells cells;
    auto control = laidOutControl(cells.make("icc"), 22);
    setWidgetTheme(*control, theme.handle());
    control->setSelectedForSegment(true, 0);
    control->setSelectedForSegment(true, 2);
    const QRectF box1 = control->segmentedCells()[1]->frame();
    const QRectF box2 = control->segmentedCells()[2]->frame();
    // The box's origin: 14 x 14, half a point above the middle of the cell.
    const QPointF origin(box2.center().x() - 7, box2.center().y() - 7.5);
    const struct {
        bool main;
        GraphicsColor selectedImage, checkBoxFace, mark, groupFace;
    } looks[] = {
        {true, kSelectedMain, kFace, kCheckMark, kFace},
        {false, kSelectedNotMain, kFaceInactive, kCheckMarkNotMain, kButtonsNotMain},
    };
    for (const auto &look : looks) {
        SCOPED_TRACE(look.main);
        control->setWindowIsMain(look.main);
        const QImage image = grab(*control);
        // The selected image segment's background, near its corner (the icon is inset by 2).
        EXPECT_TRUE(near(image.pixelColor(QPointF(control->segmentedCells()[0]->frame().topLeft() + QPointF(1.5, 8)).toPoint()),
                         look.selectedImage));
        // An unchecked box shows its face, and the group frame its own face.
        EXPECT_TRUE(near(image.pixelColor(box1.center().toPoint()), look.checkBoxFace));
        EXPECT_TRUE(near(image.pixelColor(2, 11), look.groupFace));
        // The checked box's mark: its low point, and the long stroke rising to the right;
        // where the unmirrored mark would end, lower right, the face shows.
        EXPECT_TRUE(near(pixelAt(image, origin + QPointF(6.1, 9.6)), look.mark, 40));
        EXPECT_TRUE(near(pixelAt(image, origin + QPointF(9.6, 4.6)), look.mark, 40));
        EXPECT_TRUE(near(pixelAt(image, origin + QPointF(10.3, 10.6)), look.checkBoxFace, 10));
    }
}

TEST(AttributedSegmentedButton, segmentsOfTwentyPointsAndTheirStates)
{
    ControlsTheme theme;
    for (const int n : {2, 3}) {
        SCOPED_TRACE(n);
        CLVAttributedSegmentedButton button(n);
        setWidgetTheme(button, theme.handle());
        button.resize(button.sizeHint());
        (void)grab(button);
        const std::vector<QPainterPath> &paths = button.segmentPaths();
        ASSERT_EQ(int(paths.size()), n);
        const QRectF first = paths.front().boundingRect();
        const QRectF last = paths.back().boundingRect();
        EXPECT_DOUBLE_EQ(first.width(), 20);
        if (n == 2) {
            EXPECT_DOUBLE_EQ(last.left() - first.left(), 20.5);
            EXPECT_DOUBLE_EQ(last.width(), 20);
        } else {
            EXPECT_DOUBLE_EQ(paths[1].boundingRect().left() - first.left(), 21);
            EXPECT_DOUBLE_EQ(last.width(), 21.5);
        }
    }
    // Pressed while held, the action at the release over the segment; remembered states in the
    // accent colour in the main window and the named colour elsewhere.
    CLVAttributedSegmentedButton button(3);
    setWidgetTheme(button, theme.handle());
    button.resize(button.sizeHint());
    std::vector<int> acted;
    button.setSegmentAction([&acted](int segment) { acted.push_back(segment); });
    EXPECT_TRUE(near(QColor(button.segmentColor(1)), kFace));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(button.pressedSegment(), 1);
    EXPECT_TRUE(acted.empty());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(acted, std::vector<int>{1});
    EXPECT_EQ(button.pressedSegment(), -1);
    EXPECT_FALSE(button.isSelectedForSegment(1)) << "momentary: the receiver records the state";
    button.setSelected(true, 2);
    EXPECT_EQ(button.segmentColor(2), button.palette().color(QPalette::Active, QPalette::Highlight));
    button.setWindowIsMain(false);
    EXPECT_TRUE(near(button.segmentColor(2), kSelectedNotMain));
    EXPECT_TRUE(near(button.segmentColor(0), kButtonsNotMain));
    button.cleanAndDeactivate();
    EXPECT_FALSE(button.isSelectedForSegment(2));
}

TEST(PopupButton, itemZeroIsTheTitleAndTheMenuSaysWhenItPopsUp)
{
    CLVPopupButton pullDown;
    pullDown.addItemWithTitle(QStringLiteral("Snap"));
    QAction *grid = pullDown.addItemWithTitle(QStringLiteral("Grid"));
    grid->setCheckable(true);
    QMenu *more = pullDown.addSubmenu(QStringLiteral("More"));
    QAction *deep = more->addAction(QStringLiteral("Deep"));
    EXPECT_FALSE(pullDown.itemAtIndex(0)->isVisible()) << "a pull-down button never lists its title";
    EXPECT_EQ(pullDown.titleOfSelectedItem(), QStringLiteral("Snap"));
    int popUps = 0;
    QStringList chosen;
    pullDown.setWillPopUp([&popUps] { ++popUps; });
    pullDown.setItemChosen([&chosen](QAction &item) { chosen << item.text(); });
    Q_EMIT pullDown.popupMenu()->aboutToShow();
    EXPECT_EQ(popUps, 1);
    grid->trigger();
    deep->trigger();
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("Grid"), QStringLiteral("Deep")}));
    EXPECT_TRUE(grid->isChecked());
    EXPECT_EQ(pullDown.titleOfSelectedItem(), QStringLiteral("Snap")) << "a command leaves the title";

    CLVPopupButton popUp(nullptr, false);
    for (const char *title : {"Inches", "Millimeters", "Points"})
        popUp.addItemWithTitle(QString::fromLatin1(title));
    EXPECT_TRUE(popUp.itemAtIndex(0)->isVisible());
    popUp.setTitle(QStringLiteral("Points"));
    EXPECT_EQ(popUp.indexOfSelectedItem(), 2);
    popUp.itemAtIndex(1)->trigger();
    EXPECT_EQ(popUp.titleOfSelectedItem(), QStringLiteral("Millimeters"));
    EXPECT_TRUE(popUp.itemAtIndex(1)->isChecked());
    EXPECT_FALSE(popUp.itemAtIndex(2)->isChecked());

    // The face: a rounded frame and the up-and-down arrow 9.5 from the right, 7 tall.
    popUp.resize(120, 20);
    (void)grab(popUp);
    EXPECT_EQ(popUp.framePath().boundingRect(), QRectF(0.5, 1.5, 118, 18));
    const QRectF arrow = popUp.discloseArrowPath().boundingRect();
    EXPECT_DOUBLE_EQ(arrow.center().x(), 120 - 9.5);
    EXPECT_DOUBLE_EQ(arrow.height(), 7);
    EXPECT_DOUBLE_EQ(arrow.width(), 4.5);
}

} // namespace
} // namespace velloran::test
