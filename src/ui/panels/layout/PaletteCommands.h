// The commands that show, hide and focus the palettes, by action: the palettes of one form by
// their class name, those of two forms by their layout name. The main menu's palette commands run
// them (ui/menus/palettes/PaletteShowActions.cpp); the toolbar and the picks ask whether one can
// do anything yet. Main thread only.
#pragma once

#include <QString>

#include <utility>

namespace velloran {

class CLVWindowController;

// Palettes of one form, by the action that toggles them and their registered class name.
inline constexpr std::pair<const char *, const char *> kPaletteToggles[] = {
    {"showArrangeToolsAction:", "CLVArrangePalette"},
    {"showCLVCreationToolsAction:", "CLVToolPanel"},
    {"showCLVGridAction:", "CLVGridPanel"},
    {"showCLVPagesAction:", "CLVPagesPanel"},
    {"showCLVPInfoAction:", "CLVPInfoPanel"},
    {"showCLVHatchAction:", "CLVHatchPanel"},
    {"showCLVBrushesAction:", "CLVBrushesPanel"},
    {"showRulerPanelAction:", "CLVRulerPanel"},
    {"showCLVDimensionAction:", "CLVDimensionPanel"},
    {"showCLVAnnotationAction:", "CLVAnnotatePanel"},
    {"showCLVTabletPanelAction:", "CLVTabletPanel"},
    {"showCLVGInspectorPanelAction:", "CLVGInspectorPanel"},
    {"showCLVScalePanelAction:", "CLVScalePanel"},
    {"showCLVFineScaleAction:", "CLVFineScalePalette"},
    {"showCLVTechnicalAction:", "CLVTechPanel"},
    {"showCLVMathematicalAction:", "CLVMathPanel"},
    {"showCLVStellateAction:", "CLVStellatePanel"},
    {"showCLVChartingAction:", "CLVChartPanel"},
    {"showCLVZoomAction:", "CLVZoomPanel"},
    {"showCLVSelectionToolsAction:", "CLVSelectionTools"},
    {"showBlendAction:", "CLVBlendPanel"},
    {"showCLVConnectorsAction:", "CLVConnectorPanel"},
    {"showShadowAction:", "CLVShadowPanel"},
    {"showCLVFontMapPaletteAction:", "CLVFontMapController"},
    {"showCLVTypographyAction:", "CLVTypographyPanelController"},
    {"transformMenuAction:", "CLVTransMorphPanel"},
};

// Palettes of two forms, shown in the form the delegate keeps, by their layout names.
inline constexpr std::pair<const char *, const char *> kFormPaletteToggles[] = {
    {"showCLVTabsAction:", "Tab"},
    {"showCLVTabAction:", "Tab"},
    {"showCLVFreeTransformAction:", "FreeTransform"},
    {"showCLVStyleAction:", "ColorAndStyle"},
    {"showCLVDashesAction:", "Dashes"},
    {"showCLVTransferAction:", "Transfer"},
    {"showCLVArrowAction:", "Arrow"},
    {"showCLVCrossOverAction:", "CrossOver"},
    {"showGradientFillAction:", "GradientFill"},
    {"showCLVParagraphAction:", "Paragraph"},
    {"showCLVAlignToGridAction:", "GridRef"},
    {"showCLVWallSpecAction:", "Walls"},
};

inline constexpr std::pair<const char *, const char *> kFormPaletteFocuses[] = {
    {"focusCLVStyleAction:", "ColorAndStyle"},
    {"focusGradientFillAction:", "GradientFill"},
};

inline constexpr char kPatternPaletteClass[] = "CLVPatternPanel";

// The shared controller of the registered palette of the class; none when it is not built.
[[nodiscard]] CLVWindowController *registeredPaletteController(const char *className);

// Whether a command can do anything now: a command that shows a palette which is not built (not
// registered) yet is unavailable, so that its menu item and toolbar item are disabled; any other
// command is available.
[[nodiscard]] bool paletteCommandAvailable(const QString &selector);

} // namespace velloran
