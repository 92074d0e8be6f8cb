// The compact form of the "Gradient Fill" palette: the same controls and state as the full form,
// laid out as movable control sets instead of three tabs, every set synchronised at once. The
// sets' palette tag, tags and slots are fixed: stored layouts refer to them.
#pragma once

#include "ui/palettes/gradient/CLVGradientFillPanel.h"

class QGridLayout;

namespace velloran {

inline constexpr std::int64_t kGradientFillPanelPaletteTag = 500000;

class CLVGFMini final : public CLVGradientFillPanel {
public:
    // Its fine scale starts as the full form's does, so that both show numbers alike.
    explicit CLVGFMini(CLVPanelServices services = {}) : CLVGradientFillPanel(std::move(services)) {}

    [[nodiscard]] static CLVGFMini &sharedPanelController();
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormMini; }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] std::int64_t panelPaletteTag() const { return kGradientFillPanelPaletteTag; }
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *content) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVGradientFillMini"); }
    [[nodiscard]] bool showsAllControls() const override { return true; }

private:
    void initControlSetArray(QWidget *content);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
