// The compact form of the "Color & Style" palette: the same controls and state as the full form,
// laid out as movable control sets (one row each: a label and its controls) that the user orders,
// includes and excludes. The sets' palette tag, tags and slots are fixed: stored layouts refer to
// them.
#pragma once

#include "ui/palettes/style/CLVStylePanel.h"

class QGridLayout;

namespace velloran {

inline constexpr std::int64_t kStylePanelPaletteTag = 200000;

class CLVStyleMiniPanel final : public CLVStylePanel {
public:
    explicit CLVStyleMiniPanel(CLVPanelServices services = {}) : CLVStylePanel(std::move(services)) {}

    [[nodiscard]] static CLVStyleMiniPanel &sharedPanelController();

    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormCompact; }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] std::int64_t panelPaletteTag() const { return kStylePanelPaletteTag; }
    // Lays the rows out again in slot order.
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *window) override;

private:
    void initControlSetArray(QWidget *window);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
