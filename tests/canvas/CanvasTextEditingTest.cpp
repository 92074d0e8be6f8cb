// In-place text editing on a real canvas, driven with QTest: a double click on a text area
// starts a session, typed keys reach the area, a click elsewhere ends it, and undo brings the
// old text back. The grabs show the text inside the area's box and nowhere else.
#include "CanvasDrawTestFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/editing/CanvasTextEditing.h"
#include "canvas/dispatch/CanvasGestures.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/editing/CLVEditTextView.h"
#include "text/tabs/CLVTabStop.h"
#include "text/tabs/CLVTabs.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace velloran::test {
namespace {

// Drives the canvas with mouse, key and input method events and checks the text, the selection,
// the undo steps and the painted pixels. The fixture holds one area reading "Old"; a test selects
// it, double clicks inside it to start a session, works through the field editor and clicks far
// outside to end it. Keys are sent to the view and mouse events to its viewport. Two helpers read
// results: this one counts dark pixels in a grab, and tabStopPositionsOf() lists an area's tab
// stops.
int canvasDarkPixels(const QImage &image, const QRect &region)
{
    int count = 0;
    // The region is clipped to the image, so parts outside it count as nothing. QRect's bottom()
    // and right() are the last pixels inside, hence <=: a left of 62 and a width of 116 end at
    // 177.
    for (int y = std::max(0, region.top()); y <= std::min(image.height() - 1, region.bottom()); ++y)
        for (int x = std::max(0, region.left()); x <= std::min(image.width() - 1, region.right()); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The comparison adds 0 or 1. All three channels must be under 90, so black text
            // counts while a strong pure colour does not.
            count += qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
        }
    return count;
}

struct CanvasTextEditingFixture : CanvasDrawFixture {
    CanvasTextEditingFixture()
    {
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = dejaVuSans(18);
        attributes->foreColor = Color::gray(0);
        area->setCLVContents({QStringLiteral("Old"), {TextRun{0, 3, attributes}}});
        area->setHiddenBounds({{60, 60}, {120, 40}});
        auto style = std::make_shared<CLVMutableGraphicStyle>();
        // With neither fill nor outline, the area's box adds no dark pixels of its own, so the
        // counts in the grabs speak for the text.
        style->setDrawsFill(false);
        style->setDrawsLine(false);
        area->setGraphicStyle(style);
        // Adding the area is kept out of the undo history, so undoing a test's edit cannot remove
        // the area too.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(area);
        document->undoManager().enableUndoRegistration();
        view->show();
    }

    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();
};

TEST(CanvasTextEditing, aDoubleClickedAreaTakesTypedTextAndUndoBringsTheOldTextBack)
{
    CanvasTextEditingFixture fixture;
    QWidget *viewport = fixture.view->viewport();
    // As after the double click's first click, which selects the area; the second edits it.
    fixture.view->selection().selectGraphic(fixture.area);
    // The area covers x 60 to 180 and y 60 to 100, so (80, 80) is inside it.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(80, 80));
    ASSERT_EQ(fixture.view->selection().editingGraphic(), fixture.area);
    ASSERT_NE(fixture.view->textEditing().fieldEditor(), nullptr);
    // The whole text is selected, and typing replaces it.
    fixture.view->textEditing().fieldEditor()->selectAll();
    QTest::keyClicks(fixture.view, QStringLiteral("Hello"));
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hello"));
    // After five typed letters the caret stands behind the last one with nothing selected.
    EXPECT_EQ(fixture.view->textEditing().fieldEditor()->selectedRange(), (CLVRange{5, 0}));

    // While editing the field editor shows the text, in the box and nowhere else.
    const QImage editing = fixture.grab("text-editing");
    // The box drawn in by 2 on each side: 60 + 2, 120 - 4 and 40 - 4. Pixels on the box's edge are
    // left out.
    EXPECT_GT(canvasDarkPixels(editing, QRect(62, 62, 116, 36)), 40);

    // The area ends at x 180, so 340 is well clear of it and the click ends the session.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(340, 60));
    EXPECT_EQ(fixture.view->selection().editingGraphic(), nullptr);
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Hello"));
    const QImage ended = fixture.grab("text-edited");
    EXPECT_GT(canvasDarkPixels(ended, QRect(60, 60, 120, 40)), 40);
    // This strip covers rows 40 to 55, above the box that starts at 60, and the next one starts at
    // 104, below its end at 100. The gaps of about 4 leave room for soft edges.
    EXPECT_EQ(canvasDarkPixels(ended, QRect(45, 40, 150, 16)), 0);
    EXPECT_EQ(canvasDarkPixels(ended, QRect(45, 104, 150, 40)), 0);

    // Closes the group that the typing is in, so the undo has a finished step to take back.
    fixture.document->undoManager().closeEventGroup();
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("Old"));
}

// Empty both when the area has no tabs and when its tabs hold no stops.
std::vector<double> tabStopPositionsOf(CLVTextArea &area)
{
    std::vector<double> positions;
    const std::optional<CLVTabs> tabs = area.graphicTabs();
    if (tabs && tabs->stopsTab())
        for (const CLVTabStop &stop : *tabs->stopsTab())
            positions.push_back(stop.positionTabStop());
    return positions;
}

TEST(CanvasTextEditing, aTabMarkerDraggedOnTheCanvasMovesItsStopAsOneStep)
{
    CanvasTextEditingFixture fixture;
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    std::vector<CLVTabStop> stops(3);
    // Gives stops at 36, 72 and 108, measured from the area's left edge.
    for (std::size_t i = 0; i < stops.size(); ++i)
        stops[i].setPositionTabStop(36.0 * double(i + 1));
    tabs.setStopsTab(stops);
    // Copies the attributes of the present run, so font and colour stay as they were and the
    // shared original is not changed.
    auto attributes = std::make_shared<TextRunAttributes>(*fixture.area->clvAttributedContents().runs.front().attributes);
    ParagraphStyle style;
    tabs.loadToParagraphStyle(style);
    attributes->paragraphStyle = style;
    // Three letters and two tabs make 5 characters, all covered by the one run.
    fixture.area->setCLVContents({QStringLiteral("a\tb\tc"), {TextRun{0, 5, attributes}}});
    fixture.area->setTabsOnScreen(true);
    QWidget *viewport = fixture.view->viewport();
    fixture.view->selection().selectGraphic(fixture.area);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(80, 80));
    ASSERT_EQ(fixture.view->selection().editingGraphic(), fixture.area);
    fixture.view->textEditing().fieldEditor()->selectAll();
    ASSERT_TRUE(fixture.area->tabMarkersEnabled());
    // Ends the group before the drag, so that the setup and the drag do not share an undo step.
    fixture.document->undoManager().closeEventGroup();

    const auto send = [&](QEvent::Type type, Point documentPoint, Qt::KeyboardModifiers modifiers) {
        const Point device = fixture.view->canvasGeometry().documentToDevice(documentPoint);
        const QPointF local(device.x, device.y);
        // Follows Qt's rule for mouse events: a move names no button as its cause but lists the
        // left one as held, and a release names the left one but no longer lists it as held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, local, viewport->mapToGlobal(local), button, held, modifiers);
        // Delivered before the call returns, so the stops can be read right after each send.
        QCoreApplication::sendEvent(viewport, &event);
    };
    const double markerY = fixture.area->tabMarkersRect().center().y;
    // The middle marker, its tip at 60 + 72, dragged by 18 alone, then 6 more with Option: the
    // last stop goes along.
    send(QEvent::MouseButtonPress, {132, markerY}, Qt::NoModifier);
    send(QEvent::MouseMove, {150, markerY}, Qt::NoModifier);
    // From 132 to 150 is 18, so the middle stop goes from 72 to 90. Without a modifier the outer
    // two stay put.
    EXPECT_EQ(tabStopPositionsOf(*fixture.area), (std::vector<double>{36, 90, 108}));
    send(QEvent::MouseMove, {156, markerY}, Qt::AltModifier);
    send(QEvent::MouseButtonRelease, {156, markerY}, Qt::AltModifier);
    // The 6 from 150 to 156 move the middle stop to 96 and the last one from 108 to 114. The last
    // stop gets only the part dragged with the modifier held, not the earlier 18.
    EXPECT_EQ(tabStopPositionsOf(*fixture.area), (std::vector<double>{36, 96, 114}));
    // Releasing the button ends the drag's tool session, while the text session goes on beneath
    // it.
    EXPECT_EQ(fixture.view->gestures().toolSession(), nullptr);
    EXPECT_EQ(fixture.view->selection().editingGraphic(), fixture.area) << "the text is still being edited";

    QCoreApplication::processEvents();
    ASSERT_TRUE(fixture.document->undoManager().undo());
    // The middle and last stops both return with a single undo, although two moves changed them.
    EXPECT_EQ(tabStopPositionsOf(*fixture.area), (std::vector<double>{36, 72, 108})) << "one step for the drag";
}

TEST(CanvasTextEditing, keysMoveTheCaretAndAnEmptiedAreaLeavesTheDrawing)
{
    CanvasTextEditingFixture fixture;
    fixture.view->selection().selectGraphic(fixture.area);
    QTest::mouseDClick(fixture.view->viewport(), Qt::LeftButton, {}, QPoint(80, 80));
    CLVEditTextView *editor = fixture.view->textEditing().fieldEditor();
    ASSERT_NE(editor, nullptr);
    // Puts the caret behind "Old", so Home has somewhere to go. Shift and Right then select one
    // letter, and Control and A all three.
    editor->setSelectedRange({3, 0});
    QTest::keyClick(fixture.view, Qt::Key_Home);
    EXPECT_EQ(editor->selectedRange(), (CLVRange{0, 0}));
    QTest::keyClick(fixture.view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor->selectedRange(), (CLVRange{0, 1}));
    QTest::keyClick(fixture.view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedRange(), (CLVRange{0, 3}));
    // Deletes the whole selection. The area stays in the drawing while it is edited and leaves
    // only when the click below ends the session.
    QTest::keyClick(fixture.view, Qt::Key_Backspace);
    EXPECT_EQ(fixture.area->clvContents(), QString());
    QTest::mouseClick(fixture.view->viewport(), Qt::LeftButton, {}, QPoint(340, 60));
    const auto &graphics = fixture.document->graphicsForActiveLayer();
    EXPECT_EQ(std::find(graphics.begin(), graphics.end(), fixture.area), graphics.end());
}

TEST(CanvasTextEditing, theTextHostsAreTheCanvasTextEditingAndASessionTakesTheKeyboardsText)
{
    CanvasTextEditingFixture fixture;
    CLVDocumentView &view = *fixture.view;
    CanvasTextEditing &editing = canvasContextOf(view).textEditing();
    GraphicViewHost &host = view;
    EXPECT_EQ(&editing, &view.textEditing());
    // The cast picks the matching base part of the same object, whose address may differ from that
    // of the object itself.
    EXPECT_EQ(host.asTextEditingHost(), static_cast<TextEditingHost *>(&editing));
    EXPECT_EQ(host.asTextDrawingHost(), static_cast<TextDrawingHost *>(&editing));
    EXPECT_NE(editing.drawTextView(), nullptr);
    EXPECT_EQ(editing.textCanvasBounds(), view.canvasGeometry().canvasRect());
    view.setCreatingGraphic(fixture.area);
    EXPECT_EQ(editing.creatingTextGraphic(), fixture.area.get());
    view.setCreatingGraphic(nullptr);
    EXPECT_EQ(editing.creatingTextGraphic(), nullptr);

    // The keys a session would take, asked before one runs and while it runs.
    const auto shortcutTaken = [&view](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
        // Qt events start out accepted, so without this an event that nobody handled would look
        // taken.
        override.ignore();
        QCoreApplication::sendEvent(&view, &override);
        return override.isAccepted();
    };
    EXPECT_FALSE(shortcutTaken(Qt::Key_C, Qt::ControlModifier));
    EXPECT_FALSE(view.testAttribute(Qt::WA_InputMethodEnabled));

    view.selection().selectGraphic(fixture.area);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(80, 80));
    ASSERT_EQ(editing.textEditingGraphic(), fixture.area.get());
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(view.viewport()->testAttribute(Qt::WA_InputMethodEnabled));
    struct Row {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    };
    // Plain typing and the editing keys for copy and undo belong to the session. Control and S,
    // and C with Alt, stay free for the application's shortcuts.
    for (const Row &row : {Row{Qt::Key_Q, Qt::NoModifier, true}, Row{Qt::Key_Q, Qt::ShiftModifier, true},
                           Row{Qt::Key_C, Qt::ControlModifier, true}, Row{Qt::Key_Z, Qt::ControlModifier, true},
                           Row{Qt::Key_S, Qt::ControlModifier, false}, Row{Qt::Key_C, Qt::AltModifier, false}}) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(shortcutTaken(row.key, row.modifiers), row.taken);
    }
    // The caret, in the viewport's device pixels, lies inside the area's box.
    const QRectF caret = static_cast<QWidget &>(view).inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const Rect box = view.canvasGeometry().documentRectToDevice(fixture.area->hiddenBounds());
    // The box is widened by 1 pixel on each side to allow for rounding, and only the caret's
    // centre has to lie in it.
    EXPECT_TRUE(QRectF(box.origin.x - 1, box.origin.y - 1, box.size.width + 2, box.size.height + 2).contains(caret.center()));
    // Committed composition goes into the text.
    editing.fieldEditor()->selectAll();
    QInputMethodEvent composed;
    // Arrives as committed text and not as a key press; it replaces the selected "Old", so the
    // area holds this one letter.
    composed.setCommitString(QStringLiteral("ü"));
    QCoreApplication::sendEvent(&view, &composed);
    EXPECT_EQ(fixture.area->clvContents(), QStringLiteral("ü"));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(340, 60));
    EXPECT_EQ(editing.textEditingGraphic(), nullptr);
    // Input method support lasts only as long as the session, and Control and C goes back to the
    // application.
    EXPECT_FALSE(view.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(shortcutTaken(Qt::Key_C, Qt::ControlModifier));
}

} // namespace
} // namespace velloran::test
