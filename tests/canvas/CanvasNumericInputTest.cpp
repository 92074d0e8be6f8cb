// Typed values while a path or a rectangle is drawn through the canvas: the polyline session opens
// the entry at the loose point and draws it over the canvas, its caret blinks on the session's
// timer, the typed length and angle or offsets place the point, and nothing of the entry ever
// enters the drawing (no graphic, nothing to undo).
#include "GestureTestFixture.h"

#include "canvas/creation/CanvasPolylineCreateSession.h"
#include "canvas/dispatch/CanvasToolOperations.h"
#include "foundation/CLVUnits.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/NumericInputEntry.h"
#include "support/ProcessorTime.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran::test {
namespace {

// The program's tool operations on the fixture's view, typed values in points, and real mouse
// and key events with a look at the entry after each.
struct NumericCreation {
    explicit NumericCreation(GestureFixture &fixture) : fixture(fixture), operations(*fixture.view)
    {
        fixture.view->gestures().setOperations(&operations);
        fixture.document->activeLayer()->clvScale().setUnits(CLVUnits::points());
    }
    ~NumericCreation()
    {
        fixture.view->gestures().setOperations(&fixture.operations);
        fixture.tools.chosen = nullptr;
    }
    [[nodiscard]] CanvasPolylineCreateSession *session() const
    {
        return dynamic_cast<CanvasPolylineCreateSession *>(fixture.view->gestures().createSession());
    }
    void look()
    {
        if (CanvasPolylineCreateSession *running = session()) {
            if (const NumericInputEntry *entry = running->numericEntry())
                shown.append(entry->numericInputString());
        }
        graphicsSeen = std::max(graphicsSeen, fixture.document->activeLayer()->graphics().size());
    }
    void mouse(QEvent::Type type, Point at)
    {
        clock += 100;
        const Point device = fixture.view->canvasGeometry().documentToDevice(at);
        const QPointF local(device.x, device.y);
        const bool held = type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && down);
        QMouseEvent event(type, local, local, fixture.view->viewport()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(clock);
        down = held;
        QCoreApplication::sendEvent(fixture.view->viewport(), &event);
        look();
    }
    void type(const QString &text)
    {
        for (QChar c : text) {
            const int key = c == u'\r' ? Qt::Key_Return : c == u'\t' ? Qt::Key_Tab : c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(fixture.view, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(fixture.view, &release);
            look();
        }
    }
    void begin(const CLVGraphicClass &graphicClass)
    {
        fixture.tools.chosen = &graphicClass;
        fixture.makeHistory();
        before = fixture.document->activeLayer()->graphics().size();
        graphicsSeen = before;
    }
    // The graphic made, none when none was.
    [[nodiscard]] std::shared_ptr<CLVGraphic> made() const
    {
        const auto &graphics = fixture.document->activeLayer()->graphics();
        return graphics.size() == before + 1 ? graphics.back() : nullptr;
    }

    GestureFixture &fixture;
    CanvasToolOperations operations;
    QStringList shown;
    std::size_t before = 0;
    std::size_t graphicsSeen = 0;
    std::uint64_t clock = 5000000;
    bool down = false;
};

bool waitForCaretBlink(const CanvasPolylineCreateSession &session)
{
    const bool on = session.numericEntry()->inputCursorOn();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < test::kConditionWaitMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (session.numericEntry() && session.numericEntry()->inputCursorOn() != on)
            return true;
    }
    return false;
}

TEST(CanvasNumericInput, aTypedLengthAndAngleEndThePath)
{
    GestureFixture fixture;
    NumericCreation creation(fixture);
    creation.begin(CLVPath::staticGraphicClass());
    creation.mouse(QEvent::MouseButtonPress, {100, 100});
    creation.mouse(QEvent::MouseMove, {150, 130});
    creation.mouse(QEvent::MouseButtonRelease, {150, 130});
    creation.mouse(QEvent::MouseMove, {220, 130});
    ASSERT_NE(creation.session(), nullptr);
    EXPECT_FALSE(creation.session()->caretTicking());
    creation.type(QStringLiteral("L25\t"));
    ASSERT_NE(creation.session()->numericEntry(), nullptr);
    EXPECT_TRUE(creation.session()->caretTicking());
    EXPECT_TRUE(waitForCaretBlink(*creation.session()));
    creation.look();
    // The pointer moves on: the point stays 25 from the segment's start, in the pointer's way.
    creation.mouse(QEvent::MouseMove, {150, 200});
    creation.type(QStringLiteral("90\r"));

    EXPECT_EQ(creation.session(), nullptr);
    const auto path = std::dynamic_pointer_cast<CLVPath>(creation.made());
    ASSERT_TRUE(path);
    // The entry never joined the drawing: the path is the one graphic added.
    EXPECT_EQ(creation.graphicsSeen, creation.before + 1);
    const BezierPath &made = path->path();
    ASSERT_GE(made.elementCount(), 3);
    const Point end = path->pointForPathIndex(made.elementCount() - 1);
    EXPECT_NEAR(end.x, 150, 1e-6);
    EXPECT_NEAR(std::abs(end.y - 130), 25, 1e-6);

    // The entry was shown while typing: the length committed, the angle typed, the caret
    // blinking off after the tick.
    ASSERT_FALSE(creation.shown.isEmpty());
    EXPECT_TRUE(std::any_of(creation.shown.begin(), creation.shown.end(),
                            [](const QString &s) { return s.startsWith(QStringLiteral("  LENGTH: 2_\n  Angle: \n")); }));
    EXPECT_TRUE(std::any_of(creation.shown.begin(), creation.shown.end(), [](const QString &s) {
        return s.startsWith(QStringLiteral("  Length: 25")) && s.contains(QStringLiteral("\n  ANGLE:  \n"));
    })) << creation.shown.join(QStringLiteral(" | ")).toStdString();

    // One step to undo: the path, nothing of the entry.
    fixture.document->undoManager().undo();
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), creation.before);
}

TEST(CanvasNumericInput, typedOffsetsSpanARectangle)
{
    GestureFixture fixture;
    NumericCreation creation(fixture);
    creation.begin(CLVRectangle::staticGraphicClass());
    creation.mouse(QEvent::MouseButtonPress, {100, 100});
    creation.mouse(QEvent::MouseMove, {130, 120});
    creation.type(QStringLiteral("o80\t40\t"));
    creation.mouse(QEvent::MouseButtonRelease, {130, 120});

    const std::shared_ptr<CLVGraphic> rectangle = creation.made();
    ASSERT_TRUE(rectangle);
    EXPECT_EQ(creation.graphicsSeen, creation.before + 1);
    EXPECT_FALSE(creation.shown.isEmpty());
    const Rect bounds = rectangle->hiddenBounds();
    EXPECT_NEAR(bounds.minX(), 100, 1e-6);
    EXPECT_NEAR(bounds.width(), 80, 1e-6);
    EXPECT_NEAR(std::abs(bounds.height()), 40, 1e-6);
}

TEST(CanvasNumericInput, theEntryIsDrawnOverTheCanvasAtTheLoosePointUntilItCloses)
{
    GestureFixture fixture;
    NumericCreation creation(fixture);
    creation.begin(CLVPath::staticGraphicClass());
    const Point origin = fixture.view->documentVisibleRect().origin;
    const Point loose = origin + Point{40, 30};
    creation.mouse(QEvent::MouseButtonPress, origin + Point{10, 10});
    creation.mouse(QEvent::MouseButtonRelease, origin + Point{10, 10});
    creation.mouse(QEvent::MouseMove, loose);
    const auto salmonAt = [&](Point documentPoint) {
        const QImage image = fixture.view->viewport()->grab().toImage();
        const Point device = fixture.view->canvasGeometry().documentToDevice(documentPoint);
        const QColor c = image.pixelColor(int(device.x * image.devicePixelRatio()), int(device.y * image.devicePixelRatio()));
        // The entry's translucent salmon over the white page.
        return c.red() > 235 && c.green() > 215 && c.green() < 250 && c.blue() > 150 && c.blue() < 215;
    };
    creation.type(QStringLiteral("L"));
    ASSERT_NE(creation.session(), nullptr);
    const Rect box = creation.session()->entryRect();
    ASSERT_GT(box.width(), 10);
    EXPECT_NEAR(box.minX(), loose.x, 1e-6);
    EXPECT_NEAR(box.minY(), loose.y, 1e-6);
    // Inside the box, clear of its text at the top left.
    const Point inside{box.maxX() - 4, box.maxY() - 4};
    EXPECT_TRUE(salmonAt(inside));

    creation.type(QStringLiteral("30\r"));
    EXPECT_EQ(creation.session(), nullptr);
    EXPECT_FALSE(salmonAt(inside));
}

} // namespace
} // namespace velloran::test
