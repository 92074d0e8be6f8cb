// The canvas's commands by name, for one drawing window. The double click, the key chain's
// quick keys and function keys, the Edit menu's Repeat and the menus all name a command by its
// selector; this object performs the ones the canvas itself implements (the bucket fill, instant
// alpha, closing paths, text put into shapes) and hands the others on up the responder chain, to
// the application delegate or to the zoom palette. A command nobody implements beeps and answers
// that it was not performed.
//
// The commands on the selection (delete, painting order, grouping, ...) come in families, each
// registered from its own file (canvascommands/CanvasCommandSets.h): the table performs them on
// the canvas, validates their menu and toolbar items, answers Repeat's enabling queries and takes
// the offers of the commands to Repeat to the application.
//
// It is also the bucket fill's host: the tool switches go to the selection tools palette, the
// heads-up message and Repeat to the application's services; and the canvas the recent-fillets
// menu applies its entries to, while its window is the main one.
//
// Made by the drawing window with the canvas's tools; it is the first responder of the front
// drawing in the application's responder chain.
#pragma once

#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/commands/CanvasCommandSettings.h"
#include "canvas/snapping/CanvasSnapMemory.h"
#include "canvas/doubleclick/CanvasDoubleClick.h"
#include "canvas/instantalpha/CanvasInstantAlpha.h"
#include "canvas/keys/CanvasKeyHosts.h"
#include "model/properties/CLVTrackpadSettings.h"
#include "ui/context/WindowCommands.h"
#include "ui/menus/fillets/RecentFillets.h"
#include "ui/context/ActionResponder.h"
#include "ui/window/canvasmenus/CanvasMenuQueries.h"
#include "ui/window/canvasmenus/CanvasMenuValidation.h"

#include <functional>

namespace velloran {

class CanvasToolOperations;
class CLVAppDelegate;
class CLVDocumentView;
class CLVFilletPanel;

// What the canvas's commands ask of the application, implemented by the program (src/app) and
// handed to every drawing window; the quick keys are its records.
class CanvasApplicationServices : public QuickKeyRecords {
public:
    virtual void postHudMessage(const QString &title, const QString &text) = 0;
    virtual void closeHudMessage() = 0;
    // The bucket fill started from the menu becomes the Edit menu's Repeat.
    virtual void offerAbstractFillRepeat() = 0;
    // A command of the canvas becomes the Edit menu's Repeat, sent to the front drawing's canvas:
    // its action, the action answering whether it can run again, and the item's title.
    virtual void offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName) = 0;
    // Whether the last text put into a shape was centred, kept for the next double click.
    virtual void setPreferCenteredText(bool flag) = 0;
    // The application's recent fillets, which the fillet sheet reads and adds to; none: the
    // sheet offers no menu.
    [[nodiscard]] virtual RecentFilletCommands *recentFillets() const { return nullptr; }
    // Whether new text areas may be linked, the application's flag; setting it records it too.
    [[nodiscard]] virtual bool allowTextLink() const = 0;
    virtual void setAllowTextLink(bool flag) = 0;
    // Records the choice made on the selected texts, the flag itself unchanged.
    virtual void recordAllowTextLink(bool flag) = 0;
    // Whether new text flows around the graphics in front of it, the application's flag;
    // setting it records it too.
    [[nodiscard]] virtual bool flowAround() const = 0;
    virtual void setFlowAround(bool flag) = 0;
    // The order and orientation of Distribute Along (codes 2478-2482 and 2378-2382).
    [[nodiscard]] virtual int distributeAlongOrder() const = 0;
    [[nodiscard]] virtual int distributeAlongOrient() const = 0;
    // The copy-and-paste preferences; none: the factory ones.
    [[nodiscard]] virtual const CLVCopyPastePref *copyPastePreferences() const { return nullptr; }
    // The trackpad gestures' settings the user keeps; the factory ones (gestures off) by default.
    [[nodiscard]] virtual CLVTrackpadSettings trackpadSettings() const { return {}; }
    // The application's delegate, whose preferences the canvas's gestures read (how a moved
    // graphic is shown, how a drag selects); none: the factory behaviour.
    [[nodiscard]] virtual CLVAppDelegate *appDelegate() const { return nullptr; }
    // The drawing pasteboard, the text-table separator and the text-form palettes; none: the
    // commands that need them do nothing.
    [[nodiscard]] virtual CanvasClipboardServices *clipboardServices() const { return nullptr; }
    // The snap switch becomes the default for new drawings and is recorded in the palette states.
    virtual void rememberSnapSwitch(SnapSwitch which, bool flag) = 0;
};

class CanvasCommands final : public ActionTable,
                             public CanvasCommandSender,
                             public CanvasCommandResponder,
                             public AbstractFillHost,
                             public InstantAlphaHost,
                             public CanvasRepeatHost,
                             public RecentFilletCanvas,
                             public CanvasCommandSettings,
                             public CanvasSnapMemory,
                             public WindowCommands {
public:
    CanvasCommands(CLVDocumentView &view, CanvasToolOperations &tools);
    // The canvas the commands act on.
    [[nodiscard]] CLVDocumentView &view() const { return view_; }

    // The selection tools palette as the bucket's tool switch; not owned, none: no switch.
    void setSelectionTools(AbstractFillHost *palette) { selectionTools_ = palette; }
    // Not owned; none: no message, no Repeat, no quick keys.
    void setApplicationServices(CanvasApplicationServices *services)
    {
        services_ = services;
        menuQueries_.setApplicationServices(services);
    }
    [[nodiscard]] CanvasApplicationServices *applicationServices() const { return services_; }
    // The window's fillet sheet, which "combineFillet:" and "combineChamfer:" open on the
    // selection; none: they beep.
    void setFilletSheet(std::function<CLVFilletPanel *()> sheet) { filletSheet_ = std::move(sheet); }

    // Whether the canvas's command of that action can run now; true for an action it does not
    // know (the responder chain decides those).
    [[nodiscard]] bool commandEnabled(const QString &action) override { return commandEnabled(action, nullptr); }
    // A menu or toolbar item: its tag's rule and its command's own check.
    [[nodiscard]] bool validateItem(const QString &action, int tag, QAction *item = nullptr) override;
    [[nodiscard]] ActionResponder &responder() override { return *this; }
    [[nodiscard]] const CanvasCommandSettings &settings() const override { return *this; }
    [[nodiscard]] CanvasSnapMemory &snapMemory() override { return *this; }
    [[nodiscard]] const CanvasMenuValidation &menuValidation() const { return menuValidation_; }
    // The canvas as the application's menus ask it.
    [[nodiscard]] MenuCanvas &menuCanvas() { return menuQueries_; }
    void offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName) override;
    // The application's settings; the factory ones without services.
    [[nodiscard]] int distributeAlongOrder() const override;
    [[nodiscard]] int distributeAlongOrient() const override;
    [[nodiscard]] const CLVCopyPastePref *copyPastePreferences() const override;
    [[nodiscard]] CanvasClipboardServices *clipboardServices() const override;
    void rememberSnapSwitch(SnapSwitch which, bool flag) override;

    // One zoom step of the canvas's context menu: the drawing's zoom times the factor, capped at
    // the zoom palette's greatest; a step in while already within one percent of it, or a factor
    // that is not a positive number, does nothing. The location is not used.
    void postZoomDelta(double factor, Point location);

    // --- by name ---
    void sendCanvasCommand(const QString &action) override;
    bool sendCommand(const CanvasCommand &command) override;

    // --- the recent fillets' canvas ---
    [[nodiscard]] QString filletDisplayString(const CLVFillet &fillet) const override;
    [[nodiscard]] bool canFillet() const override;
    void performFillet(const CLVFillet &fillet) override;

    // --- the bucket fill's host ---
    void postHudMessage(const QString &title, const QString &text) override;
    void closeHudMessage() override;
    void chooseBucketTool(bool clearMainTools) override;
    void returnToArrowTool() override;
    void offerRepeat() override;
    // The instant-alpha mode's message, tool and Repeat.
    void postInstantAlphaMessage() override;
    void closeInstantAlphaMessage() override;
    void chooseInstantAlphaTool() override;
    void offerInstantAlphaRepeat() override;
    void resetToolPaletteToArrow() override;

private:
    [[nodiscard]] bool commandEnabled(const QString &action, QAction *item);
    void addCommandSets();
    void insertText(bool centred);
    void runFilletSheet(bool chamfer);
    void allowTextLinkAction();
    void flowAroundAction(QObject *sender);

    CLVDocumentView &view_;
    CanvasToolOperations &tools_;
    CanvasMenuValidation menuValidation_;
    CanvasMenuQueries menuQueries_;
    AbstractFillHost *selectionTools_ = nullptr;
    CanvasApplicationServices *services_ = nullptr;
    std::function<CLVFilletPanel *()> filletSheet_;
    // The validation of each registered command on the selection, by action.
    QHash<QString, bool (*)(CLVDocumentView &, QAction *)> validations_;
};

} // namespace velloran
