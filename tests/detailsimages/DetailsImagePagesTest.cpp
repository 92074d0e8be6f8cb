// The image pages: a bitmap's "Image" page with its quality sub-page, a placed PDF's with the PDF
// sub-page in its place (the other kept, and the selected sub-page kept by its index), and an
// animated picture's "GIF" page with its frame controls.
#include "detailsimages/DetailsImageFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

namespace velloran::test {
namespace {

// Checks which page and sub-pages the details drawer shows for a bitmap, a placed PDF or an
// animated picture, and what their fields then hold. Each test adds its graphics, selects one so
// that the drawer fills its page, and reads the widgets back by object name. The label helper
// searches only for a QLabel and gives an empty string when there is none, so a missing caption
// fails its comparison instead of dereferencing null.
struct DetailsImagePages : ::testing::Test, DetailsImageFixture {
    [[nodiscard]] QString label(const char *name) const
    {
        auto *shown = drawer().detailsTabView()->findChild<QLabel *>(QString::fromLatin1(name));
        return shown ? shown->text() : QString();
    }
};

TEST_F(DetailsImagePages, aPdfSwapsItsSubPageInAtTheQualitySubPagesPlaceAndBack)
{
    const auto bitmap = addBitmap(40, 20);
    const auto pdf = addPdf(3);
    ASSERT_TRUE(pdf);
    select({bitmap});
    EXPECT_EQ(shownPage(), "Image");
    EXPECT_EQ(imageTabs(), (QStringList{"qualityImageTab", "sizeImageTab"}));

    // The selected index stays while the interchangeable sub-page changes under it.
    imageTabView()->setCurrentIndex(1);
    select({pdf});
    EXPECT_EQ(shownPage(), "Image");
    EXPECT_EQ(imageTabs(), (QStringList{"pdfImageTab", "sizeImageTab"}));
    // Index 1 is the size sub-page in both lists, so the user stays on it while index 0 changes
    // from quality to PDF.
    EXPECT_EQ(imageTabView()->currentIndex(), 1);
    EXPECT_EQ(text("imagePDFPageNumberTextField"), "1");
    EXPECT_EQ(label("imagePDFPageCountTextField"), "3");
    auto *stepper = drawer().detailsTabView()->findChild<QSpinBox *>(QStringLiteral("imagePDFPageNumberStepper"));
    ASSERT_NE(stepper, nullptr);
    // Pages count from 1 here, and the stepper must agree with the text field read above. With 3
    // pages the maximum is 3 + 1 = 4.
    EXPECT_EQ(stepper->value(), 1);
    EXPECT_EQ(stepper->maximum(), 4) << "one past the last page, so that a step wraps";

    imageTabView()->setCurrentIndex(0);
    select({bitmap});
    EXPECT_EQ(imageTabs(), (QStringList{"qualityImageTab", "sizeImageTab"}));
    // Index 0 was the PDF sub-page when the selection changed, so keeping the index now lands on
    // the quality sub-page.
    EXPECT_EQ(imageTabView()->currentWidget()->objectName(), "qualityImageTab");
    // The sub-page that is out is kept, with its fields.
    EXPECT_NE(field("imagePDFPageNumberTextField"), nullptr);
}

TEST_F(DetailsImagePages, theImagePageShowsPlaceSizeAndComposition)
{
    const auto bitmap = addBitmap(40, 20, {120, 80});
    bitmap->setImageFraction(0.25);
    bitmap->setCompositeOperation(ImageCompositeOperation::Copy);
    select({bitmap});
    CLVDisplayDetails &details = document->displayDetails();
    // The expected texts come from the drawing's own formatter for this layer, so the test holds
    // whatever units the drawing has.
    EXPECT_EQ(text("imageXPositionTextField"), details.across(120, layer()));
    EXPECT_EQ(text("imageYPositionTextField"), details.down(80, layer()));
    EXPECT_EQ(text("imageWidthTextField"), shownLength(40));
    EXPECT_EQ(text("imageHeightTextField"), shownLength(20));
    DisplayReportField quarter;
    details.reportRatio(&quarter, 0.25, layer());
    EXPECT_EQ(text("imageCompositionPercentTextField"), quarter.stringValue);
    auto *operation = drawer().detailsTabView()->findChild<QComboBox *>(QStringLiteral("imageCompositionOperationPopup"));
    ASSERT_NE(operation, nullptr);
    // The pop-up must show Copy under the name that CLVImage gives operation 1, which ties the
    // enum value to that index.
    EXPECT_EQ(operation->currentText(), CLVImage::compositeOperationName(1, true));
    EXPECT_EQ(text("imageRotationTextField"), "0.00");
}

TEST_F(DetailsImagePages, anAnimatedPictureShowsTheGifPageWithItsFramesLockedWhileItAnimates)
{
    const auto gif = addGif(3);
    select({gif});
    EXPECT_EQ(shownPage(), "GIF");
    // Unlike PDF pages, frames count from 0.
    EXPECT_EQ(text("gifFrameNumberTextField"), "0");
    EXPECT_EQ(text("gifFrameDurationTextField"), "0.100");
    EXPECT_EQ(label("gifNumberOfFramesTextField"), "(3)");
    EXPECT_EQ(text("gifImageWidthTextField"), shownLength(8));
    auto *stepper = drawer().detailsTabView()->findChild<QSpinBox *>(QStringLiteral("gifFrameNumberStepper"));
    ASSERT_NE(stepper, nullptr);
    // For three frames the stepper runs from -1, one below the first frame, to 4, the frame count
    // plus one.
    EXPECT_EQ(stepper->minimum(), -1);
    EXPECT_EQ(stepper->maximum(), 4);
    EXPECT_TRUE(field("gifFrameNumberTextField")->isEnabled());

    gif->setAnimateImage(true);
    // The page is synchronised by hand after the change to the graphic, so the checks below read
    // the new state.
    drawer().syncGDetailsDrawer();
    EXPECT_FALSE(field("gifFrameNumberTextField")->isEnabled());
    EXPECT_FALSE(stepper->isEnabled());
    EXPECT_TRUE(drawer().detailsTabView()->findChild<QCheckBox *>(QStringLiteral("gifAnnimateCheckBox"))->isChecked());
    gif->setAnimateImage(false);
    gif->stopAnimateTimer();
}

} // namespace
} // namespace velloran::test
