// The details drawer's "Image" page: its own tab view (imageTabView) whose "qualityImageTab"
// holds the image details of the focus image.
#pragma once

#include <QWidget>

class QTabWidget;

namespace velloran {

class CLVDisplayDetails;
class CLVImage;
class ImageDetailsView;

inline constexpr char kImagePageIdentifier[] = "Image";
inline constexpr char kQualityImageTabIdentifier[] = "qualityImageTab";

class ImageDetailsPage : public QWidget {
public:
    explicit ImageDetailsPage(QWidget *parent = nullptr);

    [[nodiscard]] QTabWidget *imageTabView() const { return tabs_; }
    [[nodiscard]] ImageDetailsView *imageDetails() const { return details_; }

    // Shows the image's details: its first bitmap when it holds one, else the details of a
    // picture without pixels (a placed PDF page).
    void loadImage(CLVImage &image, CLVDisplayDetails &details);

private:
    QTabWidget *tabs_;
    ImageDetailsView *details_;
};

} // namespace velloran
