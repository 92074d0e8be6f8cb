// Text dragged onto the canvas through its drag destination: onto a text area it goes in
// at the character under the pointer, as one undoable change; onto empty canvas it becomes a new
// area at the drop point, fitted to its text, as the step "Drop Text". Drags whose first kind is
// not text, and drags of files, are refused.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "platform/UndoManager.h"
#include "support/widgets/ViewportDrop.h"
#include "text/area/CLVTextArea.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

struct TextDropCanvas : CanvasFixture {
    TextDropCanvas() : drops(*view)
    {
        view->clipboardState().setDropHandler(&drops);
        area = std::make_shared<CLVTextArea>();
        area->setCLVContentsWithString(QStringLiteral("abc"));
        area->setHiddenBounds({{40, 20}, {120, 40}});
        area->invalidateBounds();
        document->addGraphic(area);
        document->undoManager().removeAllActions();
        endStep();
    }
    ~TextDropCanvas() { view->clipboardState().setDropHandler(nullptr); }

    [[nodiscard]] QPoint device(Point documentPoint) const
    {
        const Point at = view->canvasGeometry().documentToDevice(documentPoint);
        return QPointF(at.x, at.y).toPoint();
    }
    bool dropText(const QString &text, Point at)
    {
        QMimeData data;
        data.setText(text);
        const bool taken = dropsOnWidget(view->viewport(), data, device(at));
        endStep();
        return taken;
    }
    [[nodiscard]] std::vector<std::shared_ptr<CLVTextArea>> areas() const
    {
        std::vector<std::shared_ptr<CLVTextArea>> found;
        for (const std::shared_ptr<CLVGraphic> &graphic : document->activeLayer()->graphics()) {
            if (auto text = std::dynamic_pointer_cast<CLVTextArea>(graphic))
                found.push_back(text);
        }
        return found;
    }

    CanvasDropDestination drops;
    std::shared_ptr<CLVTextArea> area;
};

TEST(CanvasTextDrop, textDroppedOnAnAreaGoesInWhereItLandsAndUndoesInOneStep)
{
    struct Row {
        const char *name;
        double x;
        const char *expected;
    };
    const Row rows[] = {{"before the first character", 41, "XYabc"}, {"past the last character", 150, "abcXY"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TextDropCanvas canvas;
        const std::size_t before = canvas.areas().size();
        ASSERT_TRUE(canvas.dropText(QStringLiteral("XY"), {row.x, 28}));
        EXPECT_EQ(canvas.area->clvContents(), QString::fromLatin1(row.expected));
        EXPECT_EQ(canvas.areas().size(), before) << "no new area";
        canvas.document->undoManager().undo();
        EXPECT_EQ(canvas.area->clvContents(), QStringLiteral("abc"));
    }
}

TEST(CanvasTextDrop, textDroppedOnEmptyCanvasBecomesANewAreaFittedToIt)
{
    TextDropCanvas canvas;
    const std::size_t before = canvas.areas().size();
    ASSERT_TRUE(canvas.dropText(QStringLiteral("dropped"), {60, 160}));
    ASSERT_EQ(canvas.areas().size(), before + 1);
    const std::shared_ptr<CLVTextArea> made = canvas.areas().back();
    EXPECT_NE(made, canvas.area);
    EXPECT_EQ(made->clvContents(), QStringLiteral("dropped"));
    EXPECT_EQ(made->hiddenBounds().origin, (Point{60, 160}));
    EXPECT_LT(made->hiddenBounds().size.width, 150) << "fitted to its text";
    EXPECT_LT(made->hiddenBounds().size.height, 200);
    EXPECT_EQ(canvas.area->clvContents(), QStringLiteral("abc"));
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Drop Text"));
    canvas.document->undoManager().undo();
    EXPECT_EQ(canvas.areas().size(), before);
}

TEST(CanvasTextDrop, anAreaWithoutTextLetsTheDropMakeANewArea)
{
    TextDropCanvas canvas;
    canvas.area->setCLVContentsWithString(QString());
    const std::size_t before = canvas.areas().size();
    ASSERT_TRUE(canvas.dropText(QStringLiteral("new"), {60, 30}));
    EXPECT_EQ(canvas.areas().size(), before + 1);
    EXPECT_TRUE(canvas.area->clvContents().isEmpty());
}

TEST(CanvasTextDrop, dragsOfOtherKindsAndOfFilesAreRefused)
{
    TextDropCanvas canvas;
    const std::size_t before = canvas.areas().size();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/picture.png"))});
    files.setText(QStringLiteral("/tmp/picture.png"));
    EXPECT_FALSE(dragEntersWidget(canvas.view->viewport(), files, canvas.device({60, 160})));
    EXPECT_FALSE(dropsOnWidget(canvas.view->viewport(), files, canvas.device({60, 160})));

    // A picture that comes before text in the canvas's kinds decides the drop, whatever text rides
    // along.
    QMimeData image;
    image.setData(QStringLiteral("image/tiff"), QByteArray("tiff"));
    image.setText(QStringLiteral("caption"));
    EXPECT_FALSE(dropsOnWidget(canvas.view->viewport(), image, canvas.device({60, 160})));

    QMimeData nothing;
    nothing.setText(QString(QChar(0)));
    EXPECT_FALSE(dropsOnWidget(canvas.view->viewport(), nothing, canvas.device({60, 160})));
    EXPECT_EQ(canvas.areas().size(), before);
}

} // namespace
} // namespace velloran::test
