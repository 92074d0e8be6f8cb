// The "Arrange" palette (Format > Align > Arrange…): the twenty-two arrange tools as buttons on
// four pages (align, distribute, flip, painting order). A click runs the tool on the main
// drawing's selection, as its menu command; a button dragged out carries the tool both as an
// arrange tool ("com.calvorn.tools.arrange", which a canvas runs on its selection or, with none,
// on the graphics under the drop) and as an action tool ("com.calvorn.tool", for a tool set, a
// quick key or a library). Only the page on show follows the selection: its buttons are enabled
// by the tools' rules (ArrangeToolActions.h), and the painting-order page shows the first
// selected graphic's place in its layer, or "---". The palette keeps no defaults and has no fine
// scale and no roll-up; its page is kept in the palette states.
#pragma once

#include "ui/panels/CLVGraphicPanel.h"
#include "ui/panels/tools/CLVToolMatrix.h"

#include <array>
#include <cstdint>

class QLabel;
class QMimeData;
class QTabWidget;

namespace velloran {

class CanvasContext;
class CLVArrangePalette;

inline constexpr char kArrangePaletteHelpPage[] = "arrangePalette.htm";
inline constexpr int kArrangePaletteTabCount = 4;

// One page's buttons, by tag: a tool matrix whose drag carries the arrange tool.
class CLVArrangeToolMatrix final : public CLVToolMatrix {
public:
    CLVArrangeToolMatrix(CLVArrangePalette &host, int firstTag, int columns, QWidget *parent,
                         ToolDragExecutor *drags = nullptr);
    [[nodiscard]] int tagAtRow(int row, int column) const;
    [[nodiscard]] int firstTag() const { return firstTag_; }
    // Both forms of the cell's tool; none for a cell with no tool.
    [[nodiscard]] QMimeData *dragDataForCell(int row, int column) const;

private:
    CLVArrangePalette &host_;
    int firstTag_;
};

class CLVArrangePalette final : public CLVGraphicPanel {
public:
    explicit CLVArrangePalette(CLVPanelServices services = {});
    ~CLVArrangePalette() override;
    [[nodiscard]] static CLVArrangePalette &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();

    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("Arrange"); }
    [[nodiscard]] bool participatesInDefaults() const override { return false; }
    void syncPanel() override;
    // The buttons' icons again (after a change of theme); nothing before the window has loaded.
    void loadToolImages();
    void loadThemeImages() override { loadToolImages(); }

    // The tool's name: its menu item's title; none when the item is missing.
    [[nodiscard]] std::optional<QString> arrangeToolNameWithTag(int tag) const;
    // The identifier of the tag's tool as tool data names it; empty outside the tools.
    [[nodiscard]] static QString identifierActionToolWithButtonTag(int tag);

    // The page shown: 0 align, 1 distribute, 2 flip, 3 painting order. A page above 3 keeps 0
    // and leaves the view as it is.
    [[nodiscard]] std::uint64_t panelTabSelection() const;
    void setPanelTabSelection(std::uint64_t tab);

    // The main drawing's canvas; none without a main drawing.
    [[nodiscard]] CanvasContext *targetDocumentView() const;
    // A button was clicked: its tool runs on the main drawing.
    void arrangeToolMatrixAction(int tag);

    // --- for the tests that drive it ---
    [[nodiscard]] QTabWidget *tabView() const { return tabs_; }
    [[nodiscard]] CLVArrangeToolMatrix *matrixOfTab(int tab) const;
    [[nodiscard]] QLabel *paintingOrderField() const { return paintingOrder_; }
    // The drags of the buttons go here (tests record them); none runs them as a copy.
    void setToolDragExecutor(ToolDragExecutor *drags) { drags_ = drags; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    [[nodiscard]] CanvasContext *inspectedCanvas();
    void loadCellImages();

    QTabWidget *tabs_ = nullptr;
    std::array<CLVArrangeToolMatrix *, kArrangePaletteTabCount> matrices_{};
    QLabel *paintingOrderLabel_ = nullptr;
    QLabel *paintingOrder_ = nullptr;
    std::uint64_t tab_ = 0;
    ToolDragExecutor *drags_ = nullptr;
};

} // namespace velloran
