// The pieces every tool palette shares: the tool button's icon and held look, the matrix's hit
// test, click, double click and drag-out, tool data, the toolbar's double-click hold, and the
// palette roster's menu titles.
#include "ToolbarTestDoubles.h"

#include "model/graphic/CLVGraphicClass.h"
#include "platform/PropertyList.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolButtonMetrics.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolIconImages.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/panels/tools/UserToolPaletteHost.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "support/widgets/FakeUserToolsHost.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Two cells: a rectangle creation tool at (0, 0) and the knife action tool at (0, 1).
// Palette services whose theme paints the icons.
CLVPanelServices paintedServices(const PaintedIconTheme &theme)
{
    // The services are default-constructed apart from the theme. Each test that calls this
    // declares its theme before the palette, so the theme is destroyed after the palette that uses
    // its handle.
    CLVPanelServices services;
    services.theme = theme.handle();
    return services;
}

// A palette reduced to what the shared base class asks of a subclass: a window, a matrix and an
// answer for each cell. The matrix pointer stays null until makeWindow() has run, so a test calls
// window() before it touches toolMatrix().
class TwoToolPalette : public CLVToolController {
public:
    // The matrix hands its drags to the executor (none: executed as a copy).
    explicit TwoToolPalette(ToolDragExecutor *drags = nullptr, CLVPanelServices services = {})
        : CLVToolController(std::move(services)), drags_(drags)
    {
    }
    CLVToolMatrix *toolMatrix() const override { return matrix_; }
    const CLVGraphicClass *graphicClassAtRow(int row, int column) const override
    {
        return row == 0 && column == 0 ? graphicClassNamed(u"CLVRectangle") : nullptr;
    }
    QString identifierActionToolAtRow(int row, int column) const override
    {
        return row == 0 && column == 1 ? QStringLiteral("KnifeActionTool") : QString();
    }
    // Counts without passing the click on to the base class, so a test sees exactly how many
    // clicks the matrix reported.
    void toolAction(CLVToolMatrix *) override { ++clicks; }
    // Unlike the click above, this one goes on to the base class after counting, because the hold
    // test reads holdButtonOnUse() and the button's held look afterwards.
    void doubleClickToolAction(CLVToolMatrix *sender) override
    {
        ++doubleClicks;
        CLVToolController::doubleClickToolAction(sender);
    }

    int clicks = 0;
    int doubleClicks = 0;

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool);
        auto *layout = new QVBoxLayout(window);
        matrix_ = new CLVToolMatrix(1, 2, window, drags_);
        // The controller is set before the cells get their names. The tool tips given below are
        // more than hover text: they come back as the ToolTip entry of the dragged tool data.
        matrix_->setToolController(this);
        layout->addWidget(matrix_);
        matrix_->setImageName(0, 0, QStringLiteral("Tool-0401-Rectangle"));
        matrix_->setToolTipForCell(0, 0, QStringLiteral("Rectangle"));
        matrix_->setImageName(0, 1, QStringLiteral("Tool-0200-Knife"));
        matrix_->setToolTipForCell(0, 1, QStringLiteral("Knife"));
        return window;
    }

private:
    ToolDragExecutor *drags_;
    // Not owned here: the matrix is a child of the window made in makeWindow(), and Qt deletes a
    // child with its parent.
    CLVToolMatrix *matrix_ = nullptr;
};

// Stands in for a real drag, which would wait for a user to drop something. The pasteboard bytes
// are copied out during the call, so they can be read after the QDrag is gone.
class RecordingDragExecutor : public ToolDragExecutor {
public:
    void execToolDrag(QDrag &drag) override { carried.push_back(drag.mimeData()->data(QString::fromLatin1(kToolDataPasteboardType))); }
    std::vector<QByteArray> carried;
};

// Data that doesn't hold a dictionary gives an empty one. A check that a key is absent would then
// pass by itself, so the tests pair such checks with a value that has to be present.
PlistDictionary toolDictionary(const QByteArray &data)
{
    const PlistValue value = plistFromData(data);
    return value.isDictionary() ? value.toDictionary() : PlistDictionary();
}

// The position is in the cell's own coordinates and the global one is derived from it. The last
// argument is the button state during the event: the left button for a press or move, none for a
// release. sendEvent() delivers at once, so results can be checked on the next line.
void sendMouse(QWidget *cell, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, cell->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(cell, &event);
}

TEST(ToolPaletteCore, aPressChoosesWithinFivePointsAndDragsTheToolOutBeyond)
{
    PaintedIconTheme theme(Qt::red);
    RecordingDragExecutor drags;
    TwoToolPalette palette(&drags, paintedServices(theme));
    palette.window()->show();
    CLVToolMatrix *matrix = palette.toolMatrix();
    CLVToolButton *rectangle = matrix->cellAtRow(0, 0);
    const QPointF start(20, 20);
    // The moves are purely horizontal, so the distance equals the number in the row. Exactly 5.00
    // points still counts as a click, and 5.01 becomes a drag: the limit itself belongs to the
    // click.
    const struct {
        double moved;
        bool drags;
    } rows[] = {{5.00, false}, {5.01, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.moved);
        // Both records start empty for each row, so a row must yield either one drag or one click,
        // not both.
        drags.carried.clear();
        palette.clicks = 0;
        sendMouse(rectangle, QEvent::MouseButtonPress, start, Qt::LeftButton);
        sendMouse(rectangle, QEvent::MouseMove, start + QPointF(row.moved, 0), Qt::LeftButton);
        sendMouse(rectangle, QEvent::MouseButtonRelease, start + QPointF(row.moved, 0), Qt::NoButton);
        EXPECT_EQ(drags.carried.size(), row.drags ? 1U : 0U);
        EXPECT_EQ(palette.clicks, row.drags ? 0 : 1);
    }
    // The last row was the dragging one and nothing has cleared the record since, so its single
    // drag is still here to be examined.
    ASSERT_EQ(drags.carried.size(), 1U);
    const PlistDictionary data = toolDictionary(drags.carried[0]);
    EXPECT_EQ(data.value(u"ToolClass").toString(), QStringLiteral("CLVRectangle"));
    EXPECT_FALSE(data.contains(u"Name"));
    EXPECT_FALSE(data.contains(u"ToolAction"));
    EXPECT_EQ(data.value(u"ToolTip").toString(), QStringLiteral("Rectangle"));
    EXPECT_EQ(toolIconFromData(data.value(u"ToolIcon").toData()).pixelColor(16, 16), QColor(Qt::red));
    // Leaving the matrix starts a drag at any distance.
    EXPECT_TRUE(CLVToolMatrix::dragBeginsAt({1, 1}, {-1, 1}, QRectF(0, 0, 100, 100)));
    palette.window()->close();
}

TEST(ToolPaletteCore, anActionToolDragsOutOnlyWhileAToolEditingWindowIsOpen)
{
    PaintedIconTheme theme(Qt::blue);
    FakeUserToolsHost windows;
    CLVPanelServices services = paintedServices(theme);
    services.userToolPalettes = &windows;
    TwoToolPalette palette(nullptr, services);
    (void)palette.window();
    // The same palette is asked twice with only the host's flag changed in between. The second
    // answer has to differ, so the matrix must consult the host on each request and not remember
    // its state from when the window was built.
    EXPECT_FALSE(palette.toolMatrix()->toolDataForCell(0, 1));
    windows.userToolsOpen = true;
    const std::optional<QByteArray> knife = palette.toolMatrix()->toolDataForCell(0, 1);
    ASSERT_TRUE(knife);
    const PlistDictionary data = toolDictionary(*knife);
    // An action tool carries Name and ToolAction where a creation tool carries ToolClass. The
    // previous test checks the opposite pairing for the rectangle.
    EXPECT_EQ(data.value(u"Name").toString(), QStringLiteral("Knife"));
    EXPECT_EQ(data.value(u"ToolAction").toString(), QStringLiteral("KnifeActionTool"));
    EXPECT_TRUE(data.contains(u"ToolIcon"));
    EXPECT_EQ(data.value(u"ToolTip").toString(), QStringLiteral("Knife"));
    EXPECT_FALSE(data.contains(u"ToolClass"));
    // The data is a binary property list.
    EXPECT_TRUE(knife->startsWith("bplist00"));
}

TEST(ToolPaletteCore, aDisabledCellSaysWhyInItsToolTip)
{
    QWidget window;
    auto *cell = new CLVToolButton(&window);
    cell->setToolTip(QStringLiteral("Arc of a circle"));
    cell->resize(30, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto hover = [cell] {
        // An earlier tip is dismissed before the help event goes out, and an empty string stands
        // for no visible tip, so the result can be compared directly with the expected text.
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), cell->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(cell, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(cell->shownToolTip(), QStringLiteral("Arc of a circle"));
    EXPECT_EQ(hover(), QStringLiteral("Arc of a circle"));
    cell->setEnabled(false);
    EXPECT_EQ(cell->shownToolTip(), QStringLiteral("Arc of a circle \u2014 not available yet"));
    EXPECT_EQ(hover(), cell->shownToolTip());
    // The cell is still disabled here. With no tip of its own, the suffix must be left out too,
    // otherwise the user would see a reason attached to no name.
    cell->setToolTip(QString());
    EXPECT_EQ(cell->shownToolTip(), QString()) << "no name, nothing to say";
    QToolTip::hideText();
}

TEST(ToolPaletteCore, hitPointsFollowThePitchAndADoubleClickHoldsTheTool)
{
    PaintedIconTheme theme(Qt::green);
    TwoToolPalette palette(nullptr, paintedServices(theme));
    (void)palette.window();
    CLVToolMatrix *matrix = palette.toolMatrix();
    // The pitch is the cell size plus the spacing, 42 + 8 = 50 points. So x = 49.9 is still column
    // 0 and x = 50 is column 1, while y = 120 gives row 2 (120 / 50 = 2.4) although the matrix has
    // one row: the result isn't clamped to the cells that exist.
    matrix->setCellSize({42, 42});
    matrix->setIntercellSpacing({8, 8});
    const struct {
        QPointF point;
        int row;
        int column;
    } hits[] = {{{49.9, 10}, 0, 0}, {{50, 10}, 0, 1}, {{10, 120}, 2, 0}};
    for (const auto &hit : hits) {
        // Neither a real index nor the -1 of a miss, so an output that was left unwritten would
        // fail the comparison.
        int row = -9;
        int column = -9;
        matrix->loadWithHitPoint(hit.point, &row, &column);
        EXPECT_EQ(std::make_pair(row, column), std::make_pair(hit.row, hit.column));
    }
    // A pitch of 2 points hits nothing.
    matrix->setCellSize({1, 1});
    matrix->setIntercellSpacing({1, 1});
    int row = 0;
    int column = 0;
    matrix->loadWithHitPoint({10, 10}, &row, &column);
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(-1, -1));

    matrix->selectCellAtRow(0, 0);
    CLVToolButton *cell = matrix->cellAtRow(0, 0);
    // A lone double-click event is sent with no press before it, so the count of one comes from
    // this event alone.
    sendMouse(cell, QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton);
    EXPECT_EQ(palette.doubleClicks, 1);
    EXPECT_TRUE(palette.holdButtonOnUse());
    EXPECT_TRUE(cell->showsHeldLook());
    EXPECT_EQ(cell->showsStateBy(), kToolButtonShowsStateHeldAlternate);
    EXPECT_EQ(cell->alternateImage().size(), cell->image().size());
    EXPECT_NE(cell->alternateImage(), cell->image());
}

TEST(ToolPaletteCore, toolbarClicksWithinOneSecondHold)
{
    // The palette reads this variable through the lambda, so the test sets the time without
    // sleeping. It keeps growing from row to row, which does no harm because only the difference
    // between two clicks matters.
    std::chrono::steady_clock::time_point now{};
    const struct {
        std::chrono::milliseconds apart;
        bool holds;
    } rows[] = {{std::chrono::milliseconds(500), true}, {std::chrono::milliseconds(1500), false},
                {std::chrono::milliseconds(1000), false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.apart.count());
        // A fresh palette for each row keeps a click from one row from pairing with the next. The
        // services are rebuilt as well, since they are moved into the palette.
        CLVPanelServices services;
        services.toolbarClicks = [&now] { return now; };
        TwoToolPalette palette(nullptr, std::move(services));
        EXPECT_FALSE(palette.checkDoubleClickFromToolbar());
        now += row.apart;
        // The bound is exclusive: 500 ms holds, exactly 1000 ms doesn't. The check after this one
        // happens at the same instant, yet must answer false in the late rows too, so a late
        // second click doesn't serve as the first of a new pair.
        EXPECT_EQ(palette.checkDoubleClickFromToolbar(), row.holds);
        EXPECT_EQ(palette.holdButtonOnUse(), row.holds);
        // The pair is used up: the next click starts over.
        EXPECT_FALSE(palette.checkDoubleClickFromToolbar());
    }
}

TEST(ToolPaletteCore, iconsScaleOnlyBeyondATwentiethAndTheHeldImageIsSmallerAndFainter)
{
    PaintedIconTheme theme(Qt::black);
    // The base icon is 32 points. At 1.04 the result would be 33.28, but the change is under a
    // twentieth and the icon stays as it is; at 1.06, 32 x 1.06 = 33.92 rounds to 34.
    EXPECT_EQ(themeToolIcon(theme.handle(), QStringLiteral("X"), 0, 1.04).size(), QSize(32, 32));
    EXPECT_EQ(themeToolIcon(theme.handle(), QStringLiteral("X"), 0, 1.06).size(), QSize(34, 34));
    theme.missing.append(QStringLiteral("Gone"));
    EXPECT_TRUE(themeToolIcon(theme.handle(), QStringLiteral("Gone"), 0, 1).isNull());

    // A solid opaque square, so whatever transparency the held image shows comes from the
    // shrinking and fading alone.
    QImage icon(100, 100, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    const QImage held = toolAlternateImage(icon);
    EXPECT_EQ(held.size(), icon.size());
    EXPECT_EQ(held.pixelColor(3, 3).alpha(), 0);
    // About four fifths of full opacity: 0.8 x 255 = 204, with 2 allowed for rounding. The clear
    // pixels at (3, 3) and (95, 50) show that the drawing shrinks towards the middle while the
    // image keeps its size.
    EXPECT_NEAR(held.pixelColor(50, 50).alpha(), 204, 2);
    EXPECT_EQ(held.pixelColor(95, 50).alpha(), 0);
}

TEST(ToolPaletteCore, toolDataNamesAndIconFallbacks)
{
    PaintedIconTheme theme(Qt::black);
    EXPECT_EQ(toolNameWithIdentifier(u"ZoomDocActionTool"), QStringLiteral("Zoom Drawing"));
    // An identifier without a tool name gives no value, even though the same AlignLeft has an icon
    // name further down: the two lookups are separate.
    EXPECT_FALSE(toolNameWithIdentifier(u"AlignLeft"));
    // Stored identifiers keep their spelling.
    EXPECT_EQ(userToolIconName({}, QStringLiteral("DistributCentersAcross")), QStringLiteral("Arrange-Distribute-Center-Horizontal"));
    EXPECT_TRUE(userToolIconName({}, QStringLiteral("DistributeCentersAcross")).isEmpty());
    EXPECT_EQ(userToolIconName({}, QStringLiteral("Union")), QStringLiteral("Toolbar-Combine-Union"));
    EXPECT_EQ(userToolIconName({}, QStringLiteral("AlignLeft")), QStringLiteral("Arrange-Align-Left"));
    EXPECT_TRUE(userToolIconImage(theme.handle(), {}, QStringLiteral("AlignLeft")).image.isNull());
    EXPECT_FALSE(userToolIconImage(theme.handle(), {}, QStringLiteral("Union")).image.isNull());

    const std::optional<QByteArray> weld = weldUserToolDictionaryData();
    ASSERT_TRUE(weld);
    const PlistDictionary data = toolDictionary(*weld);
    EXPECT_EQ(data.value(u"ToolAction").toString(), QStringLiteral("Weld"));
    EXPECT_EQ(data.value(u"Name").toString(), QStringLiteral("Weld"));
    EXPECT_EQ(data.value(u"ToolTip").toString(), QStringLiteral("Weld two Beziers."));
    // The icon is optional, but if the entry exists it has to decode. This fails only when
    // ToolIcon is present and reads as a null image.
    EXPECT_FALSE(data.contains(u"ToolIcon") && toolIconFromData(data.value(u"ToolIcon").toData()).isNull());

    // A damaged icon reads as none.
    EXPECT_TRUE(toolIconFromData(QByteArray("not an image")).isNull());
    EXPECT_EQ(toolPaletteMenuTitle(nullptr, 7), QStringLiteral(""));
    EXPECT_EQ(toolPaletteAtIndex(7), nullptr);
}

} // namespace
} // namespace velloran::test
