// The compact form of the "Walls" palette: the same controls and behaviour as the full form, laid
// out as movable control sets without tabs. The sets' palette tag, tags and slots are fixed:
// stored layouts refer to them.
#pragma once

#include "ui/palettes/walls/CLVWallSpecPanel.h"

class QGridLayout;

namespace velloran {

class CLVWallMini final : public CLVWallSpecPanel {
public:
    explicit CLVWallMini(CLVPanelServices services = {}) : CLVWallSpecPanel(std::move(services)) {}

    [[nodiscard]] static CLVWallMini &sharedPanelController();
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormMini; }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] std::optional<int> panelTabSelection() const override { return std::nullopt; }
    // The label column: further in for a Japanese interface.
    [[nodiscard]] static int columnPositionX();
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *window) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVWallMini"); }

private:
    void initControlSetArray(QWidget *window);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
