// One of the measuring tape's small read-out windows: the cursor read-out that follows the
// pointer, the tape's start and statistics windows and the extended cursor's edge read-outs.
// Wayland lets no program place top-level windows and window managers would decorate them, so
// each is a frameless child of the drawing window, stacked above the canvas and the tape view,
// letting the mouse through, painted at alpha 0.85 and placed by screen points mapped into the
// window, kept inside it.
#pragma once

#include "ui/tape/CLVTapeSpec.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

namespace velloran {

class CLVTapeCursorView : public QWidget {
public:
    // A read-out in the window; a shadow under it when asked.
    CLVTapeCursorView(QWidget *window, bool shadow);

    void setCursorTapeString(const QString &text);
    [[nodiscard]] const QString &cursorTapeString() const { return text_; }
    void setCursorTapeAttributes(const TapeTextAttributes &attributes);
    [[nodiscard]] const TapeTextAttributes &cursorTapeAttributes() const { return attributes_; }
    void setMouseScreenPoint(QPoint point) { mouseScreenPoint_ = point; }
    [[nodiscard]] QPoint mouseScreenPoint() const { return mouseScreenPoint_; }
    void setBorderColor(std::optional<QColor> color);
    void setBackgroundColor(const QColor &color);
    [[nodiscard]] const QColor &backgroundColor() const { return background_; }
    // Takes over the other's point, text, attributes and size.
    void loadFromTapeCursorView(const CLVTapeCursorView &other);

    // The text's size with the attributes, grown by 8 by 4 points.
    [[nodiscard]] QSize sizeForText(const QString &text) const;
    // Places the read-out by its lower-left corner at a screen point (Qt's y grows downwards),
    // kept inside the window, and shows it on top.
    void placeAtScreenBottomLeft(QPoint bottomLeft, QSize size);
    // The read-out's lower-left corner on the screen.
    [[nodiscard]] QPoint screenBottomLeft() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    TapeTextAttributes attributes_;
    QPoint mouseScreenPoint_;
    std::optional<QColor> border_;
    QColor background_;
};

} // namespace velloran
