// The compact form of the "Align to Grid" palette: the same state and actions as the full form,
// its rows five movable control sets (the position pop-up and the across and down sliders shown,
// the two fields not). The sets' palette tag, tags and slots are fixed: stored layouts refer to
// them.
#pragma once

#include "ui/palettes/gridref/CLVGridRefPanel.h"

class QGridLayout;

namespace velloran {

class CLVGridRefMini final : public CLVGridRefPanel {
public:
    explicit CLVGridRefMini(CLVPanelServices services = {}) : CLVGridRefPanel(std::move(services)) {}

    [[nodiscard]] static CLVGridRefMini &sharedPanelController();
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormMini; }
    [[nodiscard]] CLVPanel &otherController() override;
    // Numbers show as the full form shows them.
    void syncPanel() override;
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *content) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVGridRefMini"); }

private:
    void initControlSetArray(QWidget *content);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
