#include "ui/palettes/tools/TableToolPaletteToolbarTarget.h"

#include "ui/palettes/tools/CLVMathPanel.h"
#include "ui/palettes/tools/CLVTechPanel.h"
#include "ui/toolbar/CLVToolbarItem.h"

namespace velloran {

TableToolPaletteToolbarTarget::TableToolPaletteToolbarTarget(Palette palette) : palette_(std::move(palette)) {}

CLVToolController *TableToolPaletteToolbarTarget::toolController() const
{
    return &palette_();
}

void TableToolPaletteToolbarTarget::performToolbarAction(const QString &action, CLVToolbarItem *sender)
{
    Q_UNUSED(sender);
    if (auto *tech = dynamic_cast<CLVTechPanel *>(&palette_()))
        tech->performToolbarEntryPoint(action);
}

bool TableToolPaletteToolbarTarget::validateToolbarItem(const CLVToolbarItem &item) const
{
    // Only the entry points name a tool; the tool menus are validated by their entries.
    const std::optional<int> tool = dynamic_cast<CLVTechPanel *>(&palette_())
                                        ? CLVTechPanel::toolbarToolOfAction(item.actionName())
                                        : std::nullopt;
    if (!tool)
        return true;
    const TableToolPalette &palette = palette_();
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
    static auto *target = new TableToolPaletteToolbarTarget([]() -> TableToolPalette & { return CLVTechPanel::sharedCLVTechPanel(); });
    return *target;
}

TableToolPaletteToolbarTarget &TableToolPaletteToolbarTarget::mathPanelTarget()
{
    static auto *target = new TableToolPaletteToolbarTarget([]() -> TableToolPalette & { return CLVMathPanel::sharedCLVMathPanel(); });
    return *target;
}

} // namespace velloran
