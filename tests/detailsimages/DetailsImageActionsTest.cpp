// The image pages' field actions typed as the user types them: the PDF page (wrapping both
// ways, a step of one offered to Edit > Repeat), the resolution (raised to 4, changed only beyond
// 1.1, refused past the decoder's and the raster's caps), the width percent, the rotation, the
// frames, the composition and the colour space. Each change is one named step that undo takes
// back; refused entries and entries that are no finite number make no step and show the present
// value again.
#include "detailsimages/DetailsImageFixture.h"

#include "attributes/images/ImageDecoding.h"
#include "foundation/PlaneGeometry.h"
#include "platform/BitmapImageRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace velloran::test {
namespace {

// Drives the image pages as a user would and checks three things together: the picture's model,
// the text shown in the field and the undo manager. A picture is added without a step, selected so
// that its page appears, and changed through typeStep(), which closes the event's undo group so
// that the entry stands as a step of its own. Where canUndo() is false after a single undo, the
// entry made exactly one step and the setup made none. The pop-ups and the check box bypass
// typeStep(), so those tests close the group themselves.
struct DetailsImageActions : ::testing::Test, DetailsImageFixture {};

// Reads the bitmap behind the picture and not its size on the page, because resampling changes the
// pixels while the page size stays. A picture without a bitmap gives -1.
int pixelsWide(const CLVImage &image)
{
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image.imageValue());
    return bitmap ? bitmap->pixelsWide() : -1;
}

// Typed pages count from 1 and stored pages from 0. With five pages, "0" is index -1 and wraps to
// 4, and "6" is index 5 and wraps to 0. Repeat is offered by the typed distance before wrapping:
// "6" from index 1 ends on 0, one page back, yet offers nothing because it asked for four pages
// forward.
TEST_F(DetailsImageActions, thePdfPageWrapsBothWaysAndAStepOfOneIsOfferedToRepeat)
{
    const auto pdf = addPdf(5);
    ASSERT_TRUE(pdf);
    const struct {
        const char *typed;
        std::int64_t page;
        QString repeat;
    } rows[] = {
        {"0", 4, {}},
        {"6", 0, {}},
        {"-40", 4, {}},
        {"3", 2, QStringLiteral("pdfImageStepPage_Plus:|Next PDF page.")},
        {"1", 0, QStringLiteral("pdfImageStepPage_Minus:|Previous PDF page.")},
        // The same page again is still a step.
        {"2", 1, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        // The rows are measured from index 1, which makes "3" a step forward and "1" a step back.
        // It is set on the model directly, so it adds nothing to undo.
        pdf->setPageNumber(1);
        select({pdf});
        // The recorded offers are compared as a whole list, so one left from an earlier row would
        // fail this one.
        services.commandRepeats.clear();
        typeStep("imagePDFPageNumberTextField", QString::fromLatin1(row.typed));
        EXPECT_EQ(pdf->pageNumber(), row.page);
        EXPECT_EQ(text("imagePDFPageNumberTextField"), QString::number(row.page + 1));
        EXPECT_EQ(undoManager().undoActionName(), "Change PDF page.");
        EXPECT_EQ(offeredRepeats(), row.repeat.isEmpty() ? QStringList() : QStringList{row.repeat});
        undo();
        EXPECT_EQ(pdf->pageNumber(), 1);
    }

    // Text without a number is no page 0, which would wrap to the last.
    pdf->setPageNumber(1);
    select({pdf});
    typeStep("imagePDFPageNumberTextField", QStringLiteral("last"));
    EXPECT_EQ(pdf->pageNumber(), 1);
    EXPECT_FALSE(undoManager().canUndo());

    // The stepper steps through the same action, wrapping past the last page.
    pdf->setPageNumber(4);
    select({pdf});
    services.commandRepeats.clear();
    auto *stepper = drawer().detailsTabView()->findChild<QSpinBox *>(QStringLiteral("imagePDFPageNumberStepper"));
    ASSERT_NE(stepper, nullptr);
    // Index 4 plus one is 5, which wraps to 0. The distance before the wrap is still one, so the
    // forward command is offered although the stored page falls from 4 to 0.
    stepper->stepBy(1);
    EXPECT_EQ(pdf->pageNumber(), 0);
    EXPECT_EQ(offeredRepeats(), QStringList{"pdfImageStepPage_Plus:|Next PDF page."});
}

// "3" is index 2, which wraps to 0 in a PDF of one page, the page already shown. No step is made
// here, while retyping the present page of a longer PDF does make one.
TEST_F(DetailsImageActions, aOnePagePdfShowsPageOneAndMakesNoStep)
{
    const auto pdf = addPdf(1);
    select({pdf});
    type("imagePDFPageNumberTextField", QStringLiteral("3"));
    EXPECT_EQ(text("imagePDFPageNumberTextField"), "1");
    EXPECT_EQ(pdf->pageNumber(), 0);
    EXPECT_FALSE(undoManager().canUndo());
}

// The pixels a side are points times dots per inch over 72, so 144 asks for 800 x 400. 73 is 1
// away from 72, inside the 1.1 tolerance. 5760 asks for 32,000 x 16,000, or 512,000,000 pixels,
// against a cap of 268,435,456. A refused row expects 72.0 in the field, the present value and not
// the typed one.
TEST_F(DetailsImageActions, theResolutionResamplesWithinItsBoundsAndRefusesBitmapsPastTheCaps)
{
    // 400 x 200 pixels over 400 points: 72 dots per inch.
    const auto image = addBitmap(400, 200);
    const struct {
        QString typed;
        const char *shown;
        bool step;
    } rows[] = {
        {QStringLiteral("144"), "144.0", true},
        {QStringLiteral("2"), "4.0", true},      // raised to 4
        {QStringLiteral("73"), "72.0", false},   // within 1.1 of 72
        {QStringLiteral("7200"), "72.0", false}, // 40,000 pixels a side: past the raster
        {QStringLiteral("5760"), "72.0", false}, // 32,000 × 16,000 pixels: past 2^28
        {overflowingEntry(), "72.0", false},
        {QStringLiteral("dpi"), "72.0", false}, // no number, not 0 raised to 4
    };
    for (const auto &row : rows) {
        // The overflowing entry is 601 characters long, so the trace keeps just its start.
        SCOPED_TRACE(row.typed.left(12).toStdString());
        select({image});
        typeStep("imageDotsPerInchXTextField", row.typed);
        EXPECT_EQ(text("imageDotsPerInchXTextField"), row.shown);
        EXPECT_NEAR(image->hiddenBounds().size.width, 400, 1e-9) << "the picture keeps its size on the page";
        // A refused entry must leave the bitmap itself alone, not just the text. There is no step
        // to take back, so the row ends here.
        if (!row.step) {
            EXPECT_EQ(pixelsWide(*image), 400);
            EXPECT_FALSE(undoManager().canUndo());
            continue;
        }
        EXPECT_EQ(undoManager().undoActionName(), "Change Image DPI");
        // Undo must restore the full 400 pixels and not scale the resampled ones up. It also gives
        // the next row the same 72 dots per inch to start from.
        undo();
        EXPECT_EQ(pixelsWide(*image), 400);
        EXPECT_FALSE(undoManager().canUndo());
    }

    // Undo gives back a picture that had no stored bytes.
    QImage pixels(300, 30, QImage::Format_RGB32);
    pixels.fill(qRgb(200, 40, 40));
    // No encoded data is passed here, unlike in addBitmap(), so undo has to restore the pixels
    // without a PNG to decode. At 36 dots per inch, 300 points need about 150 pixels.
    const auto pasted = CLVImage::imageGraphicWithImage(pixels, {200, 600});
    addQuietly(pasted);
    select({pasted});
    typeStep("imageDotsPerInchXTextField", QStringLiteral("36"));
    EXPECT_LT(pixelsWide(*pasted), 300);
    undo();
    EXPECT_EQ(pixelsWide(*pasted), 300);
    EXPECT_NEAR(pasted->hiddenBounds().size.width, 300, 1e-9);

    // A strip of few pixels passes the raster's side long before the pixel cap.
    const auto strip = addBitmap(400, 8, {200, 500});
    select({strip});
    // 7200 asks for 40,000 x 800, which is 32,000,000 pixels and far below 2^28, so the refusal
    // has to come from the length of the side.
    typeStep("imageDotsPerInchXTextField", QStringLiteral("7200"));
    EXPECT_EQ(pixelsWide(*strip), 400);
    EXPECT_FALSE(undoManager().canUndo());
    EXPECT_EQ(text("imageDotsPerInchXTextField"), "72.0");
}

TEST_F(DetailsImageActions, halfTheSourceWidthHalvesTheWidthAboutThePlacementPointAndUndoesThroughTheWidth)
{
    const auto image = addBitmap(100, 50, {200, 200});
    select({image});
    // The document's percent format decides what a user types for one half, so the entry is
    // derived from the ratio and not written as a fixed number.
    const double half = document->displayDetails().percentFormat().valueWithRatio(0.5);
    typeStep("imageWidthPercentTextField", QString::number(half));
    EXPECT_NEAR(image->reportingSize().width, 50, 1e-9);
    // The height stays at 50: the width percent changes one side and does not keep the
    // proportions.
    EXPECT_NEAR(image->reportingSize().height, 50, 1e-9);
    EXPECT_NEAR(image->hiddenBounds().origin.x, 200, 1e-9);
    EXPECT_EQ(undoManager().undoActionName(), "Change Image Width");
    undo();
    EXPECT_NEAR(image->reportingSize().width, 100, 1e-9);
    // Redo runs the width action again, with the width the percent gave.
    undoManager().redo();
    EXPECT_NEAR(image->reportingSize().width, 50, 1e-9);
}

TEST_F(DetailsImageActions, aRotationEntryAsksForTheOppositeDirectionAboutTheCentre)
{
    const auto image = addBitmap(100, 50, {200, 200});
    select({image});
    typeStep("imageRotationTextField", QStringLiteral("90"));
    // The model holds -90 for a typed 90, while the field below goes on showing 90.00, so the
    // change of sign stays out of the user's sight.
    EXPECT_NEAR(transformScalesAndRotation(image->combinedTransforms()).rotationDegrees, -90, 1e-9);
    const Rect turned = image->hiddenBounds();
    // The unturned picture spans 200 to 300 across and 200 to 250 down, so its centre is (250,
    // 225). A quarter turn about that point keeps the centre and swaps the sides, leaving a width
    // of 50.
    EXPECT_NEAR(turned.origin.x + turned.size.width / 2, 250, 1e-9);
    EXPECT_NEAR(turned.origin.y + turned.size.height / 2, 225, 1e-9);
    EXPECT_NEAR(turned.size.width, 50, 1e-9);
    EXPECT_EQ(text("imageRotationTextField"), "90.00");
    EXPECT_EQ(undoManager().undoActionName(), "Change Image Rotation");

    // The same direction again changes nothing.
    typeStep("imageRotationTextField", QStringLiteral("90"));
    // If the repeated 90 had made a step, this undo would take back that one, leaving the rotation
    // at -90 and a step still waiting.
    undo();
    EXPECT_NEAR(transformScalesAndRotation(image->combinedTransforms()).rotationDegrees, 0, 1e-9);
    EXPECT_FALSE(undoManager().canUndo());
}

// The typed text is computed from the fixture because lengths, positions and percents depend on
// the document's units and formats, while the expected values are in the model's own terms. The
// rows share one picture, so the undo at the end of a row also prepares the next.
TEST_F(DetailsImageActions, eachValueFieldMakesOneNamedStepThatUndoRestores)
{
    const auto image = addBitmap(100, 50, {200, 200});
    const struct {
        const char *field;
        std::function<QString(DetailsImageActions &)> typed;
        std::function<double(CLVImage &)> value;
        double changed;
        const char *step;
    } rows[] = {
        {"imageWidthTextField", [](DetailsImageActions &t) { return t.typedLength(60); },
         [](CLVImage &i) { return i.reportingSize().width; }, 60, "Change Image Width"},
        {"imageHeightTextField", [](DetailsImageActions &t) { return t.typedLength(30); },
         [](CLVImage &i) { return i.reportingSize().height; }, 30, "Change Image Height"},
        {"imageXPositionTextField",
         [](DetailsImageActions &t) {
             // The position 150 is converted from screen to native and then to document units, the
             // reverse of what the entry goes through. Twelve decimals keep the rounding of the
             // text well inside the 1e-6 tolerance.
             return QString::number(t.layer().docLengthFromNativeLength(t.layer().xNativePositionFromXScreenPosition(150)), 'f', 12);
         },
         [](CLVImage &i) { return i.hiddenBounds().origin.x; }, 150, "Change Image X Position"},
        {"imageCompositionPercentTextField",
         [](DetailsImageActions &t) {
             return QString::number(t.document->displayDetails().percentFormat().valueWithRatio(0.4));
         },
         [](CLVImage &i) { return i.imageFraction(); }, 0.4, "Change Image Composition Percent"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.field);
        select({image});
        const double before = row.value(*image);
        typeStep(row.field, row.typed(*this));
        EXPECT_NEAR(row.value(*image), row.changed, 1e-6);
        EXPECT_EQ(undoManager().undoActionName(), row.step);
        undo();
        EXPECT_NEAR(row.value(*image), before, 1e-6);
        EXPECT_FALSE(undoManager().canUndo());
    }
}

TEST_F(DetailsImageActions, theCompositeOperationAndColourSpacePopUpsMakeNamedSteps)
{
    const auto image = addBitmap(20, 20);
    select({image});
    auto *operation = drawer().detailsTabView()->findChild<QComboBox *>(QStringLiteral("imageCompositionOperationPopup"));
    ASSERT_NE(operation, nullptr);
    Q_EMIT operation->textActivated(CLVImage::compositeOperationName(std::uint64_t(ImageCompositeOperation::Xor), true));
    // Emitting the signal runs the handler outside the event loop, so nothing else ends the undo
    // group before the step is checked.
    undoManager().closeEventGroup();
    EXPECT_EQ(image->compositeOperation(), ImageCompositeOperation::Xor);
    EXPECT_EQ(undoManager().undoActionName(), "Change Image Composition Operation");
    undo();
    EXPECT_EQ(image->compositeOperation(), ImageCompositeOperation::SourceOver);

    auto *space = drawer().detailsTabView()->findChild<QComboBox *>(QStringLiteral("imageColorSpacePopup"));
    ASSERT_NE(space, nullptr);
    Q_EMIT space->textActivated(QStringLiteral("CMYK"));
    undoManager().closeEventGroup();
    EXPECT_EQ(bestBitmapImageRep(image->imageValue())->colorModel(), BitmapColorModel::CMYK);
    EXPECT_EQ(undoManager().undoActionName(), "Change Image Color Space");
    // CMYK for a CMYK picture changes nothing.
    Q_EMIT space->textActivated(QStringLiteral("CMYK"));
    undoManager().closeEventGroup();
    // A second step for the repeated CMYK would be the one undone here, and the picture would
    // still be CMYK.
    undo();
    EXPECT_EQ(bestBitmapImageRep(image->imageValue())->colorModel(), BitmapColorModel::RGB);
    EXPECT_FALSE(undoManager().canUndo());
}

// Frames are typed as they are stored, counting from 0, unlike PDF pages: "4" gives frame 4. With
// ten frames, "10" is one past the last and wraps to 0, and "-1" wraps to 9.
TEST_F(DetailsImageActions, gifFramesWrapAndDurationsAndAnimationAreSteps)
{
    const auto gif = addGif(10);
    // Frame 3 is not the result of any row, so every row is a real change and undo has a distinct
    // frame to return to.
    gif->checkAndSetCurrentFrame(3, false);
    const struct {
        const char *typed;
        std::int64_t frame;
    } rows[] = {{"10", 0}, {"-1", 9}, {"4", 4}, {"1000000", 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        select({gif});
        typeStep("gifFrameNumberTextField", QString::fromLatin1(row.typed));
        EXPECT_EQ(gif->currentFrame(), row.frame);
        EXPECT_EQ(undoManager().undoActionName(), "Change GIF Frame");
        undo();
        EXPECT_EQ(gif->currentFrame(), 3);
    }

    select({gif});
    typeStep("gifFrameDurationTextField", QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(gif->frameDuration(), 0.5);
    EXPECT_EQ(undoManager().undoActionName(), "Change Frame Duration");
    undo();
    // The fixture builds its frames with a duration of a tenth of a second, so this is the value
    // from the GIF data coming back.
    EXPECT_NEAR(gif->frameDuration(), 0.1, 1e-9);

    auto *animate = drawer().detailsTabView()->findChild<QCheckBox *>(QStringLiteral("gifAnnimateCheckBox"));
    ASSERT_NE(animate, nullptr);
    animate->click();
    undoManager().closeEventGroup();
    EXPECT_TRUE(gif->animateImage());
    EXPECT_EQ(undoManager().undoActionName(), "Change Animate Image");
    undo();
    EXPECT_FALSE(gif->animateImage());
    EXPECT_FALSE(undoManager().canUndo());
}

// The overflowing entry multiplies two numbers near 10^300. Either one fits a double, but the
// product, near 10^600, is past the largest, about 1.8 x 10^308. The duration of -2 is finite and
// is refused for its sign.
TEST_F(DetailsImageActions, entriesThatAreNoFiniteNumberAndNegativeDurationsAreRefused)
{
    const auto image = addBitmap(100, 50);
    const auto gif = addGif(4);
    const struct {
        std::shared_ptr<CLVGraphic> graphic;
        const char *field;
        QString typed;
    } rows[] = {
        {image, "imageWidthTextField", overflowingEntry()},
        {image, "imageHeightPercentTextField", overflowingEntry()},
        {image, "imageYPositionTextField", overflowingEntry()},
        {image, "imageRotationTextField", overflowingEntry()},
        {image, "imageDotsPerInchYTextField", overflowingEntry()},
        {image, "imageCompositionPercentTextField", overflowingEntry()},
        {gif, "gifFrameNumberTextField", overflowingEntry()},
        {gif, "gifFrameDurationTextField", overflowingEntry()},
        {gif, "gifFrameDurationTextField", QStringLiteral("-2")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.field);
        select({row.graphic});
        // Read after select(), since the rows switch between the bitmap and the GIF and the field
        // must show the selected picture's value.
        const QString before = text(row.field);
        typeStep(row.field, row.typed);
        EXPECT_FALSE(undoManager().canUndo());
        EXPECT_EQ(text(row.field), before);
    }
    // An empty undo stack and an unchanged field would not reveal a value written to the model
    // without a step, so the width and the duration are read directly.
    EXPECT_EQ(image->reportingSize().width, 100);
    EXPECT_NEAR(gif->frameDuration(), 0.1, 1e-9);
}

} // namespace
} // namespace velloran::test
