// A palette's option button ("Default", "Current"): a push button that keeps the modifier flags
// of the click that pressed it, since the Command key (Ctrl here) in them decides whether the
// palette's default is stored for later runs. Entered with Ctrl held it shows its alternate title
// ("Factory", "Current*") until the pointer leaves, so the user sees what the click will do. A
// click shows the pressed look for one blink (0.35 s), which a palette's instant action would
// otherwise hide.
#pragma once

#include <QPushButton>

#include <cstdint>
#include <optional>

class QTimer;

namespace velloran {

class CLVOptionButton : public QPushButton {
public:
    // The blink that keeps the pressed look after a click.
    static constexpr int kBlinkIntervalMs = 350;
    // The rounded rectangle drawn inside the button's bounds.
    static constexpr int kInsetX = 7;
    static constexpr int kInsetY = 4;
    static constexpr double kCornerRadius = 6;
    static constexpr int kTitlePointSize = 11;

    explicit CLVOptionButton(const QString &title, QWidget *parent = nullptr);

    // The flags of the last click (platform/EventTracking.h bits); none before any click or when
    // the button was pressed by the keyboard.
    [[nodiscard]] std::optional<std::uint64_t> lastModifierFlags() const { return lastModifierFlags_; }
    // The title shown while Ctrl is held over the button ("Factory", "Current*").
    void setAlternateTitle(const QString &title) { alternateTitle_ = title; }
    [[nodiscard]] QString alternateTitle() const { return alternateTitle_; }
    // The title to bring back when the pointer leaves; empty while the alternate title is not shown.
    [[nodiscard]] QString normalTitle() const { return normalTitle_; }

    // The pointer enters (with the modifiers held then) or leaves the button.
    void pointerEntered(Qt::KeyboardModifiers modifiers);
    void pointerLeft();
    [[nodiscard]] bool pointerInside() const { return pointerInside_; }

    // Whether the pressed look shows, and one tick of the blink: the pressed look ends at the
    // first tick and the timer at the second.
    [[nodiscard]] bool showsPressedLook() const { return pressedLook_; }
    [[nodiscard]] bool blinking() const;
    void optionButtonBlink();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<std::uint64_t> lastModifierFlags_;
    QString alternateTitle_;
    QString normalTitle_;
    QTimer *blinkTimer_ = nullptr;
    bool pointerInside_ = false;
    bool pressedLook_ = false;
    bool secondBlinkPhase_ = false;
};

} // namespace velloran
