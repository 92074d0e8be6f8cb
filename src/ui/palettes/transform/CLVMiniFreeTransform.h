// The compact form of the "Free Transform" palette: the same state and actions as the full form,
// its sliders, fields and pop-up laid out as movable control sets of palette tag 900000 (sets
// 900005-900017; dividers at slots 2, 7 and 9), the buttons beneath them. The tags and slots are
// fixed: stored layouts refer to them.
#pragma once

#include "ui/palettes/transform/CLVFreeTransformPanel.h"

class QGridLayout;

namespace velloran {

class CLVMiniFreeTransform final : public CLVFreeTransformPanel {
public:
    explicit CLVMiniFreeTransform(CLVPanelServices services = {}) : CLVFreeTransformPanel(std::move(services)) {}

    [[nodiscard]] static CLVMiniFreeTransform &sharedPanelController();
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormMini; }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] const PanelIdentity &identity() const override;
    // Numbers show as the full form shows them.
    void syncPanel() override;
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *content) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVMiniFreeTransform"); }

private:
    void initControlSetArray(QWidget *content);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
