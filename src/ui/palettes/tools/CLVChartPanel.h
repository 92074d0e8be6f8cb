// The chart palette ("Charting"): sixty chart shapes, tools 935-994 (934 is none) in a 15 by 4
// matrix. The numbers are not in grid order: two fixed 61-entry tables, indexed by number - 934,
// give each number's cell, and a number outside 934-994 sits at row 0, column 0. Cells whose
// classes are not in the program yet stay disabled until they land.
//
// It also serves three toolbar items by their selector names: "Rounded Rect" (939), "Chamfered
// Rect", which chooses the radius rectangle (940), and "Diamond" (981); two clicks within a second
// hold the tool. One shared instance, made on first use and kept for the process.
#pragma once

#include "ui/palettes/tools/TableToolPalette.h"

#include <optional>

namespace velloran {

class CLVChartPanel : public TableToolPalette {
public:
    static constexpr int kFirstChartTool = 935;
    static constexpr int kNoChartTool = 934;
    static constexpr int kChartRows = 15;
    static constexpr int kRoundedRectTool = 939;
    static constexpr int kRadiusRectangleTool = 940;
    static constexpr int kDiamondTool = 981;

    static CLVChartPanel &sharedCLVChartPanel();
    // The shared palette exists, has made its window and shows it; never makes the palette.
    [[nodiscard]] static bool sharedPanelVisible();

    explicit CLVChartPanel(CLVPanelServices services = {});

    [[nodiscard]] int rowOfChartTool(int tool) const { return rowOfTool(tool); }
    [[nodiscard]] int columnOfChartTool(int tool) const { return columnOfTool(tool); }
    [[nodiscard]] int chartPaletteTool() const { return paletteTool(); }
    void setChartPaletteTool(int tool) { setPaletteTool(tool); }
    [[nodiscard]] CLVToolMatrix *toolButtonsFromChartController() const { return toolMatrix(); }
    void setMenuForChartingWindowOpen(bool open) { setMenuForWindowOpen(open); }

    // The toolbar's entry points: a second click within a second holds the tool chosen by the
    // first; otherwise every tool is cleared, the choice marked as the toolbar's, the cell chosen.
    void trapRndRectToolbarItem() { trapChartButton(kRoundedRectTool); }
    void trapChampherRectToolbarItem() { trapChartButton(kRadiusRectangleTool); }
    void trapDiamondToolbarItem() { trapChartButton(kDiamondTool); }
    void trapChartButton(int tool);

    // The tool an entry point chooses, by its selector name; none for any other name.
    [[nodiscard]] static std::optional<int> toolbarToolOfAction(const QString &action);
    // Runs the entry point of that name; NO for a name that is none of them.
    bool performToolbarEntryPoint(const QString &action);
};

} // namespace velloran
