// The stellate tools palette ("Stellate"): 24 creation tools for regular polygons, stars, gears
// and spokes in an 8 by 3 matrix (tools 2502-2525, 2501 none), and below it a number-of-points
// field and stepper. The field and stepper show and change the number of sides of the selected
// stellate shapes of the main drawing, or, with none selected, the number new stellates are
// made with (kept with the palette states and handed to the shapes through StellateSidesHost).
//
// It takes part in the one-tool rule through the base toolAction, and serves the toolbar's Cross
// Star and Star items ("trapCrossStarToolbarItem", "trapStarToolbarItem"). One shared palette, a
// tool window shown without taking the keyboard.
#pragma once

#include "foundation/PanelSync.h"
#include "model/hosts/StellateSidesHost.h"
#include "ui/panels/tools/CLVToolController.h"

#include <QPointer>

#include <memory>
#include <vector>

class QLineEdit;
class QSpinBox;

namespace velloran {

class CLVDocument;
class CLVEquilateralPolygon;
class SharedToolbarPalette;

class CLVStellatePanel : public CLVToolController, public StellateSidesHost, public SyncTarget {
public:
    static constexpr PaletteControllerKind kPaletteKind = PaletteControllerKind::StellatePalette;
    [[nodiscard]] CLVWindowController *controllerAs(PaletteControllerKind kind) override
    {
        return kind == kPaletteKind ? this : CLVToolController::controllerAs(kind);
    }

    static constexpr int kNoStellateTool = 2501;
    static constexpr int kFirstStellateTool = 2502;
    static constexpr int kLastStellateTool = 2525;
    static constexpr int kCrossStarTool = 2508;
    static constexpr int kStarTool = 2511;
    static constexpr int kStellateRows = 8;
    static constexpr int kStellateColumns = 3;
    // The counts the number-of-points controls accept; others are refused with a beep.
    static constexpr Index kFewestStellatePoints = 3;
    static constexpr Index kMostStellatePoints = 1000;
    // The number for new stellates before the palette states give one.
    static constexpr Index kInitialPanelStellateSides = 5;

    static CLVStellatePanel &sharedCLVStellatePanel();
    // The shared palette exists, has made its window and shows it; never makes the palette.
    [[nodiscard]] static bool sharedPanelVisible();

    explicit CLVStellatePanel(CLVPanelServices services = {});
    ~CLVStellatePanel() override;

    [[nodiscard]] CLVToolMatrix *toolMatrix() const override;
    [[nodiscard]] CLVToolMatrix *toolButtonsFromStellateController() const { return toolMatrix(); }
    [[nodiscard]] QString panelName() const override { return QStringLiteral("Stellate"); }
    [[nodiscard]] QString panelNameForMenu() const override;

    // --- tools ---
    // The cell of a tool number: -1 for 2501, 0 for any other number outside 2502-2525.
    [[nodiscard]] static int rowOfStellateTool(int tool);
    [[nodiscard]] static int columnOfStellateTool(int tool);
    [[nodiscard]] int stellatePaletteTool() const { return stellatePaletteTool_; }
    // Stores the number and, unless it is 2501, selects its cell.
    void setStellatePaletteTool(int tool);
    // The class of the cell's tool when it is registered and creates by dragging; none for -1,
    // a cell beyond the grid, or a class that is not there.
    [[nodiscard]] const CLVGraphicClass *graphicClassAtRow(int row, int column) const override;
    // None until the window was made; then the selected cell's class.
    [[nodiscard]] const CLVGraphicClass *currentGraphicClass() const override;
    // A held tool stays (the main palette is told to deselect instead); otherwise every cell is
    // deselected and the tool becomes 2501.
    void clearToolSelection() override;
    void allButtonsToNormalSelectState();
    // A cell was chosen: the palette's tool becomes its number, then the one-tool rule runs.
    void toolAction(CLVToolMatrix *sender) override;
    void loadToolImages() override;
    void loadToolTipsForMatrix() override;
    // The palette's own clearing for its toolbar items: every other palette's tool goes, and its
    // own cells are deselected.
    void clearAllToolSelections();
    // Toolbar entry points: a second call within a second holds the first call's tool.
    void trapCrossStarToolbarItem();
    void trapStarToolbarItem();
    void trapStellateButton(int tool);
    // What the toolbar sends its actions to ("CLVStellatePanel").
    [[nodiscard]] SharedToolbarPalette &toolbarTarget();

    // --- number of points ---
    [[nodiscard]] Index panelStellateSides() const override { return panelStellateSides_; }
    // A count outside 3-1000 (a damaged palette state) is refused: the number stays.
    void setPanelStellateSides(Index sides);
    // The selected stellates of the inspected drawing, in selection order; empty without any.
    [[nodiscard]] std::vector<std::shared_ptr<CLVEquilateralPolygon>> stellatesForProcessing();
    // The first stellate among the first 10 selected graphics; none otherwise.
    [[nodiscard]] std::shared_ptr<CLVEquilateralPolygon> leadStellate();
    // The field and the stepper show the lead stellate's count, or the number for new stellates.
    void syncPanel() override;
    // The controls ask for `value` points: with stellates selected each one moves to the count
    // it gives for that value (one above its count a step up, one below a step down, otherwise
    // the nearest it allows), undoably; without, it becomes the number for new stellates.
    // A value outside 3-1000 beeps and changes nothing. The controls then show the result.
    // Answers whether the value was taken.
    bool nStellatePointsAction(Index value);
    // The field's text, committed: anything but a whole number in 3-1000 beeps and the field
    // shows the count again. Answers whether the text was taken.
    bool nStellatePointsTextFieldAction(const QString &text);
    [[nodiscard]] QLineEdit *nStellatePointsTextField() const;
    [[nodiscard]] QSpinBox *nStellatePointsStepper() const;

    // The inspected drawing follows the main drawing window; a deferred sync follows.
    void setMainDocument(CLVDocument *document);

    void showWindow() override;
    // The palette's View-menu item shows whether it is open; the selection is watched only
    // while it is.
    void setMenuForStellateWindowOpen(bool open);

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestSync();
    void setObservingSelection(bool observe);
    void showPointsInControls(Index points);
    void applySidesToStellate(CLVDocument &document, const std::shared_ptr<CLVEquilateralPolygon> &stellate,
                              Index sides);

    QPointer<CLVToolMatrix> matrix_;
    QPointer<QLineEdit> pointsField_;
    QPointer<QSpinBox> pointsStepper_;
    Index panelStellateSides_ = kInitialPanelStellateSides;
    int stellatePaletteTool_ = kNoStellateTool;
    int trackerListener_ = 0;
    bool observingSelection_ = false;
    std::unique_ptr<SharedToolbarPalette> toolbarTarget_;
};

} // namespace velloran
