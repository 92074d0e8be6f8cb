// Copy, Cut and Paste as the user reaches them in the program put together as main() does: two
// connected rectangles clicked on the canvas, Edit > Copy from the menu bar, Paste by its key
// with fresh tags, the connector pasted with and without its ends, Cut by its key and Undo, a
// paste into a second drawing window, a picture pasted from the clipboard, typeset equations
// pasted from their editor's own kind and one of them copied back as its PDF, and a large picture
// dropped through the image drop target.
#include "CanvasClicks.h"
#include "ProgramWindowRig.h"

#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/droptarget/CLVDropTargetView.h"
#include "model/image/CLVPDFImage.h"
#include "platform/UndoManager.h"
#include "support/widgets/ViewportDrop.h"
#include "model/connectors/CLVConnector.h"
#include "model/image/CLVImage.h"
#include "model/layer/CLVLayer.h"
#include "support/HandWrittenPdf.h"
#include "support/SavedDrawingJson.h"
#include "support/TestData.h"
#include "ui/responder/ResponderChain.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// These tags are what rig.menuItem() looks the Edit items up by, so they have to match the tags
// the program's menu gives to Copy, Paste and Paste in Place.
constexpr int kCopyTag = 7305000;
constexpr int kPasteTag = 306000;
constexpr int kPasteInPlaceTag = 311001;

// The connected-rectangles drawing, copied to a temporary folder and opened in a running program.
// A constructor cannot report failure through a result, so it returns early and leaves drawing and
// view null; the tests therefore assert drawing before they use paper() or view.
struct ClipboardProgram {
    explicit ClipboardProgram(const QString &domain) : rig(domain)
    {
        path = folder.filePath(QStringLiteral("connected.vlojson"));
        if (!QFile::copy(test::testDataPath(QStringLiteral("connected-rectangles.vlojson")), path))
            return;
        // QFile::copy() carries the source's permissions over, so a read-only test file would give
        // a read-only copy and the saveDocument: of a test could not write to it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        drawing = rig.documents.openDocumentWithContentsOfURL(path, true, nullptr);
        if (!drawing)
            return;
        window = rig.frontWindow();
        // The wait's result is dropped on purpose with the cast to void: a window that does not
        // become active in time does not end the setup here.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        // Taken while this is the front window. Tests that open a second drawing go on using view
        // for the first one and ask the rig again for the second.
        view = rig.windows->frontController()->documentView();
    }
    // A reference to the layer's live list, so each call shows the graphics as they are after the
    // last paste, cut or undo. It needs drawing to be set.
    [[nodiscard]] const CLVLayer::GraphicList &paper() const { return drawing->activeLayer()->graphics(); }

    // Members are destroyed in reverse order, so folder, declared first, goes last: the drawing
    // file is still on disk while the drawing and the rig are torn down.
    QTemporaryDir folder;
    QString path;
    test::ProgramWindowRig rig;
    std::shared_ptr<CLVDocument> drawing;
    QMainWindow *window = nullptr;
    CLVDocumentView *view = nullptr;
};

// A set drops duplicates, so comparing its size with the number of graphics tells whether two of
// them share a tag: five graphics with one tag repeated give four.
QSet<std::uint32_t> tagsOf(const CLVLayer::GraphicList &graphics)
{
    QSet<std::uint32_t> tags;
    for (const auto &graphic : graphics)
        tags.insert(graphic->graphicTag());
    return tags;
}

TEST(ClipboardEndToEnd, copyFromTheMenuPasteByKeyCutByKeyAndUndo)
{
    ClipboardProgram program(QStringLiteral("ClipboardEndToEnd"));
    ASSERT_TRUE(program.drawing);
    ASSERT_NE(program.view, nullptr);
    ASSERT_EQ(program.paper().size(), 3u);

    // The first click selects the left rectangle and the click with Shift adds the right one. The
    // connector stays unselected, so just two of the three graphics are copied.
    test::clickCanvasAt(*program.view, {150, 100}, Qt::NoModifier);
    test::clickCanvasAt(*program.view, {350, 160}, Qt::ShiftModifier);
    test::settleEvents();
    ASSERT_EQ(canvasContextOf(*program.view).selection().selectedGraphics().size(), 2u);
    QAction *copy = program.rig.menuItem(kCopyTag);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    test::settleEvents();
    // The order of formats() matters as well as its content, because a program that takes the
    // first kind it understands is served by that order.
    const QStringList offered = QGuiApplication::clipboard()->mimeData()->formats();
    for (const char *kind : {"application/x-velloran-copy", "application/pdf", "image/tiff", "image/png"})
        EXPECT_TRUE(offered.contains(QString::fromLatin1(kind))) << kind;
    // indexOf() gives -1 for a kind that is absent, which would pass this comparison for the PDF;
    // the loop above has already checked that both kinds are there.
    EXPECT_LT(offered.indexOf(QStringLiteral("application/pdf")), offered.indexOf(QStringLiteral("image/tiff")));

    const QSet<std::uint32_t> before = tagsOf(program.paper());
    QTest::keyClick(program.window, Qt::Key_V, Qt::ControlModifier);
    test::settleEvents();
    // Three graphics from the file and the two pasted rectangles.
    ASSERT_EQ(program.paper().size(), 5u);
    // Pasting the program's own graphics names the step with a trailing space, while a picture
    // pasted from another program is named without it, as the test with two windows checks.
    EXPECT_EQ(program.drawing->undoManager().undoActionName(), QStringLiteral("Paste "));
    EXPECT_EQ(tagsOf(program.paper()).size(), 5) << "every pasted graphic has a tag of its own";
    // A paste leaves the new graphics selected. This loop reads them from the selection, and the
    // Cut that follows removes them for the same reason.
    for (const auto &pasted : canvasContextOf(*program.view).selection().selectedGraphics())
        EXPECT_FALSE(before.contains(pasted->graphicTag()));

    // Cut, by its key, takes the two pasted rectangles away; Undo brings them back.
    QTest::keyClick(program.window, Qt::Key_X, Qt::ControlModifier);
    test::settleEvents();
    EXPECT_EQ(program.paper().size(), 3u);
    EXPECT_EQ(program.drawing->undoManager().undoActionName(), QStringLiteral("Cut"));
    // sendAction() returns true when something in the responder chain took the action, so this
    // also checks that undo: reaches a handler with this window in front.
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("undo:"), nullptr));
    test::settleEvents();
    EXPECT_EQ(program.paper().size(), 5u);

    // Saved, the drawing keeps five graphics with five different tags.
    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QJsonArray graphics = test::savedFirstLayerGraphics(program.path);
    ASSERT_EQ(graphics.size(), 5);
    // The same check as tagsOf(), made on the file: GraphicID is read as text, and five different
    // texts mean that saving merged no two tags.
    QSet<QString> savedTags;
    for (const QJsonValue &graphic : graphics)
        savedTags.insert(graphic.toObject()[QStringLiteral("GraphicID")].toString());
    EXPECT_EQ(savedTags.size(), 5);
}

TEST(ClipboardEndToEnd, aConnectorPastedWithItsEndsFollowsTheCopiesAndWithoutThemIsFree)
{
    ClipboardProgram program(QStringLiteral("ClipboardEndToEndConnector"));
    ASSERT_TRUE(program.drawing);
    // A copy of the list, not the reference paper() returns: it keeps naming the three graphics of
    // the file while the pastes below make the layer grow.
    const CLVLayer::GraphicList original = program.paper();
    ASSERT_EQ(original.size(), 3u);
    canvasContextOf(*program.view).selection().clearSelection();
    for (const auto &graphic : original)
        canvasContextOf(*program.view).selection().selectGraphic(graphic);
    copyAction(*program.view);
    ASSERT_TRUE(pasteAction(*program.view));
    test::settleEvents();
    ASSERT_EQ(program.paper().size(), 6u);
    std::shared_ptr<CLVConnector> pastedConnector;
    // All pasted graphics are gathered first and the ends checked afterwards, since the connector
    // may come before its rectangles in the selection.
    QSet<const CLVGraphic *> pasted;
    for (const auto &graphic : canvasContextOf(*program.view).selection().selectedGraphics()) {
        pasted.insert(graphic.get());
        if (auto connector = std::dynamic_pointer_cast<CLVConnector>(graphic))
            pastedConnector = connector;
    }
    ASSERT_TRUE(pastedConnector);
    for (const Index spot : {0, 1}) {
        const std::shared_ptr<CLVGraphic> end = pastedConnector->connectionTarget().targetGraphicOForSpot(spot);
        // If the pasted connector had kept the tags of the first rectangles, its ends would still
        // be found but would lie outside the pasted set, so both checks are needed.
        ASSERT_TRUE(end) << "spot " << spot;
        EXPECT_TRUE(pasted.contains(end.get())) << "spot " << spot << " points at a pasted copy";
    }

    // The connector alone: no end names a graphic of the drawing.
    auto connector = std::dynamic_pointer_cast<CLVConnector>(original[0]);
    ASSERT_TRUE(connector);
    canvasContextOf(*program.view).selection().clearSelection();
    canvasContextOf(*program.view).selection().selectGraphic(connector);
    copyAction(*program.view);
    ASSERT_TRUE(pasteAction(*program.view));
    test::settleEvents();
    auto alone = std::dynamic_pointer_cast<CLVConnector>(canvasContextOf(*program.view).selection().selectedGraphics().front());
    ASSERT_TRUE(alone);
    // By now the layer holds seven graphics: three from the file, three from the first paste and
    // the lone connector. Its ends may name neither the first rectangles nor their copies.
    QSet<QString> drawingTags;
    for (const auto &graphic : program.paper())
        drawingTags.insert(graphic->graphicTagString());
    for (const Index spot : {0, 1}) {
        EXPECT_FALSE(alone->connectionTarget().targetGraphicOForSpot(spot)) << "spot " << spot;
        // This looks at the tag text an end still holds, not just at the graphic it leads to. An
        // empty text passes, and so does a tag that no graphic of the drawing has.
        EXPECT_FALSE(drawingTags.contains(alone->connectionTarget().targetGraphicTagStringForSpot(spot))
                     && !alone->connectionTarget().targetGraphicTagStringForSpot(spot).isEmpty())
            << "spot " << spot;
    }
}

TEST(ClipboardEndToEnd, graphicsCopiedInOneWindowPasteIntoAnotherAndPicturesPasteAsImages)
{
    ClipboardProgram program(QStringLiteral("ClipboardEndToEndWindows"));
    ASSERT_TRUE(program.drawing);
    canvasContextOf(*program.view).selection().clearSelection();
    // Index 0 is the connector; 1 and 2 are the rectangles, so the connector is left out of the
    // copy.
    canvasContextOf(*program.view).selection().selectGraphic(program.paper()[1]);
    canvasContextOf(*program.view).selection().selectGraphic(program.paper()[2]);
    program.rig.menuItem(kCopyTag)->trigger();
    test::settleEvents();

    const QString second = program.folder.filePath(QStringLiteral("empty.vlojson"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("empty.vlojson")), second));
    QFile::setPermissions(second, QFile::ReadOwner | QFile::WriteOwner);
    const std::shared_ptr<CLVDocument> other = program.rig.documents.openDocumentWithContentsOfURL(second, true, nullptr);
    ASSERT_TRUE(other);
    QMainWindow *otherWindow = program.rig.frontWindow();
    // Opening the second drawing has to bring a window of its own to the front, otherwise the
    // paste would be tested in the window the graphics came from.
    ASSERT_NE(otherWindow, program.window);
    otherWindow->activateWindow();
    (void)QTest::qWaitForWindowActive(otherWindow);
    QAction *paste = program.rig.menuItem(kPasteTag);
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    test::settleEvents();
    ASSERT_EQ(other->activeLayer()->graphics().size(), 2u);

    // A picture another program copied.
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    // Created with new and never deleted here, because the clipboard takes ownership in
    // setMimeData(). It also replaces the earlier content, so the copied rectangles are no longer
    // on offer and Paste has just the PNG to take.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data);
    paste->trigger();
    test::settleEvents();
    ASSERT_EQ(other->activeLayer()->graphics().size(), 3u);
    std::shared_ptr<CLVImage> image;
    for (const auto &graphic : other->activeLayer()->graphics())
        if (auto picture = std::dynamic_pointer_cast<CLVImage>(graphic))
            image = picture;
    ASSERT_TRUE(image);
    // The size in pixels survives the way through PNG and clipboard, which shows that the picture
    // itself came in.
    EXPECT_EQ(image->image().size(), QSize(30, 20));
    EXPECT_EQ(other->undoManager().undoActionName(), QStringLiteral("Paste"));
    other->markDocumentSaved();
    program.drawing->markDocumentSaved();
}

// In a second window: Paste from the menu bar and again by its key give two cascaded copies;
// Paste in Place, from its menu item and by its key, puts copies where the copied rectangle
// stands; a picture file dropped on the canvas goes in as one step; the saved drawing holds
// every copy with a tag of its own.
TEST(ClipboardEndToEnd, pasteCascadesWhilePasteInPlaceKeepsThePlaceAndAFileDropsIn)
{
    ClipboardProgram program(QStringLiteral("ClipboardEndToEndInPlace"));
    ASSERT_TRUE(program.drawing);
    canvasContextOf(*program.view).selection().clearSelection();
    const std::shared_ptr<CLVGraphic> original = program.paper()[1];
    canvasContextOf(*program.view).selection().selectGraphic(original);
    program.rig.menuItem(kCopyTag)->trigger();
    test::settleEvents();

    const QString second = program.folder.filePath(QStringLiteral("other.vlojson"));
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("empty.vlojson")), second));
    QFile::setPermissions(second, QFile::ReadOwner | QFile::WriteOwner);
    const std::shared_ptr<CLVDocument> other = program.rig.documents.openDocumentWithContentsOfURL(second, true, nullptr);
    ASSERT_TRUE(other);
    QMainWindow *otherWindow = program.rig.frontWindow();
    otherWindow->activateWindow();
    (void)QTest::qWaitForWindowActive(otherWindow);
    // A reference to the second drawing's live list. The counts below and the wait for the dropped
    // picture see new graphics through it without asking again.
    const auto &graphics = other->activeLayer()->graphics();

    program.rig.menuItem(kPasteTag)->trigger();
    test::settleEvents();
    QTest::keyClick(otherWindow, Qt::Key_V, Qt::ControlModifier);
    test::settleEvents();
    ASSERT_EQ(graphics.size(), 2u);
    const Point firstCopy = graphics[0]->hiddenBounds().origin;
    const Point secondCopy = graphics[1]->hiddenBounds().origin;
    EXPECT_GT(secondCopy.x, firstCopy.x) << "cascaded";
    // The step between the two copies is the same in both directions: a second copy 10 further
    // right has to be 10 further down. The size of the step is left open.
    EXPECT_DOUBLE_EQ(secondCopy.x - firstCopy.x, secondCopy.y - firstCopy.y);

    QAction *inPlace = program.rig.menuItem(kPasteInPlaceTag);
    ASSERT_NE(inPlace, nullptr);
    // The menu text may hold an ampersand marking the shortcut letter, so it is taken out before
    // the comparison.
    EXPECT_EQ(inPlace->text().remove(QLatin1Char('&')), QStringLiteral("Paste in Place"));
    inPlace->trigger();
    test::settleEvents();
    QTest::keyClick(otherWindow, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    test::settleEvents();
    ASSERT_EQ(graphics.size(), 4u);
    // Indexes 0 and 1 are the cascaded copies; 2 and 3 came from Paste in Place, by menu and by
    // key. Their bounds are compared with the original's although it belongs to the other drawing,
    // as both are in document coordinates.
    for (std::size_t i : {std::size_t(2), std::size_t(3)})
        EXPECT_EQ(graphics[i]->hiddenBounds(), original->hiddenBounds()) << i;

    // This folder has to last until the wait below is over, since the picture may be read from its
    // file after the drop itself has returned.
    QTemporaryDir pictures;
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = pictures.filePath(QStringLiteral("dropped.png"));
    ASSERT_TRUE(picture.save(file, "PNG"));
    QMimeData drag;
    drag.setUrls({QUrl::fromLocalFile(file)});
    const CanvasContext *otherCanvas = program.rig.windows->frontController()->canvasContext();
    ASSERT_TRUE(test::dropsOnWidget(otherCanvas->eventWidget(), drag, {120, 120}));
    // The drop does not have to insert the picture at once, so the event loop runs until the fifth
    // graphic is there, for five seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&graphics] { return graphics.size() == 5; }, 5000)) << "decoded and inserted";
    test::settleEvents();
    EXPECT_NE(std::dynamic_pointer_cast<CLVImage>(graphics[4]), nullptr);
    EXPECT_EQ(other->undoManager().undoActionName(), QStringLiteral("Drop File"));

    ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("saveDocument:"), nullptr));
    const QJsonArray savedGraphics = test::savedFirstLayerGraphics(second);
    // Two cascaded copies, two copies in place and the dropped picture.
    ASSERT_EQ(savedGraphics.size(), 5);
    QSet<QString> savedTags;
    for (const QJsonValue &graphic : savedGraphics)
        savedTags.insert(graphic.toObject()[QStringLiteral("GraphicID")].toString());
    EXPECT_EQ(savedTags.size(), 5);
    program.drawing->markDocumentSaved();
}

TEST(ClipboardEndToEnd, typesetEquationsPasteFromTheMenuEachKeepingItsSource)
{
    ClipboardProgram program(QStringLiteral("ClipboardEndToEndEquations"));
    ASSERT_TRUE(program.drawing);
    QFile archive(test::testDataPath(QStringLiteral("typeset-equations.plist")));
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    auto *data = new QMimeData;
    // The clipboard offers both the archive of equations and a plain PDF. Two graphics with
    // sources of their own can come only from the archive, so the test also shows which kind Paste
    // prefers.
    data->setData(QStringLiteral("LatexitEquationsPboardType"), archive.readAll());
    // What the editor offers beside its own kind.
    data->setData(QStringLiteral("application/pdf"), test::handWrittenPdf({"0 g 0 0 9 9 re f"}));
    QGuiApplication::clipboard()->setMimeData(data);
    const std::size_t before = program.paper().size();
    program.rig.menuItem(kPasteTag)->trigger();
    test::settleEvents();
    ASSERT_EQ(program.paper().size(), before + 2);
    QStringList sources;
    for (std::size_t i = before; i < program.paper().size(); ++i) {
        const auto equation = std::dynamic_pointer_cast<CLVPDFImage>(program.paper()[i]);
        ASSERT_TRUE(equation && equation->latexitEquation());
        // An equation without a source adds an empty text instead of being skipped, so the
        // comparison below fails rather than shifting the list.
        sources << equation->latexitEquation()->sourceText().value_or(QString());
    }
    // The list is in parentheses of its own because the commas inside its braces would otherwise
    // split the macro's arguments.
    EXPECT_EQ(sources, (QStringList{QStringLiteral("a^2+b^2"), QStringLiteral("\\sqrt{2}")}));

    // The upper equation clicked where only it lies, and Edit > Copy: the clipboard holds its
    // own PDF with the source in it, and no picture is offered.
    const std::shared_ptr<CLVGraphic> upper = program.paper()[before + 1];
    const Rect bounds = upper->hiddenBounds();
    // Three units inside the right edge, at half the height. The assertion on the selection below
    // confirms that the click met the upper equation and not the one under it.
    test::clickCanvasAt(*program.view, {bounds.maxX() - 3, bounds.center().y}, Qt::NoModifier);
    test::settleEvents();
    ASSERT_EQ(canvasContextOf(*program.view).selection().selectedGraphics().size(), 1u);
    ASSERT_EQ(canvasContextOf(*program.view).selection().selectedGraphics().front(), upper);
    program.rig.menuItem(kCopyTag)->trigger();
    test::settleEvents();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QStringList kinds = copied->formats();
    // The program's own kind comes first and the PDF last. Unlike the rectangles in the first
    // test, a single equation is offered without TIFF and PNG.
    EXPECT_EQ(kinds.front(), QStringLiteral("application/x-velloran-copy"));
    EXPECT_EQ(kinds.back(), QStringLiteral("application/pdf"));
    EXPECT_FALSE(kinds.contains(QStringLiteral("image/tiff")));
    EXPECT_FALSE(kinds.contains(QStringLiteral("image/png")));
    const QByteArray pdf = copied->data(QStringLiteral("application/pdf"));
    // The equation is read back from the copied bytes alone, so the source must travel inside the
    // PDF and not merely in the program's own kind.
    const std::optional<LatexitEquation> equation = LatexitEquation::withAnnotatedPDFData(pdf);
    ASSERT_TRUE(equation);
    EXPECT_EQ(equation->sourceText(), QStringLiteral("\\sqrt{2}"));
    const std::shared_ptr<CLVPDFImage> page = CLVPDFImage::pdfImageWithData(pdf);
    ASSERT_TRUE(page);
    // The page is as large as the equation's bounds on the canvas, so the PDF holds neither the
    // whole drawing nor the small stand-alone page that was on the clipboard before.
    EXPECT_EQ(page->pdfBounds().size, bounds.size) << "the equation's own page";
    program.drawing->markDocumentSaved();
}

TEST(ClipboardEndToEnd, aLargePictureDraggedOverTheCanvasGoesInThroughTheDropTarget)
{
    ClipboardProgram program(QStringLiteral("ClipboardEndToEndDropTarget"));
    ASSERT_TRUE(program.drawing);
    QTemporaryDir pictures;
    QImage picture(1600, 1200, QImage::Format_RGB32);
    // Each pixel gets a colour worked out from its place, with & 255 keeping the parts in range.
    // At x 10 and y 20, red is 310 & 255 = 54, green 340 & 255 = 84 and blue 10 ^ 20 = 30.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 31) & 255, (y * 17) & 255, (x ^ y) & 255));
    const QString file = pictures.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(picture.save(file, "PNG"));
    // The drag events just point to this object and do not own it, so it has to live through the
    // enter, the move and the drop.
    QMimeData drag;
    drag.setUrls({QUrl::fromLocalFile(file)});
    QWidget *viewport = canvasContextOf(*program.view).eventWidget();
    ASSERT_TRUE(test::dragEntersWidget(viewport, drag, viewport->rect().center()));
    CLVDropTargetView *overlay = nullptr;
    // children() lists direct children only, and once overlay is set the conditional keeps it, so
    // the first drop target found is used.
    for (QObject *child : viewport->children())
        overlay = overlay ? overlay : dynamic_cast<CLVDropTargetView *>(child);
    ASSERT_NE(overlay, nullptr) << "the drop target opens over the canvas";
    // Onto the middle of the target, where a drop goes to it.
    const QPoint centre = overlay->pos() + overlay->regionInWidget(4).center().toPoint();
    // The events go to the viewport, not to the overlay, so the point is in the viewport's
    // coordinates; that is why overlay->pos() is added. An overlay at (40, 30) with its region's
    // centre at (100, 80) gives (140, 110).
    QDragMoveEvent move(centre, Qt::CopyAction, &drag, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(overlay->dropTargetActive());
    // The smaller versions arrive while the event loop runs. The drop is held back until there is
    // at least one, because it inserts a version from the target.
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return !overlay->resampleResults().empty(); }, 10000));
    // Halving 1600 by 1200 gives 800 by 600, then 400 by 300, then 200 by 150.
    EXPECT_GE(overlay->resampleResults().size(), 3u) << "halved versions";
    // Counted after the overlay has opened and just before the drop, so the one graphic added
    // below is due to the drop.
    const std::size_t before = program.paper().size();
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &drag, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    test::settleEvents();
    ASSERT_EQ(program.paper().size(), before + 1);
    const auto image = std::dynamic_pointer_cast<CLVImage>(program.paper().back());
    ASSERT_NE(image, nullptr);
    EXPECT_LT(image->image().width(), 1600) << "the version chosen at first, smaller than the file";
    // A drop through the target is named differently from a file dropped straight on the canvas,
    // which the test above finds as Drop File, so the name shows which way the picture took.
    EXPECT_EQ(program.drawing->undoManager().undoActionName(), QStringLiteral("Drop Image"));
    program.drawing->markDocumentSaved();
}

} // namespace
} // namespace velloran
