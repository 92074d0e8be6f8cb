// Paste as the first kind the clipboard offers decides: the program's graphics over a picture,
// TIFF over the other picture kinds, one file placed around (50, 50) and several cascading from
// the paste point, a colour or pattern alone doing nothing (silently), a too-short drawing
// ignored; the paste point; Paste in Place keeping positions.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/context/CanvasContext.h"
#include "application/CLVCopyPastePref.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/clipboard/CLVPasteMemory.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/CanvasAcceptedType.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "canvas/context/CanvasBeep.h"
#include "model/archive/FileTypes.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Builds clipboard contents in a QMimeData, hands them to the paste code and reads the outcome
// back from the document. The helpers make pictures in memory, picture files in a temporary
// directory and filled squares in the drawing, and another collects the active layer's graphics of
// one class so that counts can be compared. One test asks firstCanvasAcceptedType alone for the
// choice of kind; the others go through pasteMimeDataOnCanvas, pasteMimeDataInPlace or
// pasteTargetPoint. Where undo is checked, endStep runs between preparing the drawing and pasting,
// so that the undo takes back the paste and not the preparation.
QByteArray pasteDispatchPicture(const char *format, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The QFile is destroyed on return, which closes and flushes it, so the picture is complete on
// disk when the caller gets the path. The file lives in the caller's QTemporaryDir and goes with
// it, so that directory must outlive every paste that uses the path.
QString pasteDispatchPictureFile(const QTemporaryDir &dir, const char *name, QSize size)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(pasteDispatchPicture("PNG", size));
    return path;
}

// Puts a filled rectangular path into the drawing and returns it, so a test can both copy it and
// count it. The bounds are invalidated after path and style are set, because both are assigned to
// a graphic that already exists.
std::shared_ptr<CLVBezier> pasteDispatchSquare(CanvasFixture &fixture, const Rect &rect)
{
    auto square = std::make_shared<CLVBezier>();
    BezierPath path;
    path.appendRect(rect);
    square->setBezPath(path);
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    // The reference to the base type makes this a copy as a plain CLVGraphicStyle, so the square
    // shares a constant style object and not the local mutable one.
    square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    square->invalidateBounds();
    fixture.document->addGraphic(square);
    return square;
}

// Keeps the layer's order, so back() is the matching graphic that stands last in the layer. The
// cast also accepts classes derived from Kind, and graphics nested inside other graphics are not
// searched.
template <class Kind>
std::vector<std::shared_ptr<Kind>> pasteDispatchGraphicsOf(const CanvasFixture &fixture)
{
    std::vector<std::shared_ptr<Kind>> found;
    for (const std::shared_ptr<CLVGraphic> &graphic : fixture.document->activeLayer()->graphics()) {
        if (auto kind = std::dynamic_pointer_cast<Kind>(graphic))
            found.push_back(kind);
    }
    return found;
}

// Counts beeps while alive.
struct PasteDispatchBeeps {
    // The installed callback holds this object's address, so the counter must stay where it was
    // built for as long as it is installed. The destructor puts the earlier beeper back, which
    // keeps one test's or row's count out of the next.
    PasteDispatchBeeps() { previous = setCanvasBeeper([this] { ++count; }); }
    ~PasteDispatchBeeps() { setCanvasBeeper(previous); }
    std::function<void()> previous;
    int count = 0;
};

// The choice is made from the offered formats alone: most payloads here are a bare "x" that could
// not be decoded, and a kind is still expected. No view or document is needed.
TEST(CanvasPasteDispatch, theFirstAcceptedKindFollowsTheCanvasOrder)
{
    QTemporaryDir dir;
    const QString file = pasteDispatchPictureFile(dir, "a.png", {4, 4});
    const QString copyType = mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType));
    // Each row sets its formats in an order that differs from the expected ranking where it can,
    // so insertion order does not explain the result: PNG is set before TIFF, yet TIFF is
    // expected. URLs count in two ways, local files ranking before text and web addresses after
    // it.
    const struct Row {
        const char *name;
        std::function<void(QMimeData &)> fill;
        std::optional<CanvasAcceptedKind> kind;
    } rows[] = {
        {"native over TIFF", [&](QMimeData &d) { d.setData(QStringLiteral("image/tiff"), "x"); d.setData(copyType, "x"); },
         CanvasAcceptedKind::Copy},
        {"layers first", [&](QMimeData &d) { d.setData(copyType, "x"); d.setData(QString::fromLatin1(kLayerPasteboardType), "x"); },
         CanvasAcceptedKind::Layers},
        {"TIFF over PNG", [](QMimeData &d) { d.setData(QStringLiteral("image/png"), "x"); d.setData(QStringLiteral("image/tiff"), "x"); },
         CanvasAcceptedKind::TIFF},
        {"a colour before files", [&](QMimeData &d) { d.setUrls({QUrl::fromLocalFile(file)}); d.setColorData(QColor(Qt::red)); },
         CanvasAcceptedKind::Color},
        {"local files", [&](QMimeData &d) { d.setUrls({QUrl::fromLocalFile(file)}); d.setText(QStringLiteral("t")); },
         CanvasAcceptedKind::FileURL},
        {"web addresses after text", [](QMimeData &d) { d.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))}); d.setText(QStringLiteral("t")); },
         CanvasAcceptedKind::PlainText},
        {"web addresses alone", [](QMimeData &d) { d.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))}); },
         CanvasAcceptedKind::URL},
        {"rich text before plain", [](QMimeData &d) { d.setText(QStringLiteral("t")); d.setData(QStringLiteral("text/rtf"), "{\\rtf1 t}"); },
         CanvasAcceptedKind::RichText},
        {"nothing taken", [](QMimeData &d) { d.setData(QStringLiteral("application/x-unknown"), "x"); }, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QMimeData data;
        row.fill(data);
        const std::optional<CanvasAcceptedType> type = firstCanvasAcceptedType(data);
        // Comparing presence first lets the row without a kind pass when nothing is found, and it
        // guarantees that row.kind holds a value when it is dereferenced below.
        ASSERT_EQ(type.has_value(), row.kind.has_value());
        if (type) {
            EXPECT_EQ(type->kind, *row.kind);
        }
    }
}

// Each row runs on a fresh fixture with its own beep counter, so no graphics, undo steps or beeps
// carry over. The expected numbers are additions to what the drawing held just before the paste,
// since filling the clipboard may itself add a graphic.
TEST(CanvasPasteDispatch, eachKindMakesWhatItShouldAndNamesItsStep)
{
    QTemporaryDir dir;
    const QString first = pasteDispatchPictureFile(dir, "first.png", {10, 10});
    const QString second = pasteDispatchPictureFile(dir, "second.png", {10, 10});
    const struct Row {
        const char *name;
        std::function<void(QMimeData &, CanvasFixture &)> fill;
        std::size_t addedImages;
        std::size_t addedPaths;
        // A null step means the paste must return false and add nothing. Otherwise the name is
        // compared exactly, so the trailing blank in the native graphics row is part of the
        // expectation and must not be trimmed.
        const char *step;
    } rows[] = {
        {"native graphics over TIFF",
         [](QMimeData &d, CanvasFixture &f) {
             d.setData(QStringLiteral("image/tiff"), pasteDispatchPicture("TIFF", {3, 2}));
             // The copied square is itself added to the drawing here, so it is already in the
             // count taken before the paste: one path before, two after, one again after undo. The
             // assertion below leaves just this lambda when it fails, and the row's remaining
             // checks still run.
             loadCopyPasteboardItem(*f.document, {pasteDispatchSquare(f, {300, 40, 20, 10})}, CLVCopyPastePref(), d);
             ASSERT_TRUE(d.hasFormat(QStringLiteral("application/x-velloran-copy")));
         },
         0, 1, "Paste "},
        {"TIFF with another picture kind",
         [](QMimeData &d, CanvasFixture &) {
             d.setData(QStringLiteral("image/png"), pasteDispatchPicture("PNG", {5, 5}));
             d.setData(QStringLiteral("image/tiff"), pasteDispatchPicture("TIFF", {3, 2}));
         },
         1, 0, "Paste"},
        {"one file", [&](QMimeData &d, CanvasFixture &) { d.setUrls({QUrl::fromLocalFile(first)}); }, 1, 0, "Paste from file"},
        {"two files", [&](QMimeData &d, CanvasFixture &) { d.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}); },
         2, 0, "Paste from file"},
        {"a pattern beside a picture",
         [](QMimeData &d, CanvasFixture &) {
             d.setData(QString::fromLatin1(kPatternPasteboardType), "pattern");
             d.setData(QStringLiteral("image/png"), pasteDispatchPicture("PNG", {5, 5}));
         },
         1, 0, "Paste"},
        {"a colour alone", [](QMimeData &d, CanvasFixture &) { d.setColorData(QColor(Qt::blue)); }, 0, 0, nullptr},
        {"a pattern alone", [](QMimeData &d, CanvasFixture &) { d.setData(QString::fromLatin1(kPatternPasteboardType), "p"); },
         0, 0, nullptr},
        {"a two-byte drawing",
         [](QMimeData &d, CanvasFixture &) { d.setData(mimeTypeForFileType(FileTypeCode::NativeXML), "<p"); }, 0, 0, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CanvasFixture fixture;
        PasteDispatchBeeps beeps;
        QMimeData data;
        row.fill(data, fixture);
        // Closes the step in which the row's preparation may have added its square. Without it the
        // undo further down could remove that square too and the path count would not match.
        fixture.endStep();
        const std::size_t images = pasteDispatchGraphicsOf<CLVImage>(fixture).size();
        const std::size_t paths = pasteDispatchGraphicsOf<CLVBezier>(fixture).size();
        const bool pasted = pasteMimeDataOnCanvas(*fixture.view, data, 7);
        fixture.endStep();
        EXPECT_EQ(pasted, row.step != nullptr);
        EXPECT_EQ(pasteDispatchGraphicsOf<CLVImage>(fixture).size(), images + row.addedImages);
        EXPECT_EQ(pasteDispatchGraphicsOf<CLVBezier>(fixture).size(), paths + row.addedPaths);
        EXPECT_EQ(beeps.count, 0) << "offered kinds never beep";
        // A refused row has no paste step, so there is no name to compare and nothing of its own
        // to undo.
        if (!row.step)
            continue;
        EXPECT_EQ(fixture.document->undoManager().undoActionName(), QString::fromLatin1(row.step));
        fixture.document->undoManager().undo();
        EXPECT_EQ(pasteDispatchGraphicsOf<CLVImage>(fixture).size(), images) << "one step";
        EXPECT_EQ(pasteDispatchGraphicsOf<CLVBezier>(fixture).size(), paths);
    }
}

// Three pastes into one drawing, with a valid click point set that must be ignored. The centre is
// read once before them, so the pastes must also leave the view where it was.
TEST(CanvasPasteDispatch, picturesAndFilesLandOnTheVisibleCentreWhereverTheLastClickWas)
{
    QTemporaryDir dir;
    const QString first = pasteDispatchPictureFile(dir, "first.png", {10, 10});
    const QString second = pasteDispatchPictureFile(dir, "second.png", {10, 10});
    CanvasFixture fixture;
    // A click at the page's corner, in sight: nothing lands half off the page there.
    fixture.view->setLastFocusClickPoint({0, 0});
    fixture.view->setLastFocusClickValid(true);
    const Point centre = fixture.view->canvasGeometry().currentScreenCenter();

    QMimeData picture;
    picture.setData(QStringLiteral("image/png"), pasteDispatchPicture("PNG", {6, 4}));
    ASSERT_TRUE(pasteMimeDataOnCanvas(*fixture.view, picture, 1));
    EXPECT_EQ(pasteDispatchGraphicsOf<CLVImage>(fixture).back()->hiddenBounds().center(), centre);

    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(first)});
    ASSERT_TRUE(pasteMimeDataOnCanvas(*fixture.view, one, 2));
    EXPECT_EQ(pasteDispatchGraphicsOf<CLVImage>(fixture).back()->hiddenBounds().center(), centre);

    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    ASSERT_TRUE(pasteMimeDataOnCanvas(*fixture.view, two, 3));
    const auto images = pasteDispatchGraphicsOf<CLVImage>(fixture);
    // One pasted picture, one single file and two files together make four, so indexes 2 and 3 are
    // the pair from the last paste.
    ASSERT_EQ(images.size(), 4u);
    // The cascade step follows the controller's handle size, not a fixed distance. With a half
    // width of 4 it would be 20, and the second file's centre would lie at (centre.x + 20,
    // centre.y + 20).
    const double step = 5 * fixture.controller->graphicHalfHandleWidth();
    EXPECT_EQ(images[2]->hiddenBounds().center(), centre);
    EXPECT_EQ(images[3]->hiddenBounds().center(), (Point{centre.x + step, centre.y + step}));
}

// A click inside the visible rectangle is returned exactly as it was set. One outside it gives a
// point within 1 of the visible centre on each axis.
TEST(CanvasPasteDispatch, theLastClickPlacesThePasteOnlyWhileInSight)
{
    CanvasFixture fixture;
    const Rect visible = fixture.view->documentVisibleRect();
    fixture.view->setLastFocusClickPoint({visible.minX() + 10, visible.minY() + 20});
    fixture.view->setLastFocusClickValid(true);
    EXPECT_EQ(pasteTargetPoint(canvasContextOf(*fixture.view)), (Point{visible.minX() + 10, visible.minY() + 20}));

    fixture.view->setLastFocusClickPoint({visible.maxX() + 500, visible.maxY() + 500});
    // This call changes state as well as answering: the click's valid flag, set above, must read
    // false afterwards, so later pastes no longer see the stale click.
    const Point centre = pasteTargetPoint(canvasContextOf(*fixture.view));
    EXPECT_TRUE(rectContainsPoint(visible, centre));
    EXPECT_NEAR(centre.x, visible.center().x, 1);
    EXPECT_NEAR(centre.y, visible.center().y, 1);
    EXPECT_FALSE(fixture.view->lastFocusClickValid());
}

TEST(CanvasPasteDispatch, pasteInPlaceKeepsPositionsAndTheNextPasteCascadesAfresh)
{
    CanvasFixture fixture;
    const auto square = pasteDispatchSquare(fixture, {300, 40, 20, 10});
    QMimeData data;
    loadCopyPasteboardItem(*fixture.document, {square}, CLVCopyPastePref(), data);
    ASSERT_TRUE(data.hasFormat(QStringLiteral("application/x-velloran-copy")));
    // Gives the paste memory the same count, 11, that the pastes below pass. The check for 0 after
    // Paste in Place therefore shows that the memory was really reset and had not simply been
    // empty.
    fixture.view->clipboardState().pasteMemory()->resetPasteMemoryForChangeCount(11);
    fixture.view->setLastFocusClickPoint({60, 60});
    fixture.view->setLastFocusClickValid(true);

    ASSERT_TRUE(pasteMimeDataInPlace(*fixture.view, data, 11));
    fixture.endStep();
    // The pasted copy is found through the selection, since the original square has the same
    // origin and the layer now holds both.
    EXPECT_EQ(fixture.view->selection().selectedGraphics().front()->hiddenBounds().origin, (Point{300, 40}));
    EXPECT_FALSE(fixture.view->lastFocusClickValid()) << "the click does not place it";
    EXPECT_EQ(fixture.view->clipboardState().pasteMemory()->pasteboardChangeCount(), 0);

    // The same copy pasted normally starts a new cascade: at the copy, then stepping away.
    ASSERT_TRUE(pasteMimeDataOnCanvas(*fixture.view, data, 11));
    fixture.endStep();
    EXPECT_EQ(fixture.view->selection().selectedGraphics().front()->hiddenBounds().origin, (Point{300, 40}));
    // The second ordinary paste with the same count is the one that moves. It must go right by
    // some amount and by the same amount in y: an origin of (310, 50) would pass with 10 and 10,
    // while (310, 45) would not.
    ASSERT_TRUE(pasteMimeDataOnCanvas(*fixture.view, data, 11));
    const Point cascaded = fixture.view->selection().selectedGraphics().front()->hiddenBounds().origin;
    EXPECT_GT(cascaded.x, 300);
    EXPECT_EQ(cascaded.x - 300, cascaded.y - 40);
}

// A false result alone does not tell this case from a colour or a pattern alone, which are refused
// as well. The single beep is the difference.
TEST(CanvasPasteDispatch, nothingTakenBeeps)
{
    CanvasFixture fixture;
    PasteDispatchBeeps beeps;
    QMimeData data;
    data.setData(QStringLiteral("application/x-unknown"), "x");
    EXPECT_FALSE(pasteMimeDataOnCanvas(*fixture.view, data, 1));
    EXPECT_EQ(beeps.count, 1);
}

} // namespace
} // namespace velloran::test
