// The user's tool sets as palettes: one palette per set, made the first time its set is opened
// from View > User Tools and kept for the run; the list of the open ones, in opening order, which
// the tool palettes ask for the chosen tool; the palette whose arrow or tape is the tool; and the
// names of the open palettes, kept in the application state ("OpenUserToolPalettes") as they
// open and close, so a quit leaves the list of palettes open at quit recorded.
//
// A set is read from its file when its palette first opens. A file that cannot be read, or
// holds no tool set, opens no palette; the user is told why and the file is left alone. A set
// whose palette moved is written back; a failed write is told too.
//
// One per process, like the shared palettes that reach it (CLVPanelServices::userToolPalettes):
// the window program gives it its folder, alerts and state through setHooks.
#pragma once

#include "ui/palettes/usertools/CLVUserToolsPanel.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

inline constexpr char kOpenUserToolPalettesKey[] = "OpenUserToolPalettes";

class UserToolPaletteSets final : public UserToolPaletteHost {
public:
    struct Hooks {
        // The folder of the set files; userToolsFolderPath() without one.
        std::function<QString()> folder;
        // Tells the user of a failure: the message and its informative text.
        std::function<void(const QString &message, const QString &informative)> alert;
        // The application state "OpenUserToolPalettes": read and record (none for empty).
        std::function<QStringList()> openNames;
        std::function<void(const QStringList &names)> recordOpenNames;
        // The user-tools menu is to be rebuilt.
        std::function<void()> menuChanged;
        // Whether a frame lies on a screen, for the palettes' placement; the screens without one.
        std::function<bool(const QRect &frame)> onScreen;
    };

    UserToolPaletteSets() = default;
    ~UserToolPaletteSets() override;
    [[nodiscard]] static UserToolPaletteSets &shared();
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    [[nodiscard]] QString folder() const;
    // The sets' names as the menu lists them.
    [[nodiscard]] QStringList setNames() const;
    // Opens the set's palette, or closes it when it shows; false (with the user told why) when
    // the set's file does not read.
    bool openUserToolsPanelWithName(const QString &name);
    [[nodiscard]] bool isOpen(const QString &name) const;
    // The palette made for the set; none before it first opened.
    [[nodiscard]] CLVUserToolsPanelWindowController *paletteNamed(const QString &name) const;

    // A palette's window closed.
    void userToolsPanelDidClose(CLVUserToolsPanelWindowController &palette);
    void clearToolsOfUserToolsPanels();
    // Every open palette's enabling for the window (the main one when none).
    void loadEnablesOfUserToolsPanels(CLVDocumentController *controller);
    // A quit: the open palettes' closing leaves the record alone.
    void userToolsSignalTerminate();
    // Writes the set, and tells the user when it cannot be written.
    bool saveUserTools(const CLVUserTools &set);

    // --- UserToolPaletteHost ---
    [[nodiscard]] std::vector<UserToolPalette *> openUserToolPalettes() const override;
    [[nodiscard]] UserToolPalette *currentUserToolsPanel() const override { return current_; }
    void setCurrentUserToolsPanel(UserToolPalette *palette) override { current_ = palette; }
    [[nodiscard]] bool userToolsWindowOpen() const override { return editorOpen_ && editorOpen_(); }
    // The quick keys window (ui/palettes/quickkeys/CLVQuickKeyController.h).
    [[nodiscard]] bool quickKeysWindowOpen() const override;
    void setQuickKeysHoldButtonOnUse(bool hold) override;

    // The user tools editor: whether its window shows (the tool palettes then let their tools
    // be dragged), and a set it edits, whose palette closes and is made anew from the file when
    // it opens next.
    void setUserToolsWindowOpenQuery(std::function<bool()> open) { editorOpen_ = std::move(open); }
    void forgetPalette(const QString &name);

private:
    void alert(const QString &message, const QString &informative) const;

    Hooks hooks_;
    // Every palette made, open or not.
    std::vector<std::unique_ptr<CLVUserToolsPanelWindowController>> palettes_;
    std::vector<CLVUserToolsPanelWindowController *> open_;
    UserToolPalette *current_ = nullptr;
    std::function<bool()> editorOpen_;
    // Palettes forgotten for an edit, kept for the run (their windows are closed).
    std::vector<std::unique_ptr<CLVUserToolsPanelWindowController>> forgotten_;
};

} // namespace velloran
