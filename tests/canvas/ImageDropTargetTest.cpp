// The image drop target: halving bitmaps, the ladder of versions, the gauges' arithmetic and
// read-outs, and the overlay on a real canvas, driven by drag events as Qt delivers them: a
// picture dropped through it lands at the chosen share of the visible canvas, upright; a result
// that arrives after the drag ended is ignored; the overlay is checked by its pixels.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasDropDestination.h"
#include "canvas/droptarget/CLVDropTargetView.h"
#include "canvas/droptarget/DropTargetGauges.h"
#include "canvas/droptarget/ResampleImageDrop.h"
#include "foundation/ArchivedImage.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVJPGImage.h"
#include "model/archive/FileTypes.h"
#include "platform/UndoManager.h"
#include "support/HandWrittenPdf.h"
#include "support/EncodedPictures.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Upright: red on the left half, blue on the right.
QImage dropTargetUprightPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The half rounds down: at width 15 columns 0 to 6 turn red and 7 to 14 stay blue.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// A picture PNG cannot squeeze small: large files stay large.
QImage dropTargetNoise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Computed from the coordinates rather than drawn at random, so every run writes the same
    // picture. At 1600 x 1200 the largest sum is about 138 million, well inside an int.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7919 + y * 104729) & 255, (x * y) & 255, (x ^ y) & 255));
    return image;
}

// A canvas whose drags go to a drop destination of its own. Tests send events to the viewport,
// then look at the overlay, the resampled versions and the images in the active layer.
struct DropTargetCanvas : CanvasFixture {
    // The base has built the view by now, so drops can be made from it before its address is
    // handed over.
    DropTargetCanvas() : drops(*view) { view->clipboardState().setDropHandler(&drops); }
    // The clipboard state holds a plain pointer to drops, and the view belongs to the base, which
    // outlives this member. The pointer is cleared here while both still exist.
    ~DropTargetCanvas() { view->clipboardState().setDropHandler(nullptr); }

    QWidget *viewport() const { return view->viewport(); }
    QPoint centre() const { return viewport()->rect().center(); }
    // Null when no drag has an overlay open. The overlay goes away with its drag, so ask again
    // after each event instead of keeping the pointer.
    [[nodiscard]] CLVDropTargetView *overlay() { return drops.imageDropTarget().overlay(); }

    // Delivers one event synchronously, so its direct effects can be checked on return. The event
    // keeps only a pointer to the data, which the caller must keep alive. Any type other than Drop
    // and DragEnter is sent as a move; a leave carries no data and has to be sent separately.
    void send(QEvent::Type type, const QMimeData &data, QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        if (type == QEvent::Drop) {
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, keys);
            QCoreApplication::sendEvent(viewport(), &drop);
        } else if (type == QEvent::DragEnter) {
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, keys);
            QCoreApplication::sendEvent(viewport(), &enter);
        } else {
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, keys);
            QCoreApplication::sendEvent(viewport(), &move);
        }
    }
    // Waits for the worker to publish the versions.
    bool versionsPublished()
    {
        (void)QTest::qWaitFor([this] { return !overlay() || !overlay()->resampleResults().empty(); }, 5000);
        // Asked again because the wait also ends when the overlay has gone, which must count as a
        // failure.
        return overlay() && !overlay()->resampleResults().empty();
    }
    // Keeps the layer's order, which lets the tests take back() as the image just dropped. The
    // result can be empty, so check that first.
    [[nodiscard]] std::vector<std::shared_ptr<CLVImage>> images() const
    {
        std::vector<std::shared_ptr<CLVImage>> found;
        for (const auto &graphic : document->activeLayer()->graphics())
            if (auto image = std::dynamic_pointer_cast<CLVImage>(graphic))
                found.push_back(image);
        return found;
    }

    CanvasDropDestination drops;
};

// The drag carries only the file's URL, not its bytes, so the file must stay on disk until it has
// been read.
std::unique_ptr<QMimeData> dropTargetFileDrag(const QString &path)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

// The file is closed when the function returns, so its bytes are flushed before the path is used.
// EXPECT is used because a fatal assertion cannot stand in a function that returns a value.
QString dropTargetWriteFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(ResampleVersions, eachHalfIsTheKernelsWindowedMeanAndTooFewRowsGiveNone)
{
    // An 8 x 8 picture, black but for a white pixel at (3, 3), the centre of the window of the
    // half's pixel (1, 1): it takes half the white, trunc(0.5 x 255.5) = 127; its neighbour
    // (2, 1) does not reach it. The half of an even side reads the last column and row again, so
    // the flat edge stays flat.
    QImage picture(8, 8, QImage::Format_RGBA8888_Premultiplied);
    picture.fill(Qt::black);
    picture.setPixelColor(3, 3, Qt::white);
    const std::optional<QImage> half = halvedDropVersion(picture);
    ASSERT_TRUE(half);
    ASSERT_EQ(half->size(), QSize(4, 4));
    EXPECT_EQ(half->pixelColor(1, 1).red(), 127);
    EXPECT_EQ(half->pixelColor(2, 1).red(), 0);
    EXPECT_EQ(half->pixelColor(3, 3), QColor(Qt::black));
    // A 16-bit picture stays 16-bit and flat.
    QImage deep(10, 10, QImage::Format_RGBA64);
    // Values that 8 bits cannot hold: 1000 taken through an 8-bit channel would come back as 4 x
    // 257 = 1028, so an exact match shows that no step narrows the picture.
    deep.fill(QColor::fromRgba64(qRgba64(1000, 20000, 65535, 65535)));
    const std::optional<QImage> deepHalf = halvedDropVersion(deep);
    ASSERT_TRUE(deepHalf);
    EXPECT_EQ(deepHalf->depth(), 64);
    // The last pixel of the 5 x 5 half, where the window runs over the edge.
    EXPECT_EQ(deepHalf->pixelColor(4, 4).rgba64(), qRgba64(1000, 20000, 65535, 65535));
    // 40 columns would halve to 20 without trouble; the 7 rows alone are the reason for the
    // refusal.
    EXPECT_FALSE(halvedDropVersion(QImage(40, 7, QImage::Format_RGB32))) << "a half of 3 rows is not made";
}

TEST(ResampleVersions, aLargePictureGetsHalvesDownToTheFitFactorAndTheEighthIsChosen)
{
    const std::optional<double> f = resampleFitFactor({800, 600}, QSize(4000, 3000));
    ASSERT_TRUE(f);
    // Both sides give 800 / 4000 = 600 / 3000 = 0.2, and the factor is a quarter of that.
    EXPECT_DOUBLE_EQ(*f, 0.05);
    EXPECT_TRUE(fitFactorAsksForHalving(*f));
    EXPECT_FALSE(fitFactorAsksForHalving(1));
    // Factors at both ends are refused: 1 leaves nothing to shrink, and 1/300 is too small.
    EXPECT_FALSE(fitFactorAsksForHalving(1.0 / 300));
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    std::atomic_bool cancelled{false};
    // Adds up the percentages reported, so that the total can be compared with the work the passes
    // stand for.
    struct Summing : ResamplingProgressIndicator {
        void incrementBy(double percent) override { work += percent; }
        double work = 0;
    };
    auto progress = std::make_shared<Summing>();
    const std::vector<ResampleImageDrop> versions =
        resampleVersions(picture, QByteArray("file"), *f, cancelled, progress);
    // Lets anything the passes queued for this thread run before the sum is read.
    QCoreApplication::processEvents();
    std::vector<QSize> sizes;
    for (const ResampleImageDrop &version : versions)
        sizes.push_back(version.resampleImage.size());
    // The halves are 1/2, 1/4, 1/8 and 1/16 = 0.0625, still above the factor 0.05; another would
    // be 1/32 = 0.03125, below it. An odd side rounds down: 375 / 2 gives 187.
    EXPECT_EQ(sizes, (std::vector<QSize>{{4000, 3000}, {2000, 1500}, {1000, 750}, {500, 375}, {250, 187}}));
    EXPECT_EQ(versions[0].resampleImageData, QByteArray("file")) << "the file's own bytes first";
    EXPECT_TRUE(versions[1].resampleImageData.startsWith("\x89PNG"));
    // Every version but the first, in percent, less what each of the four passes kept below a
    // step of 4.
    const double whole = 100 * (1 - 1.0 / (1 + 0.25 + 0.0625 + 0.015625 + 0.00390625));
    // The terms are the versions' pixel counts relative to the original, 1.33203125 in total, so
    // whole is about 24.93. The tiny allowance covers rounding in the repeated additions.
    EXPECT_LE(progress->work, whole + 1e-9);
    EXPECT_GT(progress->work, whole - 4 * kResamplingProgressStep);
    EXPECT_EQ(initialResampleIndex(versions.size()), 3U) << "1/8, 500 x 375";
    // With two versions the smaller is chosen: index 1, not the count less 2 as with five.
    EXPECT_EQ(initialResampleIndex(2), 1U);
    cancelled = true;
    // The original does not depend on the passes and stays in the list, so a cancelled run still
    // returns one version.
    EXPECT_EQ(resampleVersions(picture, {}, *f, cancelled).size(), 1U) << "cancelled before the first pass";
}

TEST(DropTargetGauges, sharesSnapVersionsFollowTheBandsAndByteCountsAreGrouped)
{
    // The share rises linearly from 0.15 at y = 0 to 0.85 at y = 100, and a y outside the gauge is
    // held at the nearer end. The second row aims at 0.26 (y about 15.7) and is pulled to 0.25,
    // while 0.40 is left as it is.
    struct {
        double y;
        double share;
    } const shares[] = {{0, 0.15}, {100 * (0.26 - 0.15) / 0.7, 0.25}, {100 * (0.40 - 0.15) / 0.7, 0.40},
                        {100, 0.85}, {130, 0.85}, {-20, 0.15}};
    for (const auto &row : shares)
        EXPECT_NEAR(imageScaleWithYPosition(row.y, 0, 100), row.share, 1e-9) << row.y;
    // Here y grows upwards, unlike in widget coordinates. Five versions over 100 give bands of 20,
    // so 95 falls in the top one and 5 in the bottom one.
    EXPECT_EQ(resampleIndexWithYPosition(95, 0, 100, 5), 0U) << "the top fifth: full size";
    EXPECT_EQ(resampleIndexWithYPosition(5, 0, 100, 5), 4U) << "the bottom fifth: the smallest";
    // With no versions the index is still 0, so a caller must check that there is a version before
    // using it.
    EXPECT_EQ(resampleIndexWithYPosition(50, 0, 100, 0), 0U);
    const std::vector<double> bands = resampleGaugeBandWidths(5, 81);
    // Going down from the widest, each band is a third of the one above: 81, 27, 9, 3, 1.
    EXPECT_EQ(bands, (std::vector<double>{1, 3, 9, 27, 81}));
    // Thirds alone would give 24 / 27, about 0.89, for the second band; it is raised to 2.
    EXPECT_EQ(resampleGaugeBandWidths(5, 24)[1], 2) << "never less than 2u";
    // The point groups thousands and is not a decimal point: 1234567 bytes are 1234 whole kBytes,
    // written 1.234. The remainder is cut off, not rounded, as 1234.567 would otherwise become
    // 1235. The last count needs more than 32 bits.
    struct {
        std::uint64_t bytes;
        const char *text;
    } const counts[] = {{999, "png: 999 bytes"},
                        {1234, "png: 1.234 bytes"},
                        {1234567, "png: 1.234 kBytes"},
                        {1234567890, "png: 1.234 MBytes"},
                        {1234567890123, "png: 1.234.567 MBytes"}};
    for (const auto &row : counts)
        EXPECT_EQ(dropTargetByteCountText(QStringLiteral("png"), row.bytes, QStringLiteral(".")), QLatin1String(row.text));
    EXPECT_EQ(dropTargetMemoryText(48000, QStringLiteral(",")), QStringLiteral("Mem: 48,000 bytes"));
    // The width allows 400 / 4000 = 0.1 and the height 300 / 2000 = 0.15. The smaller wins, and
    // half of it shows the picture 4000 x 0.1 x 0.5 = 200 wide.
    DropTargetResolutionInput dpi;
    dpi.visibleWidth = 400;
    dpi.visibleHeight = 300;
    dpi.incomingWidth = 4000;
    dpi.incomingHeight = 2000;
    dpi.versionWidth = 500;
    dpi.versionHeight = 250;
    dpi.share = 0.5;
    EXPECT_EQ(dropTargetDotsPerInch(dpi), 180) << "the width limits the fit: 500 x 72 / 200";
    dpi.viewZoom = 2;
    EXPECT_EQ(dropTargetDotsPerInch(dpi), 90);
}

TEST(ImageDropTarget, aLargePictureDroppedInTheCentreGoesInAtTheChosenShareAsOneStep)
{
    DropTargetCanvas canvas;
    QTemporaryDir folder;
    const QString path =
        dropTargetWriteFile(folder, QStringLiteral("noise.png"), encodedPicture(dropTargetNoise(1600, 1200), "png"));
    // A file at or under this limit would not take the path through the worker, so the noise has
    // to keep it large.
    ASSERT_GT(QFileInfo(path).size(), kDropTargetReadAtEntryBytes) << "read on the worker";
    const auto data = dropTargetFileDrag(path);
    const std::size_t before = canvas.document->activeLayer()->graphics().size();
    canvas.send(QEvent::DragEnter, *data, canvas.centre());
    // The overlay is there as soon as the entry has been handled; the versions follow later, once
    // the event loop runs.
    ASSERT_NE(canvas.overlay(), nullptr);
    ASSERT_TRUE(canvas.versionsPublished());
    EXPECT_TRUE(canvas.overlay()->dropTargetActive()) << "the pointer is inside the target";
    const std::size_t count = canvas.overlay()->resampleResults().size();
    // Also keeps the unsigned count - 2 below from wrapping.
    ASSERT_GE(count, 3U);
    EXPECT_EQ(canvas.overlay()->resampleIndex(), count - 2);
    EXPECT_TRUE(canvas.overlay()->imageSizeText().startsWith(QStringLiteral("W: 1600")));
    EXPECT_TRUE(canvas.overlay()->storedSizeText().startsWith(QStringLiteral("png: ")));

    // The left gauge's top band chooses the full size; the right gauge's bottom the share 0.15.
    const QRectF left = canvas.overlay()->regionInWidget(2);
    // Regions are in the overlay's coordinates, while events are sent in the viewport's; adding
    // the overlay's position converts between them.
    const QPoint origin = canvas.overlay()->pos();
    // The small offset puts the pointer just inside the gauge rather than on its edge.
    canvas.send(QEvent::DragMove, *data, origin + left.topLeft().toPoint() + QPoint(3, 2));
    EXPECT_EQ(canvas.overlay()->resampleIndex(), 0U);
    const QRectF right = canvas.overlay()->regionInWidget(3);
    canvas.send(QEvent::DragMove, *data, origin + right.bottomLeft().toPoint() + QPoint(3, -1));
    // The pointer is a pixel above the bottom edge, yet the share must be the exact minimum.
    EXPECT_DOUBLE_EQ(canvas.overlay()->dropTargetDestinationScale(), 0.15);
    // Read before the drop, since the overlay is gone afterwards.
    const QRectF visible = canvas.overlay()->visibleViewRect();
    canvas.send(QEvent::Drop, *data, origin + right.bottomLeft().toPoint() + QPoint(3, -1));
    // Closes the undo group, so that the name and the single undo below concern the whole drop.
    canvas.endStep();
    EXPECT_EQ(canvas.overlay(), nullptr) << "the overlay lives for one drag";
    ASSERT_EQ(canvas.document->activeLayer()->graphics().size(), before + 1);
    const auto image = canvas.images().back();
    // Full size shows that the choice made on the left gauge survived the move to the right one.
    EXPECT_EQ(image->image().size(), QSize(1600, 1200));
    const double zoom = canvas.view->zoomPercent() / 100;
    const Rect bounds = image->hiddenBounds();
    // The fit in the visible canvas, times the share, times the pixel width is the width on
    // screen; dividing by the zoom gives canvas units. For a visible 800 x 600 at 100 percent that
    // is 0.5 x 0.15 x 1600 = 120.
    EXPECT_NEAR(bounds.size.width, std::min(visible.width() / 1600, visible.height() / 1200) * 0.15 * 1600 / zoom, 0.5);
    EXPECT_EQ(canvas.document->undoManager().undoActionName(), QStringLiteral("Drop Image"));
    canvas.document->undoManager().undo();
    EXPECT_EQ(canvas.document->activeLayer()->graphics().size(), before);
}

TEST(ImageDropTarget, whatADragBringsDecidesWhetherTheOverlayOpens)
{
    QTemporaryDir folder;
    // Qt writes no GIF: the smallest one, 1 x 1, byte by byte.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00\x00"
                         "\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                         43);
    // Opening and resampling are separate answers: the one-page PDF and the GIF open the overlay
    // but get no versions, while the two-page PDF does not open it at all.
    struct {
        const char *name;
        QByteArray bytes;
        bool opens;
        bool versions;
    } const rows[] = {
        {"picture.png", encodedPicture(dropTargetUprightPicture(60, 30), "png"), true, true},
        {"page.pdf", handWrittenPdf({"0 g 0 0 9 9 re f"}), true, false},
        {"pages.pdf", handWrittenTwoPagePdf(), false, false},
        {"letter.rtf", "{\\rtf1 Hello}", false, false},
        {"still.gif", gif, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new canvas for each row, so an overlay left by the row before cannot pass for this
        // one's.
        DropTargetCanvas canvas;
        const auto data = dropTargetFileDrag(dropTargetWriteFile(folder, QLatin1String(row.name), row.bytes));
        canvas.send(QEvent::DragEnter, *data, canvas.centre());
        ASSERT_EQ(canvas.overlay() != nullptr, row.opens);
        // There is no overlay to question here, and the checks below would go through a null
        // pointer.
        if (!row.opens)
            continue;
        if (row.versions) {
            EXPECT_TRUE(canvas.versionsPublished());
        } else {
            // That no resampled version comes is checked over a bounded wait: nothing to wait for.
            QTest::qWait(200);
            EXPECT_TRUE(canvas.overlay()->resampleResults().empty()) << "shown, but dropped the ordinary way";
        }
    }
    // Text and the program's own drawings never open it.
    DropTargetCanvas canvas;
    QMimeData text;
    text.setText(QStringLiteral("words"));
    canvas.send(QEvent::DragEnter, text, canvas.centre());
    EXPECT_EQ(canvas.overlay(), nullptr);
    const QString drawing = dropTargetWriteFile(
        folder, QStringLiteral("drawing.") + extensionForFileType(FileTypeCode::NativeJSON), QByteArray("{}"));
    // The temporary data lives until the end of this statement, which is long enough because the
    // event is handled before send returns.
    canvas.send(QEvent::DragEnter, *dropTargetFileDrag(drawing), canvas.centre());
    EXPECT_EQ(canvas.overlay(), nullptr);
}

// A camera's photograph goes in upright, whatever turn or mirror its file records, and the
// graphic stores the turned picture, so that it reads back as it shows.
TEST(ImageDropTarget, camerasJpegsGoInUprightAndStoreTheTurnedPicture)
{
    const QImage upright = dropTargetUprightPicture(40, 20);
    // Each stored picture is the upright one with the inverse of what its orientation asks for.
    // With 6 the reader turns a quarter clockwise, so the file holds it turned counterclockwise:
    // 20 x 40 with red at the bottom, which the reader's turn brings back to the left. A mirror is
    // its own inverse.
    struct {
        int orientation;
        QImage stored;
    } const rows[] = {
        {6, upright.transformed(QTransform().rotate(-90))},
        {8, upright.transformed(QTransform().rotate(90))},
        {3, upright.transformed(QTransform().rotate(180))},
        {2, upright.mirrored(true, false)},
        // Mirrored about the diagonals.
        {5, upright.transformed(QTransform().rotate(-90)).mirrored(false, true)},
        {7, upright.transformed(QTransform().rotate(-90)).mirrored(true, false)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.orientation);
        DropTargetCanvas canvas;
        QTemporaryDir folder;
        const QString path = dropTargetWriteFile(folder, QStringLiteral("camera.jpg"),
                                                 jpegWithExifOrientation(encodedPicture(row.stored, "jpeg"), row.orientation));
        const auto data = dropTargetFileDrag(path);
        canvas.send(QEvent::DragEnter, *data, canvas.centre());
        ASSERT_TRUE(canvas.versionsPublished());
        EXPECT_EQ(canvas.overlay()->resampleResults().size(), 1U) << "a small picture is its only version";
        canvas.send(QEvent::Drop, *data, canvas.centre());
        ASSERT_FALSE(canvas.images().empty());
        const std::shared_ptr<CLVImage> graphic = canvas.images().back();
        const QImage placed = graphic->image();
        // Four of the six files hold 20 x 40 pixels, so a turn left out would already fail here.
        ASSERT_EQ(placed.size(), QSize(40, 20));
        // JPEG is lossy, so the colours are compared with a margin, at points well away from the
        // border at column 20.
        EXPECT_GT(placed.pixelColor(5, 10).red(), 200) << "red on the left";
        EXPECT_GT(placed.pixelColor(35, 10).blue(), 200) << "blue on the right";
        ASSERT_TRUE(graphic->imageData());
        // Decodes the stored bytes afresh: turned pixels kept with the camera's old orientation
        // could be turned a second time here.
        const std::optional<QImage> read = imageWithData(*graphic->imageData());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->size(), QSize(40, 20)) << "the stored bytes are the upright picture";
        EXPECT_GT(read->pixelColor(5, 10).red(), 200);
    }
}

TEST(ImageDropTarget, ctrlInsertsTheJpegAndAVersionFifteenPixelsWideGoesTheOrdinaryWay)
{
    DropTargetCanvas canvas;
    QTemporaryDir folder;
    const QString path = dropTargetWriteFile(folder, QStringLiteral("wide.png"),
                                             encodedPicture(dropTargetUprightPicture(60, 30), "png"));
    const auto data = dropTargetFileDrag(path);
    // The key goes with the entry as well as the drop, because the size read out before the drop
    // already depends on it.
    canvas.send(QEvent::DragEnter, *data, canvas.centre(), Qt::ControlModifier);
    ASSERT_TRUE(canvas.versionsPublished());
    EXPECT_TRUE(canvas.overlay()->storedSizeText().startsWith(QStringLiteral("jpeg: "))) << "the JPEG is measured";
    canvas.send(QEvent::Drop, *data, canvas.centre(), Qt::ControlModifier);
    ASSERT_FALSE(canvas.images().empty());
    EXPECT_NE(dynamic_cast<CLVJPGImage *>(canvas.images().back().get()), nullptr);

    const QString narrow = dropTargetWriteFile(folder, QStringLiteral("narrow.png"),
                                               encodedPicture(dropTargetUprightPicture(15, 30), "png"));
    const auto narrowData = dropTargetFileDrag(narrow);
    canvas.send(QEvent::DragEnter, *narrowData, canvas.centre());
    ASSERT_TRUE(canvas.versionsPublished());
    // Refuses the narrow version without inserting anything, so the drop below has to take the
    // other route.
    EXPECT_FALSE(canvas.drops.imageDropTarget().insertResampledImage());
    // Counted after the refused insertion, so the wait below ends only on the image that the drop
    // adds.
    const std::size_t before = canvas.images().size();
    canvas.send(QEvent::Drop, *narrowData, canvas.centre());
    (void)QTest::qWaitFor([&canvas, before] { return canvas.images().size() != before; }, 5000);
    canvas.endStep();
    // If the wait ran out, the last image would still be the earlier 60 x 30 one and this check
    // would fail.
    EXPECT_EQ(canvas.images().back()->image().size(), QSize(15, 30)) << "dropped as it is, at the drop point";
    // One point per pixel: the share chosen in the overlay plays no part here.
    EXPECT_EQ(canvas.images().back()->hiddenBounds().size, (Size{15, 30}));
}

TEST(ImageDropTarget, aResultArrivingAfterTheDragLeftTouchesNothing)
{
    DropTargetCanvas canvas;
    QTemporaryDir folder;
    const QString path =
        dropTargetWriteFile(folder, QStringLiteral("late.png"), encodedPicture(dropTargetNoise(1200, 900), "png"));
    const auto data = dropTargetFileDrag(path);
    canvas.send(QEvent::DragEnter, *data, canvas.centre());
    // Becomes null when the overlay is deleted; a plain pointer would be left dangling and could
    // not show that.
    QPointer<CLVDropTargetView> overlay = canvas.overlay();
    ASSERT_TRUE(overlay);
    // Called with no event loop run since the entry, so results posted to this thread cannot have
    // been delivered yet.
    overlay->killAnalysis();
    EXPECT_TRUE(overlay->analysisCancelled());
    // The cancelled worker's results must not arrive: a bounded wait for posts that do not come.
    QTest::qWait(300);
    EXPECT_TRUE(overlay->resampleResults().empty()) << "the worker's results were dropped";
    QDragLeaveEvent leave;
    // Deletion may wait for the event loop, so the test waits for the pointer to clear instead of
    // checking at once.
    QCoreApplication::sendEvent(canvas.viewport(), &leave);
    (void)QTest::qWaitFor([&overlay] { return !overlay; }, 5000);
    EXPECT_FALSE(overlay) << "gone with its drag; the worker's last posts find nothing";
}

TEST(ImageDropTarget, theOverlayShowsItsCrossWhileInactiveAndTurnsRedWithShift)
{
    DropTargetCanvas canvas;
    QTemporaryDir folder;
    const QString path = dropTargetWriteFile(folder, QStringLiteral("small.png"),
                                             encodedPicture(dropTargetUprightPicture(60, 30), "png"));
    const auto data = dropTargetFileDrag(path);
    // Entering at the viewport's corner: the overlay opens, inactive.
    canvas.send(QEvent::DragEnter, *data, QPoint(2, 2));
    ASSERT_NE(canvas.overlay(), nullptr);
    EXPECT_FALSE(canvas.overlay()->dropTargetActive());
    // Renders the widget into a picture, whatever covers it on screen. Pixels are then looked up
    // by widget coordinates, which takes a device pixel ratio of 1.
    const QImage inactive = canvas.overlay()->grab().toImage();
    const QPointF centre = canvas.overlay()->regionInWidget(4).center();
    const QColor cross = inactive.pixelColor(centre.toPoint());
    EXPECT_GT(cross.red(), 180);
    EXPECT_LT(cross.green(), 100) << "the red cross through the centre";
    // Inside, with Shift: the gauges' outlines red, the cross gone.
    canvas.send(QEvent::DragMove, *data, canvas.centre(), Qt::ShiftModifier);
    EXPECT_TRUE(canvas.overlay()->dropTargetActive());
    const QImage active = canvas.overlay()->grab().toImage();
    const QRectF gauge = canvas.overlay()->regionInWidget(3);
    // The lowest value that red less blue can take, so the first pixel always replaces it.
    int reddest = -255;
    // The outline may land a row or two off after rounding, so five rows around the top edge are
    // searched for the reddest pixel.
    for (int dy = -2; dy <= 2; ++dy) {
        const QColor outline = active.pixelColor(QPoint(int(gauge.center().x()), int(gauge.top()) + dy));
        reddest = std::max(reddest, outline.red() - outline.blue());
    }
    // A grey has equal red and blue and would give about 0.
    EXPECT_GT(reddest, 40) << "the outline is red, not its grey";
    EXPECT_NE(active.pixelColor(centre.toPoint()), cross);
    // The needle of the right gauge in its named colour, at the share 0.5.
    const QColor needle = active.pixelColor(QPointF(gauge.center().x(), gauge.center().y()).toPoint());
    // The gauge runs from 0.15 to 0.85, so its middle stands for 0.15 + 0.7 / 2 = 0.5.
    EXPECT_GT(needle.red(), 180);
}

} // namespace
} // namespace velloran::test
