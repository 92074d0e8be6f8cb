// The details drawer's "Image" page: the image's kind, then its own tab view (imageTabView) of
// two sub-pages. The first is interchangeable: "qualityImageTab" (the bitmap's details) for a
// bitmap, "pdfImageTab" (the page number, its stepper and the page count) for a placed PDF page;
// the page holds both from the start and moves one out of the tab view and the other in at each
// load, keeping the sub-page that is out. The second, "sizeImageTab", holds the position, size
// and composition (percentage, slider and operation).
//
// The page only shows values; the drawer's image page (DetailsImagePages.cpp) connects its
// controls to the field actions of DetailsImageActions.h.
#pragma once

#include "ui/details/DetailsActionStepper.h"

#include <QSpinBox>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;

namespace velloran {

class CLVDisplayDetails;
class CLVImage;
class ImageDetailsView;

inline constexpr char kImagePageIdentifier[] = "Image";
inline constexpr char kQualityImageTabIdentifier[] = "qualityImageTab";
inline constexpr char kPdfImageTabIdentifier[] = "pdfImageTab";
inline constexpr char kSizeImageTabIdentifier[] = "sizeImageTab";

// The fields of an image's place, size and composition, which the "Image" and "GIF" pages share.
struct ImageFrameFields {
    QLineEdit *x = nullptr;
    QLineEdit *y = nullptr;
    QLineEdit *width = nullptr;
    QLineEdit *height = nullptr;
    QLineEdit *compositionPercent = nullptr;
    QSlider *compositionSlider = nullptr;
    QComboBox *compositionOperation = nullptr;

    // Rows of the form, named with the prefix ("image", "gifImage"): XPositionTextField,
    // YPositionTextField, WidthTextField, HeightTextField, CompositionPercentTextField,
    // CompositionPercentSlider, CompositionOperationPopup.
    static ImageFrameFields addTo(QWidget &parent, const QString &prefix);
    // The position is the image's bounds' origin; the size, with `reportingSize`, the picture's
    // size as its transform scales it, else the bounds' size.
    void load(CLVImage &image, CLVDisplayDetails &details, bool reportingSize) const;
};

class ImageDetailsPage : public QWidget {
public:
    explicit ImageDetailsPage(QWidget *parent = nullptr);

    [[nodiscard]] QTabWidget *imageTabView() const { return tabs_; }
    [[nodiscard]] ImageDetailsView *imageDetails() const { return details_; }
    [[nodiscard]] QWidget *pdfImageTab() const { return pdfTab_; }
    [[nodiscard]] QLabel *imageTitleTextField() const { return title_; }
    [[nodiscard]] QLineEdit *imagePDFPageNumberTextField() const { return pageNumber_; }
    [[nodiscard]] DetailsActionStepper *imagePDFPageNumberStepper() const { return pageStepper_; }
    [[nodiscard]] QLabel *imagePDFPageCountTextField() const { return pageCount_; }
    [[nodiscard]] const ImageFrameFields &frameFields() const { return frame_; }

    // Shows the image: the sub-page for its kind swapped in at the place of the other, the tab
    // selected before kept by its index, and every field filled.
    void loadImage(CLVImage &image, CLVDisplayDetails &details);
    // The identifier of the sub-page shown ("qualityImageTab", "pdfImageTab", "sizeImageTab").
    [[nodiscard]] QString selectedImageTab() const;
    // Shows the sub-page of the identifier when it is in the tab view.
    void selectImageTab(const QString &identifier);

private:
    void swapInterchangeableTab(bool pdf);
    void loadPdfPage(CLVImage &image);

    QLabel *title_;
    QTabWidget *tabs_;
    ImageDetailsView *details_;
    // Out of the tab view while a bitmap is shown; the page keeps it.
    QWidget *pdfTab_;
    QWidget *sizeTab_;
    QLineEdit *pageNumber_;
    DetailsActionStepper *pageStepper_;
    QLabel *pageCount_;
    ImageFrameFields frame_;
};

} // namespace velloran
