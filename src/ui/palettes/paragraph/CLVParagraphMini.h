// The compact form of the "Paragraph" palette: the same controls and state as the full form, laid
// out as thirteen movable control sets. The sets' palette tag, tags and slots are fixed: stored
// layouts refer to them.
#pragma once

#include "ui/palettes/paragraph/CLVParagraphPanel.h"

class QGridLayout;

namespace velloran {

inline constexpr std::int64_t kParagraphPanelPaletteTag = 600000;

class CLVParagraphMini final : public CLVParagraphPanel {
public:
    explicit CLVParagraphMini(CLVPanelServices services = {});

    [[nodiscard]] static CLVParagraphMini &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();
    [[nodiscard]] std::int32_t panelForm() const override { return kPanelFormMini; }
    [[nodiscard]] std::int64_t panelPaletteTag() const { return kParagraphPanelPaletteTag; }
    [[nodiscard]] CLVPanel &otherController() override;
    [[nodiscard]] double rollupMidHeight() const override { return titleBarHeight() + 64; }
    [[nodiscard]] double rollupMaxHeight() const override { return titleBarHeight() + 83; }
    void repositionControlSet() override;

protected:
    void layOutControls(QWidget *window) override;
    [[nodiscard]] QString frameAutosaveName() const override { return QStringLiteral("CLVParagraphMini"); }

private:
    void initControlSetArray(QWidget *window);

    QGridLayout *grid_ = nullptr;
};

} // namespace velloran
