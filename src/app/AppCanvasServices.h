// The application's side of every drawing window's canvas commands: the heads-up message, the
// bucket fill offered as the Edit menu's Repeat, the remembered choice of centred text, and the
// quick keys the user set (the application state's user tools). Installed on the drawing windows
// for as long as it lives.
#pragma once

#include "AppCanvasClipboard.h"
#include "ui/window/CanvasCommands.h"

#include <memory>

namespace velloran {

class AppDocumentWindows;
class AppWindowUtilities;
class CLVAppDelegate;
class MainMenu;
class RecentFilletCommands;
class RepeatCommand;

class AppCanvasServices final : public CanvasApplicationServices {
public:
    // The repeat and the menu may be none (a program without its menu): no Repeat is offered.
    AppCanvasServices(CLVAppDelegate &delegate, AppWindowUtilities &utilities, RepeatCommand *repeat,
                      const MainMenu *menu);

    void postHudMessage(const QString &title, const QString &text) override;
    void closeHudMessage() override;
    void offerAbstractFillRepeat() override;
    void offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName) override;
    void setPreferCenteredText(bool flag) override;
    [[nodiscard]] bool flowAround() const override;
    void setFlowAround(bool flag) override;
    [[nodiscard]] bool allowTextLink() const override;
    void setAllowTextLink(bool flag) override;
    void recordAllowTextLink(bool flag) override;
    [[nodiscard]] int distributeAlongOrder() const override;
    [[nodiscard]] int distributeAlongOrient() const override;
    [[nodiscard]] const CLVCopyPastePref *copyPastePreferences() const override;
    // The delegate's held settings (the stored ones over the factory ones until the trackpad
    // sheet applies its own), asked afresh as each gesture begins.
    [[nodiscard]] CLVTrackpadSettings trackpadSettings() const override;
    [[nodiscard]] CLVAppDelegate *appDelegate() const override { return &delegate_; }
    void rememberSnapSwitch(SnapSwitch which, bool flag) override;
    // The delegate's quick keys: each user tool that names a key and a class or an action.
    [[nodiscard]] std::vector<QuickKeyTool> quickKeys() const override;
    [[nodiscard]] RecentFilletCommands *recentFillets() const override { return fillets_; }
    // The delegate's drawing pasteboard and separator, and the text-form palettes.
    [[nodiscard]] CanvasClipboardServices *clipboardServices() const override { return &clipboard_; }
    // The program's recent fillets (AppMenus'); none without a menu.
    void setRecentFillets(RecentFilletCommands *fillets) { fillets_ = fillets; }

private:
    CLVAppDelegate &delegate_;
    AppWindowUtilities &utilities_;
    RepeatCommand *repeat_;
    const MainMenu *menu_;
    RecentFilletCommands *fillets_ = nullptr;
    mutable AppCanvasClipboard clipboard_;
};

// Makes the services and hands them to the windows, open and to come; the windows lose them
// when the answer goes.
[[nodiscard]] std::shared_ptr<AppCanvasServices> installCanvasServices(AppDocumentWindows &windows,
                                                                       CLVAppDelegate &delegate,
                                                                       AppWindowUtilities &utilities,
                                                                       RepeatCommand *repeat, const MainMenu *menu);

} // namespace velloran
