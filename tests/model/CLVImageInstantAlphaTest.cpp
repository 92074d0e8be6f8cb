// The image graphic's instant-alpha session: the limit of a tolerance, the preview, a drag back
// in to a smaller tolerance, Clear Color and Restore Color with undo and redo, a CMYK picture
// edited through its CMYKA working bitmap, a masked picture saved and read back with its bytes
// unchanged, a hostile stored mask ignored, and the pictures that take no instant alpha.
#include "model/image/CLVImage.h"

#include "attributes/images/BitmapTiffWriter.h"
#include "attributes/images/ImageDecoding.h"
#include "attributes/images/InstantAlphaMask.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/document/LayerInspectorRecord.h"
#include "platform/UndoManager.h"
#include "support/EncodedPictures.h"
#include "support/FakeViewHost.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A 12 x 8 white picture with a light grey column (difference 30) at 3 and a red block over
// columns 8 to 11, placed at (100, 50).
QImage stripedPicture()
{
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 8; ++y) {
        picture.setPixel(3, y, qRgb(245, 245, 245));
        for (int x = 8; x < 12; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    }
    return picture;
}

struct SessionRig {
    CLVDocument document;
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
    std::shared_ptr<CLVImage> image = std::make_shared<CLVImage>();
    QByteArray png;

    explicit SessionRig(const QByteArray &data = test::encodedPicture(stripedPicture(), "PNG")) : png(data)
    {
        EXPECT_TRUE(image->setImageData(png));
        image->setImagePoint({100, 50});
        image->setGraphicDocument(&document);
        document.activeLayer()->addGraphic(image);
        image->copyControllerTriad(&controller, nullptr);
        document.undoManager().removeAllActions();
    }
    // The press on pixel (x, y).
    void press(int x, int y) { image->beginInstantAlphaWithPoint({100 + x + 0.3, 50 + y - 0.2}); }
    [[nodiscard]] BitmapImageRep shown() const { return *bestBitmapImageRep(image->imageValue()); }
    [[nodiscard]] int alpha(int x, int y) const
    {
        const BitmapImageRep bitmap = shown();
        return bitmap.row(y)[x * bitmap.bytesPerPixel() + bitmap.bytesPerPixel() - 1];
    }
    // One character a pixel of row y: 0 cleared, p preview, - opaque.
    [[nodiscard]] std::string alphaRow(int y) const
    {
        std::string row;
        for (int x = 0; x < shown().pixelsWide(); ++x) {
            const int a = alpha(x, y);
            row += a == 0 ? '0' : a == kMaskAlphaPreview ? 'p' : a == 255 ? '-' : '?';
        }
        return row;
    }
    void closeStep() { document.undoManager().closeEventGroup(); }
};

TEST(CLVImageInstantAlpha, theLimitIsFiveHundredFortyTimesTheToleranceAndAtLeastTwo)
{
    for (const auto &[tolerance, limit] : {std::pair{0.0, 2U}, std::pair{0.003, 2U}, std::pair{0.5, 270U},
                                           std::pair{0.1, 54U}}) {
        SessionRig rig;
        rig.press(1, 1);
        ASSERT_TRUE(rig.image->instantAlphaImageMask());
        EXPECT_TRUE(rig.image->iterateInstantAlpha(tolerance));
        EXPECT_EQ(rig.image->instantAlphaImageMask()->matchLimit(), limit) << tolerance;
    }
}

TEST(CLVImageInstantAlpha, theRegionIsPreviewedHalfTransparentOverItsContrastColourAndRedrawn)
{
    SessionRig rig;
    rig.press(1, 1);
    // The press clears the seed at once.
    EXPECT_EQ(rig.alphaRow(0), "000---------");
    EXPECT_EQ(rig.image->maskBackingImage().has_value(), true);
    const std::optional<Color> backdrop = rig.image->instantAlphaBackdropColor();
    ASSERT_TRUE(backdrop);
    EXPECT_DOUBLE_EQ(backdrop->alpha, 0.6);

    rig.view.clearRecords();
    EXPECT_TRUE(rig.image->iterateInstantAlpha(0.003));
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(rig.alphaRow(y), "ppp---------") << y;
    EXPECT_FALSE(rig.view.invalidatedGraphics.empty());
    // Asking again with the same tolerance changes nothing and answers that it is done.
    const BitmapImageRep before = rig.shown();
    EXPECT_TRUE(rig.image->iterateInstantAlpha(0.003));
    EXPECT_TRUE(rig.shown().samePixels(before));
    // The stored bytes never change during a session.
    EXPECT_EQ(*rig.image->imageData(), rig.png);
}

TEST(CLVImageInstantAlpha, draggingBackInPreviewsExactlyTheRegionOfTheSmallerTolerance)
{
    SessionRig rig;
    rig.press(1, 1);
    // The grey column differs by 30: inside from limit 31 on.
    const std::string large = "pppppppp----";
    const std::string small = "ppp---------";
    struct Step {
        double tolerance;
        std::uint64_t limit;
        const std::string &region;
        std::size_t held;
    };
    const Step steps[] = {
        {0.1, 54, large, 0},
        // Down twice: each time from the seed, the mask left behind kept.
        {0.05, 27, small, 1},
        {0.003, 2, small, 2},
        // Up again: the same mask grows on, past the column it stopped at.
        {0.075, 40, large, 2},
        // Down: from the held mask of limit 27, grown on to the new limit.
        {0.06, 32, large, 3},
        {0.055, 29, small, 4},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.tolerance);
        EXPECT_TRUE(rig.image->iterateInstantAlpha(step.tolerance));
        EXPECT_EQ(rig.image->instantAlphaImageMask()->matchLimit(), step.limit);
        for (const int y : {0, 4, 7})
            EXPECT_EQ(rig.alphaRow(y), step.region);
        EXPECT_EQ(rig.image->heldAlphaImageMaskCount(), step.held);
    }
}

TEST(CLVImageInstantAlpha, clearAndRestoreAreUndoneAndRedone)
{
    SessionRig rig;
    rig.press(1, 1);
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.1));
    rig.image->endInstantAlphaSession();
    rig.closeStep();
    UndoManager &undo = rig.document.undoManager();
    const std::string cleared = "00000000----";
    const std::string opaque = "------------";
    EXPECT_EQ(rig.alphaRow(2), cleared);
    EXPECT_FALSE(rig.image->instantAlphaImageMask());
    EXPECT_FALSE(rig.image->instantAlphaBackdropColor());
    EXPECT_TRUE(rig.image->acceptsRemoveInstantAlpha());
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Clear Color"));

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(rig.alphaRow(2), opaque);
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(rig.alphaRow(2), cleared);

    // A second session adds to the first.
    rig.press(9, 3);
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.003));
    rig.image->endInstantAlphaSession();
    rig.closeStep();
    EXPECT_EQ(rig.alphaRow(2), "000000000000");

    rig.image->removeInstantAlpha();
    rig.closeStep();
    EXPECT_EQ(rig.alphaRow(2), opaque);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Restore Color"));
    EXPECT_FALSE(rig.image->acceptsRemoveInstantAlpha());
    EXPECT_FALSE(rig.image->propertyListRepresentation().contains(QString::fromLatin1(kAlphaMaskKey)));

    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(rig.alphaRow(2), "000000000000");
    EXPECT_TRUE(rig.image->acceptsRemoveInstantAlpha());
    EXPECT_TRUE(rig.image->propertyListRepresentation().contains(QString::fromLatin1(kAlphaMaskKey)));
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(rig.alphaRow(2), opaque);
}

TEST(CLVImageInstantAlpha, aCmykPictureIsEditedAndRestoredInItsCmykaWorkingBitmap)
{
    // No ink, with a black pixel at (3, 0).
    QByteArray samples(4 * 4 * 3, '\0');
    samples[3 * 4 + 3] = char(255);
    const std::optional<BitmapImageRep> cmyk =
        BitmapImageRep::make(4, 3, BitmapLayout::CMYK32, 8, 0, samples, BitmapColorTag::DeviceCMYK);
    ASSERT_TRUE(cmyk);
    SessionRig rig(tiffDataWithBitmapRep(*cmyk, ExportProfile::GenericCMYK, false, 1));
    rig.press(0, 2);
    ASSERT_TRUE(rig.image->instantAlphaImageMask());
    EXPECT_TRUE(rig.image->instantAlphaImageMask()->isCMYK());
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.003));
    rig.image->endInstantAlphaSession();
    rig.closeStep();
    EXPECT_EQ(rig.shown().layout(), BitmapLayout::CMYKA40);
    EXPECT_EQ(rig.alphaRow(0), "000-");
    EXPECT_TRUE(rig.image->sumAlphaMask()->isCMYK());

    rig.image->removeInstantAlpha();
    EXPECT_EQ(rig.alphaRow(0), "----");
    // The inks are the picture's own: only the fifth byte of each pixel was written.
    const BitmapImageRep restored = rig.shown();
    for (int x = 0; x < 4; ++x)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(restored.row(0)[x * 5 + c], x == 3 && c == 3 ? 255 : 0);
    EXPECT_EQ(rig.image->clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
}

TEST(CLVImageInstantAlpha, aMaskedPictureIsStoredUnmaskedBesideItsMaskAndReadBackMasked)
{
    SessionRig rig;
    rig.press(1, 1);
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.1));
    rig.image->endInstantAlphaSession();
    const PlistDictionary stored = rig.image->propertyListRepresentation();
    ASSERT_TRUE(stored.value(QString::fromLatin1(kAlphaMaskKey)).isDictionary());
    EXPECT_EQ(stored.value(u"ImageDataDataArchive").toDictionary().value(u"ArchiveData").toData(), rig.png);

    CLVImage read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_TRUE(bestBitmapImageRep(read.imageValue())->samePixels(rig.shown()));
    EXPECT_EQ(*read.imageData(), rig.png);
    EXPECT_TRUE(read.acceptsRemoveInstantAlpha());
    read.removeInstantAlpha();
    EXPECT_EQ(bestBitmapImageRep(read.imageValue())->row(2)[3], 255);

    // A picture without bytes of its own is stored as its unmasked picture.
    CLVImage bare;
    bare.setImage(stripedPicture());
    bare.beginInstantAlphaWithPoint({0.2, 0.2});
    ASSERT_TRUE(bare.iterateInstantAlpha(0.003));
    bare.endInstantAlphaSession();
    const PlistDictionary bareStored = bare.propertyListRepresentation();
    ASSERT_TRUE(bareStored.contains(QString::fromLatin1(kAlphaMaskKey)));
    CLVImage bareRead;
    bareRead.loadPropertyListRepresentation(bareStored);
    EXPECT_TRUE(bestBitmapImageRep(bareRead.imageValue())->samePixels(*bestBitmapImageRep(bare.imageValue())));
    bareRead.removeInstantAlpha();
    EXPECT_EQ(bestBitmapImageRep(bareRead.imageValue())->row(0)[3], 255);
}

TEST(CLVImageInstantAlpha, aCopyKeepsTheMaskAndStoresItApartFromTheOriginal)
{
    SessionRig rig;
    rig.press(1, 1);
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.1));
    rig.image->endInstantAlphaSession();
    rig.closeStep();
    const std::shared_ptr<CLVGraphic> copy = rig.image->copyWithZone();
    auto &image = static_cast<CLVImage &>(*copy);
    EXPECT_TRUE(image.acceptsRemoveInstantAlpha());

    // What a paste reads back shows the cleared pixels cleared.
    CLVImage pasted;
    pasted.loadPropertyListRepresentation(image.propertyListRepresentation());
    EXPECT_TRUE(bestBitmapImageRep(pasted.imageValue())->samePixels(rig.shown()));

    // Restoring the copy leaves the original masked.
    image.removeInstantAlpha();
    EXPECT_EQ(bestBitmapImageRep(image.imageValue())->row(2)[3], 255);
    EXPECT_EQ(rig.alphaRow(2), "00000000----");
}

TEST(CLVImageInstantAlpha, anUndoneSessionLeavesTheStoredMask)
{
    SessionRig rig;
    rig.press(1, 1);
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.1));
    rig.image->endInstantAlphaSession();
    rig.closeStep();
    rig.press(9, 3);
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.003));
    rig.image->endInstantAlphaSession();
    rig.closeStep();
    UndoManager &undo = rig.document.undoManager();
    const auto storedRow = [&rig] {
        CLVImage read;
        read.loadPropertyListRepresentation(rig.image->propertyListRepresentation());
        const BitmapImageRep bitmap = *bestBitmapImageRep(read.imageValue());
        std::string row;
        for (int x = 0; x < bitmap.pixelsWide(); ++x)
            row += bitmap.row(2)[x * bitmap.bytesPerPixel() + bitmap.bytesPerPixel() - 1] == 0 ? '0' : '-';
        return row;
    };
    EXPECT_EQ(storedRow(), "000000000000");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(rig.alphaRow(2), "00000000----");
    EXPECT_EQ(storedRow(), "00000000----");
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(storedRow(), "000000000000");
}

TEST(CLVImageInstantAlpha, aStoredMaskOfAnotherSizeIsIgnoredAndOneReachingOutsideIsMended)
{
    SessionRig rig;
    PlistDictionary stored = rig.image->propertyListRepresentation();
    CLVImageMask mask(8, 12);
    mask.imageRowMaskForRow(2, true)->setRuns({{10, 900}});
    PlistDictionary hostile = mask.propertyListRepresentation();
    PlistArray rows = hostile.value(u"RowMasks").toArray();
    PlistDictionary far;
    far.insert(QStringLiteral("RowIndex"), PlistValue::string(QStringLiteral("4000")));
    far.insert(QStringLiteral("Ranges"), PlistArray());
    rows.append(far);
    hostile.insert(QStringLiteral("RowMasks"), rows);
    stored.insert(QString::fromLatin1(kAlphaMaskKey), hostile);
    CLVImage mended;
    mended.loadPropertyListRepresentation(stored);
    EXPECT_EQ(bestBitmapImageRep(mended.imageValue())->row(2)[10 * 4 + 3], 0);
    EXPECT_EQ(bestBitmapImageRep(mended.imageValue())->row(2)[9 * 4 + 3], 255);

    hostile.insert(QStringLiteral("RowsHigh"), PlistValue::string(QStringLiteral("80")));
    stored.insert(QString::fromLatin1(kAlphaMaskKey), hostile);
    CLVImage ignored;
    ignored.loadPropertyListRepresentation(stored);
    EXPECT_FALSE(ignored.maskBackingImage());
    EXPECT_FALSE(ignored.acceptsRemoveInstantAlpha());
    EXPECT_EQ(qAlpha(ignored.image().pixel(10, 2)), 255);
    EXPECT_EQ(qAlpha(mended.image().pixel(10, 2)), 0);
}

TEST(CLVImageInstantAlpha, sixteenBitPicturesTakeNoInstantAlphaAndMappingDropsTheMasks)
{
    QImage deep(4, 4, QImage::Format_RGBA64);
    deep.fill(Qt::white);
    SessionRig sixteen(test::encodedPicture(deep, "PNG"));
    ASSERT_EQ(sixteen.shown().bitsPerSample(), 16);
    sixteen.press(1, 1);
    EXPECT_FALSE(sixteen.image->instantAlphaImageMask());
    EXPECT_FALSE(sixteen.image->maskBackingImage());
    EXPECT_TRUE(sixteen.image->iterateInstantAlpha(0.2));
    sixteen.image->endInstantAlphaSession();
    EXPECT_FALSE(sixteen.document.undoManager().canUndo());

    // Colour-space mapping keeps the picture as shown and leaves nothing to apply again.
    SessionRig rig;
    rig.press(1, 1);
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.003));
    rig.image->endInstantAlphaSession();
    rig.closeStep();
    mapLayerToColorSpace(*rig.document.activeLayer(), CLVSupportedColorSpace::DisplayP3);
    EXPECT_FALSE(rig.image->sumAlphaMask());
    EXPECT_FALSE(rig.image->maskBackingImage());
    EXPECT_EQ(rig.alpha(0, 0), 0);
    EXPECT_EQ(rig.alpha(5, 0), 255);
    EXPECT_FALSE(rig.image->propertyListRepresentation().contains(QString::fromLatin1(kAlphaMaskKey)));
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

TEST(CLVImageInstantAlpha, aPictureReplacedAfterClearingLeavesTheMasksNothingToApply)
{
    SessionRig rig;
    rig.press(1, 1);
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.003));
    rig.image->endInstantAlphaSession();
    ASSERT_TRUE(rig.image->acceptsRemoveInstantAlpha());
    // Another operation gives the graphic a picture of its own: nothing of the old masks shows
    // through it, is stored with it or is restored over it.
    QImage other(12, 8, QImage::Format_RGB32);
    other.fill(Qt::blue);
    rig.image->setImage(other);
    EXPECT_FALSE(rig.image->acceptsRemoveInstantAlpha());
    EXPECT_FALSE(rig.image->propertyListRepresentation().contains(QString::fromLatin1(kAlphaMaskKey)));
    rig.image->removeInstantAlpha();
    EXPECT_EQ(qBlue(rig.image->image().pixel(0, 0)), 255);
    // A new session starts from the picture shown.
    rig.press(1, 1);
    ASSERT_TRUE(rig.image->iterateInstantAlpha(0.003));
    rig.image->endInstantAlphaSession();
    EXPECT_EQ(rig.alphaRow(0), "000000000000");
}

} // namespace
} // namespace velloran
