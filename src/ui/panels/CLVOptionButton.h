// A palette's option button ("Default", "Current"): a push button that keeps the modifier flags
// of the click that pressed it, since the Command key (Ctrl here) in them decides whether the
// palette's default is stored for later runs.
#pragma once

#include <QPushButton>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVOptionButton : public QPushButton {
public:
    explicit CLVOptionButton(const QString &title, QWidget *parent = nullptr);

    // The flags of the last click (platform/EventTracking.h bits); none before any click or when
    // the button was pressed by the keyboard.
    [[nodiscard]] std::optional<std::uint64_t> lastModifierFlags() const { return lastModifierFlags_; }
    // The title shown while Ctrl is held over the button ("Factory", "Current*").
    void setAlternateTitle(const QString &title) { alternateTitle_ = title; }
    [[nodiscard]] QString alternateTitle() const { return alternateTitle_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<std::uint64_t> lastModifierFlags_;
    QString alternateTitle_;
};

} // namespace velloran
