// The palettes' colour well: a button that shows its colour and, when clicked, opens the colour
// dialog; a colour picked there becomes the well's colour and goes to the pick handler (the
// user's action; setColor calls nothing, so a palette's sync never runs its action).
#pragma once

#include "attributes/Color.h"

#include <QColorDialog>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <optional>


namespace velloran {

class CLVColorWell final : public QToolButton {
public:
    using PickHandler = std::function<void(const Color &color)>;

    explicit CLVColorWell(QWidget *parent = nullptr);
    ~CLVColorWell() override;

    [[nodiscard]] const std::optional<Color> &color() const { return color_; }
    // None shows an empty well.
    void setColor(const std::optional<Color> &color);
    // Whether the well's colour dialog is open.
    [[nodiscard]] bool isActive() const;
    // Closes the colour dialog without a pick.
    void deactivate();
    // Whether the well's palette window is the active (key) window; the well's ring and frame
    // take the active or inactive colours of the window's palette, and follow its changes.
    [[nodiscard]] bool hostPanelIsKey() const { return hostPanelIsKey_; }
    // The colour of the ring an active well draws around its swatch.
    [[nodiscard]] QColor activeRingColor() const;
    // The dialog, while it is open, for the tests that pick in it.
    [[nodiscard]] QColorDialog *colorDialog() const { return dialog_; }
    void setPickHandler(PickHandler handler) { pickHandler_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void openColorDialog();

    std::optional<Color> color_;
    bool hostPanelIsKey_ = false;
    QPointer<QColorDialog> dialog_;
    PickHandler pickHandler_;
};

// The description a well shows as its tool tip: the colour's components and its opacity.
[[nodiscard]] QString colorWellDescription(const Color &color);

} // namespace velloran
