// A whole tool palette on one toolbar button: the face shows the palette's current tool and a
// quick click selects it again; the menu has one entry per row of the palette's tool matrix,
// each with a submenu of the row's tools. Choosing a tool selects it in the palette as a click
// there would, and the face and the row entry then show it.
//
// Tools are known by their tool tips. The item's choice is the current tool followed by the tool
// shown for each row; a remembered choice counts only with exactly one element more than the
// matrix has rows. Menu entries carry the tag row × 1000 + column.
#pragma once

#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/CLVToolbarMenuItem.h"

#include <QPointer>

namespace velloran {

class CLVToolMatrix;
class ToolbarMenuEntry;

class CLVToolToolbarMenuItem : public CLVToolbarMenuItem {
public:
    // Without a palette whose window loads, the item has no view, menus or label.
    [[nodiscard]] static std::unique_ptr<CLVToolToolbarMenuItem> make(const QString &identifier, SharedToolbarPalette *palette,
                                                                      const QString &label, const QString &paletteLabel,
                                                                      const QString &toolTip, ToolbarChoiceHost *host);
    ~CLVToolToolbarMenuItem() override;

    [[nodiscard]] static int tagWithRow(int row, int column) { return row * 1000 + column; }
    [[nodiscard]] static int rowWithTag(int tag) { return tag / 1000; }
    [[nodiscard]] static int columnWithTag(int tag) { return tag % 1000; }

    // The tool tip of cell (0, 0), then the tool tip of each row's first cell; empty without a
    // matrix of at least one row and column.
    [[nodiscard]] QStringList initializeRowSelections() const;
    [[nodiscard]] const QStringList &rowSelectionIdentifiers() const { return rowSelections_; }
    [[nodiscard]] QStringList clvSelectedItemTags() const override { return rowSelections_; }
    [[nodiscard]] bool observing() const override { return false; }
    // The menu form: one entry per row, each with a submenu of the row's tools.
    [[nodiscard]] QMenu *menuFormMenu() const;

    // A tool entry chosen (from the button's menu or the menu form): selects its tool.
    void trapToolFromToolbar(ToolbarMenuEntry &entry);
    // A row entry chosen itself: selects the tool the row shows.
    void trapRowAction(const ToolbarMenuEntry &rowEntry);
    void trapMenuFormRowAction(const ToolbarMenuEntry &rowEntry);
    // The face performed (a quick click): selects the current tool again.
    void trapZerothItemAction();

private:
    CLVToolToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host);
    [[nodiscard]] CLVToolMatrix *matrix() const;
    [[nodiscard]] QString toolTipOfCell(int row, int column) const;
    void buildMenus(const QString &label, const QString &toolTip);
    void updateSelectionIdentifierWithRow(int row, int column);
    void loadSelectedRow(int row, const QAction &entry);
    // The submenu entry whose tool tip is the row's shown tool, given to trapToolFromToolbar.
    void selectShownToolOfRow(QMenu *submenu, int row, const QString &shown);

    QPointer<SharedToolbarPalette> palette_;
    QStringList rowSelections_;
    QPointer<QMenu> menuFormMenu_;
    class EntryTarget;
    EntryTarget *entryTarget_ = nullptr;
};

} // namespace velloran
