// The button of a pick toolbar item (colour, gradient, pattern, texture): it draws its image
// fitted and centred. A click applies the item's current choice again; holding the button for
// the toolbar's hold delay opens the item's pick palette instead. When the desktop's appearance
// changes, the image is made again.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace velloran {

class PickToolbarButton : public QWidget {
public:
    using QWidget::QWidget;
    ~PickToolbarButton() override;

    [[nodiscard]] const QImage &image() const { return image_; }

protected:
    void setButtonImage(const QImage &image);

    // The quick click.
    virtual void clickPickButton() = 0;
    // The hold: the palette opens.
    virtual void holdPickButton() = 0;
    // The press, before either; nothing unless a pick prepares something.
    virtual void willPressPickButton() {}
    virtual void appearanceDidChange() = 0;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void endHold();

    QImage image_;
    bool pressed_ = false;
    bool holdPending_ = false;
    std::uint64_t holdToken_ = 0;
};

} // namespace velloran
