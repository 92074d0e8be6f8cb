// The application delegate's small window services: closing every drawing window, reloading tool
// images after a theme change, redrawing every window, the heads-up message, the colour-well
// bookkeeping across windows, the palette controllers of the chosen forms, a simple warning, and
// the tab-bar and full-screen commands. Windows are found through the palette registry and the
// application's front-to-back window list.
//
// One per application, beside the delegate; main thread only.
#pragma once

#include "ui/ControlTouches.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace velloran {

class CLVAppDelegate;
class CLVColorWell;
class CLVHudMessage;
class CLVWindowController;

class AppWindowUtilities {
public:
    // The simple warning is asked through the presenter (empty: the message box).
    explicit AppWindowUtilities(CLVAppDelegate &delegate, QuestionPresenter questions = {});
    ~AppWindowUtilities();

    // Closes every visible drawing window; stops at one that stays open (its unsaved changes
    // kept at the question).
    void performCloseAll();
    // Reloads the tool images of the visible drawing windows' toolbars and of every tool palette
    // whose window has loaded (a palette never shown is not made for it).
    void loadToolImages();
    // After a theme change: tool palettes re-pad, every visible window redraws, the tool images
    // reload and the visible tool palettes lay out again.
    void refreshAllWindows();

    void postHudMessage(const QString &message, const std::optional<QString> &title = std::nullopt);
    // Closes the heads-up window; nothing before the first message.
    void closeHudMessage();
    // None before the first message.
    [[nodiscard]] CLVHudMessage *hudMessage() const { return hud_.get(); }

    // Only one well takes the colour dialog's changes: every well of the visible palettes and
    // drawing windows lets go of it.
    void deactivateAllColorWells();
    // The active well of the first window, front to back, that holds one; none when none does.
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // The shared controller of the palette in the form the delegate's field names (full 9798,
    // compact 9799); none for another form value or a palette that is not built.
    [[nodiscard]] CLVWindowController *formPanelController(const char *layoutName) const;
    [[nodiscard]] CLVWindowController *arrowPanelController() const { return formPanelController("Arrow"); }
    [[nodiscard]] CLVWindowController *wallsPanelController() const { return formPanelController("Walls"); }
    [[nodiscard]] CLVWindowController *transferPanelController() const { return formPanelController("Transfer"); }
    [[nodiscard]] CLVWindowController *dashesPanelController() const { return formPanelController("Dashes"); }
    [[nodiscard]] CLVWindowController *crossOverPanelController() const { return formPanelController("CrossOver"); }
    [[nodiscard]] CLVWindowController *shadowPanelController() const { return formPanelController("Shadow"); }
    [[nodiscard]] CLVWindowController *stylePanelController() const { return formPanelController("ColorAndStyle"); }
    [[nodiscard]] CLVWindowController *freeTransformPanelController() const { return formPanelController("FreeTransform"); }
    [[nodiscard]] CLVWindowController *tabPanelController() const { return formPanelController("Tab"); }
    [[nodiscard]] CLVWindowController *paragraphPanelController() const { return formPanelController("Paragraph"); }
    [[nodiscard]] CLVWindowController *gradientFillPanelController() const { return formPanelController("GradientFill"); }
    [[nodiscard]] CLVWindowController *gridRefPanelController() const { return formPanelController("GridRef"); }

    // A warning with the title as its text, the message below and one "OK" button, window-modal
    // on the main window (application-modal without one); dismissing it does nothing else.
    void simpleWarningWithTitle(const QString &title, const QString &message);

    // The main window: the active drawing window, else the frontmost visible one; none without.
    [[nodiscard]] QWidget *mainWindow() const;
    // The drawing window's tab bar is a flag here: shown nowhere, toggled by the command.
    void clvToggleTabBarAction();
    [[nodiscard]] static bool windowTabBarShown(const QWidget *window);
    void clvToggleFullScreen();
    // The same; the drawing window's touch bar would then be built again for the new mode, and
    // there is none to build here.
    void clvToggleFullScreenTouchBar() { clvToggleFullScreen(); }

private:
    CLVAppDelegate &delegate_;
    const QuestionPresenter questions_;
    std::unique_ptr<CLVHudMessage> hud_;
};

// The window leaves full screen when it is in it, else enters it; nothing without a window.
void toggleWindowFullScreen(QWidget *window);

} // namespace velloran
