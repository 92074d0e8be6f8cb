// The compact form of the "Shadow" palette: the same controls and state as the full form, laid
// out as thirty movable control sets instead of two tabs. The sets' palette tag, tags and slots
// are fixed: stored layouts refer to them (the pivot-radius text set's tag is 10000030).
#pragma once

#include "ui/palettes/shadow/CLVShadowPanel.h"

class QGridLayout;

namespace velloran {

inline constexpr std::int64_t kShadowPanelPaletteTag = 1000000;

class CLVShadowMini final : public CLVShadowPanel {
public:
    explicit CLVShadowMini(CLVPanelServices services = {}) : CLVShadowPanel(std::move(services)) {}

    [[nodiscard]] static CLVShadowMini &sharedPanelController();
    [[nodiscard]] std::int32_t panelForm() const { return 9799; }
    [[nodiscard]] std::int64_t panelPaletteTag() const { return kShadowPanelPaletteTag; }
    [[nodiscard]] double rollupMidHeight() const override { return titleBarHeight() + 64; }
    [[nodiscard]] double rollupMaxHeight() const override { return titleBarHeight() + 83; }
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *window) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVShadowMini"); }

private:
    void initControlSetArray(QWidget *window);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
