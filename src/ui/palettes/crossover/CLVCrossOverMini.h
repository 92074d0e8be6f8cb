// The compact form of the "Cross Over" palette: the same controls and state as the full form,
// laid out as eleven movable control sets. The sets' palette tag, tags and slots are fixed: stored
// layouts refer to them.
#pragma once

#include "ui/palettes/crossover/CLVCrossOverPanel.h"

class QGridLayout;

namespace velloran {

class CLVCrossOverMini final : public CLVCrossOverPanel {
public:
    explicit CLVCrossOverMini(CLVPanelServices services = {}) : CLVCrossOverPanel(std::move(services)) {}

    [[nodiscard]] static CLVCrossOverMini &sharedPanelController();
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormMini; }
    [[nodiscard]] CLVPanel &otherController() override;
    // Numbers show as the full form shows them.
    void syncPanel() override;
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *content) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVCrossOverMini"); }

private:
    void initControlSetArray(QWidget *content);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
