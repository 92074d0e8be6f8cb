/*
 * Passes toolbar requests on to one of three shared palettes through a stored function that
 * fetches the palette at each call. Building a target therefore does not build its palette; the
 * first request does. The optional entry points translate action names into tool numbers for
 * validation and run the actions, and a target without them still forwards the remaining calls.
 */
#include "ui/palettes/tools/TableToolPaletteToolbarTarget.h"

#include "ui/palettes/tools/CLVChartPanel.h"
#include "ui/palettes/tools/CLVMathPanel.h"
#include "ui/palettes/tools/CLVTechPanel.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"

namespace velloran {

TableToolPaletteToolbarTarget::TableToolPaletteToolbarTarget(Palette palette, EntryPoints entryPoints)
    : palette_(std::move(palette)), entryPoints_(std::move(entryPoints))
{
}

CLVToolController *TableToolPaletteToolbarTarget::toolController() const
{
    return &palette_();
}

void TableToolPaletteToolbarTarget::performToolbarAction(const QString &action, CLVToolbarItem *sender)
{
    Q_UNUSED(sender);
    // The palette is made by the first action that reaches it.
    palette_();
    // The result of perform is dropped, so an action the palette does not know has no effect here.
    // Without a perform function the call merely makes the palette.
    if (entryPoints_.perform)
        entryPoints_.perform(action);
}

bool TableToolPaletteToolbarTarget::validateToolbarItem(const CLVToolbarItem &item) const
{
    // Only the entry points name a tool; the tool menus are validated by their entries.
    const TableToolPalette &palette = palette_();
    // Without toolOfAction, or for an action that names no tool, the item is validated on.
    const std::optional<int> tool = entryPoints_.toolOfAction ? entryPoints_.toolOfAction(item.actionName()) : std::nullopt;
    if (!tool)
        return true;
    // The number is turned into a cell, and the cell's class decides. The none number gives row
    // and column -1, which has no class, so its item is off.
    return palette.graphicClassAtRow(palette.rowOfTool(*tool), palette.columnOfTool(*tool)) != nullptr;
}

void TableToolPaletteToolbarTarget::setHoldButtonOnUse(bool hold)
{
    palette_().setHoldButtonOnUse(hold);
}

void TableToolPaletteToolbarTarget::setToolbarButtonCall(bool fromToolbar)
{
    palette_().setToolbarButtonCall(fromToolbar);
}

void TableToolPaletteToolbarTarget::loadToolTipsForMatrix()
{
    palette_().loadToolTipsForMatrix();
}

TableToolPaletteToolbarTarget &TableToolPaletteToolbarTarget::techPanelTarget()
{
    // Kept for the life of the process, as the shared palettes are.
    static auto *target = new TableToolPaletteToolbarTarget(
        []() -> TableToolPalette & { return CLVTechPanel::sharedCLVTechPanel(); },
        {&CLVTechPanel::toolbarToolOfAction,
         [](const QString &action) { return CLVTechPanel::sharedCLVTechPanel().performToolbarEntryPoint(action); }});
    return *target;
}

TableToolPaletteToolbarTarget &TableToolPaletteToolbarTarget::mathPanelTarget()
{
    // No entry points are given, so every item validates on and actions are not run. The explicit
    // return type matters: plain deduction would drop the reference and try to return a copy of
    // the palette.
    static auto *target = new TableToolPaletteToolbarTarget([]() -> TableToolPalette & { return CLVMathPanel::sharedCLVMathPanel(); });
    return *target;
}

TableToolPaletteToolbarTarget &TableToolPaletteToolbarTarget::chartPanelTarget()
{
    // The lambdas capture nothing and fetch the shared chart palette when called, so creating this
    // target does not create the palette.
    static auto *target = new TableToolPaletteToolbarTarget(
        []() -> TableToolPalette & { return CLVChartPanel::sharedCLVChartPanel(); },
        {&CLVChartPanel::toolbarToolOfAction,
         [](const QString &action) { return CLVChartPanel::sharedCLVChartPanel().performToolbarEntryPoint(action); }});
    return *target;
}

} // namespace velloran
