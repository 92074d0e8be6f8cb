// The compact form of the "Transfer" palette: the same state and actions as the full form, laid
// out as movable control sets with no tabs and without the fill colour, line style, hatch and
// brush boxes. The sets' palette tag, tags and slots are fixed: stored layouts refer to them.
#pragma once

#include "ui/palettes/transfer/CLVTransferPalette.h"

class QGridLayout;

namespace velloran {

class CLVTransferMini final : public CLVTransferPalette {
public:
    explicit CLVTransferMini(CLVPanelServices services = {}) : CLVTransferPalette(std::move(services)) {}

    [[nodiscard]] static CLVTransferMini &sharedPanelController();
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormMini; }
    [[nodiscard]] CLVPanel &otherController() override;
    // Numbers show as the full form shows them.
    void syncPanel() override;
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *content) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVTransferMini"); }

private:
    void initControlSetArray(QWidget *content);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
