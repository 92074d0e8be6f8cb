// The arrows palette's shape editor views, driven by mouse events as a user drives them: vertex
// and reference drags with their limits, drops onto the working page, hostile pasteboard data,
// Copy and Paste, the menus, the along corner and the apply buttons, and what each page draws.
#include "../arrowspalette/ArrowPanelFixture.h"

#include "foundation/PanelSync.h"
#include "model/document/BezierPasteboardData.h"
#include "platform/PropertyList.h"
#include "ui/palettes/arrows/ArrowShapeHistory.h"
#include "ui/palettes/arrows/ArrowShapeOutlineData.h"
#include "ui/palettes/arrows/ArrowShapeOutlines.h"
#include "ui/palettes/arrows/ArrowShapePages.h"
#include "ui/palettes/arrows/CLVAlongArrowShapeView.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/arrows/CLVArrowShapeView.h"
#include "ui/palettes/arrows/CLVTempArrowShapeView.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// A chevron whose first point (-5, 0) lies inside its bounds (-10, -5)-(0, 5). In a 150 × 120
// view it is fitted at scale 9 and moved by (135, 60): its points land at (90, 60), (45, 105),
// (135, 60) and (45, 15).
BezierPath chevron()
{
    BezierPath outline;
    outline.moveTo({-5, 0});
    outline.lineTo({-10, 5});
    outline.lineTo({0, 0});
    outline.lineTo({-10, -5});
    outline.closePath();
    return outline;
}

std::shared_ptr<const CLVArrow> arrowWithEndShape(const BezierPath &outline)
{
    return arrowWith([&](CLVMutableArrow &arrow) {
        arrow.setArrowAtBackEnd(true);
        CLVArrowShape shape(outline, QString(), false);
        shape.setOnArrowShape(true);
        arrow.setEndArrowShape(shape);
    });
}

// Canvas data (y downwards) of a path.
QMimeData *mimeDataWithPath(const BezierPath &path)
{
    auto *data = new QMimeData;
    data->setData(arrowShapeOutlineMimeType(), bezierPasteboardDataForPath(path).value_or(QByteArray()));
    return data;
}

// Pasteboard data as our writer makes it, with the archived path text and the box that places
// it replaced, as another process might write them.
QByteArray pasteboardDataWithPathText(const QString &text, const QString &box = QStringLiteral("{{0, 0}, {1, 1}}"))
{
    BezierPath sample;
    sample.moveTo({0, 0});
    sample.lineTo({1, 0});
    sample.lineTo({1, 1});
    PlistDictionary data = plistFromData(bezierPasteboardDataForPath(sample).value_or(QByteArray())).toDictionary();
    const QString pathKey = QString::fromLatin1(kBezierPasteboardPathKey);
    PlistDictionary path = data.value(pathKey).toDictionary();
    for (const auto &entry : PlistDictionary(path)) {
        if (entry.second.isString() && entry.second.toString().startsWith(u'M'))
            path.insert(entry.first, PlistValue::string(text));
        else if (entry.second.isString() && entry.second.toString().startsWith(u'{'))
            path.insert(entry.first, PlistValue::string(box));
    }
    data.insert(pathKey, PlistValue(path));
    return plistToData(PlistValue(data), PlistFormat::Binary, nullptr);
}

class ArrowShapeViewTest : public PaletteOverDrawing<CLVArrowPanel, CLVArrow> {
protected:
    ArrowShapeViewTest() : PaletteOverDrawing(kArrowDefaultsKey, setUserDefault<CLVArrow>) {}
    void SetUp() override
    {
        // Each test starts without an outline history (drops and menu choices record one).
        QFile::remove(arrowShapeHistoryFileName());
        PaletteOverDrawing::SetUp();
        QGuiApplication::clipboard()->clear();
        palette->panelTabView()->setCurrentIndex(kArrowPanelShapeTab);
        path = addPath(arrowWithEndShape(chevron()));
        showSelection({path});
        showPage(kArrowShapePageEnd);
    }
    void showPage(int page)
    {
        palette->selectShapeViewTab(page);
        syncManager().flush();
        drawn(page);
    }
    CLVArrowShapeView *view(int page) { return palette->shapePages()->editorView(page); }
    // The view drawn onto a clear image: what it draws itself, without any background. A view
    // keeps its handles and the fit as last drawn, as a window's paint would leave them.
    QImage drawn(int page)
    {
        QImage image(view(page)->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view(page)->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }
    // A press at `from`, drags through `moves` and a release at the last one, in view points (y
    // upwards): the drag is queued first, since the press runs the tracking loop that reads it.
    void drag(CLVArrowShapeView *target, Point from, std::vector<Point> moves)
    {
        for (const Point &move : moves) {
            const QPointF at = target->widgetPointFromView(move);
            QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseMove, at, target->mapToGlobal(at),
                                                                Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
        }
        const QPointF end = target->widgetPointFromView(moves.empty() ? from : moves.back());
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, end, target->mapToGlobal(end),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->widgetPointFromView(from).toPoint());
        syncManager().flush();
    }
    [[nodiscard]] BezierPath endOutline() const { return path->arrow()->endArrowShape()->arrowShapePath(); }
    [[nodiscard]] QAction *menuItem(QMenu &menu, const QString &title) const
    {
        for (QAction *action : menu.actions()) {
            if (action->text() == title)
                return action;
        }
        return nullptr;
    }

    std::shared_ptr<CLVBezier> path;
};

TEST_F(ArrowShapeViewTest, theFrameIsSetOnceFromTheViewsSizeAndTheAlongAndWorkingViewsChangeIt)
{
    const CLVArrowShapeView &end = *view(kArrowShapePageEnd);
    EXPECT_EQ(end.outlineRect(), Rect(4, 4, 142, 112));
    EXPECT_EQ(end.innerBoundsClipRect(), Rect(10, 10, 130, 100));
    EXPECT_EQ(end.shapeRect(), Rect(15, 15, 120, 90));
    EXPECT_EQ(end.dragLimitRect(), Rect(17, 17, 116, 86));

    // The working view leaves a 24-point strip at the top for its buttons.
    const CLVArrowShapeView &working = *view(kArrowShapePageWorking);
    EXPECT_EQ(working.outlineRect(), Rect(4, 4, 142, 88));
    EXPECT_EQ(working.shapeRect(), Rect(15, 15, 120, 66));

    // The along view's frames lose a 44 × 18 notch at their top-left corner.
    const auto &along = dynamic_cast<const CLVAlongArrowShapeView &>(*view(kArrowShapePageAlong));
    EXPECT_EQ(along.alongOnButtonRect(), Rect(4, 98, 44, 18));
    EXPECT_EQ(along.outlinePath().elementPoints(3).front(), Point(48, 116));
    EXPECT_EQ(along.outlinePath().elementPoints(4).front(), Point(48, 98));
    EXPECT_EQ(along.innerPath().elementPoints(5).front(), Point(10, 92));
}

TEST_F(ArrowShapeViewTest, onlyTheSelectedPageDrawsAndItFitsTheOutlineToTheRightOfItsFrame)
{
    const BezierPath &onView = view(kArrowShapePageEnd)->currentPathOnView();
    ASSERT_GE(onView.elementCount(), 4);
    EXPECT_EQ(onView.elementPoints(0).front(), Point(90, 60));
    EXPECT_EQ(onView.elementPoints(2).front(), Point(135, 60)) << "the right edge on the shape rectangle's";
    EXPECT_EQ(onView.elementPoints(1).front(), Point(45, 105));

    const QImage end = drawn(kArrowShapePageEnd);
    const QColor fill = end.pixelColor(110, 60);
    EXPECT_NEAR(fill.red(), 170, 3) << "inside the outline: the shape's light grey";
    EXPECT_NEAR(fill.green(), 170, 3);
    EXPECT_NE(end.pixelColor(60, 60), fill) << "in the chevron's notch: the frame's inner fill";

    // The other pages share the place and draw nothing at all, not even their frame.
    for (int page : {kArrowShapePageStart, kArrowShapePageAlong, kArrowShapePageWorking}) {
        SCOPED_TRACE(page);
        const QImage image = drawn(page);
        bool blank = true;
        for (int y = 0; y < image.height() && blank; ++y) {
            for (int x = 0; x < image.width() && blank; ++x)
                blank = image.pixelColor(x, y).alpha() == 0;
        }
        EXPECT_TRUE(blank);
    }

    // A page without an outline draws its frame disabled, and no shape.
    showPage(kArrowShapePageStart);
    const QImage start = drawn(kArrowShapePageStart);
    EXPECT_GT(start.pixelColor(6, 60).alpha(), 0);
    EXPECT_NE(start.pixelColor(110, 60), fill);
}

TEST_F(ArrowShapeViewTest, aVertexDraggedPastTheLimitIsHeldAndTheDragGoesOnAsOneUndoStep)
{
    // Element 1 sits at (45, 105); the drag limit ends at y = 103.
    struct Row {
        const char *name;
        std::vector<Point> moves;
        Point expected;
    };
    const Row rows[] = {
        {"inside, then past the top: held", {{60, 90}, {60, 110}}, {(60 - 135) / 9.0, (90 - 60) / 9.0}},
        {"past the limit and back inside", {{60, 90}, {60, 110}, {70, 80}}, {(70 - 135) / 9.0, (80 - 60) / 9.0}},
        {"only past the limit: unchanged", {{148, 60}}, {-10, 5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        drag(view(kArrowShapePageEnd), {45, 105}, row.moves);
        const Point moved = endOutline().elementPoints(1).front();
        EXPECT_NEAR(moved.x, row.expected.x, 1e-9);
        EXPECT_NEAR(moved.y, row.expected.y, 1e-9);
        EXPECT_EQ(endOutline().elementPoints(0).front(), Point(-5, 0)) << "the other points stay";
        if (row.expected != Point{-10, 5}) {
            EXPECT_EQ(undo().undoActionName(), QStringLiteral("Edit Custom Arrow Shape"));
            undo().undo();
        }
        EXPECT_EQ(endOutline(), chevron()) << "one undo takes the whole drag back";
        syncManager().flush();
        drawn(kArrowShapePageEnd);
    }
}

TEST_F(ArrowShapeViewTest, referenceHandlesAreHeldInsideTheDrawnOutline)
{
    // The reference point starts on the first point, (90, 60) in the view; the outline spans
    // x 45-135 and y 15-105 there, at 9 view points per shape point.
    struct Row {
        const char *name;
        Point press;
        std::vector<Point> moves;
        Point expected;
    };
    const Row rows[] = {
        {"x: left, inside", {90, 6}, {{60, 6}}, {-30 / 9.0, 0}},
        {"x: then beyond the left edge, held", {90, 6}, {{60, 6}, {40, 6}}, {-30 / 9.0, 0}},
        {"x: beyond the right edge, refused", {90, 6}, {{150, 6}}, {0, 0}},
        {"y: up, inside", {143, 60}, {{143, 80}}, {0, 20 / 9.0}},
        {"y: then beyond the top, held", {143, 60}, {{143, 80}, {143, 112}}, {0, 20 / 9.0}},
        {"y: beyond the bottom, refused", {143, 60}, {{143, 10}}, {0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        drag(view(kArrowShapePageEnd), row.press, row.moves);
        const Point vector = path->arrow()->endArrowShape()->referenceVector();
        EXPECT_NEAR(vector.x, row.expected.x, 1e-9);
        EXPECT_NEAR(vector.y, row.expected.y, 1e-9);
        EXPECT_EQ(endOutline(), chevron());
        if (row.expected != Point{}) {
            EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Custom Arrow Reference"));
            undo().undo();
        }
        syncManager().flush();
        drawn(kArrowShapePageEnd);
    }
}

TEST_F(ArrowShapeViewTest, aDropIsMirroredOntoTheWorkingPageButNotTakenFromItsOwnView)
{
    BezierPath canvasPath;
    canvasPath.moveTo({10, 20});
    canvasPath.lineTo({40, 20});
    canvasPath.lineTo({10, 50});
    canvasPath.closePath();
    const std::unique_ptr<QMimeData> data(mimeDataWithPath(canvasPath));

    CLVArrowShapeView *start = view(kArrowShapePageStart);
    EXPECT_FALSE(start->acceptsDrop(data.get(), start, Qt::CopyAction)) << "a drag from this very view";
    EXPECT_FALSE(start->acceptsDrop(data.get(), nullptr, Qt::MoveAction)) << "only a copy";
    EXPECT_TRUE(start->acceptsDrop(data.get(), view(kArrowShapePageEnd), Qt::CopyAction));

    QDragEnterEvent enter(QPoint(60, 60), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(start, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(60, 60), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(start, &drop);
    syncManager().flush();
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(palette->selectedShapeViewTab(), kArrowShapePageWorking) << "whichever view took the drop";
    ASSERT_TRUE(palette->customPath());
    // The right edge on x = 0, top and bottom swapped: (x - 10 - 30, -y - 40 - 30).
    const BezierPath &working = *palette->customPath();
    ASSERT_GE(working.elementCount(), 3);
    EXPECT_EQ(working.elementPoints(0).front(), Point(-30, -90));
    EXPECT_EQ(working.elementPoints(1).front(), Point(0, -90));
    EXPECT_EQ(working.elementPoints(2).front(), Point(-30, -120));
    EXPECT_EQ(palette->historyCustomShapes().size(), 1u) << "a drop is recorded";
    EXPECT_EQ(endOutline(), chevron()) << "the arrow is left alone";

    drawn(kArrowShapePageWorking);
    EXPECT_EQ(view(kArrowShapePageWorking)->currentPathOnView().elementCount(), working.elementCount())
        << "the working view shows it";
}

TEST_F(ArrowShapeViewTest, hostilePasteboardDataCountsAsNoPath)
{
    BezierPath oneElement;
    oneElement.moveTo({1, 1});
    BezierPath huge;
    huge.reserveElements(kArrowShapeOutlineMaxElements + 1, kArrowShapeOutlineMaxElements + 1);
    huge.moveTo({0, 0});
    for (Index i = 1; i <= kArrowShapeOutlineMaxElements; ++i)
        huge.lineTo({double(i % 7), double(i % 5)});
    ASSERT_EQ(huge.elementCount(), kArrowShapeOutlineMaxElements + 1);

    const QByteArray infinite = pasteboardDataWithPathText(QStringLiteral("M 0 0 L 10 0 L 5 5 Z"), QStringLiteral("{{0, 0}, {1e308, 1e308}}"));
    const std::optional<BezierPath> decoded = bezierPathFromPasteboardData(infinite);
    ASSERT_TRUE(decoded && decoded->elementCount() > 1) << "the data itself holds a path";
    ASSERT_FALSE(std::isfinite(decoded->elementPoints(1).front().x));

    struct Row {
        const char *name;
        QByteArray data;
    };
    const Row rows[] = {
        {"a coordinate that is not finite", infinite},
        {"one element more than the cap", bezierPasteboardDataForPath(huge).value_or(QByteArray())},
        {"a single element", pasteboardDataWithPathText(QStringLiteral("M 1 1"))},
        {"not a property list", QByteArray("bplist00\xff\xff garbage")},
        {"nothing", QByteArray()},
    };
    CLVArrowShapeView *end = view(kArrowShapePageEnd);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto *data = new QMimeData;
        data->setData(arrowShapeOutlineMimeType(), row.data);
        EXPECT_FALSE(end->acceptsDrop(data, nullptr, Qt::CopyAction));
        end->concludeDrop(*data);
        EXPECT_FALSE(palette->customPath());
        EXPECT_EQ(palette->selectedShapeViewTab(), kArrowShapePageEnd);
        QGuiApplication::clipboard()->setMimeData(data);
        end->callPasteArrowShape();
        syncManager().flush();
        EXPECT_EQ(endOutline(), chevron());
    }
}

TEST_F(ArrowShapeViewTest, copyThenPastePutsTheOutlineOnAnotherPageWithItsRightEdgeAtTheOrigin)
{
    // The view with the keyboard focus takes the Copy key as its menu's Copy.
    view(kArrowShapePageEnd)->setFocus();
    QTest::keySequence(view(kArrowShapePageEnd), QKeySequence::Copy);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->formats(), QStringList{QStringLiteral("application/x-velloran-bezierpath")});
    EXPECT_EQ(arrowShapeOutlineFromData(arrowShapeOutlineDataOf(*copied)), chevron());

    // Moved so that the middle of its right edge is at the origin: (10, 20)-(40, 50) by (-40, -35).
    BezierPath offset;
    offset.moveTo({10, 20});
    offset.lineTo({40, 50});
    offset.lineTo({10, 50});
    offset.closePath();
    QGuiApplication::clipboard()->setMimeData(mimeDataWithPath(offset));
    showPage(kArrowShapePageStart);
    const std::unique_ptr<QMenu> menu = view(kArrowShapePageStart)->menuForEvent();
    QAction *paste = menuItem(*menu, QStringLiteral("Paste"));
    ASSERT_TRUE(paste);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    syncManager().flush();
    ASSERT_TRUE(path->arrow()->startArrowShape());
    const BezierPath &pasted = path->arrow()->startArrowShape()->arrowShapePath();
    EXPECT_EQ(pasted.elementPoints(0).front(), Point(-30, -15));
    EXPECT_EQ(pasted.elementPoints(1).front(), Point(0, 15));
    EXPECT_TRUE(path->arrow()->arrowAtFrontEnd());

    // A drag out offers the outline alone, under its MIME name.
    const std::unique_ptr<QMimeData> dragged(view(kArrowShapePageEnd)->outlineDragMimeData());
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->formats(), QStringList{QStringLiteral("application/x-velloran-bezierpath")});
    EXPECT_FALSE(view(kArrowShapePageEnd)->arrowShapeDragImage().isNull());
}

TEST_F(ArrowShapeViewTest, theMenusOfferTransformsExceptOnTheWorkingPageWhichOffersClearHistory)
{
    const std::unique_ptr<QMenu> end = view(kArrowShapePageEnd)->menuForEvent();
    for (const char *title : {"Copy", "Paste", "Flip", "90 deg CW", "90 deg CCW", "Transform…", "Solid", "Open Diamond"})
        EXPECT_TRUE(menuItem(*end, QString::fromUtf8(title))) << title;
    EXPECT_FALSE(menuItem(*end, QStringLiteral("Paste"))->isEnabled()) << "nothing to paste";
    EXPECT_FALSE(menuItem(*end, QStringLiteral("Clear History")));
    menuItem(*end, QStringLiteral("Flip"))->trigger();
    syncManager().flush();
    const std::optional<AffineTransform> &turned = path->arrow()->endArrowShape()->arrowShapeTransform();
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->m11, -1, 1e-12);

    showPage(kArrowShapePageWorking);
    const std::unique_ptr<QMenu> empty = view(kArrowShapePageWorking)->menuForEvent();
    EXPECT_FALSE(menuItem(*empty, QStringLiteral("Flip")));
    EXPECT_FALSE(menuItem(*empty, QString::fromUtf8("Transform…")));
    EXPECT_FALSE(menuItem(*empty, QStringLiteral("Clear History"))) << "no history yet";
    EXPECT_TRUE(menuItem(*empty, QStringLiteral("Solid")));

    // A standard head chosen on the working page loads its outline and records it.
    menuItem(*empty, QStringLiteral("Solid"))->trigger();
    syncManager().flush();
    ASSERT_EQ(palette->historyCustomShapes().size(), 1u);
    const std::unique_ptr<QMenu> withHistory = view(kArrowShapePageWorking)->menuForEvent();
    QAction *clear = menuItem(*withHistory, QStringLiteral("Clear History"));
    ASSERT_TRUE(clear);
    clear->trigger();
    EXPECT_TRUE(palette->historyCustomShapes().empty());
}

TEST_F(ArrowShapeViewTest, theAlongCornerSwitchesTheAlongShapeAndTheApplyButtonsNeedAWorkingPath)
{
    showPage(kArrowShapePageAlong);
    ASSERT_FALSE(path->arrow()->activeAlongShape());
    drag(view(kArrowShapePageAlong), {20, 108}, {});
    ASSERT_TRUE(path->arrow()->alongArrowShape());
    EXPECT_TRUE(path->arrow()->alongArrowShape()->onArrowShape());
    drag(view(kArrowShapePageAlong), {20, 108}, {});
    EXPECT_FALSE(path->arrow()->alongArrowShape()->onArrowShape());

    // Without a working path a click on a button is an ordinary click and changes nothing. (The
    // along shape switched off left its outline there.)
    EXPECT_TRUE(palette->customPath());
    palette->setCustomPath(std::nullopt, false);
    showPage(kArrowShapePageWorking);
    const Point startButton{14, 102};
    drag(view(kArrowShapePageWorking), startButton, {});
    EXPECT_FALSE(path->arrow()->startArrowShape());
    EXPECT_EQ(palette->selectedShapeViewTab(), kArrowShapePageWorking);

    BezierPath working;
    working.moveTo({0, 0});
    working.lineTo({-6, 3});
    working.lineTo({-6, -3});
    working.closePath();
    palette->setCustomPath(working, false);
    showPage(kArrowShapePageWorking);
    const QColor enabled = drawn(kArrowShapePageWorking).pixelColor(20, 120 - 102);
    drag(view(kArrowShapePageWorking), startButton, {});
    ASSERT_TRUE(path->arrow()->startArrowShape());
    EXPECT_EQ(path->arrow()->startArrowShape()->arrowShapePath(), working);
    EXPECT_EQ(palette->selectedShapeViewTab(), kArrowShapePageStart) << "the page applied to is shown";

    // The buttons are drawn in the accent colour only while there is a working path.
    palette->setCustomPath(std::nullopt, false);
    showPage(kArrowShapePageWorking);
    EXPECT_NE(drawn(kArrowShapePageWorking).pixelColor(20, 120 - 102), enabled);
}

} // namespace
} // namespace velloran::test

namespace velloran::test {
namespace {

TEST_F(ArrowShapeViewTest, theHistoryStepperSitsInTheWorkingViewsTopStripAndSteps)
{
    BezierPath first;
    first.moveTo({0, 0});
    first.lineTo({-4, 2});
    first.lineTo({-4, -2});
    first.closePath();
    BezierPath second = AffineTransform::scaling(2, 1).transformPath(first);
    palette->setCustomPath(first, true);
    palette->setCustomPath(second, true);
    showPage(kArrowShapePageWorking);

    QSpinBox *stepper = palette->shapePages()->historyStepper();
    ASSERT_TRUE(stepper);
    EXPECT_EQ(stepper->parentWidget(), view(kArrowShapePageWorking));
    EXPECT_EQ(stepper->geometry(), QRect(129, 6, 13, 25)) << "(129, 89) upwards is 6 from the top";
    ASSERT_TRUE(stepper->isEnabled());
    ASSERT_EQ(palette->customPath(), second);
    // A click on its lower half steps back to the older outline.
    QTest::mouseClick(stepper, Qt::LeftButton, Qt::NoModifier, QPoint(6, 20));
    syncManager().flush();
    EXPECT_EQ(palette->customPath(), first);
}

} // namespace
} // namespace velloran::test
