// The tool palette base as every palette gets it: the client area sized round the matrix from the
// theme's metrics, the title bar the frame adds, the first cell of a class in row order, and a
// choice made with no drawing window open.
#include "ui/PaletteServices.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolButtonMetrics.h"

#include "model/graphic/CLVGraphicClass.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Four columns, three rows; rectangles at (0, 2) and (1, 1), so (0, 2) comes first in row order.
class SizingFourByThreePalette : public CLVToolController {
public:
    using CLVToolController::CLVToolController;
    CLVToolMatrix *toolMatrix() const override { return matrix_; }
    const CLVGraphicClass *graphicClassAtRow(int row, int column) const override
    {
        const bool rectangle = (row == 0 && column == 2) || (row == 1 && column == 1);
        return rectangle ? graphicClassNamed(u"CLVRectangle") : nullptr;
    }

protected:
    QWidget *makeWindow() override
    {
        auto *window = new QWidget(nullptr, Qt::Tool);
        auto *layout = new QVBoxLayout(window);
        matrix_ = new CLVToolMatrix(3, 4, window);
        matrix_->setToolController(this);
        layout->addWidget(matrix_);
        return window;
    }

private:
    CLVToolMatrix *matrix_ = nullptr;
};

// Without a theme the factory metrics hold; a theme's factor scales cells, spacing and borders.
TEST(ToolControllerSizing, theClientAreaIsTheMatrixAndTwoBordersWithTheMatrixAtTheBorder)
{
    const struct {
        double factor; // 0: the palette's services have no metrics
        int cell;
        QSize window;
        QRect matrix;
    } rows[] = {
        // 4 x 42 + 3 x 8 + 2 x 12 across, 3 x 42 + 2 x 8 + 2 x 12 down; the title bar is the
        // window manager's, outside this area.
        {0, 42, QSize(216, 166), QRect(12, 12, 192, 142)},
        // 4 x 63 + 3 x 12 + 2 x 18 across, 3 x 63 + 2 x 12 + 2 x 18 down.
        {1.5, 63, QSize(324, 249), QRect(18, 18, 288, 213)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.factor);
        CLVPanelServices services;
        if (row.factor > 0)
            services.toolButtonMetrics = [factor = row.factor] { return ToolButtonMetrics{.factor = factor}; };
        SizingFourByThreePalette palette(services);
        EXPECT_EQ(palette.toolButtonMetrics().factor, row.factor > 0 ? row.factor : 1.0);
        palette.padToolPanel();
        QWidget *window = palette.window();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->size(), row.window);
        EXPECT_EQ(palette.toolMatrix()->geometry(), row.matrix);
        // The buttons ask the palette too.
        EXPECT_EQ(palette.toolMatrix()->cellAtRow(0, 0)->sizeHint(), QSize(row.cell, row.cell));
    }
    EXPECT_EQ(CLVToolController::titleBarHeight(), 22);
}

TEST(ToolControllerSizing, aClassTwoCellsCreateAnswersTheFirstInRowOrder)
{
    SizingFourByThreePalette palette;
    int row = -1;
    int column = -1;
    ASSERT_TRUE(palette.toolControllerHasClass(graphicClassNamed(u"CLVRectangle"), QString(), &row, &column));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(0, 2));
    row = column = 7;
    EXPECT_FALSE(palette.toolControllerHasClass(graphicClassNamed(u"CLVOval"), QString(), &row, &column));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(7, 7)) << "a miss leaves the answers alone";
    EXPECT_FALSE(palette.toolControllerHasClass(nullptr, QString(), &row, &column));
}

TEST(ToolControllerSizing, withNoDrawingWindowAChoiceChangesNoKeyWindow)
{
    SizingFourByThreePalette palette;
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    QWidget *key = QApplication::activeWindow();
    palette.toolAction(palette.toolMatrix());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), key);
}

} // namespace
} // namespace velloran::test
