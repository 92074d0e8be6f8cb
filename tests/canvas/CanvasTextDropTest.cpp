// Text dragged onto the canvas through its drag destination: onto a text area it goes in
// at the character under the pointer, as one undoable change; onto empty canvas it becomes a new
// area at the drop point, fitted to its text, as the step "Drop Text". Drags whose first kind is
// not text, and drags of files, are refused. Onto a closed path it becomes a text area in the
// path, centred when dropped nearer its centre, styled when the drag brought rich text, unless
// it lands on the text the path's annotation lays along it.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "model/document/textstyle/CLVTextStyle.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "support/widgets/ViewportDrop.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "text/area/CLVTextArea.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Runs whole drops through the viewport and checks what they leave in the document. TextDropCanvas
// wires a CanvasDropDestination into the view and adds an area reading "abc"; PathDropCanvas
// builds on it with a closed square path and a default text style. A test calls dropText() or
// dropData(), which turn a document point into a device pixel, deliver the drop and end the step.
// It then looks at areas(), pathText() and the undo manager. Setup clears the undo history last,
// so one undo() reaches the drop and nothing before it.
struct TextDropCanvas : CanvasFixture {
    TextDropCanvas() : drops(*view)
    {
        view->clipboardState().setDropHandler(&drops);
        area = std::make_shared<CLVTextArea>();
        area->setCLVContentsWithString(QStringLiteral("abc"));
        // Spans x 40 to 160 and y 20 to 60; the drop points in the tests are chosen against this
        // box.
        area->setHiddenBounds({{40, 20}, {120, 40}});
        area->invalidateBounds();
        document->addGraphic(area);
        // Adding the area must not stay undoable, or an undo in a test could take the area itself
        // away.
        document->undoManager().removeAllActions();
        endStep();
    }
    // The view belongs to the base and outlives the drops member, so the handler is taken out
    // before drops is destroyed; otherwise the view would be left with a dangling pointer.
    ~TextDropCanvas() { view->clipboardState().setDropHandler(nullptr); }

    // Rounds to the nearest whole pixel, so a drop lands exactly on its document point only where
    // that point maps to a whole pixel.
    [[nodiscard]] QPoint device(Point documentPoint) const
    {
        const Point at = view->canvasGeometry().documentToDevice(documentPoint);
        return QPointF(at.x, at.y).toPoint();
    }
    bool dropText(const QString &text, Point at)
    {
        QMimeData data;
        data.setText(text);
        return dropData(data, at);
    }
    // The step is ended whether or not the drop was taken, so a refused drop leaves nothing open
    // for the next one.
    bool dropData(const QMimeData &data, Point at)
    {
        const bool taken = dropsOnWidget(view->viewport(), data, device(at));
        endStep();
        return taken;
    }
    // Looks only at the active layer and keeps its order. Subclasses such as CLVCenterText pass
    // the cast too, so centred text is counted as well.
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
    // The area starts at x 40, so 41 falls ahead of the "a" and gives "XYabc"; 150 is still inside
    // the box, which ends at 160, but beyond the three letters, so the text is appended.
    const Row rows[] = {{"before the first character", 41, "XYabc"}, {"past the last character", 150, "abcXY"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TextDropCanvas canvas;
        // Counts are compared with one taken before the drop, so graphics the fixture already
        // holds do not matter.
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
    // At y 160 the point is 100 below the area's lower edge at 60, so it misses the area although
    // x 60 is within its width.
    ASSERT_TRUE(canvas.dropText(QStringLiteral("dropped"), {60, 160}));
    ASSERT_EQ(canvas.areas().size(), before + 1);
    // The new area is expected at the end of the layer, and the next check makes sure that it is
    // not the fixture's own.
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
    // The drop point (60, 30) lies inside the area's box, so only the missing text can make the
    // drop pass it by. The empty area is kept: the count grows by one and its contents stay empty.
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
    // The files bring usable text along as well, so the refusal shows that the URLs decide.
    // Entering and dropping are checked separately.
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
    // A string holding one null character has length 1 and is not empty, yet it is refused like a
    // drag with no text.
    nothing.setText(QString(QChar(0)));
    EXPECT_FALSE(dropsOnWidget(canvas.view->viewport(), nothing, canvas.device({60, 160})));
    EXPECT_EQ(canvas.areas().size(), before);
}

// A closed square path of 100 points, clear of the fixture's graphics; the drawing keeps its own
// style for new text, 31 points.
struct PathDropCanvas : TextDropCanvas {
    // The base constructor has already run, so the "abc" area and the drop handler are in place.
    // The square spans 270 to 370 across and 140 to 240 down, which puts its centre at (320, 190).
    PathDropCanvas()
    {
        installAnnotationTextLayout();
        path = std::make_shared<CLVBezier>();
        BezierPath square;
        square.moveTo({270, 140});
        square.lineTo({370, 140});
        square.lineTo({370, 240});
        square.lineTo({270, 240});
        // Closing matters: the last test swaps in an open outline, and the path then takes no
        // text.
        square.closePath();
        path->setBezPath(square);
        path->invalidateBounds();
        document->addGraphic(path);
        CLVMutableTextStyle style;
        QFont font(QStringLiteral("DejaVu Sans"));
        // 31 differs from the 30 points of the rich text, so the size of the dropped text tells
        // which of the two styles it got.
        font.setPointSizeF(31);
        style.setFontForNew(font);
        document->setFontScope(kFontScopeDrawing);
        setDocumentDefaultTextStyle(*document, style.immutableCopy());
        // Cleared a second time, since the path and the style were set up after the base
        // constructor had emptied the history.
        document->undoManager().removeAllActions();
        endStep();
    }
    // Finds the text by its container and not by its place in the layer; null when no area is
    // bound to the path.
    [[nodiscard]] std::shared_ptr<CLVTextArea> pathText() const
    {
        for (const std::shared_ptr<CLVTextArea> &text : areas()) {
            if (text->containingGraphic() == path)
                return text;
        }
        return nullptr;
    }

    std::shared_ptr<CLVBezier> path;
};

// Bold "Big" at 30 points, then " text".
constexpr char kDroppedRtf[] = "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss DejaVu Sans;}\\f0\\fs60 \\b Big\\b0  text}";

TEST(CanvasTextDrop, textDroppedOnAPathBecomesItsTextCentredNearItsCentreInOneStep)
{
    struct Row {
        const char *name;
        Point at;
        bool rich;
        bool centred;
        const char *step;
        double size;
    };
    // The centre is (320, 190). The point (318, 188) is about 3 away and gives centred text; (280,
    // 150) is about 57 away, near the corner, and does not. RTF gives sizes in half points, so
    // \fs60 is 30 points, while plain text takes the drawing's 31.
    const Row rows[] = {
        {"plain, near the centre", {318, 188}, false, true, "Drop Centered Text", 31},
        {"plain, near the corner", {280, 150}, false, false, "Drop Text", 31},
        {"rich, near the corner", {280, 150}, true, false, "Drop Text", 30},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PathDropCanvas canvas;
        const std::size_t before = canvas.areas().size();
        QMimeData data;
        // Both forms spell the same words, so the contents check holds for all rows and only size,
        // weight and runs show which form was used.
        data.setText(QStringLiteral("Big text"));
        if (row.rich)
            data.setData(QStringLiteral("text/rtf"), QByteArray(kDroppedRtf));
        ASSERT_TRUE(canvas.dropData(data, row.at));
        ASSERT_EQ(canvas.areas().size(), before + 1);
        const std::shared_ptr<CLVTextArea> text = canvas.pathText();
        ASSERT_TRUE(text) << "the new area is bound to the path";
        EXPECT_EQ(text->clvContents(), QStringLiteral("Big text"));
        // Centred text is a class of its own, so the cast tells the two outcomes apart.
        EXPECT_EQ(dynamic_cast<CLVCenterText *>(text.get()) != nullptr, row.centred);
        const AttributedText &contents = text->clvAttributedContents();
        ASSERT_FALSE(contents.runs.empty());
        ASSERT_TRUE(contents.runs.front().attributes && contents.runs.front().attributes->font);
        EXPECT_DOUBLE_EQ(contents.runs.front().attributes->font->pointSizeF(), row.size);
        if (row.rich) {
            EXPECT_TRUE(contents.runs.front().attributes->font->bold());
            // "Big" is bold and " text" is not, so kept styling needs at least two runs.
            EXPECT_GT(contents.runs.size(), 1u) << "the drag's runs are kept";
        }
        EXPECT_EQ(canvas.document->undoManager().undoActionName(), QString::fromLatin1(row.step));
        canvas.document->undoManager().undo();
        EXPECT_EQ(canvas.areas().size(), before);
        // The one undo takes away the area and, with it, the text bound to the path.
        EXPECT_FALSE(canvas.pathText());
    }
}

TEST(CanvasTextDrop, textDroppedOnAPathsAnnotationStaysOutOfThePath)
{
    PathDropCanvas canvas;
    auto annotation = std::make_unique<CLVAnnotation>();
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"));
    attributes->font->setPointSizeF(18);
    // The run starts at 0 and covers the 5 letters of "Hello".
    annotation->setAnnotateText(AttributedText{QStringLiteral("Hello"), {{0, 5, attributes}}});
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    annotation->setAnnotatePosition(10);
    // The path owns the annotation from here on and the local pointer is null, so later reads go
    // through the path.
    canvas.path->setAnnotation(std::move(annotation));
    canvas.path->invalidateBounds();
    const Rect onText = canvas.path->annotation()->annotationBoundsForPath(*canvas.path);
    ASSERT_FALSE(onText.isEmpty());
    const Point textCentre = onText.center();
    // The point must also be within the path's own bounds; otherwise the drop would miss the path
    // anyway and show nothing about the annotation.
    ASSERT_TRUE(rectContainsPoint(canvas.path->drawingBounds(), textCentre));
    const std::size_t before = canvas.areas().size();

    // The drop is reported as taken although nothing comes of it: no area is added and the
    // annotation keeps its text.
    EXPECT_TRUE(canvas.dropText(QStringLiteral("XY"), textCentre));
    EXPECT_EQ(canvas.areas().size(), before) << "neither in the path nor a new area";
    EXPECT_EQ(canvas.path->annotation()->annotateText()->text, QStringLiteral("Hello"));

    // Away from the annotation's text the path takes the drop.
    const Point centre{320, 190};
    ASSERT_FALSE(rectContainsPoint(onText, centre));
    ASSERT_TRUE(canvas.dropText(QStringLiteral("XY"), centre));
    ASSERT_TRUE(canvas.pathText());
    EXPECT_EQ(canvas.pathText()->clvContents(), QStringLiteral("XY"));
}

// The outline has two sides and no closing one. The point (360, 160) lies within the corner they
// form, so it would be inside if the ends were joined; the text still becomes a free area that
// starts at that point.
TEST(CanvasTextDrop, anOpenPathTakesNoTextAndTheDropMakesAFreeArea)
{
    PathDropCanvas canvas;
    BezierPath open;
    open.moveTo({270, 140});
    open.lineTo({370, 140});
    open.lineTo({370, 240});
    canvas.path->setBezPath(open);
    canvas.path->invalidateBounds();
    const std::size_t before = canvas.areas().size();
    ASSERT_TRUE(canvas.dropText(QStringLiteral("XY"), {360, 160}));
    ASSERT_EQ(canvas.areas().size(), before + 1);
    EXPECT_FALSE(canvas.pathText());
    EXPECT_EQ(canvas.areas().back()->hiddenBounds().origin, (Point{360, 160}));
}

} // namespace
} // namespace velloran::test
