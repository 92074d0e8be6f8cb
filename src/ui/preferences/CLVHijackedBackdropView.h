// The veil over the settings window while a palette is borrowed into it: a translucent white
// rounded panel over the window's controls below the toolbar. A click on it gives the palette
// back (the hijacker's closeHijackSession), even as the first click on an inactive window.
#pragma once

#include <QWidget>

#include <functional>

namespace velloran {

class CLVHijackedBackdropView : public QWidget {
public:
    explicit CLVHijackedBackdropView(QWidget *parent = nullptr);

    // Called on a click; empty: the veil forgets its hijacker and a click does nothing.
    void setHijackerWeak(std::function<void()> closeHijackSession) { close_ = std::move(closeHijackSession); }
    [[nodiscard]] bool hasHijacker() const { return static_cast<bool>(close_); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::function<void()> close_;
};

} // namespace velloran
