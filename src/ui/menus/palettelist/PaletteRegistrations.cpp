/*
 * Fills the palette registry and the tool palette roster with accessors rather than palettes. Each
 * entry ties names and a form number to a lambda that hands out a palette's one shared controller,
 * so listing an entry runs no palette code. The layout code later finds an entry by layout name
 * and form, and goes through its lambda to read or place the window. Palettes that toolbar items
 * aim at are the exception: once the list is complete, a final loop calls their target accessors.
 * The services go in before that loop because it already makes palettes.
 */
#include "ui/menus/palettelist/PaletteRegistrations.h"

#include "ui/panels/layout/PaletteRegistry.h"

#include "ui/panels/tools/ToolPaletteRoster.h"

#include "ui/fontmap/CLVFontMapController.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/layers/matchtraits/CLVMatchTraitPanel.h"
#include "ui/pagelayout/CLVPagesPanel.h"
#include "ui/pagesetup/CLVPInfoPanel.h"
#include "ui/palettes/annotate/CLVAnnotatePanel.h"
#include "ui/palettes/arrange/CLVArrangePalette.h"
#include "ui/palettes/arrows/CLVArrowMini.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/blend/CLVBlendPanel.h"
#include "ui/palettes/brushes/CLVBrushesPanel.h"
#include "ui/palettes/connector/CLVConnectorPanel.h"
#include "ui/palettes/crossover/CLVCrossOverMini.h"
#include "ui/palettes/crossover/CLVCrossOverPanel.h"
#include "ui/palettes/tablet/CLVTabletPanel.h"
#include "ui/palettes/transfer/CLVTransferMini.h"
#include "ui/palettes/transfer/CLVTransferPalette.h"
#include "ui/palettes/transform/CLVFreeTransformPanel.h"
#include "ui/palettes/transform/CLVMiniFreeTransform.h"
#include "ui/palettes/transform/CLVTransMorphPanel.h"
#include "ui/palettes/dashes/CLVDashesMini.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/walls/CLVWallMini.h"
#include "ui/palettes/walls/CLVWallSpecPanel.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"
#include "ui/palettes/gradient/CLVGFMini.h"
#include "ui/palettes/grid/CLVGridPanel.h"
#include "ui/palettes/gridref/CLVGridRefMini.h"
#include "ui/palettes/gridref/CLVGridRefPanel.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/paragraph/CLVParagraphMini.h"
#include "ui/palettes/paragraph/CLVParagraphPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/shadow/CLVShadowMini.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"
#include "ui/palettes/style/CLVStyleMiniPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/palettes/tabs/CLVTabPanel.h"
#include "ui/palettes/tabs/CLVTabPanelMini.h"
#include "ui/palettes/tools/CLVChartPanel.h"
#include "ui/palettes/tools/CLVMathPanel.h"
#include "ui/palettes/tools/CLVSelectionTools.h"
#include "ui/palettes/tools/CLVStellatePanel.h"
#include "ui/palettes/tools/CLVTechPanel.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/palettes/tools/SelectionToolsToolbarTarget.h"
#include "ui/palettes/tools/TableToolPaletteToolbarTarget.h"
#include "ui/palettes/typography/CLVTypographyPanel.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/ruler/CLVRulerPanel.h"
#include "ui/scale/CLVFineScalePalette.h"
#include "ui/scale/CLVScalePanel.h"
#include "ui/zoom/CLVZoomPanel.h"
#include "ui/zoom/ZoomPanelToolbarTarget.h"

namespace velloran {

namespace {

// Serves the palettes that have a static sharedPanelController() and no toolbar target. Panel has
// to be complete here and derive from CLVWindowController, as the lambda returns the controller by
// base reference; this is why each panel's own header is included above.
template <typename Panel>
void registerSharedPanel(const char *className, const char *layoutName, std::int32_t form)
{
    // The lambda names Panel as a template argument, so it needs no capture and each instantiation
    // gets its own function. The written return type matters: with a deduced one the lambda would
    // return by value instead of handing out the shared controller. The closing empty braces mean
    // no toolbar target, which the loop in registerExistingPalettes tests for.
    registerPalette({QString::fromLatin1(className), QString::fromLatin1(layoutName), form,
                     []() -> CLVWindowController & { return Panel::sharedPanelController(); }, false, {}});
}

} // namespace

void registerExistingPalettes(CLVPanelServices services)
{
    // First: the tool palettes' toolbar targets below make their palettes.
    registerSharedPaletteServices(std::move(services));
    // Two lines with one layout name are two forms of one palette, 9798 the full form and 9799 the
    // small one. The layout code picks between them by the delegate's form field: when a layout is
    // captured, a field of 0 counts as 9798, so ("ColorAndStyle", 9798) gives CLVStylePanel, while
    // a field of 9799 gives CLVStyleMiniPanel.
    registerSharedPanel<CLVStylePanel>("CLVStylePanel", "ColorAndStyle", 9798);
    registerSharedPanel<CLVStyleMiniPanel>("CLVStyleMiniPanel", "ColorAndStyle", 9799);
    // The layout code also asks for "Shadow" with 9798 by literal, to set the full form's tab
    // while the small form is the stored one. Changing the name or number here would make that
    // step do nothing.
    registerSharedPanel<CLVShadowPanel>("CLVShadowPanel", "Shadow", 9798);
    registerSharedPanel<CLVShadowMini>("CLVShadowMini", "Shadow", 9799);
    registerSharedPanel<CLVDashesPanel>("CLVDashesPanel", "Dashes", 9798);
    registerSharedPanel<CLVDashesMini>("CLVDashesMini", "Dashes", 9799);
    registerSharedPanel<CLVParagraphPanel>("CLVParagraphPanel", "Paragraph", 9798);
    registerSharedPanel<CLVParagraphMini>("CLVParagraphMini", "Paragraph", 9799);
    registerSharedPanel<CLVTabPanel>("CLVTabPanel", "Tab", 9798);
    registerSharedPanel<CLVTabPanelMini>("CLVTabPanelMini", "Tab", 9799);
    // Form 0 marks a palette with a single form. Layout entries without a form key are looked up
    // with exactly 0; under another number the lookup would miss, and a capture would record the
    // palette as hidden with order -1.
    registerSharedPanel<CLVHatchPanel>("CLVHatchPanel", "Hatch", 0);
    registerSharedPanel<CLVBrushesPanel>("CLVBrushesPanel", "Brush", 0);
    registerSharedPanel<CLVPatternPanel>("CLVPatternPanel", "Pattern", 0);
    registerSharedPanel<CLVGradientFillPanel>("CLVGradientFillPanel", "GradientFill", 9798);
    registerSharedPanel<CLVGFMini>("CLVGFMini", "GradientFill", 9799);
    registerSharedPanel<CLVScalePanel>("CLVScalePanel", "Scale", 0);
    registerSharedPanel<CLVFineScalePalette>("CLVFineScalePalette", "FineScale", 0);
    registerSharedPanel<CLVPagesPanel>("CLVPagesPanel", "PageLayout", 0);
    registerSharedPanel<CLVRulerPanel>("CLVRulerPanel", "Ruler", 0);
    registerSharedPanel<CLVPInfoPanel>("CLVPInfoPanel", "PageSetup", 0);
    // The layout name has to equal the one in the layout entries. When no registration carries an
    // entry's name, a capture leaves that entry's stored state as it was.
    registerSharedPanel<CLVTypographyPanel>(kTypographyPanelClassName, kTypographyPanelLayoutName, 0);
    registerSharedPanel<CLVFontMapController>(kFontMapControllerClassName, "FontMap", 0);
    registerSharedPanel<CLVArrowPanel>("CLVArrowPanel", "Arrow", 9798);
    registerSharedPanel<CLVArrowMini>("CLVArrowMini", "Arrow", 9799);
    registerSharedPanel<CLVCrossOverPanel>("CLVCrossOverPanel", "CrossOver", 9798);
    registerSharedPanel<CLVCrossOverMini>("CLVCrossOverMini", "CrossOver", 9799);
    registerSharedPanel<CLVTransferPalette>("CLVTransferPalette", "Transfer", 9798);
    registerSharedPanel<CLVTransferMini>("CLVTransferMini", "Transfer", 9799);
    registerSharedPanel<CLVFreeTransformPanel>("CLVFreeTransformPanel", "FreeTransform", 9798);
    registerSharedPanel<CLVMiniFreeTransform>("CLVMiniFreeTransform", "FreeTransform", 9799);
    registerSharedPanel<CLVTransMorphPanel>("CLVTransMorphPanel", "Morph", 0);
    // The graphic inspector.
    registerSharedPanel<CLVGInspectorPanel>(kGInspectorPanelClassName, kGInspectorLayoutName, 0);
    registerSharedPanel<CLVMatchTraitPanel>(kMatchTraitPanelClassName, kMatchTraitPanelLayoutName, 0);
    // The one 9798 line without a 9799 partner: a lookup of Blend with 9799 finds nothing in this
    // list, and applying a layout then returns before it touches a window.
    registerSharedPanel<CLVBlendPanel>("CLVBlendPanel", "Blend", 9798);
    registerSharedPanel<CLVArrangePalette>("CLVArrangePalette", "Arrange", 0);
    registerSharedPanel<CLVAnnotatePanel>("CLVAnnotatePanel", "Annotation", 0);
    registerSharedPanel<CLVGridPanel>("CLVGridPanel", "Grid", 0);
    registerSharedPanel<CLVTabletPanel>("CLVTabletPanel", "Tablet", 0);
    registerSharedPanel<CLVConnectorPanel>("CLVConnectorPanel", "Connector", 0);
    registerSharedPanel<CLVGridRefPanel>("CLVGridRefPanel", "GridRef", 9798);
    registerSharedPanel<CLVGridRefMini>("CLVGridRefMini", "GridRef", 9799);
    registerSharedPanel<CLVDimensionPanel>("CLVDimensionPanel", "Dimension", 0);
    registerSharedPanel<CLVWallSpecPanel>("CLVWallSpecPanel", "Walls", 9798);
    registerSharedPanel<CLVWallMini>("CLVWallMini", "Walls", 9799);
    // Written out instead of using registerSharedPanel because the accessor has another name and
    // the entry carries a toolbar target. The fifth field is true in just the entries that have
    // such a target.
    registerPalette({QString::fromLatin1(kZoomPaletteName), QStringLiteral("Zoom"), 0,
                     []() -> CLVWindowController & { return CLVZoomPanel::sharedZoomPanel(); }, true,
                     []() -> SharedToolbarPalette & { return ZoomPanelToolbarTarget::shared(); }});
    // Here the target belongs to the panel itself, so asking for it makes the panel first.
    registerPalette({QString::fromLatin1(kMainToolPaletteName), QStringLiteral("ToolsMain"), 0,
                     []() -> CLVWindowController & { return CLVToolPanel::sharedCLVToolPanel(); }, true,
                     []() -> SharedToolbarPalette & { return CLVToolPanel::sharedCLVToolPanel().toolbarTarget(); }});
    // The technical, math and chart palettes share one target class, with a separate accessor for
    // each palette.
    registerPalette({QStringLiteral("CLVTechPanel"), QStringLiteral("ToolsTechnical"), 0,
                     []() -> CLVWindowController & { return CLVTechPanel::sharedCLVTechPanel(); }, true,
                     []() -> SharedToolbarPalette & { return TableToolPaletteToolbarTarget::techPanelTarget(); }});
    registerPalette({QStringLiteral("CLVMathPanel"), QStringLiteral("ToolsMath"), 0,
                     []() -> CLVWindowController & { return CLVMathPanel::sharedCLVMathPanel(); }, true,
                     []() -> SharedToolbarPalette & { return TableToolPaletteToolbarTarget::mathPanelTarget(); }});
    registerPalette({QStringLiteral("CLVChartPanel"), QStringLiteral("ToolsCharting"), 0,
                     []() -> CLVWindowController & { return CLVChartPanel::sharedCLVChartPanel(); }, true,
                     []() -> SharedToolbarPalette & { return TableToolPaletteToolbarTarget::chartPanelTarget(); }});
    registerPalette({QString::fromLatin1(kSelectionToolsPaletteName), QStringLiteral("Selection"), 0,
                     []() -> CLVWindowController & { return CLVSelectionTools::sharedSelectionToolPanelController(); },
                     true,
                     []() -> SharedToolbarPalette & { return SelectionToolsToolbarTarget::shared(); }});
    // The launch restore looks up "ToolsStellate" with form 0 to give the palette its stored
    // number of sides, so both values must stay as they are.
    registerPalette({QStringLiteral("CLVStellatePanel"), QStringLiteral("ToolsStellate"), 0,
                     []() -> CLVWindowController & { return CLVStellatePanel::sharedCLVStellatePanel(); }, true,
                     []() -> SharedToolbarPalette & { return CLVStellatePanel::sharedCLVStellatePanel().toolbarTarget(); }});
    // The palettes the toolbar's items are aimed at are made now, with their targets.
    for (const PaletteRegistration &palette : registeredPalettes()) {
        // Entries from registerSharedPanel have no target to call, hence the test. The returned
        // reference is dropped, since the call matters only for making the target and its palette.
        if (palette.toolbarTarget)
            (void)palette.toolbarTarget();
    }
}

// Lists the seven tool palettes by roster index. They are the same seven that have toolbar targets
// above, reached through the same shared accessors, so registry and roster lead to the same
// objects. Nothing is made by the lambdas until one is called.
void registerExistingToolPalettes()
{
    // These lambdas return the concrete panel type, not CLVWindowController as in the registry
    // entries. The reference in the return type keeps the shared panel from being returned by
    // value.
    registerToolPalette(kMainToolPaletteIndex, []() -> CLVToolPanel & { return CLVToolPanel::sharedCLVToolPanel(); });
    registerToolPalette(kZoomToolPaletteIndex, []() -> CLVZoomPanel & { return CLVZoomPanel::sharedZoomPanel(); });
    registerToolPalette(kTechnicalToolPaletteIndex, []() -> CLVTechPanel & { return CLVTechPanel::sharedCLVTechPanel(); });
    registerToolPalette(kMathToolPaletteIndex, []() -> CLVMathPanel & { return CLVMathPanel::sharedCLVMathPanel(); });
    registerToolPalette(kChartToolPaletteIndex, []() -> CLVChartPanel & { return CLVChartPanel::sharedCLVChartPanel(); });
    registerToolPalette(kSelectionToolPaletteIndex, []() -> CLVSelectionTools & {
        return CLVSelectionTools::sharedSelectionToolPanelController();
    });
    registerToolPalette(kStellateToolPaletteIndex,
                        []() -> CLVStellatePanel & { return CLVStellatePanel::sharedCLVStellatePanel(); });
}

} // namespace velloran
