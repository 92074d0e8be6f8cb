// The compact form of the "Arrows" palette: the same arrow, edited the same way, with the full
// form's controls laid out as sixteen movable control sets instead of tabs (no custom-shape
// pages). Lengths show in the full form's units. The sets' palette tag, tags and slots are fixed:
// stored layouts refer to them.
#pragma once

#include "ui/palettes/arrows/CLVArrowPanel.h"

#include <optional>

class QGridLayout;

namespace velloran {

inline constexpr std::int64_t kArrowsPanelPaletteTag = 400000;

class CLVArrowMini final : public CLVArrowPanel {
public:
    explicit CLVArrowMini(CLVPanelServices services = {}) : CLVArrowPanel(std::move(services)) {}

    [[nodiscard]] static CLVArrowMini &sharedPanelController();
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormMini; }
    [[nodiscard]] std::int64_t panelPaletteTag() const { return kArrowsPanelPaletteTag; }
    [[nodiscard]] CLVPanel &otherController() override;
    // Numbers show as the full form shows them; a fine scale changed in this form is the full
    // form's too.
    void syncPanel() override;
    void repositionControlSet() override;

protected:
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVArrowMini"); }

private:
    void layOutControls(QWidget *content) override;
    void initControlSetArray(QWidget *content);

    QGridLayout *grid_ = nullptr;
    // The fine scale both forms had at the last sync.
    std::optional<CLVFineScale> sharedFineScale_;
};

} // namespace velloran
