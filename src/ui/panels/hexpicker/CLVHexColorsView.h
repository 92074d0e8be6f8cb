// The large view of the web and CSS colour page. It shows the page's colour in one of three pick
// modes and picks by clicking: "Slider" (the sixteen values of each hexadecimal digit of each
// component), "Palette" (the swatches of the current colour list) and "Wheel" (the colour cube);
// the geometry of all three is HexColorViewGeometry.h. It shows the page's short fading messages
// and warnings, and drags the colour or its code (text as "text/plain;charset=utf-8", a colour as
// the wells' colour form; copies are taken inside the program too, since the page is part of our
// own colour panel, whose other swatches drop on our wells).
//
// Main thread only.
#pragma once

#include "plugins/hexcolors/CLVHexColorSpec.h"
#include "plugins/hexcolors/HexColorViewGeometry.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <optional>

class QPainter;
class QPalette;

namespace velloran {

class CLVHexColorPicker;

// A message is drawn while its opacity is above this; its timer clears it at or below.
inline constexpr double kHexMessageFaintest = 0.2;
inline constexpr double kHexMessageFadeStep = 0.05;
// A mouse that moves this far from a gap of the matrix starts a drag.
inline constexpr double kHexViewDragDistance = 4;
// A cube triangle within this of the page's colour in every component is outlined.
inline constexpr std::uint64_t kHexCubeMatchLimit = 2;
// Close palette swatches outlined at most.
inline constexpr int kHexMostOutlinedCloseSwatches = 3;

class CLVHexColorsView final : public QWidget {
public:
    explicit CLVHexColorsView(CLVHexColorPicker &host, QWidget *parent = nullptr);

    void postMessage(const QString &text);
    void postWarning(const QString &text);
    void clearMessage();
    [[nodiscard]] const QString &message() const { return messageStr_; }
    [[nodiscard]] double messageAlpha() const { return messageAlpha_; }
    [[nodiscard]] bool isWarning() const { return isWarning_; }
    void setManagedComponentColorSpace(HexManagedColorSpace managed) { workColorSpec_.setManagedColorSpace(managed); }

    // The drawing rectangle: the bounds inset by 3 points and 3 more at the top (y up).
    [[nodiscard]] QRectF drawingRect() const;
    // The slider matrix: the bounds inset by 1 across and 6 up and down (y up).
    [[nodiscard]] QRectF colorMatrixRect() const;
    // The current list's names in palette order (colorSortFunc), and its grid in the drawing
    // rectangle.
    [[nodiscard]] QStringList sortedPaletteColorKeys() const;
    [[nodiscard]] HexPaletteGrid paletteGrid() const;
    // The colour under a point (the view's coordinates, y down) in the current mode; none where
    // there is none.
    [[nodiscard]] std::optional<Color> getPaletteColorWithPoint(QPointF point) const;
    [[nodiscard]] std::optional<Color> getWheelColorWithPoint(QPointF point) const;
    // Places the ring buttons by the mode: in the corners of the drawing rectangle for "Wheel",
    // out of sight otherwise.
    void placeRingButtons();

    [[nodiscard]] QImage dragImageWithString(const QString &text) const;
    [[nodiscard]] QImage dragImageWithColor(const Color &color) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QPointF upward(QPointF point) const;
    void drawColorMatrix(QPainter &painter);
    void drawMatrixBracket(QPainter &painter, const QRectF &matrix, const QRectF &swatch, int high) const;
    void drawPalette(QPainter &painter);
    void drawColorCube(QPainter &painter);
    void drawMessage(QPainter &painter);
    void messageCallBack();
    void applyMatrixHit(const HexMatrixHit &hit, Qt::KeyboardModifiers modifiers);
    void applyPickedColor(const Color &color);
    void startDrag();

    CLVHexColorPicker &host_;
    CLVHexColorSpec workColorSpec_;
    bool exactHexColorMatch_ = false;
    QString messageStr_;
    double messageAlpha_ = 0;
    QRectF messageRect_;
    bool isWarning_ = false;
    QTimer messageTimer_;
    std::optional<QPointF> pressPoint_;
    std::optional<HexMatrixHit> lastHit_;
    bool tracking_ = false;
};

// Fills the cube's triangles with their colours in the managed space's working space and outlines
// the last one within kHexCubeMatchLimit of the match, when there is one: the "Wheel" mode's
// drawing, in y-up coordinates.
void paintHexColorCube(QPainter &painter, const HexColorCube &cube, HexManagedColorSpace managed,
                       const CLVHexColorSpec *match, const QPalette &palette);

// Palette order: by the upper four bits of green, then blue, then red, larger first; colours that
// are missing or not RGB compare equal. True when a goes before b.
[[nodiscard]] bool colorSortFunc(const std::optional<Color> &a, const std::optional<Color> &b);
// The marks of exact and close matches and the colour of drag texts.
[[nodiscard]] QColor hexExactMatchMarkColor();
[[nodiscard]] QColor hexCloseMatchMarkColor();
[[nodiscard]] QColor hexDragTextColor();

} // namespace velloran
