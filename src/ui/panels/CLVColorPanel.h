// The application's one colour panel window (SharedColorPanel.h): two tabs, the system's colour
// chooser (an embedded QColorDialog) and the web and CSS page (CLVHexColorPicker, made when its
// tab is first shown, since it reads its settings file and installs its colour lists then).
//
// The panel keeps its colour with its colour space: a colour chosen in the chooser is sRGB, one
// from the web page keeps the page's space (Display P3 by default), and a well showing its colour
// keeps its own. Each change the user makes goes to the choice handler (the active well, or the
// text being edited); a well's colour shown in the panel goes nowhere. The chosen tab is kept
// with the panel's stored state (SystemPanelStates.h).
//
// Main thread only.
#pragma once

#include "attributes/Color.h"
#include "ui/panels/hexpicker/HexColorPanelHost.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QColorDialog;
class QTabWidget;

namespace velloran {

class CLVHexColorPicker;

inline constexpr char kColorPanelWebTabTitle[] = "Web/CSS";
inline constexpr int kColorPanelChooserTab = 0;
inline constexpr int kColorPanelWebTab = 1;

class CLVColorPanel final : public QWidget, public HexColorPanelHost {
    Q_OBJECT

public:
    using ChoiceHandler = std::function<void(CLVColorPanel &panel, const Color &color)>;

    explicit CLVColorPanel(QWidget *parent = nullptr);
    ~CLVColorPanel() override;

    [[nodiscard]] QColorDialog &colorDialog() const { return *dialog_; }
    [[nodiscard]] QTabWidget &tabs() const { return *tabs_; }
    // The web page; made on first request (or when its tab is first shown).
    [[nodiscard]] CLVHexColorPicker &hexPicker();
    [[nodiscard]] CLVHexColorPicker *existingHexPicker() const { return picker_; }
    [[nodiscard]] int currentTab() const;
    void setCurrentTab(int index);

    // The colour with its space, and the chooser's sRGB form of it.
    [[nodiscard]] const Color &color() const { return color_; }
    [[nodiscard]] QColor currentColor() const;
    // A choice, as the user makes it in the chooser: sRGB, sent to the choice handler.
    void setCurrentColor(const QColor &color);
    // Shows a colour that comes from elsewhere (a well): every page shows it, nothing is sent.
    void showColor(const Color &color);
    void setChoiceHandler(ChoiceHandler handler) { choiceHandler_ = std::move(handler); }

    // HexColorPanelHost
    [[nodiscard]] std::optional<Color> panelColor() const override { return color_; }
    void setPanelColor(const Color &color) override;
    void growPanelBy(QSize grow) override;

protected:
    // A panel shown for the first time with no place of its own stands in the middle of the
    // screen, as the chooser did as a dialog of its own.
    void showEvent(QShowEvent *event) override;

Q_SIGNALS:
    // Every change of the panel's colour, chosen or shown.
    void currentColorChanged(const QColor &color);

private:
    void chooserColorChanged(const QColor &color);
    void showInChooser(const Color &color);

    QTabWidget *tabs_ = nullptr;
    QColorDialog *dialog_ = nullptr;
    CLVHexColorPicker *picker_ = nullptr;
    QWidget *webTab_ = nullptr;
    Color color_ = Color::srgb(1, 1, 1);
    bool settingChooser_ = false;
    bool placed_ = false;
    ChoiceHandler choiceHandler_;
};

} // namespace velloran
