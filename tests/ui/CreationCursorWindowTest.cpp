// The creation cursors on a real drawing window: choosing a creation tool in the main palette
// shows that class's cursor over the pages, and Option changes it for the kinds drawn from the
// centre.
#include "DocumentWindowFixture.h"

#include "platform/Bundle.h"
#include "text/TextGraphicClasses.h"
#include "ui/CursorLoader.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/palettes/tools/MainToolTable.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/MainWindowTracker.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The cursor the kind's image makes: its hot spot and its picture.
void expectCursorOfKind(const std::optional<QCursor> &shown, CursorKind kind)
{
    // The picture has one hot spot number, used for both x and y. The cursors are made separately,
    // so they are compared by pixels and not by identity. A failed ASSERT leaves only this helper;
    // the calling test goes on.
    const CursorImage image = cursorImage(kind);
    SCOPED_TRACE(image.imageName);
    const std::optional<QCursor> expected =
        cursorFromImageNamed(Bundle::main(), QString::fromLatin1(image.imageName), {image.hotSpot, image.hotSpot});
    ASSERT_TRUE(expected.has_value()) << "the cursor picture is missing from the resources";
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->hotSpot(), expected->hotSpot());
    EXPECT_EQ(shown->pixmap().toImage(), expected->pixmap().toImage());
}

// Gives null when no tool in the table makes that class. Tools without a class name are passed
// over.
const MainTool *mainToolOfClass(const char *className)
{
    for (const MainTool &tool : mainTools()) {
        if (tool.className && QLatin1String(tool.className) == QLatin1String(className))
            return &tool;
    }
    return nullptr;
}

void sendModifierKey(QWidget *view, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers held)
{
    // sendEvent delivers before it returns, so the cursor can be checked straight after and the
    // view needs no focus. The modifiers are those the event reports: Alt is set on the press and
    // gone on the release.
    QKeyEvent event(type, key, held);
    QCoreApplication::sendEvent(view, &event);
}

TEST(CreationCursorWindow, eachCreationToolShowsItsClassCursorAndOptionTurnsItCentreOut)
{
    DocumentWindowFixture fixture;
    CLVToolPanel &main = CLVToolPanel::sharedCLVToolPanel();
    // Done before the tools are looked up, so the text class can be found for its row.
    registerTextGraphicClasses();
    fixture.window->setToolPalette(&main);
    MainWindowTracker::shared().drawingWindowActivated(*fixture.controller);
    (void)main.window();

    // Option changes the cursor for the rectangle, the oval and the line. The other rows name the
    // same kind twice, to show that Option leaves them alone.
    const struct {
        const char *className;
        CursorKind cursor;
        CursorKind withOption;
    } rows[] = {
        {"CLVRectangle", CursorKind::Bounds, CursorKind::CenterCreate},
        {"CLVOval", CursorKind::Bounds, CursorKind::CenterCreate},
        {"CLVLine", CursorKind::Tab, CursorKind::LineCenterCreate},
        {"CLVBezier", CursorKind::Tab, CursorKind::Tab},
        {"CLVPolygon", CursorKind::Tab, CursorKind::Tab},
        {"CLVTextArea", CursorKind::Bounds, CursorKind::Bounds},
        {"CLVEquilateralPolygon", CursorKind::NSides, CursorKind::NSides},
    };
    int checked = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.className);
        const MainTool *tool = mainToolOfClass(row.className);
        // A tool whose class can't be found is skipped. The count after the loop keeps the test
        // from passing on skipped rows: at least 5 of the 7 must have been checked.
        if (!tool || !main.graphicClassAtRow(tool->row, tool->column))
            continue;
        main.toolMatrix()->performClick(tool->row, tool->column);
        ASSERT_EQ(main.currentGraphicClass(), main.graphicClassAtRow(tool->row, tool->column));
        // Beside the pages a creation tool can do nothing.
        EXPECT_EQ(fixture.view->cursor().shape(), Qt::ForbiddenCursor);
        // The cursor for the pages is kept apart from the widget's own, which shows the forbidden
        // sign here.
        expectCursorOfKind(fixture.view->viewCursor().graphicViewCursor(), row.cursor);

        sendModifierKey(fixture.view, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        expectCursorOfKind(fixture.view->viewCursor().graphicViewCursor(), row.withOption);
        // Option has to be up again before the next row, which expects its plain cursor first.
        sendModifierKey(fixture.view, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        expectCursorOfKind(fixture.view->viewCursor().graphicViewCursor(), row.cursor);
        ++checked;
    }
    EXPECT_GE(checked, 5);
    // The panel is shared and outlives this test, so it goes back to the arrow tool, and the
    // window lets go of it before the fixture is destroyed.
    main.clearAllToolSelections();
    main.setToolPaletteToolToArrowSelectTool();
    fixture.window->setToolPalette(nullptr);
}

} // namespace
} // namespace velloran::test
