// What the tool palettes ask of the user tool palettes and their windows (the user-tools
// construction window and the quick-keys window). The palettes of the user's tool sets implement
// it (ui/palettes/usertools/UserToolPaletteSets.h, each palette a CLVUserToolsPanelWindowController)
// and the window program hands it to the palettes (CLVPanelServices::userToolPalettes).
#pragma once

#include <QString>

#include <vector>

namespace velloran {

class CLVDocumentController;
class CLVToolController;
struct CLVGraphicClass;

// The "no opinion" answer of checkForArrowAndTape: the palette's chosen tool is neither its
// arrow nor its tape.
inline constexpr int kUserToolNoArrowOrTape = 30;

// One open user tool palette.
class UserToolPalette {
public:
    virtual ~UserToolPalette() = default;
    // The palette as a tool controller (its window, matrix and hold flag).
    [[nodiscard]] virtual CLVToolController &userToolController() = 0;
    // 0 while its arrow is chosen, 3 while its tape is, else kUserToolNoArrowOrTape.
    [[nodiscard]] virtual int checkForArrowAndTape() const = 0;
    // The chosen tool's class or action identifier; false when it has neither.
    virtual bool checkGraphicClass(const CLVGraphicClass **graphicClass, QString *identifier) const = 0;
    // No tool chosen, held or not.
    virtual void clearAllTools() = 0;
    // Chooses its own arrow ("ArrowActionTool") or tape ("TapeActionTool") button.
    virtual void resetToArrowTool(const QString &identifier) = 0;
    // Refreshes its tools' enabling for the window.
    virtual void loadEnablesUserToolsWithWindowController(CLVDocumentController *controller) = 0;
};

class UserToolPaletteHost {
public:
    virtual ~UserToolPaletteHost() = default;
    // The open user tool palettes, in list order.
    [[nodiscard]] virtual std::vector<UserToolPalette *> openUserToolPalettes() const = 0;
    // The palette whose arrow or tape button is the chosen tool; none when none.
    [[nodiscard]] virtual UserToolPalette *currentUserToolsPanel() const = 0;
    virtual void setCurrentUserToolsPanel(UserToolPalette *palette) = 0;
    // The user-tools construction window or the quick-keys window is visible.
    [[nodiscard]] virtual bool userToolsWindowOpen() const = 0;
    [[nodiscard]] virtual bool quickKeysWindowOpen() const = 0;
    // The quick-keys window keeps its chosen tool after use while it shows.
    virtual void setQuickKeysHoldButtonOnUse(bool hold) = 0;
};

} // namespace velloran
