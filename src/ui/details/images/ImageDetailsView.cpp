/*
 * Fills the read-out of an image's technical details by one of two routes.
 * syncImageImageRepPopupWithImageRep chooses: a placed PDF or a picture without a bitmap goes to
 * loadPdfDetails, the rest to loadImageRep with the best bitmap. Both routes write the same
 * widgets, so each also sets the enabled state and the pop-up's items that the other may have left
 * behind. Lengths and ratios pass through a DetailsReporter, which needs a layer; without one
 * those fields keep their old text while the others are still filled.
 */
#include "ui/details/images/ImageDetailsView.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/CLVUnits.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/DrawingEditContext.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "platform/BitmapImageRep.h"
#include "ui/details/images/DetailsImageActions.h"
#include "ui/details/DetailsReports.h"

#include <QColorSpace>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <cmath>

namespace velloran {
namespace {

// The colour spaces the pop-up offers, in its order: grey, CMYK, RGB, P3, Adobe RGB, sRGB, none.
constexpr CLVSupportedColorSpace kImageColorSpaces[] = {
    CLVSupportedColorSpace::Gray,       CLVSupportedColorSpace::CMYK,         CLVSupportedColorSpace::GenericRGB,
    CLVSupportedColorSpace::DisplayP3,  CLVSupportedColorSpace::AdobeRGB1998, CLVSupportedColorSpace::SRGB,
    CLVSupportedColorSpace::None,
};

// Used both to fill the pop-up and to look an entry up in it, so the two texts agree even for a
// space without a name.
QString colorSpaceTitle(CLVSupportedColorSpace space)
{
    const QString title = supportedColorSpaceShortName(space);
    return title.isNull() ? QStringLiteral("???") : title;
}

QString kiloBytesText(double bytes)
{
    // A kilobyte is 1000 bytes here, not 1024: 12500 bytes are formatted as 12.5.
    return groupedNumberString(1, bytes / 1000);
}

// Dots per inch of pixels laid over a length in points; 72 for no length.
double dotsPerInch(int pixels, double points)
{
    // 600 pixels over 144 points, which is 2 inches, give 300. Adding 0.99 before the floor rounds
    // up a fraction larger than about a hundredth, so 601 pixels give 300.5 and show as 301.
    // Lengths up to 0.01 points skip the division, which would give a huge or infinite value.
    return points > 0.01 ? std::floor(pixels / (points / 72) + 0.99) : 72;
}

QLineEdit *addField(QFormLayout &form, const char *name, const char *label)
{
    auto *field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    form.addRow(clvLocalizedString(QString::fromLatin1(label)), field);
    return field;
}

// The reporter of a layer; none for an image outside any layer, whose fields then stay.
std::optional<DetailsReporter> reporterIn(CLVDisplayDetails &details, const CLVLayer *layer)
{
    return layer ? std::optional<DetailsReporter>(std::in_place, details, *layer) : std::nullopt;
}

// The rotation as it is typed: the direction of the picture's x axis with its sign reversed.
void showImageRotation(QLineEdit &field, const CLVImage &image)
{
    const NumberFormatter degrees{QStringLiteral("###0.00"), false, localeDecimalSeparator()};
    field.setText(formattedNumberString(degrees, imageShownRotation(image)));
}

} // namespace

ImageDetailsView::ImageDetailsView(QWidget *parent) : QWidget(parent)
{
    auto *form = new QFormLayout(this);
    colorSpace_ = new QComboBox(this);
    colorSpace_->setObjectName(QStringLiteral("imageColorSpacePopup"));
    form->addRow(clvLocalizedString(QStringLiteral("Color Space")), colorSpace_);
    bitsPerPixel_ = addField(*form, "imageBitsPerPixelTextField", "Bits/Pixel");
    dpiX_ = addField(*form, "imageDotsPerInchXTextField", "DPI X");
    dpiY_ = addField(*form, "imageDotsPerInchYTextField", "DPI Y");
    widthPercent_ = addField(*form, "imageWidthPercentTextField", "Width Scale");
    heightPercent_ = addField(*form, "imageHeightPercentTextField", "Height Scale");
    rotation_ = addField(*form, "imageRotationTextField", "Rotation");
    kiloBytes_ = addField(*form, "imageKiloBytesTextField", "kB");
    originalWidth_ = addField(*form, "imageOriginalWidthTextField", "Width");
    originalHeight_ = addField(*form, "imageOriginalHeightTextField", "Height");
    // The horizontal resolution is the one whose edit resamples the image.
    QPalette marked = dpiX_->palette();
    // Starts from the field's own palette and changes just the background of the text, so the
    // other colours stay.
    marked.setColor(QPalette::Base, QColor(255, 200, 200));
    dpiX_->setPalette(marked);
}

void ImageDetailsView::enableBitmapFields(bool enabled)
{
    colorSpace_->setEnabled(enabled);
    dpiX_->setEnabled(enabled);
    dpiY_->setEnabled(enabled);
}

void ImageDetailsView::syncImageImageRepPopupWithImageRep(const BitmapImageRep *representation, CLVImage &image,
                                                          CLVDisplayDetails &details)
{
    // Comes before both routes, ahead of the first length or ratio that is reported.
    details.checkLoadDisplayDimensions();
    // Comparing addresses tests for exactly this graphic class. The representation serves only as
    // a sign that there is a bitmap; the values shown come from the best bitmap of the image,
    // fetched below.
    if (!representation || &image.graphicClass() == &CLVPDFImage::staticGraphicClass()) {
        loadPdfDetails(image, details);
        return;
    }
    // If no best bitmap is found, nothing is written and the fields keep the details of the image
    // shown before.
    if (const std::optional<BitmapImageRep> best = bestBitmapImageRep(image.imageValue()))
        loadImageRep(*best, image, details);
}

void ImageDetailsView::loadPdfDetails(CLVImage &image, CLVDisplayDetails &details)
{
    const std::optional<DetailsReporter> report = reporterIn(details, image.graphicLayer());
    kiloBytes_->setText(kiloBytesText(image.imageData() ? double(image.imageData()->size()) : 0));
    const Rect bounds = image.hiddenBounds();
    // The two lengths are reported in the layer being edited, while the ratios further down use
    // the image's own layer. An image without a document has no edit context, so its own layer
    // serves for both.
    const CLVLayer *active = image.graphicDocument() ? editContextOf(image.graphicDocument())->activeLayer() : image.graphicLayer();
    if (const std::optional<DetailsReporter> inActive = reporterIn(details, active)) {
        inActive->length(*originalWidth_, bounds.size.width);
        inActive->length(*originalHeight_, bounds.size.height);
    }
    // The scale compares the present bounds with the source: 300 points from a source 600 wide
    // give 0.5. A source side of 1 or less is no usable divisor, and the scale of the combined
    // transforms takes its place.
    const Size source = image.sourceImageSize();
    const TransformScales scales = transformScalesAndRotation(image.combinedTransforms());
    if (report) {
        report->ratio(*widthPercent_, source.width > 1 ? bounds.size.width / source.width : scales.xScale);
        report->ratio(*heightPercent_, source.height > 1 ? bounds.size.height / source.height : scales.yScale);
    }
    // Removes the list of colour spaces that an earlier bitmap may have left, so that "PDF" is the
    // single entry.
    colorSpace_->clear();
    colorSpace_->addItem(QStringLiteral("PDF"));
    colorSpace_->setCurrentIndex(0);
    bitsPerPixel_->clear();
    dpiX_->setText(localizedNAString());
    dpiY_->setText(localizedNAString());
    enableBitmapFields(false);
    showImageRotation(*rotation_, image);
}

void ImageDetailsView::loadImageRep(const BitmapImageRep &bitmap, CLVImage &image, CLVDisplayDetails &details)
{
    const std::optional<DetailsReporter> report = reporterIn(details, image.graphicLayer());
    const Size size = image.sourceImageSize();
    const TransformScales scales = transformScalesAndRotation(image.combinedTransforms());

    // The pop-up lists the spaces a bitmap may have; one of another kind is added by its name.
    enableBitmapFields(true);
    // The list is rebuilt at each load, which also drops a profile name that was added for the
    // bitmap before.
    colorSpace_->clear();
    for (CLVSupportedColorSpace space : kImageColorSpaces)
        colorSpace_->addItem(colorSpaceTitle(space));
    CLVSupportedColorSpace code = CLVSupportedColorSpace::None;
    QString otherName;
    // Grey and CMYK follow from the colour model alone; an RGB bitmap is asked for its particular
    // space.
    switch (bitmap.colorModel()) {
    case BitmapColorModel::Gray:
        code = CLVSupportedColorSpace::Gray;
        break;
    case BitmapColorModel::CMYK:
        code = CLVSupportedColorSpace::CMYK;
        break;
    case BitmapColorModel::RGB:
        code = clvSupportedColorSpaceOfBitmap(bitmap);
        // The profile's own description is used only when the space is not a supported one.
        // Without a profile, or with one that has no description, the entry for no colour space is
        // selected instead.
        if (code == CLVSupportedColorSpace::None && !bitmap.iccProfile().isEmpty())
            otherName = QColorSpace::fromIccProfile(bitmap.iccProfile()).description();
        break;
    }
    if (!otherName.isEmpty()) {
        colorSpace_->addItem(otherName);
        colorSpace_->setCurrentIndex(colorSpace_->count() - 1);
    } else {
        // A title that is not in the list gives -1, which leaves the pop-up without a selection.
        colorSpace_->setCurrentIndex(colorSpace_->findText(colorSpaceTitle(code), Qt::MatchExactly));
    }

    // Grey holds one sample a pixel (two with alpha), CMYK four (five), RGB three (four).
    int bits = 0;
    // The figure assumes 8 bits a sample and follows from colour space and alpha, not from the
    // bitmap's stored depth: CMYK with alpha is 5 times 8, or 40. A space known only by its
    // profile name keeps the code None and so counts as RGB.
    if (code == CLVSupportedColorSpace::CMYK)
        bits = bitmap.hasAlpha() ? 40 : 32;
    else if (code == CLVSupportedColorSpace::Gray)
        bits = bitmap.hasAlpha() ? 16 : 8;
    else
        bits = bitmap.hasAlpha() ? 32 : 24;
    bitsPerPixel_->setText(QString::number(bits));

    const NumberFormatter resolution{QStringLiteral("###0.0"), false, localeDecimalSeparator()};
    const Rect bounds = image.hiddenBounds();
    // The resolution is that of the picture as placed: 600 pixels across 288 points show 150, and
    // doubling the width halves it.
    dpiX_->setText(formattedNumberString(resolution, dotsPerInch(bitmap.pixelsWide(), bounds.size.width)));
    dpiY_->setText(formattedNumberString(resolution, dotsPerInch(bitmap.pixelsHigh(), bounds.size.height)));

    if (report) {
        report->ratio(*widthPercent_, scales.xScale);
        report->ratio(*heightPercent_, scales.yScale);
    }
    showImageRotation(*rotation_, image);

    // The size of the stored data is preferred, since that is what the image takes up in its
    // encoded form.
    if (image.imageData()) {
        kiloBytes_->setText(kiloBytesText(double(image.imageData()->size())));
    } else {
        // The samples' size in whole kB, shown like stored data.
        const std::int64_t kiloBytes =
            std::int64_t(bitmap.bitsPerPixel()) * bitmap.pixelsHigh() * bitmap.pixelsWide() / 8000;
        // Already in kB, so it skips the division by 1000 in kiloBytesText. A bitmap of 100 by 100
        // pixels at 32 bits has 320000 bits, and divided by 8000 that is 40; a very small one
        // comes out as 0.
        kiloBytes_->setText(groupedNumberString(1, double(kiloBytes)));
    }
    // Here the lengths are those of the source image, unlike the PDF route, which reports the
    // present bounds.
    if (report) {
        report->length(*originalWidth_, size.width);
        report->length(*originalHeight_, size.height);
    }
}

} // namespace velloran
