// One cell of a tool palette: a checkable button that shows a themed tool icon inside a rounded
// outline, drawn off, on, or on and held (a tool that stays chosen after use). The icon is
// looked up by name through the toolbar icon theme for the button's state; a missing icon shows
// the outline alone. Clicks, double clicks and drags are handled by the owning CLVToolMatrix.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPainterPath>
#include <QPointer>

#include <functional>
#include <vector>

namespace velloran {

class CLVToolController;
struct ToolButtonMetrics;

// Where a button whose palette is no tool controller (a library's Button presentation) reads
// its palette's hold flag and the theme's sizes and held colours.
struct ToolButtonHoldSource {
    std::function<bool()> holdButtonOnUse;
    std::function<ToolButtonMetrics()> metrics;
};

// How a cell shows its on state: the normal look changes the background only; the held looks
// also change the contents (the alternate image is shown while on).
inline constexpr int kToolButtonShowsStateNormal = 12;
inline constexpr int kToolButtonShowsStateHeld = 13;
inline constexpr int kToolButtonShowsStateHeldAlternate = 15;

class CLVToolButton : public QAbstractButton {
public:
    explicit CLVToolButton(QWidget *parent = nullptr);
    ~CLVToolButton() override;

    // The icon name looked up in the theme ("Tool-0401-Rectangle"); empty for none.
    void setImageName(const QString &name);
    [[nodiscard]] const QString &imageName() const { return imageName_; }
    // The theme state of the icon; bit 0 = the cell is on.
    void setToolButtonState(int state) { toolButtonState_ = state; }
    [[nodiscard]] int toolButtonState() const { return toolButtonState_; }
    // Reloads the icon of the image name for the current state, scaled by the tool-button scale,
    // as both the image and the alternate image. Without an image name nothing changes.
    void loadImage();
    [[nodiscard]] const QImage &image() const { return image_; }
    [[nodiscard]] const QImage &alternateImage() const { return alternateImage_; }
    void setAlternateImage(const QImage &image);
    // A picture of its own (a user's tool): the image and the alternate image, the name cleared.
    // A picture the theme gave for a name keeps that name as its own (pictureName), without
    // reloading by state as a named icon does.
    void setImage(const QImage &image, const QString &pictureName = {});
    // The name the shown picture is known by: the image name of a named icon, else the name a
    // picture was given with; empty for an anonymous picture.
    [[nodiscard]] const QString &pictureName() const { return imageName_.isEmpty() ? pictureName_ : imageName_; }

    // The palette whose hold flag gives the held look; not owned.
    void setCLVToolControllerWeak(CLVToolController *controller);
    [[nodiscard]] CLVToolController *clvToolController() const;
    // The hold flag and look of a palette that is no tool controller; a controller, when set,
    // is asked first.
    void setHoldSource(ToolButtonHoldSource source) { holdSource_ = std::move(source); }

    void setShowsStateBy(int mask);
    [[nodiscard]] int showsStateBy() const { return showsStateBy_; }

    // Replaces the bezel outline with the one for the frame (in the button's coordinates).
    void buildPathsWithFrame(const QRectF &frame);
    // Drops the outline; the next paint builds it for the current size.
    void invalidateSize();
    [[nodiscard]] const QPainterPath &buttonPath() const { return buttonPath_; }
    // The button is drawn in the held look: on while its palette holds its tool.
    [[nodiscard]] bool showsHeldLook() const;

    [[nodiscard]] QSize sizeHint() const override;

    // Draws the button, bezel and picture, with the painter in the button's coordinates: what
    // its paint event draws, and what a matrix that draws many cells with one stamp draws
    // straight into its own painting, without a picture of each cell in between.
    void paintButton(QPainter &painter);

    // The tool tip as the pointer shows it: the tool's name, and for a disabled cell why it cannot
    // be chosen ("Arc of a circle — not available yet"). Empty without a tool tip.
    [[nodiscard]] QString shownToolTip() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void drawBezel(QPainter &painter);
    // Draws the outline in the two colours, and over it the held look when it shows.
    void drawBezelPaths(QPainter &painter, const QColor &fill, const QColor &stroke, bool held);
    // The palette's hold flag and metrics: its controller's, else the hold source's.
    [[nodiscard]] bool paletteHoldsButton() const;
    [[nodiscard]] ToolButtonMetrics paletteMetrics() const;
    // Keeps bit 0 of the state in line with the on state; reloads the icon when it changed.
    void syncStateBitWithChecked();

    QPainterPath buttonPath_;
    // Bezels already drawn, by outline, look and pixel ratio: a matrix that stamps thousands of
    // cells with one button draws each look once instead of filling an outline for every cell.
    struct DrawnBezel {
        QRectF outline;
        QRgb fill = 0;
        QRgb stroke = 0;
        qreal ratio = 1;
        QImage image;
    };
    std::vector<DrawnBezel> drawnBezels_;
    QString imageName_;
    QString pictureName_;
    int toolButtonState_ = 0;
    int showsStateBy_ = kToolButtonShowsStateNormal;
    QImage image_;
    QImage alternateImage_;
    QPointer<CLVToolController> controller_;
    ToolButtonHoldSource holdSource_;
};

} // namespace velloran
