// The names pop-up of the web and CSS colour page: a combo box that tells its owner just before
// its list opens, so that the names close to the colour can move to the top.
#pragma once

#include <QComboBox>

#include <functional>

namespace velloran {

class HexNamePopUp final : public QComboBox {
public:
    explicit HexNamePopUp(QWidget *parent = nullptr) : QComboBox(parent) {}
    void setWillPopUp(std::function<void()> handler) { willPopUp_ = std::move(handler); }
    void showPopup() override
    {
        if (willPopUp_)
            willPopUp_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> willPopUp_;
};

// The swatch of a name: 22 × 14 points, the rectangle inset by 2 filled with the colour and
// outlined by a 2-point white line, then a 1-point black one.
[[nodiscard]] QIcon hexNameSwatchIcon(const QColor &color);

} // namespace velloran
