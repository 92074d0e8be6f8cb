// The palette of one of the user's tool sets: a floating tool window with the set's grid of
// tools. A creation tool's cell makes its class the tool, as any tool palette's cell does; an
// action tool's cell runs its action on the main drawing (zooms, selection modes, path commands,
// most arrange commands), on the front drawing (align top, distribute tops and bottoms, mirror),
// or makes this palette's arrow or tape the tool. Cells whose action depends on the main drawing
// (zooms, align, distribute, flip, send) are enabled as that drawing's selection and zoom allow;
// the palette follows selection and main-window changes only when it holds such a tool.
//
// The window opens at the set's stored top-left corner, or beside the Tools palette or the main
// window when that corner is on no screen; a move is written back to the set's file once the
// window has stood still for 0.3 seconds (never on Wayland, where windows have no place).
#pragma once

#include "application/usertools/CLVUserTools.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/UserToolPaletteHost.h"

#include <QRect>
#include <QTimer>

#include <functional>

namespace velloran {

class CanvasContext;
class CLVGraphic;

// What a tool's action identifier does, and when its cell is enabled.
struct UserToolAction {
    enum class Kind { ArrowOrTape, Zoom, ZoomMode, SelectionMode, MainCommand, FrontCommand };
    enum class Rule { None, DrawingMain, ZoomNot100, OneSelected, TwoSelected, ThreeSelected, Flip,
                      SendFront, SendBack, SendForward, SendBackward };
    const char *identifier;
    Kind kind;
    // The canvas command, the zoom or zoom mode, or the selection tool's code as text.
    const char *command;
    Rule rule;
    // The flip code of a flip rule.
    int flipSpec = 0;
    // Its enabling follows the main drawing's selection and zoom.
    bool observed = false;
    // The main tools palette hears that another tool was chosen before the command runs.
    bool tellsMainPalette = false;
};

// The identifier's row; none for an identifier the palettes do not run.
[[nodiscard]] const UserToolAction *userToolActionWithIdentifier(QStringView identifier);
// Whether the rule enables a cell for that main drawing (none for no drawing window as main).
[[nodiscard]] bool userToolRuleEnabled(const UserToolAction &action, const CanvasContext *canvas, double zoomPercent);

class CLVUserToolsPanelWindowController final : public CLVToolController, public UserToolPalette {
public:
    struct Hooks {
        // Writes the set after its palette moved.
        std::function<void(const CLVUserTools &set)> saveSet;
        // The window closed (not during a quit).
        std::function<void(CLVUserToolsPanelWindowController &palette)> didClose;
        // Whether a frame lies on a screen; the application's screens without one.
        std::function<bool(const QRect &frame)> onScreen;
        // The palette's arrow or tape became the tool.
        std::function<void(CLVUserToolsPanelWindowController &palette)> becameCurrent;
    };

    CLVUserToolsPanelWindowController(CLVUserTools set, Hooks hooks, CLVPanelServices services = {});
    ~CLVUserToolsPanelWindowController() override;

    [[nodiscard]] const CLVUserTools &userTools() const { return set_; }
    [[nodiscard]] CLVToolMatrix *toolMatrix() const override { return matrix_; }
    // The set's name; "" without one.
    [[nodiscard]] QString panelName() const override { return set_.nameUserTools(); }
    [[nodiscard]] bool notificationsNeeded() const { return notificationsNeeded_; }

    // --- the tool palettes' questions ---
    [[nodiscard]] const CLVGraphicClass *graphicClassAtRow(int row, int column) const override;
    [[nodiscard]] QString identifierActionToolAtRow(int row, int column) const override;
    [[nodiscard]] bool toolControllerHasClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                              int *column) override;
    void clearToolSelection() override;
    void loadToolImages() override;

    // --- UserToolPalette ---
    [[nodiscard]] CLVToolController &userToolController() override { return *this; }
    [[nodiscard]] int checkForArrowAndTape() const override;
    bool checkGraphicClass(const CLVGraphicClass **graphicClass, QString *identifier) const override;
    void clearAllTools() override;
    void resetToArrowTool(const QString &identifier) override;
    void loadEnablesUserToolsWithWindowController(CLVDocumentController *controller) override;
    // With the main window's controller.
    void loadEnablesUserTools();

    // Shows the window and follows the notifications its tools need.
    void showWindow() override;
    void addObservers();
    void removeObservers();
    // A quit is under way: closing the window leaves the open-palette records alone.
    void userToolsSignalTerminate() { terminateInProgress_ = true; }

    // The frame the window takes for a proposed frame (Placing the window above).
    [[nodiscard]] QRect positionPanelWithFrame(const QRect &frame) const;
    // The window moved: the set's corner follows, and the file is written once it stops.
    void userToolPanelMoved();

    // Runs the action of a cell's identifier, as its cell does.
    void runAction(const UserToolAction &action, int row, int column);

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCellImage(int row, int column, const CLVUserTool &tool);
    void checkClosingWindow();
    [[nodiscard]] CanvasContext *mainCanvas() const;
    void sendToFrontDrawing(const char *command);

    CLVUserTools set_;
    Hooks hooks_;
    CLVToolMatrix *matrix_ = nullptr;
    bool notificationsNeeded_ = false;
    bool terminateInProgress_ = false;
    bool observing_ = false;
    int mainWindowListener_ = 0;
    // Moves are written once the window has stood still this long.
    QTimer moveQuiet_;
};

} // namespace velloran
