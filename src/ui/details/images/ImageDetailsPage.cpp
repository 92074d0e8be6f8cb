/*
 * Builds the image page's widgets once and refills them at each loadImage. A load notes the
 * selected tab index, swaps the quality or PDF sub-page in, restores the index, then fills the
 * title, the page fields of a placed PDF, the bitmap details and last the frame fields.
 * ImageFrameFields is a set of plain pointers: addTo creates the rows under a name prefix and load
 * writes them, so the rows can serve more than one page.
 */
#include "ui/details/images/ImageDetailsPage.h"

#include "foundation/LocalizedStrings.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "platform/BitmapImageRep.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsReports.h"
#include "ui/details/images/ImageDetailsView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

// The field starts without a parent; adding the row gives it to the widget that carries the form,
// so callers keep the pointer but must not delete it.
QLineEdit *addImageLineEdit(QFormLayout &form, const QString &name, const char *label)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    form.addRow(clvLocalizedString(QString::fromLatin1(label)), field);
    return field;
}

// Percent form 668 shows percentages (slider up to 100), 669 fractions (up to 1); the slider
// works in hundredths of the percent format's value either way.
constexpr int kImagePercentForm = 668;
constexpr int kImageFractionForm = 669;

// Clamps before the cast because converting a double outside int's range is undefined. 3e9 becomes
// 2147483647, and a fraction is cut towards zero, so 49.9 becomes 49.
int clampedStepperValue(double value)
{
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

} // namespace

ImageFrameFields ImageFrameFields::addTo(QWidget &parent, const QString &prefix)
{
    auto *form = new QFormLayout(&parent);
    ImageFrameFields fields;
    fields.x = addImageLineEdit(*form, prefix + QStringLiteral("XPositionTextField"), "X");
    fields.y = addImageLineEdit(*form, prefix + QStringLiteral("YPositionTextField"), "Y");
    fields.width = addImageLineEdit(*form, prefix + QStringLiteral("WidthTextField"), "Width");
    fields.height = addImageLineEdit(*form, prefix + QStringLiteral("HeightTextField"), "Height");
    fields.compositionPercent = addImageLineEdit(*form, prefix + QStringLiteral("CompositionPercentTextField"), "Opacity");
    fields.compositionSlider = new QSlider(Qt::Horizontal);
    fields.compositionSlider->setObjectName(prefix + QStringLiteral("CompositionPercentSlider"));
    form->addRow(QString(), fields.compositionSlider);
    fields.compositionOperation = new QComboBox;
    fields.compositionOperation->setObjectName(prefix + QStringLiteral("CompositionOperationPopup"));
    fields.compositionOperation->addItems(CLVImage::compositeOperationNameStrings());
    form->addRow(clvLocalizedString(QStringLiteral("Composite")), fields.compositionOperation);
    return fields;
}

// An image outside a layer has no reporter to format its lengths, so the fields then keep what
// they showed before.
void ImageFrameFields::load(CLVImage &image, CLVDisplayDetails &details, bool reportingSize) const
{
    const CLVLayer *layer = image.graphicLayer();
    if (!layer)
        return;
    const DetailsReporter report(details, *layer);
    const Rect bounds = image.hiddenBounds();
    report.across(*x, bounds.origin.x);
    report.down(*y, bounds.origin.y);
    const Size size = reportingSize ? image.reportingSize() : bounds.size;
    report.length(*width, size.width);
    report.length(*height, size.height);
    report.ratio(*compositionPercent, image.imageFraction());
    const CLVPercentFormat &format = details.percentFormat();
    const int form = format.percentForm();
    // Changing the range or the value would emit valueChanged, as if the user had dragged the
    // slider; the signals stay blocked until both are set.
    compositionSlider->blockSignals(true);
    compositionSlider->setMinimum(0);
    // The range has to be set before the value, since a slider clamps its value to the range it
    // has. Under any other form number the previous maximum stays.
    if (form == kImagePercentForm)
        compositionSlider->setMaximum(100 * 100);
    else if (form == kImageFractionForm)
        compositionSlider->setMaximum(100);
    // For a half-opaque image, form 668 gives 50 and the slider stands at 5000 of 10000; form 669
    // gives 0.5 and it stands at 50 of 100.
    compositionSlider->setValue(clampedStepperValue(format.valueWithRatio(image.imageFraction()) * 100));
    compositionSlider->blockSignals(false);
    compositionOperation->setCurrentText(
        CLVImage::compositeOperationName(std::uint64_t(image.compositeOperation()), true));
}

// The quality and size sub-pages need no parent here because the tab view adopts them in addTab.
// The PDF sub-page starts outside the tab view, so the page itself is its parent. The tabs begin
// as Quality, then Size.
ImageDetailsPage::ImageDetailsPage(QWidget *parent)
    : QWidget(parent)
    , title_(new QLabel(this))
    , tabs_(new QTabWidget(this))
    , details_(new ImageDetailsView)
    , pdfTab_(new QWidget(this))
    , sizeTab_(new QWidget)
{
    setObjectName(QString::fromLatin1(kImagePageIdentifier));
    title_->setObjectName(QStringLiteral("imageTitleTextField"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    tabs_->setObjectName(QStringLiteral("imageTabView"));
    details_->setObjectName(QString::fromLatin1(kQualityImageTabIdentifier));
    tabs_->addTab(details_, clvLocalizedString(QStringLiteral("Quality")));

    pdfTab_->setObjectName(QString::fromLatin1(kPdfImageTabIdentifier));
    pdfTab_->setWindowTitle(clvLocalizedString(QStringLiteral("PDF")));
    // A child that lies in no layout would otherwise appear over the page's corner when the page
    // is shown.
    pdfTab_->hide();
    auto *pdfForm = new QFormLayout(pdfTab_);
    pageNumber_ = addImageLineEdit(*pdfForm, QStringLiteral("imagePDFPageNumberTextField"), "Page");
    pageStepper_ = new DetailsActionStepper(pdfTab_);
    pageStepper_->setObjectName(QStringLiteral("imagePDFPageNumberStepper"));
    pdfForm->addRow(QString(), pageStepper_);
    pageCount_ = new QLabel(pdfTab_);
    pageCount_->setObjectName(QStringLiteral("imagePDFPageCountTextField"));
    pdfForm->addRow(clvLocalizedString(QStringLiteral("Pages")), pageCount_);

    sizeTab_->setObjectName(QString::fromLatin1(kSizeImageTabIdentifier));
    frame_ = ImageFrameFields::addTo(*sizeTab_, QStringLiteral("image"));
    tabs_->addTab(sizeTab_, clvLocalizedString(QStringLiteral("Size")));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title_);
    layout->addWidget(tabs_);
    layout->addStretch(1);
}

void ImageDetailsPage::swapInterchangeableTab(bool pdf)
{
    QWidget *wanted = pdf ? pdfTab_ : details_;
    QWidget *unwanted = pdf ? static_cast<QWidget *>(details_) : pdfTab_;
    // The position is taken before the removal so that the other sub-page can go in at the same
    // place. It is -1 when the unwanted sub-page is already out, as in a second load of the same
    // kind, and then nothing moves. removeTab does not delete the widget, so it can be inserted
    // again later.
    const int out = tabs_->indexOf(unwanted);
    if (out >= 0)
        tabs_->removeTab(out);
    if (tabs_->indexOf(wanted) < 0)
        tabs_->insertTab(out >= 0 ? out : 0, wanted,
                         clvLocalizedString(QString::fromLatin1(pdf ? "PDF" : "Quality")));
}

QString ImageDetailsPage::selectedImageTab() const
{
    const QWidget *shown = tabs_->currentWidget();
    return shown ? shown->objectName() : QString();
}

// An identifier that is not in the tab view, such as the PDF one while a bitmap is shown, leaves
// the selection as it is.
void ImageDetailsPage::selectImageTab(const QString &identifier)
{
    for (int i = 0; i < tabs_->count(); ++i) {
        if (tabs_->widget(i)->objectName() == identifier)
            tabs_->setCurrentIndex(i);
    }
}

void ImageDetailsPage::loadPdfPage(CLVImage &image)
{
    const CLVPDFImage *pdf = image.placedPdf();
    if (!pdf)
        return;
    const Index count = pdf->pageCount();
    pageCount_->setText(count < 0 ? clvLocalizedString(QStringLiteral("???")) : QString::number(count));
    // The model counts pages from 0 and the field from 1. Page 0 of a five-page PDF shows as 1,
    // with a stepper range of 0 to 6; an unknown count of -1 gives a range of 0 to 1.
    const std::int64_t shown = pdf->pageNumber() + 1;
    pageNumber_->setText(QString::number(shown));
    // One beyond either end, so that a step always reaches the page the wrap gives.
    pageStepper_->setRange(0, int(std::clamp<Index>(count + 1, 1, std::numeric_limits<int>::max())));
    pageStepper_->setWrapping(false);
    pageStepper_->setValue(clampedStepperValue(double(shown)));
}

void ImageDetailsPage::loadImage(CLVImage &image, CLVDisplayDetails &details)
{
    // Read before the swap, because removing the selected tab moves the selection. With Quality at
    // 0 selected and a PDF loaded, Size becomes current and would stay so; setting index 0 again
    // shows the new PDF tab.
    const int index = std::max(0, tabs_->currentIndex());
    const bool pdf = image.placedPdf() != nullptr;
    swapInterchangeableTab(pdf);
    tabs_->setCurrentIndex(std::min(index, tabs_->count() - 1));
    setStringValueFittingField(*title_, image.graphicClass().typeNameForMenu());

    if (pdf)
        loadPdfPage(image);
    // The optional must outlive the next call, which receives a pointer into it. That call is made
    // for a PDF too, so the quality sub-page is filled even while it is out of the tab view.
    const std::optional<BitmapImageRep> bitmap = image.imageValue().firstBitmap();
    details_->syncImageImageRepPopupWithImageRep(bitmap ? &*bitmap : nullptr, image, details);
    frame_.load(image, details, true);
}

} // namespace velloran
