// Copy, Cut and Paste on a canvas, through the real clipboard of the offscreen platform: the
// kinds of a copy and their order, promises kept only when asked and all at once before the
// drawing closes, the cascade of repeated pastes, fresh tags, and pictures pasted upright.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasClipboardState.h"
#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/context/CanvasContext.h"
#include "application/CLVCopyPastePref.h"
#include "attributes/ExportColorProfiles.h"
#include "attributes/TiffMemoryStream.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/CLVPasteMemory.h"
#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/clipboard/CanvasImagePaste.h"
#include "canvas/clipboard/CanvasPendingPasteboards.h"
#include "canvas/clipboard/PastedGraphicTags.h"
#include "model/image/CLVImage.h"
#include "foundation/ArchivedImage.h"
#include "model/path/CLVBezier.h"
#include "platform/KeyedUnarchiver.h"
#include "support/EncodedPictures.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::CanvasFixture;

// Drives the copy, cut and paste actions on a fixture canvas and inspects both sides: the kinds
// offered on the system clipboard and the graphics that a paste leaves selected. Copies hold
// promises, which are rendered when a kind is asked for or all together on request. Pastes start
// from the canvas's own copy, or from pictures, plain text and rich text that a test puts on the
// clipboard itself. The clipboard is shared by all tests in the process, so each test sets its
// contents before reading them. The last test renumbers tags without a canvas.
const Color kCopyBlue = Color::srgb(0, 0, 1);

// A filled square on the active layer, with a shadow when asked.
std::shared_ptr<CLVBezier> addCopySquare(CanvasFixture &fixture, const Rect &rect, bool shadow = false)
{
    auto square = std::make_shared<CLVBezier>();
    BezierPath path;
    path.appendRect(rect);
    square->setBezPath(path);
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setDrawsLine(false);
    style.setFillColor(kCopyBlue);
    square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    if (shadow) {
        // The default shadow is a shared object, so it is copied and only the copy is switched on.
        CLVMutableShadow mutableShadow(*CLVShadow::sharedDefaultDefault());
        mutableShadow.setShadowOn(true);
        square->setGraphicShadow(std::make_shared<const CLVShadow>(mutableShadow));
    }
    square->invalidateBounds();
    fixture.document->addGraphic(square);
    return square;
}

void copyGraphics(CanvasFixture &fixture, const CLVDocumentView::GraphicList &graphics)
{
    // Adding a graphic may leave other things selected, so the selection is rebuilt from nothing
    // and holds just the graphics named. The copy action takes what it copies from the selection.
    fixture.view->selection().clearSelection();
    for (const auto &graphic : graphics)
        fixture.view->selection().selectGraphic(graphic);
    copyAction(*fixture.view);
}

QImage pictureOfBytes(const QByteArray &bytes)
{
    QImage image;
    // The image format is found from the bytes, so PNG and TIFF both go through here. Bytes that
    // don't decode give a null image of size 0 x 0, which the size checks of the callers catch.
    image.loadFromData(bytes);
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(CanvasCopy, oneStyledSquareWritesItsKindsInOrderAndPromisesPdfBeforeThePicture)
{
    CanvasFixture fixture;
    const auto square = addCopySquare(fixture, {300, 40, 20, 10}, true);
    copyGraphics(fixture, {square});
    const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    const QStringList formats = offered->formats();
    // List equality compares positions as well as contents, so a kind that moves fails the test
    // too. The order matters to a reader that takes the first kind it understands: the graphics
    // themselves come before the drawn forms, and PDF before the pixel pictures.
    const QStringList expected{QStringLiteral("application/x-velloran-copy"),
                               QStringLiteral("application/x-velloran-graphicstyle"),
                               QStringLiteral("application/x-velloran-shadow"),
                               QStringLiteral("application/x-velloran-bezierpath"),
                               QStringLiteral("application/pdf"),
                               QStringLiteral("image/tiff"),
                               QStringLiteral("image/png"),
                               QStringLiteral("application/x-velloran-icon-graphic")};
    EXPECT_EQ(formats, expected) << "a shadow asks for an icon";

    // Two graphics carry no single attribute and no path; no icon without a shadow among them.
    const auto other = addCopySquare(fixture, {340, 40, 20, 10});
    const auto third = addCopySquare(fixture, {380, 40, 20, 10});
    // The shadowed square from the first copy is still in the drawing but not selected, so it must
    // not bring the icon kind back.
    copyGraphics(fixture, {third, other});
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(),
              (QStringList{QStringLiteral("application/x-velloran-copy"), QStringLiteral("application/pdf"),
                           QStringLiteral("image/tiff"), QStringLiteral("image/png")}));
}

TEST(CanvasCopy, theIconKindHoldsAnImageOfEachGraphicUnderItsTag)
{
    CanvasFixture fixture;
    const auto square = addCopySquare(fixture, {300, 40, 20, 10}, true);
    copyGraphics(fixture, {square});
    const QByteArray data =
        QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x-velloran-icon-graphic"));
    // The data is a keyed archive. Its root is an array with one dictionary for each copied
    // graphic, so one square gives one entry.
    const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(data);
    ASSERT_TRUE(archive);
    const auto icons = archive->decodeArray(archive->topObject(u"root"));
    ASSERT_TRUE(icons);
    ASSERT_EQ(icons->size(), 1U);
    const auto entries = archive->decodeDictionary(*icons->front());
    ASSERT_TRUE(entries);
    QString tag;
    PlistDictionary image;
    // The string under CLVImageIconImageKey is the graphic's tag, and the dictionary under
    // CLVTagIconImage is the image. Of the image just the string members are collected, which is
    // enough to read its class name.
    for (const auto &[key, value] : *entries) {
        if (key == QLatin1String("CLVImageIconImageKey"))
            tag = archive->decodeString(*value).value_or(QString());
        if (key == QLatin1String("CLVTagIconImage"))
            for (const auto &[field, member] : archive->decodeDictionary(*value).value_or(decltype(*entries){}))
                if (member->isString())
                    image.insert(field, *member);
    }
    EXPECT_EQ(tag, square->graphicTagString());
    EXPECT_EQ(image.value(u"Class").toString(), QStringLiteral("CLVImage"));
}

TEST(CanvasCopy, anEmptySelectionLeavesTheClipboardAndACopyForgetsTheClick)
{
    CanvasFixture fixture;
    // Known text goes on the clipboard first, so an overwrite or a clearing by the empty copy
    // would show.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    fixture.view->setLastFocusClickPoint({120, 110});
    fixture.view->setLastFocusClickValid(true);
    fixture.view->selection().clearSelection();
    copyAction(*fixture.view);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    // The click is forgotten even though nothing was copied, so a paste that follows no longer
    // aims at it.
    EXPECT_FALSE(fixture.view->lastFocusClickValid());
}

TEST(CanvasCopy, promisesAreRenderedWhenAskedAndAllOfThemBeforeTheDrawingCloses)
{
    CanvasFixture fixture;
    const auto square = addCopySquare(fixture, {300, 40, 20, 10});
    copyGraphics(fixture, {square});
    // The pending list still knows the copy because some of its kinds have been named but not
    // rendered.
    auto *item = fixture.view->clipboardState().pendingPasteboards().pendingItem(QClipboard::Clipboard);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->promiseKept(QStringLiteral("image/png")));
    EXPECT_FALSE(item->promiseKept(QStringLiteral("application/pdf")));

    // Asking the clipboard for one kind renders that kind alone; the PDF stays a promise until
    // later in the test.
    const QImage picture = pictureOfBytes(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")));
    // The 20 x 10 square gives 20 x 10 pixels, one for each unit of the canvas. The pixel tested
    // is the middle one, away from edges that could be blended.
    ASSERT_EQ(picture.size(), QSize(20, 10));
    EXPECT_EQ(QColor(picture.pixel(10, 5)), QColor(Qt::blue));
    EXPECT_TRUE(item->promiseKept(QStringLiteral("image/png")));
    EXPECT_FALSE(item->promiseKept(QStringLiteral("application/pdf")));

    // The square changes after the copy: the promise keeps what was copied.
    CLVMutableGraphicStyle red(*square->graphicStyle());
    red.setFillColor(Color::srgb(1, 0, 0));
    square->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(red)));
    // This is the path that runs before the drawing closes: whatever is still promised is rendered
    // now, because the canvas won't be there to do it later. The square is red by this time, so a
    // blue picture proves that the rendering uses the state at the moment of copying.
    fixture.controller->providePasteboardPendingData();
    EXPECT_TRUE(item->promiseKept(QStringLiteral("application/pdf")));
    EXPECT_TRUE(item->promiseKept(QStringLiteral("image/tiff")));
    const QImage tiff = pictureOfBytes(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/tiff")));
    ASSERT_EQ(tiff.size(), QSize(20, 10));
    EXPECT_EQ(QColor(tiff.pixel(10, 5)), QColor(Qt::blue));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/pdf")).startsWith("%PDF"));

    // Other programs get the picture as RGBA with its alpha and the copy's resolution.
    const QByteArray tiffData = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/tiff"));
    // The stream reads from tiffData, which is a local of its own so that the bytes stay alive
    // until the reader is closed.
    TiffMemoryStream stream{tiffData, 0, false};
    TIFF *reader = openTiffMemoryStream(stream, "copy", "r", nullptr);
    ASSERT_TRUE(reader);
    std::uint16_t samples = 0;
    std::uint16_t extraCount = 0;
    std::uint16_t *extra = nullptr;
    float resolution = 0;
    // The defaulted call fills in the standard's value when the tag is absent. The extra-samples
    // tag is read without a default because its presence is part of what is tested.
    TIFFGetFieldDefaulted(reader, TIFFTAG_SAMPLESPERPIXEL, &samples);
    EXPECT_TRUE(TIFFGetField(reader, TIFFTAG_EXTRASAMPLES, &extraCount, &extra));
    TIFFGetField(reader, TIFFTAG_XRESOLUTION, &resolution);
    // Four samples with one extra are three colours and the alpha. Unassociated means that the
    // colours are not multiplied by the alpha.
    EXPECT_EQ(samples, 4);
    ASSERT_EQ(extraCount, 1);
    EXPECT_EQ(extra[0], EXTRASAMPLE_UNASSALPHA);
    // At 72 pixels per inch a pixel is one point, so another program shows the picture at the size
    // it had in the drawing.
    EXPECT_FLOAT_EQ(resolution, 72);
    // Tagged with the space it was drawn in.
    std::uint32_t profileLength = 0;
    void *profile = nullptr;
    ASSERT_TRUE(TIFFGetField(reader, TIFFTAG_ICCPROFILE, &profileLength, &profile));
    // The profile is compared byte for byte while the reader is open, since the library owns that
    // memory and frees it on closing.
    EXPECT_EQ(QByteArray(static_cast<const char *>(profile), qsizetype(profileLength)), exportIccProfile(ExportProfile::SRGB));
    TIFFClose(reader);
}

TEST(CanvasCopy, aSecondCopyReplacesTheFirstInThePendingList)
{
    CanvasFixture fixture;
    const auto first = addCopySquare(fixture, {300, 40, 20, 10});
    // The second square is 30 wide and the first 20, so the width of a rendered picture tells
    // which copy it came from.
    const auto second = addCopySquare(fixture, {300, 80, 30, 10});
    copyGraphics(fixture, {first});
    // Replacing the clipboard's contents may delete the first item. The guarded pointer then turns
    // null, so the comparison below doesn't rest on an address that could have been reused.
    const QPointer<CanvasCopyMimeData> earlier = fixture.view->clipboardState().pendingPasteboards().pendingItem(QClipboard::Clipboard);
    copyGraphics(fixture, {second});
    CanvasCopyMimeData *later = fixture.view->clipboardState().pendingPasteboards().pendingItem(QClipboard::Clipboard);
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later, earlier.data());
    providePasteboardPendingData(canvasContextOf(*fixture.view));
    EXPECT_EQ(pictureOfBytes(later->data(QStringLiteral("image/png"))).size(), QSize(30, 10));

    // Another program's copy ends the promise.
    QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
    // Once the clipboard belongs to someone else, nobody can ask for the promised kinds any more,
    // so the item leaves the list.
    EXPECT_EQ(fixture.view->clipboardState().pendingPasteboards().pendingItem(QClipboard::Clipboard), nullptr);
}

TEST(CanvasPaste, threePastesCascadeByFiveHalfHandleWidthsWithFreshTags)
{
    CanvasFixture fixture;
    const auto square = addCopySquare(fixture, {300, 40, 20, 10});
    copyGraphics(fixture, {square});
    const double step = CLVPasteMemory::kCascadeStepHandles * fixture.controller->graphicHalfHandleWidth();
    // The copied square's tag comes first, so a paste is checked against the original as well as
    // against the earlier pastes.
    std::vector<std::uint32_t> tags{square->graphicTag()};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(pasteAction(*fixture.view));
        fixture.endStep();
        // A paste selects what it inserted and nothing else. The checks rely on this to find the
        // new graphic at the front of the selection.
        ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
        const std::shared_ptr<CLVGraphic> pasted = fixture.view->selection().selectedGraphics().front();
        // The offset is measured from the copied square and grows by one step with each paste: the
        // third lands 3 steps to the right and 3 down, not on top of the second.
        EXPECT_EQ(pasted->hiddenBounds().origin, (Point{300 + n * step, 40 + n * step})) << "paste " << n;
        EXPECT_EQ(std::count(tags.begin(), tags.end(), pasted->graphicTag()), 0) << "paste " << n;
        tags.push_back(pasted->graphicTag());
    }
    // The trailing space belongs to the expected name; the comparison is exact.
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Paste "));
}

TEST(CanvasPaste, aClickInTheCanvasPlacesThePasteOnTheClick)
{
    CanvasFixture fixture;
    const auto square = addCopySquare(fixture, {300, 40, 20, 10});
    copyGraphics(fixture, {square});
    // The click is set after the copy, because copying forgets the last click.
    fixture.view->setLastFocusClickPoint({120, 60});
    fixture.view->setLastFocusClickValid(true);
    ASSERT_TRUE(pasteAction(*fixture.view));
    // A single graphic is placed by its grid reference: the top-left corner unless set otherwise.
    const std::shared_ptr<CLVGraphic> pasted = fixture.view->selection().selectedGraphics().front();
    // The corner lies exactly on the click: no cascade step is added to a paste that has a place
    // of its own.
    EXPECT_EQ(pasted->hiddenBounds().origin, (Point{120, 60}));
}

TEST(CanvasPaste, cutRemovesTheSelectionAsOneStepAndUndoBringsItBack)
{
    CanvasFixture fixture;
    const auto left = addCopySquare(fixture, {300, 40, 20, 10});
    const auto right = addCopySquare(fixture, {340, 40, 20, 10});
    fixture.makeHistory();
    fixture.view->selection().selectGraphic(left);
    fixture.view->selection().selectGraphic(right);
    cutAction(*fixture.view);
    fixture.endStep();
    // Cutting takes the graphics out of their layer but doesn't destroy them; the test still holds
    // them and undo puts the same objects back.
    EXPECT_EQ(left->graphicLayer(), nullptr);
    EXPECT_EQ(right->graphicLayer(), nullptr);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Cut"));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/x-velloran-copy")));
    // A single undo must bring back both squares. If the cut registered one step for each graphic,
    // one of them would still be without a layer.
    ASSERT_TRUE(fixture.document->undoManager().undo());
    EXPECT_NE(left->graphicLayer(), nullptr);
    EXPECT_NE(right->graphicLayer(), nullptr);
}

QByteArray encodedWithOrientation(const QImage &image, const char *format, QImageIOHandler::Transformations orientation)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Qt's TIFF writer records the orientation; its JPEG writer turns the pixels instead, so
    // JPEG gets its orientation recorded by hand (jpegWithExifOrientation).
    if (QByteArray(format) == "tiff")
        writer.setTransformation(orientation);
    // JPEG loses detail even at full quality, which is why the colours are later compared with
    // limits and not exactly.
    if (QByteArray(format) == "jpeg")
        writer.setQuality(100);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// 40 x 20, blue with a red top-left quarter: upright, red is at the top left.
QImage uprightTestPicture()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

TEST(CanvasPaste, picturesArePastedAsStoredSaveTheRowsOfOrientationFour)
{
    // What a camera writes: the pixels as the sensor saw them, and the orientation that turns
    // them upright. Only orientation 4 (rows bottom first) is undone; turns stay as stored.
    const QImage upright = uprightTestPicture();
    // Each stored image is the upright one turned the opposite way, so that its orientation would
    // set it right. For orientation 6 the picture is turned a quarter counter-clockwise to 20 x
    // 40, which takes the red quarter to the bottom left, hence (5, 35). For 8 it goes clockwise
    // and red ends at the top right, hence (15, 5). The flipped TIFF is the one row whose pixels
    // must change on pasting, to bring red back to (5, 5).
    struct Row {
        const char *name;
        const char *format;
        QImageIOHandler::Transformations orientation;
        QImage stored;
        QSize pasted;
        QPoint red;
    } rows[] = {
        {"png", "png", QImageIOHandler::TransformationNone, upright, {40, 20}, {5, 5}},
        {"tiff orientation 4", "tiff", QImageIOHandler::TransformationFlip, upright.mirrored(false, true), {40, 20}, {5, 5}},
        {"jpeg orientation 6", "jpeg", QImageIOHandler::TransformationRotate90, upright.transformed(QTransform().rotate(-90)),
         {20, 40}, {5, 35}},
        {"jpeg orientation 8", "jpeg", QImageIOHandler::TransformationRotate270, upright.transformed(QTransform().rotate(90)),
         {20, 40}, {15, 5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CanvasFixture fixture;
        QByteArray bytes = encodedWithOrientation(row.stored, row.format, row.orientation);
        if (QByteArray(row.format) == "jpeg")
            bytes = test::jpegWithExifOrientation(bytes, row.orientation == QImageIOHandler::TransformationRotate90 ? 6 : 8);
        // Confirms that the bytes really carry the orientation. Without this check, an encoder
        // that dropped it would make the rows for 6 and 8 pass for the wrong reason.
        ASSERT_EQ(imageOrientationOfData(bytes), row.orientation == QImageIOHandler::TransformationNone ? 1
                                                 : row.orientation == QImageIOHandler::TransformationFlip ? 4
                                                 : row.orientation == QImageIOHandler::TransformationRotate90 ? 6 : 8);
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/") + QString::fromLatin1(row.format), bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        ASSERT_TRUE(pasteAction(*fixture.view));
        ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
        auto image = std::dynamic_pointer_cast<CLVImage>(fixture.view->selection().selectedGraphics().front());
        ASSERT_TRUE(image);
        ASSERT_EQ(image->image().size(), row.pasted);
        EXPECT_GT(qRed(image->image().pixel(row.red)), 200);
        // The pixel opposite the red one must be blue, so an all-red or a mirrored picture fails.
        // In the first row (5, 5) is paired with (40 - 1 - 5, 20 - 1 - 5) = (34, 14).
        EXPECT_LT(qRed(image->image().pixel(row.pasted.width() - 1 - row.red.x(), row.pasted.height() - 1 - row.red.y())), 60);
        // The graphic measures one unit for each pixel as stored, so the turned pictures come in
        // taller than wide.
        EXPECT_EQ(image->hiddenBounds().size, (Size{double(row.pasted.width()), double(row.pasted.height())}));
        // JPEG keeps its bytes; the rest is stored from the pixels.
        EXPECT_EQ(image->imageData().has_value(), QByteArray(row.format) == "jpeg");
    }
}

TEST(CanvasPaste, anImageThatDoesNotDecodeIsNothingToPaste)
{
    CanvasFixture fixture;
    auto *data = new QMimeData;
    // The signature is that of a PNG but no image follows it, so the clipboard offers a picture by
    // name that can't be decoded.
    data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n broken", 16));
    QGuiApplication::clipboard()->setMimeData(data);
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    EXPECT_FALSE(pasteAction(*fixture.view));
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
}

TEST(CanvasPaste, theLargeImageLimitAsksOnlyAboveItAndCancelInsertsNothing)
{
    int asked = 0;
    const LargeImageQuestion cancel = [&asked](std::uint64_t) {
        ++asked;
        return int(LargeImageChoice::Cancel);
    };
    // The limit itself is still allowed: at exactly that size the image goes in without a
    // question, and one byte more asks once.
    EXPECT_EQ(largeImageInsertChoiceForBytes(kLargeImageLimitBytes, cancel), LargeImageChoice::InsertAnyway);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(largeImageInsertChoiceForBytes(kLargeImageLimitBytes + 1, cancel), LargeImageChoice::Cancel);
    EXPECT_EQ(asked, 1);
}

TEST(CanvasPaste, downsamplingKeepsTheDisplayedSizeWithFewerPixels)
{
    // 400 x 300 pixels without data: 480,000 stored bytes. Against a limit of a quarter of that
    // one pass resamples by sqrt(1/4) x 0.9 = 0.45: one halving (199 x 149) and an
    // interpolation by 0.9, and the PNG it stores is far under the limit.
    QImage pixels(400, 300, QImage::Format_ARGB32);
    pixels.fill(Qt::green);
    auto image = CLVImage::imageGraphicWithImage(pixels, {10, 20});
    ASSERT_TRUE(image);
    ASSERT_EQ(image->storedBytes(), 480000u);
    const Rect shown = image->hiddenBounds();
    // A size equal to the limit isn't over it, so nothing is resampled and the call says so by
    // returning false. The 480,000 bytes are 400 x 300 pixels of 4 bytes.
    EXPECT_FALSE(downsampleLargeImageGraphic(*image, 480000));
    ASSERT_TRUE(downsampleLargeImageGraphic(*image, 120000));
    // The halved 199 x 149 times 0.9 is 179.1 x 134.1, cut to whole pixels.
    EXPECT_EQ(image->image().size(), QSize(179, 134));
    // The image began with pixels alone; from here on its stored size is that of the encoded PNG.
    ASSERT_TRUE(image->imageData());
    EXPECT_TRUE(image->imageData()->startsWith("\x89PNG"));
    EXPECT_LE(image->storedBytes(), 120000u);
    const Rect now = image->hiddenBounds();
    // The bounds must not move, so each remaining pixel covers a larger part of the canvas than
    // before.
    EXPECT_NEAR(now.minX(), shown.minX(), 1e-9);
    EXPECT_NEAR(now.minY(), shown.minY(), 1e-9);
    EXPECT_NEAR(now.width(), shown.width(), 1e-9);
    EXPECT_NEAR(now.height(), shown.height(), 1e-9);
}

TEST(CanvasPaste, plainTextBecomesATextAreaOfItsOwn)
{
    CanvasFixture fixture;
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted words"));
    ASSERT_TRUE(pasteAction(*fixture.view));
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    auto area = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().selectedGraphics().front());
    ASSERT_TRUE(area);
    // No graphics copy is on the clipboard, so the paste has to build a new text area around the
    // words. The undo name tells this path from the one for graphics.
    EXPECT_EQ(area->textTarget(), QStringLiteral("Pasted words"));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Paste Text"));
}

TEST(CanvasPaste, textFromAnotherProgramLandsOnTheVisibleCentreAndRepeatedPastesCascade)
{
    CanvasFixture fixture;
    // Scrolled well away from the drawing's zoom centre (the origin).
    fixture.view->setScrollOrigin({600, 500});
    const Rect visible = fixture.view->documentVisibleRect();
    // Makes sure that the scroll took effect. If the view had stayed near the origin, a paste
    // aimed at the drawing's zoom centre could pass for one aimed at the visible centre.
    ASSERT_GT(visible.minX(), 300);
    const Point centre = fixture.view->canvasGeometry().currentScreenCenter();
    QGuiApplication::clipboard()->setText(QStringLiteral("Words from elsewhere"));
    ASSERT_TRUE(pasteAction(*fixture.view));
    auto first = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().selectedGraphics().front());
    ASSERT_TRUE(first);
    // It is the middle of the text box that lands on the centre, not its corner, so the position
    // has to be worked out after the box has its size.
    EXPECT_NEAR(first->hiddenBounds().center().x, centre.x, 1e-6);
    EXPECT_NEAR(first->hiddenBounds().center().y, centre.y, 1e-6);
    EXPECT_TRUE(rectContainsPoint(visible, first->hiddenBounds().center()));

    ASSERT_TRUE(pasteAction(*fixture.view));
    auto second = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().selectedGraphics().front());
    ASSERT_TRUE(second);
    ASSERT_NE(second, first);
    // Just the direction is checked: a second paste of the same text goes to the right and down,
    // whatever the step.
    const Point step = second->hiddenBounds().origin - first->hiddenBounds().origin;
    EXPECT_GT(step.x, 0);
    EXPECT_GT(step.y, 0);

    // New text starts again at the centre.
    QGuiApplication::clipboard()->setText(QStringLiteral("Other words"));
    ASSERT_TRUE(pasteAction(*fixture.view));
    auto third = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().selectedGraphics().front());
    ASSERT_TRUE(third);
    EXPECT_NEAR(third->hiddenBounds().center().x, centre.x, 1e-6);
    EXPECT_NEAR(third->hiddenBounds().center().y, centre.y, 1e-6);
}

TEST(CanvasPaste, richTextBecomesATextAreaCentredOnTheClickInSight)
{
    CanvasFixture fixture;
    auto *data = new QMimeData;
    // The size in rich text is given in half points, so fs24 is 12 points.
    data->setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi{\\fonttbl\\f0 DejaVu Sans;}\\f0\\fs24 Rich {\\b words}}");
    // The same words are offered in both forms. The text alone wouldn't show which was used, but
    // the undo name at the end does.
    data->setText(QStringLiteral("Rich words"));
    QGuiApplication::clipboard()->setMimeData(data);
    fixture.view->setLastFocusClickPoint({150, 120});
    fixture.view->setLastFocusClickValid(true);
    ASSERT_TRUE(pasteAction(*fixture.view));
    auto area = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().selectedGraphics().front());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->textTarget(), QStringLiteral("Rich words"));
    // Text is centred on the click, unlike a single graphic, whose corner is placed there.
    EXPECT_NEAR(area->hiddenBounds().center().x, 150, 1e-6);
    EXPECT_NEAR(area->hiddenBounds().center().y, 120, 1e-6);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Paste rich text"));
}

TEST(CanvasPaste, richTextOfNoViewSizeTakesTheBoxItsLinesNeedInPoints)
{
    // Lines of 12 points: the box is as wide as the longest line in points and the padding on
    // both sides, and as tall as the lines, none broken. Measured at a screen's 96 dots per inch
    // a line is a third longer: a short word's box was too narrow for it and broke it, and a
    // word under 15 points long was laid out in a box of its own size rather than 250 wide.
    const struct {
        const char *name;
        QByteArray body;
        QString longest;
    } rows[] = {
        {"two lines", "Longer line\\par Short", QStringLiteral("Longer line")},
        {"a short word", "Word", QStringLiteral("Word")},
        {"a word under 15 points", "ab", QStringLiteral("ab")},
    };
    // The expected widths are measured with a font of 12 pixels, because one canvas unit is one
    // point. A font set to 12 points would be measured at the screen's resolution: at 96 dots per
    // inch that is 12 * 96 / 72 = 16 pixels, a third too wide.
    QFont font(test::dejaVuSansFamily());
    font.setPixelSize(12);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CanvasFixture fixture;
        auto *data = new QMimeData;
        // No plain text is offered beside the rich text, so there is nothing else the paste could
        // fall back on.
        data->setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi{\\fonttbl\\f0 DejaVu Sans;}\\f0\\fs24 " + row.body + "}");
        QGuiApplication::clipboard()->setMimeData(data);
        ASSERT_TRUE(pasteAction(*fixture.view));
        auto area = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().selectedGraphics().front());
        ASSERT_TRUE(area);
        const double padding = area->lineFragmentPadding();
        // The padding counts twice, once on each side of the line. The expected width follows the
        // longest line, so in the first row the second line has no influence.
        EXPECT_NEAR(area->hiddenBounds().width(), QFontMetricsF(font).horizontalAdvance(row.longest) + 2 * padding, 0.5);
        // The height is asked for again at a width of 1000, where these short lines can't wrap. If
        // the pasted box had broken a line, it would be taller than this.
        EXPECT_NEAR(area->hiddenBounds().height(), area->requiredSize(1000).height, 0.01);
    }
}

// A text whose lines take a line height multiple (a CAD drawing's note) copied as rich text, as
// another program gets it, and pasted from that alone: its lines stand as close as they stood.
TEST(CanvasPaste, richTextOfATextWhoseLinesTakeAMultipleKeepsItWhenPastedBack)
{
    CanvasFixture fixture;
    auto area = std::make_shared<CLVTextArea>();
    AttributedText text;
    text.text = QStringLiteral("Closer\nlines");
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"), 12);
    ParagraphStyle paragraph;
    paragraph.lineHeightMultiple = 0.8855;
    attributes->paragraphStyle = paragraph;
    // One run covers the whole text including the line break, so both paragraphs carry the
    // multiple.
    text.runs.push_back({0, text.text.size(), attributes});
    area->setCLVContents(text);
    // The box is set by hand and marked valid, so the area is copied with these bounds.
    area->setHiddenBounds(Rect(40, 40, 120, 60));
    area->setHiddenBoundsValid(true);
    fixture.document->addGraphic(area);
    copyGraphics(fixture, {area});
    const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
    ASSERT_FALSE(rtf.isEmpty()) << "a copied text is offered as rich text";

    // A new data object carries the rich text alone. With the original copy still on the
    // clipboard, the paste would take the graphics and the multiple would never pass through the
    // rich text.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), rtf);
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(pasteAction(*fixture.view));
    auto pasted = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().selectedGraphics().front());
    ASSERT_TRUE(pasted);
    ASSERT_NE(pasted, area);
    EXPECT_EQ(pasted->textTarget(), text.text);
    for (const TextRun &run : pasted->clvAttributedContents().runs) {
        ASSERT_TRUE(run.attributes && run.attributes->paragraphStyle);
        // Rich text stores a multiple in whole 240ths of a line, so rounding may cost up to half
        // of one. Here 0.8855 * 240 = 212.52 becomes 213, which reads back as 0.8875.
        EXPECT_NEAR(run.attributes->paragraphStyle->lineHeightMultiple, 0.8855, 0.5 / 240);
    }
}

TEST(CanvasPaste, nothingTheCanvasTakesBeepsAndChangesNothing)
{
    CanvasFixture fixture;
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/x-unknown"), "abc");
    QGuiApplication::clipboard()->setMimeData(data);
    const std::size_t before = fixture.document->activeLayer()->graphics().size();
    // The false result is the sign that no kind was usable; the graphics count shows that nothing
    // was added on the way.
    EXPECT_FALSE(pasteAction(*fixture.view));
    EXPECT_EQ(fixture.document->activeLayer()->graphics().size(), before);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// Gives the square a tag fixed in advance, so a test can tell whether renumbering changed it and
// can name it in a reference.
std::shared_ptr<CLVBezier> taggedPasteSquare(const char *tagString)
{
    auto square = std::make_shared<CLVBezier>();
    square->setGraphicTagString(QString::fromLatin1(tagString));
    return square;
}

TEST(PastedGraphicTags, referencesFollowTheirGraphicsAndReferencesOutsideThePasteAreDropped)
{
    // A connection registry by tag, as a shape keeps the connectors attached to it.
    const auto shape = taggedPasteSquare("00000011");
    const auto connector = taggedPasteSquare("00000022");
    shape->registerConnectionFromGraphic(connector);
    // Confirms that the reference is held as the connector's tag, not as a pointer. This is why
    // giving new tags has to rewrite references too, or they would still name the copied graphic.
    ASSERT_EQ(shape->connectedGraphicTagStrings(), (std::vector<QString>{QStringLiteral("00000022")}));

    // Both graphics go in together, because a reference can follow only when the graphic it names
    // gets its new tag in the same call.
    newPasteIDsWithArray({shape, connector});
    EXPECT_NE(shape->graphicTagString(), QStringLiteral("00000011"));
    EXPECT_NE(connector->graphicTagString(), QStringLiteral("00000022"));
    EXPECT_NE(shape->graphicTag(), connector->graphicTag());
    EXPECT_EQ(shape->connectedGraphicTagStrings(), (std::vector<QString>{connector->graphicTagString()}));

    // Pasted without its connector, the shape keeps no reference into the copied drawing.
    const auto alone = taggedPasteSquare("00000033");
    // The connector is a temporary that is not passed on below, so its tag has no new counterpart.
    // Keeping the old tag could tie the pasted shape to the original connector when pasting into
    // the same drawing.
    alone->registerConnectionFromGraphic(taggedPasteSquare("00000044"));
    newPasteIDsWithArray({alone});
    EXPECT_TRUE(alone->connectedGraphicTagStrings().empty());
}

} // namespace
} // namespace velloran
