// The tool palettes' cells name themselves: each cell of the Tools, Technical, Mathematical,
// Stellate and Charting palettes has its tool's name as tool tip and accessible name, and the tip
// shows under the pointer while the drawing window, not the palette, is the active window, as it
// is whenever a user reaches for a tool.
#include "model/graphic/CLVGraphicClass.h"
#include "ui/palettes/tools/CLVChartPanel.h"
#include "ui/palettes/tools/CLVMathPanel.h"
#include "ui/palettes/tools/CLVStellatePanel.h"
#include "ui/palettes/tools/CLVTechPanel.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolMatrix.h"

#include <QApplication>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct NamedPalette {
    const char *name;
    CLVToolController &(*palette)();
};

const NamedPalette kToolPalettes[] = {
    {"Tools", []() -> CLVToolController & { return CLVToolPanel::sharedCLVToolPanel(); }},
    {"Technical", []() -> CLVToolController & { return CLVTechPanel::sharedCLVTechPanel(); }},
    {"Mathematical", []() -> CLVToolController & { return CLVMathPanel::sharedCLVMathPanel(); }},
    {"Stellate", []() -> CLVToolController & { return CLVStellatePanel::sharedCLVStellatePanel(); }},
    {"Charting", []() -> CLVToolController & { return CLVChartPanel::sharedCLVChartPanel(); }},
};

TEST(PaletteCellNames, everyCellHasItsToolsNameAsToolTipAndAccessibleName)
{
    for (const NamedPalette &entry : kToolPalettes) {
        SCOPED_TRACE(entry.name);
        CLVToolController &palette = entry.palette();
        ASSERT_TRUE(palette.window());
        CLVToolMatrix *matrix = palette.toolMatrix();
        ASSERT_TRUE(matrix);
        int named = 0;
        for (CLVToolButton *cell : matrix->cells()) {
            // The Stellate and Charting palettes leave the cells past their last tool empty.
            if (cell->imageName().isEmpty() && cell->pictureName().isEmpty())
                continue;
            SCOPED_TRACE(cell->imageName().toStdString());
            EXPECT_FALSE(cell->toolTip().isEmpty());
            EXPECT_EQ(cell->accessibleName(), cell->toolTip());
            ++named;
        }
        EXPECT_GT(named, 0);
    }
}

TEST(PaletteCellNames, aCellsTipShowsWhileAnotherWindowIsActive)
{
    CLVToolController &palette = CLVTechPanel::sharedCLVTechPanel();
    QWidget *panel = palette.window();
    ASSERT_TRUE(panel);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    QWidget drawing;
    drawing.resize(300, 200);
    drawing.move(panel->geometry().right() + 40, panel->y());
    drawing.show();
    drawing.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&drawing));
    ASSERT_FALSE(panel->isActiveWindow());

    CLVToolButton *cell = palette.toolMatrix()->cellAtRow(0, 0);
    ASSERT_TRUE(cell && !cell->toolTip().isEmpty());
    QToolTip::hideText();
    // The pointer comes to rest on the cell through the window system, as a real one does.
    const QPoint inPanel = cell->mapTo(panel, cell->rect().center());
    QTest::mouseMove(panel->windowHandle(), inPanel - QPoint(3, 3));
    QTest::mouseMove(panel->windowHandle(), inPanel);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), cell->shownToolTip());
    QToolTip::hideText();
    panel->hide();
}

} // namespace
} // namespace velloran::test
