// The compact form of the "Dashes" palette: the same controls and state as the full form, laid
// out as movable control sets, with the dash editor view below them. The sets' palette tag, tags
// and slots are fixed: stored layouts refer to them.
#pragma once

#include "ui/palettes/dashes/CLVDashesPanel.h"

class QGridLayout;

namespace velloran {

inline constexpr std::int64_t kDashesPanelPaletteTag = 300000;

class CLVDashesMini final : public CLVDashesPanel {
public:
    explicit CLVDashesMini(CLVPanelServices services = {}) : CLVDashesPanel(std::move(services)) {}

    [[nodiscard]] static CLVDashesMini &sharedPanelController();
    [[nodiscard]] std::int32_t panelForm() const { return 9799; }
    [[nodiscard]] std::int64_t panelPaletteTag() const { return kDashesPanelPaletteTag; }
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *window) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVDashesMini"); }

private:
    void initControlSetArray(QWidget *window);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
