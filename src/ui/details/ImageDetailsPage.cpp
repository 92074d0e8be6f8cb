/*
 * Builds a tab widget with a single "Quality" tab and passes each loaded image on to the details
 * view inside it.
 */
#include "ui/details/ImageDetailsPage.h"

#include "foundation/LocalizedStrings.h"
#include "model/image/CLVImage.h"
#include "ui/details/ImageDetailsView.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace velloran {

ImageDetailsPage::ImageDetailsPage(QWidget *parent)
    : QWidget(parent), tabs_(new QTabWidget(this)), details_(new ImageDetailsView)
{
    setObjectName(QString::fromLatin1(kImagePageIdentifier));
    details_->setObjectName(QString::fromLatin1(kQualityImageTabIdentifier));
    // The view was made without a parent; adding it as a tab hands its ownership to the tab
    // widget.
    tabs_->addTab(details_, clvLocalizedString(QStringLiteral("Quality")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_);
    layout->addStretch(1);
}

void ImageDetailsPage::loadImage(CLVImage &image, CLVDisplayDetails &details)
{
    const std::optional<BitmapImageRep> bitmap = image.imageValue().firstBitmap();
    // The pointer refers to the local optional above, so it is good for the length of this call.
    // It is null when the image has no bitmap.
    details_->syncImageImageRepPopupWithImageRep(bitmap ? &*bitmap : nullptr, image, details);
}

} // namespace velloran
