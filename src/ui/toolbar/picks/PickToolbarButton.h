// The button of a pick toolbar item (colour, gradient, pattern, texture): it draws its image
// fitted and centred, and the item's label under it as its toolbar shows labels. A click applies the item's current choice again; holding the button for
// the toolbar's hold delay opens the item's pick palette instead. When the desktop's appearance
// changes, the image is made again.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace velloran {

class ToolbarChoiceHost;
class ToolbarHoldClock;

class PickToolbarButton : public QWidget {
public:
    using QWidget::QWidget;
    ~PickToolbarButton() override;

    [[nodiscard]] const QImage &image() const { return image_; }
    // The item's label, shown under the image as the toolbar shows the labels of its other
    // items (not in a toolbar of icons only); the button grows by its height. Give it once the
    // button has its image size.
    void setLabel(const QString &label);
    [[nodiscard]] const QString &label() const { return label_; }
    [[nodiscard]] bool showsLabel() const { return showsLabel_ && !label_.isEmpty(); }

protected:
    void setButtonImage(const QImage &image);

    // The quick click.
    virtual void clickPickButton() = 0;
    // The hold: the palette opens.
    virtual void holdPickButton() = 0;
    // The press, before either; nothing unless a pick prepares something.
    virtual void willPressPickButton() {}
    virtual void appearanceDidChange() = 0;
    // The item's host, whose window services give the hold clock; none once the window is gone.
    [[nodiscard]] virtual const ToolbarChoiceHost *pickChoiceHost() const = 0;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void endHold();
    // Follows the toolbar's button style: the label shows unless it shows icons only.
    void followToolbarStyle();
    void toolbarStyleChanged(Qt::ToolButtonStyle style);
    void updateLabelSize();

    QImage image_;
    QString label_;
    QSize imageArea_;
    bool showsLabel_ = true;
    bool pressed_ = false;
    bool holdPending_ = false;
    std::uint64_t holdToken_ = 0;
    // The clock the pending hold waits on.
    ToolbarHoldClock *holdClock_ = nullptr;
};

} // namespace velloran
