// The technical palette ("Technical"): connectors, dimensions, text bubbles, walls, doors and
// windows, cogs, keys and flat circles, tick marks, labels and grids, tools 3013-3052 (3012 is
// none) in a 10 by 4 matrix. It also serves nine toolbar items, by their selector names
// (toolbarToolOfAction). One shared instance, made on first use and kept for the process.
#pragma once

#include "ui/palettes/tools/TableToolPalette.h"

#include <optional>

namespace velloran {

class CLVTechPanel : public TableToolPalette {
public:
    static constexpr int kFirstTechTool = 3013;
    static constexpr int kNoTechTool = 3012;

    static CLVTechPanel &sharedCLVTechPanel();
    // The shared palette exists, has made its window and shows it; never makes the palette.
    [[nodiscard]] static bool sharedPanelVisible();

    explicit CLVTechPanel(CLVPanelServices services = {});

    [[nodiscard]] int rowOfTechTool(int tool) const { return rowOfTool(tool); }
    [[nodiscard]] int columnOfTechTool(int tool) const { return TableToolPalette::columnOfTool(tool); }
    [[nodiscard]] int techPaletteTool() const { return paletteTool(); }
    void setTechPaletteTool(int tool) { setPaletteTool(tool); }
    [[nodiscard]] CLVToolMatrix *toolButtonsFromTechController() const { return toolMatrix(); }
    void setMenuForTechWindowOpen(bool open) { setMenuForWindowOpen(open); }

    // Chooses a tool from the toolbar (TableToolPalette::trapButton).
    void trapTechButton(int tool) { trapButton(tool); }
    void trapConnectorToolToolbarItem();
    void trapRoundTextBubbleToolToolbarItem();
    void trapOvalTextBubbleToolToolbarItem();
    void trapCloudTextBubbleToolToolbarItem();
    void trapShoutTextBubbleToolToolbarItem();
    void trapCogToolbarItem();
    void trapKeyToolbarItem();
    void trapFlatCircleToolbarItem();
    void trapDoubleFlatCircleToolbarItem();

    // The tool a toolbar entry point chooses, by its selector name ("trapCogToolbarItem");
    // none for any other name.
    [[nodiscard]] static std::optional<int> toolbarToolOfAction(const QString &action);
    // Runs the entry point of that name; NO for a name that is none of them.
    bool performToolbarEntryPoint(const QString &action);

protected:
    // The last eight tools' tips, set again whenever the images are reloaded.
    void loadFixedToolTips() override;
};

} // namespace velloran
