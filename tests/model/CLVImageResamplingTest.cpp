// Resampling an image graphic: the sizes of the halving and interpolation paths, the refusals,
// the resolution and sample depth of the PNG (read back by ImageMagick's identify), CMYK kept as
// TIFF, and the resampled data installed at the same size on the page. Animation: the frame
// rule with and without wrap, a two-frame GIF ticking on a clock the test moves, the chain ending
// at the tick that finds animation off, the real timer, and the stored flag.
#include "attributes/images/BitmapResamplingKernels.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/ArchivedImage.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVJPGImage.h"
#include "platform/BitmapImageRep.h"
#include "platform/ImageValue.h"
#include "support/EncodedPictures.h"
#include "support/ProcessorTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace velloran {
namespace {

// EXPECT is used because ASSERT needs a function returning void: a failed build is recorded here
// and the null pointer still goes back to the caller.
std::shared_ptr<CLVImage> resamplingPicture(const QImage &picture, Point origin = {})
{
    auto graphic = CLVImage::imageGraphicWithImage(picture, origin);
    EXPECT_TRUE(graphic);
    return graphic;
}

// Red grows along x and green along y, so a result that is shifted, mirrored or transposed differs
// from the right one. The integer division keeps both below 255: the last column of 1000 gives 999
// * 255 / 1000 = 254. QImage leaves new pixels uninitialised, so the loops must write them all.
QImage gradientPicture(int width, int height, QImage::Format format)
{
    QImage picture(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor((x * 255) / width, (y * 255) / height, 128));
    return picture;
}

// What identify says of the file: "width height x-resolution y-resolution depth", resolutions
// in dots per inch; empty when ImageMagick is not installed.
QString identified(const QByteArray &data, const QString &suffix)
{
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    if (identify.isEmpty())
        return {};
    QTemporaryDir folder;
    // The suffix must match the data, since ImageMagick also goes by the file name when it picks a
    // reader.
    const QString path = folder.filePath(QStringLiteral("resampled.") + suffix);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    // Closing flushes the bytes to disk before the other process opens the file.
    file.close();
    QProcess process;
    // PNG stores resolution as whole pixels per metre, so 72 dots per inch comes back as about
    // 72.009; the rounding in the format makes it comparable as text. A run that fails or prints
    // nothing also ends in an empty string.
    process.start(identify, {QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-format"),
                             QStringLiteral("%w %h %[fx:round(resolution.x)] %[fx:round(resolution.y)] %z"), path});
    process.waitForFinished();
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

TEST(CLVImageResampling, reductionsHalveWhileAboutOneHalfAndInterpolateTheRest)
{
    const auto graphic = resamplingPicture(gradientPicture(1000, 800, QImage::Format_RGB32));
    const bool haveIdentify = !QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty();
    // The expected sizes show the path taken, because a halving gives (n - 1) / 2 in whole numbers
    // and an interpolation cuts the fraction off. For 0.3, 1000 halves to 499 and 499 * 0.6 =
    // 299.4 gives 299, where interpolating at once would give 300. The dpi varies between cases to
    // show that it reaches the file without touching the pixel size.
    struct Case {
        double factor;
        double dpi;
        const char *identified;
    };
    // 0.5: one halving, nothing left; 0.25: two; 0.3: one, then 0.6 by interpolation; 0.6 and
    // 1.5 interpolate at once; 0.56 halves and interpolates by 1.12; 0.58 - 0.5 falls just short of
    // 0.08 in double arithmetic, so 0.58 halves too, and 0.59 does not.
    const Case cases[] = {
        {0.5, 150, "499 399 150 150 8"},  {0.25, 72, "249 199 72 72 8"},  {0.3, 300, "299 239 300 300 8"},
        {0.6, 96, "600 480 96 96 8"},     {1.5, 72, "1500 1200 72 72 8"}, {0.56, 72, "558 446 72 72 8"},
        {0.58, 72, "578 462 72 72 8"}, {0.59, 72, "590 472 72 72 8"},
    };
    for (const Case &c : cases) {
        // The size comes from the factor alone and the dpi is only recorded. ASSERT leaves the
        // whole test at the first refusal, since the lines below dereference the result.
        const std::optional<QByteArray> png = graphic->resampeImage(c.factor, c.dpi);
        ASSERT_TRUE(png) << c.factor;
        EXPECT_TRUE(png->startsWith("\x89PNG")) << c.factor;
        if (haveIdentify)
            EXPECT_EQ(identified(*png, QStringLiteral("png")), QString::fromLatin1(c.identified)) << c.factor;
        else
            ADD_FAILURE() << "identify (ImageMagick, scripts/install-deps) is needed to read the resolution back";
    }
}

TEST(CLVImageResampling, largePassesCutIntoBandsWriteWhatOnePassWrites)
{
    // Passes of a million pixels or more are made in bands on several threads: the pixels are
    // those of the kernels run once over the whole picture.
    const auto graphic = resamplingPicture(gradientPicture(2400, 2000, QImage::Format_RGB32));
    // The representation is held in a local because the pointer taken next reads its samples and
    // must stay valid through both kernel runs.
    const BitmapImageRep source = *bestBitmapImageRep(graphic->imageValue());
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(source.samples().constData());
    const int n = source.samplesPerPixel();
    // Rows are rounded up to a multiple of 8 bytes: with four samples a pixel, 1199 pixels take
    // 4796 bytes and the row 4800. The same strides must go to the kernels and to the comparison
    // below, or the rows drift apart.
    const auto rowBytes = [n](int width) { return (qsizetype(n) * width + 7) / 8 * 8; };
    // 0.45: one halving to 1199 x 999, then 0.9 by interpolation to 1079 x 899.
    QByteArray half(rowBytes(1199) * 999, '\0');
    halveBitmap8(bytes, reinterpret_cast<std::uint8_t *>(half.data()), 2400, 2000, 1199, 999, 0, source.bytesPerRow(),
                 rowBytes(1199), n, n);
    // The second pass reads the halved buffer, not the source: 1199 * 0.9 = 1079.1 and 999 * 0.9 =
    // 899.1, both cut down.
    QByteArray expected(rowBytes(1079) * 899, '\0');
    interpolateBitmap8(reinterpret_cast<const std::uint8_t *>(half.constData()),
                       reinterpret_cast<std::uint8_t *>(expected.data()), 1199, 999, 1079, 899, rowBytes(1199),
                       rowBytes(1079), n, n);
    // 0.6: one interpolation to 1440 x 1200.
    QByteArray direct(qsizetype(n) * 1440 * 1200, '\0');
    interpolateBitmap8(bytes, reinterpret_cast<std::uint8_t *>(direct.data()), 2400, 2000, 1440, 1200,
                       source.bytesPerRow(), qsizetype(n) * 1440, n, n);
    // Holds a pointer to the expected pixels, so both buffers must outlive the loop. The row
    // length travels with it because one buffer has padded rows and the other is packed.
    struct Case {
        double factor;
        QSize size;
        const QByteArray *pixels;
        qsizetype rowBytes;
    };
    for (const Case &c : {Case{0.45, {1079, 899}, &expected, rowBytes(1079)},
                          Case{0.6, {1440, 1200}, &direct, qsizetype(n) * 1440}}) {
        const std::optional<QByteArray> png = graphic->resampeImage(c.factor, 72);
        ASSERT_TRUE(png);
        const std::optional<DecodedImageFile> decoded = decodeImageFile(*png).image;
        ASSERT_TRUE(decoded);
        // The sizes must agree before the pixel loop, which indexes both pictures by the expected
        // size.
        ASSERT_EQ(QSize(decoded->bitmap.pixelsWide(), decoded->bitmap.pixelsHigh()), c.size);
        const int colourBytes = 3; // the pad sample is not written
        int differing = 0;
        for (int y = 0; y < c.size.height(); ++y) {
            const std::uint8_t *got = decoded->bitmap.row(y);
            const auto *want = reinterpret_cast<const std::uint8_t *>(c.pixels->constData()) + y * c.rowBytes;
            // The two sides step by different amounts, since the decoded bitmap may have another
            // number of bytes per pixel than the kernels' buffer. Differences are counted, so a
            // mismatch gives one failure per factor and not one for each of over a million pixels.
            for (int x = 0; x < c.size.width(); ++x)
                differing += std::memcmp(got + x * decoded->bitmap.bytesPerPixel(), want + x * n, colourBytes) != 0;
        }
        EXPECT_EQ(differing, 0) << c.factor;
    }
}

TEST(CLVImageResampling, tooSmallDeepOrUnsoundFactorsAnswerNone)
{
    const auto graphic = resamplingPicture(gradientPicture(1000, 800, QImage::Format_RGB32));
    // 0.0069 asks for 6 x 5 pixels, just too few. NaN needs its own case because every ordered
    // comparison with it is false, so a plain lower bound would let it through.
    for (const double factor : {0.0069, 0.0, -0.5, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(graphic->resampeImage(factor, 72)) << factor;
    // 8 x 7 pixels asked is enough; the halving then stops at the first buffer under 7 wide.
    const std::optional<QByteArray> least = graphic->resampeImage(0.0088, 72);
    ASSERT_TRUE(least);
    // Seven halvings take the width through 499, 249, 124, 61, 30, 14 and 6, and the height
    // through 399, 199, 99, 49, 24, 11 and 5. No interpolation back up to 8 x 7 follows.
    EXPECT_EQ(imageWithData(*least).value_or(QImage()).size(), QSize(6, 5));
    EXPECT_FALSE(graphic->resampeImage(1000, 72)) << "a million pixels a side is past the caps";
    const auto deep = resamplingPicture(gradientPicture(100, 100, QImage::Format_RGBX64));
    EXPECT_FALSE(deep->resampeImage(0.5, 72)) << "16-bit RGB is not resampled";
    EXPECT_FALSE(CLVImage().resampeImage(0.5, 72)) << "no picture";
}

TEST(CLVImageResampling, deepGreyStaysSixteenBitsAndCmykIsKeptAsTiff)
{
    QImage grey(200, 100, QImage::Format_Grayscale16);
    // The largest value is 199 * 300 = 59700, which fits sixteen bits, while the step of 300 is no
    // multiple of 256, so the low bytes carry detail that an eight-bit result would lose.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            reinterpret_cast<std::uint16_t *>(grey.scanLine(y))[x] = std::uint16_t(x * 300);
    const auto greyGraphic = resamplingPicture(grey);
    const std::optional<QByteArray> png = greyGraphic->resampeImage(0.3, 200);
    ASSERT_TRUE(png);
    const std::optional<QImage> back = imageWithData(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format(), QImage::Format_Grayscale16);
    // One halving gives 99 x 49, then 0.6 gives 59.4 x 29.4, cut to 59 x 29.
    EXPECT_EQ(back->size(), QSize(59, 29));

    QByteArray inks(60 * 40 * 4, '\0');
    // Four bytes a pixel in the order cyan, magenta, yellow, black, so offset 1 is magenta. The
    // flat colour matters: averaging equal values gives 200 again, and any other value read back
    // means the inks were converted.
    for (qsizetype i = 0; i < inks.size(); i += 4)
        inks[i + 1] = char(200); // magenta
    const std::optional<BitmapImageRep> cmyk =
        BitmapImageRep::make(60, 40, BitmapLayout::CMYK32, 8, 0, inks, BitmapColorTag::DeviceCMYK);
    ASSERT_TRUE(cmyk);
    CLVImage cmykGraphic;
    cmykGraphic.setImageValue(ImageValue::withBitmap(*cmyk));
    const std::optional<QByteArray> tiff = cmykGraphic.resampeImage(0.5, 144);
    ASSERT_TRUE(tiff);
    // A TIFF opens with its byte order, II for little endian and MM for big endian, and either is
    // accepted.
    EXPECT_TRUE(tiff->startsWith("II*") || tiff->startsWith("MM")) << "CMYK is no PNG";
    const QString said = identified(*tiff, QStringLiteral("tif"));
    if (said.isEmpty())
        ADD_FAILURE() << "identify (ImageMagick, scripts/install-deps) is needed to read the resolution back";
    else
        EXPECT_EQ(said, QStringLiteral("29 19 144 144 8"));
    const std::optional<DecodedImageFile> decoded = decodeImageFile(*tiff).image;
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->bitmap.layout(), BitmapLayout::CMYK32);
    // Sixth pixel of the sixth row, second ink. The cast is needed because 200 turns negative
    // where char is signed.
    EXPECT_EQ(std::uint8_t(decoded->bitmap.row(5)[4 * 5 + 1]), 200) << "the inks come through as they were";
}

TEST(CLVImageResampling, resampledDataTakesThePicturesPlaceAtTheSameSizeOnThePage)
{
    const auto graphic = resamplingPicture(gradientPicture(1000, 800, QImage::Format_RGB32), {10, 20});
    const Rect before = graphic->hiddenBounds();
    const std::optional<QByteArray> png = graphic->resampeImage(0.3, 72);
    ASSERT_TRUE(png);
    // 299 pixels now cover the width that 1000 covered, so the bounds can only hold if the scale
    // on the page grows to match; the tolerance below allows for rounding in that.
    graphic->buildResampledImageWithNewData(*png);
    EXPECT_EQ(graphic->image().size(), QSize(299, 239));
    EXPECT_EQ(graphic->imageData(), png);
    const Rect after = graphic->hiddenBounds();
    EXPECT_NEAR(after.origin.x, before.origin.x, 1e-6);
    EXPECT_NEAR(after.origin.y, before.origin.y, 1e-6);
    EXPECT_NEAR(after.size.width, before.size.width, 1e-6);
    EXPECT_NEAR(after.size.height, before.size.height, 1e-6);
    // Data too short, no picture, or a picture of one pixel a side: nothing changes.
    const QByteArray line = test::encodedPicture(QImage(1, 50, QImage::Format_RGB32), "png");
    // The last of the three decodes properly and is refused for its width of one pixel alone. Each
    // round compares with the data installed above, so a change made by one of them would show.
    for (const QByteArray &bad : {QByteArray("12345678"), QByteArray(64, 'x'), line}) {
        graphic->buildResampledImageWithNewData(bad);
        EXPECT_EQ(graphic->imageData(), png);
    }
}

// --- frames -------------------------------------------------------------------------------------

std::shared_ptr<CLVImage> framesPicture(int count)
{
    std::vector<BitmapFrame> frames;
    for (int i = 0; i < count; ++i) {
        QByteArray samples;
        for (int p = 0; p < 16; ++p)
            samples.append(char(i * 20)).append(char(i * 20)).append(char(i * 20)).append(char(255));
        frames.push_back({samples, 0.05 * (i + 1)});
    }
    const std::optional<BitmapImageRep> bitmap =
        BitmapImageRep::makeAnimated(4, 4, BitmapLayout::RGBA32, 8, 0, std::move(frames));
    EXPECT_TRUE(bitmap);
    auto graphic = std::make_shared<CLVImage>();
    graphic->setImageValue(ImageValue::withBitmap(*bitmap));
    return graphic;
}

TEST(CLVImageAnimation, theFrameRuleWithAndWithoutWrap)
{
    const auto ten = framesPicture(10);
    EXPECT_EQ(ten->numberOfFrames(), 10);
    EXPECT_TRUE(ten->acceptsAnimate());
    struct Case {
        std::int64_t asked;
        bool wrap;
        std::int64_t shown;
    };
    // Wrapping is no modulo: 12 of ten frames gives 0, not 2, and -1 gives the last frame. Without
    // wrap the number is held to the range 0 to 9.
    const Case cases[] = {{12, true, 0}, {-1, true, 9}, {12, false, 9}, {-1, false, 0},
                          {10, true, 0}, {10, false, 9}, {4, true, 4}, {4, false, 4}};
    for (const Case &c : cases) {
        ten->checkAndSetCurrentFrame(c.asked, c.wrap);
        EXPECT_EQ(ten->currentFrame(), c.shown) << c.asked << (c.wrap ? " with wrap" : " without");
    }
    ten->checkAndSetCurrentFrame(4, true);
    EXPECT_EQ(std::uint8_t(ten->image().pixelColor(1, 1).red()), 80) << "the picture shows frame 4";
    EXPECT_DOUBLE_EQ(ten->frameDuration(), 0.25);
    ten->setFrameDuration(0.5);
    EXPECT_DOUBLE_EQ(ten->frameDuration(), 0.5);

    // With a single frame, first and last coincide, so any number asked lands on 0, and there is
    // nothing to animate.
    const auto one = framesPicture(1);
    for (const std::int64_t asked : {-1, 1, 5}) {
        one->checkAndSetCurrentFrame(asked, true);
        EXPECT_EQ(one->currentFrame(), 0);
    }
    EXPECT_FALSE(one->acceptsAnimate());
    CLVJPGImage jpeg;
    EXPECT_FALSE(jpeg.acceptsAnimate());
    EXPECT_EQ(CLVImage().numberOfFrames(), 0);
    EXPECT_DOUBLE_EQ(CLVImage().frameDuration(), 0);
}

TEST(CLVImageAnimation, aTwoFrameGifTicksOnTheClockAndStopsAtTheTickThatFindsAnimationOff)
{
    // Red for 0.2 seconds, then blue for a delay of 0, which shows for a tenth of a second.
    const QByteArray gif = test::flatFramesGif(6, 6, {{qRgb(255, 0, 0), 20}, {qRgb(0, 0, 255), 0}});
    // GIF delays count hundredths of a second, so 20 is the 0.2 seconds expected below.
    auto graphic = std::make_shared<CLVImage>();
    ASSERT_TRUE(graphic->setImageData(gif));
    ASSERT_EQ(graphic->numberOfFrames(), 2);
    // Reads the picture anew at each call, so it follows the current frame.
    const auto shown = [&graphic] { return graphic->image().pixelColor(2, 2); };
    EXPECT_EQ(shown(), QColor(Qt::red));
    graphic->syncFrame();
    EXPECT_FALSE(graphic->animateTimer()) << "idle while animation is off";

    graphic->setAnimateImage(true);
    graphic->syncFrame();
    ASSERT_TRUE(graphic->animateTimer());
    // The clock: each tick comes when the pending timer's interval has passed.
    double now = 0;
    std::vector<std::pair<double, QColor>> seen;
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(graphic->animateTimer()->isActive());
        ASSERT_TRUE(graphic->animateTimer()->isSingleShot());
        // The interval must be read before the tick, because the tick moves to the next frame and
        // schedules that frame's own duration. No event loop runs here, so the pending timer
        // cannot fire by itself; the intervals 200, 100 and 200 milliseconds add up to 0.2, 0.3
        // and 0.5.
        now += graphic->animateTimer()->interval() / 1000.0;
        graphic->animateToNextFrame();
        seen.emplace_back(now, shown());
    }
    const std::vector<std::pair<double, QColor>> expected{
        {0.2, QColor(Qt::blue)}, {0.3, QColor(Qt::red)}, {0.5, QColor(Qt::blue)}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The times are sums of doubles, and 0.2 + 0.1 is not exactly 0.3.
        EXPECT_NEAR(seen[i].first, expected[i].first, 1e-9) << i;
        EXPECT_EQ(seen[i].second, expected[i].second) << i;
    }

    // Switched off while a tick is pending: that tick still moves the frame and schedules none.
    graphic->setAnimateImage(false);
    // Three ticks have left frame 1 showing, so this one wraps to 0. The timer object stays,
    // merely inactive, which is why it can still be asked below.
    graphic->animateToNextFrame();
    EXPECT_EQ(graphic->currentFrame(), 0);
    EXPECT_FALSE(graphic->animateTimer()->isActive());
    graphic->syncFrame();
    EXPECT_FALSE(graphic->animateTimer()->isActive());

    // Stored, and read back running once synced; a copy starts idle.
    graphic->setAnimateImage(true);
    const PlistDictionary stored = graphic->propertyListRepresentation();
    EXPECT_EQ(stored.value(QStringLiteral("AnimateImage")).toString(), QStringLiteral("YES"));
    auto read = std::make_shared<CLVImage>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_TRUE(read->animateImage());
    EXPECT_EQ(read->numberOfFrames(), 2) << "the stored GIF is decoded with its frames";
    ASSERT_TRUE(read->animateTimer()) << "loading on the main thread starts the chain";
    EXPECT_TRUE(read->animateTimer()->isActive());
    // The source is running at this point, so a copy without a timer shows that neither the timer
    // nor its pending tick is carried over.
    const auto copy = std::static_pointer_cast<CLVImage>(read->copyWithZone());
    EXPECT_FALSE(copy->animateTimer());
}

TEST(CLVImageAnimation, theRealTimerAdvancesTheFramesAndGoesWithTheGraphic)
{
    const QByteArray gif = test::flatFramesGif(4, 4, {{qRgb(255, 0, 0), 2}, {qRgb(0, 255, 0), 2}});
    auto graphic = std::make_shared<CLVImage>();
    ASSERT_TRUE(graphic->setImageData(gif));
    graphic->setAnimateImage(true);
    graphic->syncFrame();
    QElapsedTimer clock;
    clock.start();
    // Timers fire only while events are processed, so the loop pumps them in slices of at most 10
    // milliseconds. It ends at the first frame change or at the time limit, so a chain that never
    // ticks fails the check and does not hang.
    while (graphic->currentFrame() == 0 && clock.elapsed() < test::kConditionWaitMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(graphic->currentFrame(), 1) << "no tick came";
    // A QPointer turns null when its object is destroyed, which makes the deletion visible. It is
    // checked before events run again, so the timer must go at once and not by a deferred delete.
    const QPointer<QTimer> timer(const_cast<QTimer *>(graphic->animateTimer()));
    graphic.reset();
    EXPECT_TRUE(timer.isNull()) << "the timer goes with the graphic";
    // One more round of events gives anything still queued for the destroyed graphic the chance to
    // show itself as a crash.
    QCoreApplication::processEvents();
}

TEST(CLVImageAnimation, framesBeyondTheCapsLeaveTheFirstAlone)
{
    // Two frames of 600 x 600 take 2.75 megabytes: past a cap of 2, the first alone is kept.
    const QByteArray gif = test::flatFramesGif(600, 600, {{qRgb(255, 0, 0), 10}, {qRgb(0, 0, 255), 10}});
    ImageDecodeLimits limits;
    // One frame is 600 * 600 * 4 = 1,440,000 bytes, about 1.37 megabytes, so it fits the cap alone
    // while the pair does not. The decode still succeeds, with one frame in place of two.
    limits.allocationLimitMegabytes = 2;
    const std::optional<DecodedImageFile> capped = decodeImageFile(gif, limits).image;
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->bitmap.frameCount(), 1);
    // The same bytes under the default limits keep both frames, which shows that the cap and not
    // the file dropped the second.
    const std::optional<DecodedImageFile> whole = decodeImageFile(gif).image;
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->bitmap.frameCount(), 2);
    EXPECT_DOUBLE_EQ(whole->bitmap.frameDuration(1), 0.1);
}

} // namespace
} // namespace velloran
