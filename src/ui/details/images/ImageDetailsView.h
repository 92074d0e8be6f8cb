// The image details of the details drawer's image page: for a bitmap, its colour space, bits per
// pixel, resolution in dots per inch, data size, unscaled size, scale and rotation; for a placed
// PDF page (or a picture without a bitmap) the data size, the present size, scale and rotation,
// with "PDF" as the only colour space and no resolution.
//
// The view only shows values; the drawer's "Image" page connects the colour space pop-up and the
// resolution, scale and rotation fields to their actions (DetailsImageActions.h). The rotation
// shows the direction of the picture's x axis with its sign reversed, as it is typed.
#pragma once

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;

namespace velloran {

class BitmapImageRep;
class CLVDisplayDetails;
class CLVImage;

class ImageDetailsView : public QWidget {
public:
    explicit ImageDetailsView(QWidget *parent = nullptr);

    // Fills the details of the image graphic; the representation is the bitmap the page shows,
    // none for an image without one. Bitmaps of a placed PDF page count as none.
    void syncImageImageRepPopupWithImageRep(const BitmapImageRep *representation, CLVImage &image,
                                            CLVDisplayDetails &details);
    // The bitmap part, for the image's best bitmap.
    void loadImageRep(const BitmapImageRep &bitmap, CLVImage &image, CLVDisplayDetails &details);

    [[nodiscard]] QComboBox *imageColorSpacePopup() const { return colorSpace_; }
    [[nodiscard]] QLineEdit *imageBitsPerPixelTextField() const { return bitsPerPixel_; }
    [[nodiscard]] QLineEdit *imageDotsPerInchXTextField() const { return dpiX_; }
    [[nodiscard]] QLineEdit *imageDotsPerInchYTextField() const { return dpiY_; }
    [[nodiscard]] QLineEdit *imageWidthPercentTextField() const { return widthPercent_; }
    [[nodiscard]] QLineEdit *imageHeightPercentTextField() const { return heightPercent_; }
    [[nodiscard]] QLineEdit *imageRotationTextField() const { return rotation_; }
    [[nodiscard]] QLineEdit *imageKiloBytesTextField() const { return kiloBytes_; }
    [[nodiscard]] QLineEdit *imageOriginalWidthTextField() const { return originalWidth_; }
    [[nodiscard]] QLineEdit *imageOriginalHeightTextField() const { return originalHeight_; }

private:
    void loadPdfDetails(CLVImage &image, CLVDisplayDetails &details);
    // Both resolution fields and the colour space pop-up answer again (after a PDF page).
    void enableBitmapFields(bool enabled);

    QComboBox *colorSpace_;
    QLineEdit *bitsPerPixel_;
    QLineEdit *dpiX_;
    QLineEdit *dpiY_;
    QLineEdit *widthPercent_;
    QLineEdit *heightPercent_;
    QLineEdit *rotation_;
    QLineEdit *kiloBytes_;
    QLineEdit *originalWidth_;
    QLineEdit *originalHeight_;
};

} // namespace velloran
