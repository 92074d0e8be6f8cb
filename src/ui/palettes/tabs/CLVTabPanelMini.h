// The compact form of the "Tab" palette: the same controls and state as the full form, laid out
// as fourteen movable control sets. The sets' palette tag, tags and slots are fixed: stored
// layouts refer to them.
#pragma once

#include "ui/palettes/tabs/CLVTabPanel.h"

class QGridLayout;

namespace velloran {

inline constexpr std::int64_t kTabPanelPaletteTag = 1300000;

class CLVTabPanelMini final : public CLVTabPanel {
public:
    explicit CLVTabPanelMini(CLVPanelServices services = {});

    [[nodiscard]] static CLVTabPanelMini &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormMini; }
    [[nodiscard]] std::int64_t panelPaletteTag() const { return kTabPanelPaletteTag; }
    [[nodiscard]] CLVPanel &otherController() override;
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *window) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVTabPanelMini"); }

private:
    void initControlSetArray(QWidget *window);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
