// The library palette's add button: a press records in the palette whether Shift was held, so
// that the add replaces the first selected element instead of appending. Activating the button
// without the mouse (the keyboard, a test's click()) keeps the Shift state last recorded.
#pragma once

#include <QPushButton>

namespace velloran {

class CLVLibPalette;

class CLVLibAddButton final : public QPushButton {
public:
    explicit CLVLibAddButton(const QString &title, QWidget *parent = nullptr);

    // Not owned; cleared when the palette closes.
    void setHostPalette(CLVLibPalette *palette) { hostLibPalette_ = palette; }
    [[nodiscard]] CLVLibPalette *hostPalette() const { return hostLibPalette_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    CLVLibPalette *hostLibPalette_ = nullptr;
};

} // namespace velloran
