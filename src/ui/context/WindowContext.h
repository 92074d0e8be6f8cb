// What a palette, a drawer or a bar needs of the drawing window it serves, in place of the window:
// the window's document, controller and canvas, the notices of its selection and of its coming to
// the front or going, the validation of its menu commands, its canvas's commands by name and the
// program's services the window was made with. The drawing window (ui/window) makes one for itself
// and enters it under its controller; code holding a controller finds it with WindowContext::of.
//
// Every ui room may include this; it includes no ui room. Main thread only.
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/context/ControllerTriadMember.h"

#include <QString>

#include <functional>

class QAction;
class QObject;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;
class MainMenuItems;
class DocumentControllerHost;
class WindowCommands;
class WindowLayersTable;
class WindowToolbarChoices;
struct WindowServices;

// What a window tells those who listen to it.
enum class WindowNotice {
    // The selection of a canvas changed (the canvas notices name no window, so every window hears
    // each; read this window's selection).
    SelectionChanged,
    // The window became the main window, or stopped being it.
    BecameMain,
    ResignedMain,
    // The window lets its controller, document and canvas go: drop every reference to them.
    Closing,
};

class WindowContext {
public:
    virtual ~WindowContext() = default;

    // The context of the drawing window around the controller's canvas; none for none, or for a
    // controller with no drawing window.
    [[nodiscard]] static WindowContext *of(const CLVDocumentController *controller)
    {
        return LiveObjects<WindowContext, CLVDocumentController>::find(controller);
    }
    // The same for a document's controller host (CLVDocument::graphicController); none for none.
    [[nodiscard]] static WindowContext *ofHost(const DocumentControllerHost *host);

    [[nodiscard]] virtual CLVDocumentController &controller() const = 0;
    [[nodiscard]] virtual CLVDocument &document() const = 0;
    // The window's canvas; none before the canvas is made and after the drawing goes.
    [[nodiscard]] virtual CanvasContext *canvas() const = 0;
    // What the program handed the window when it was made.
    [[nodiscard]] virtual const WindowServices &services() const = 0;
    // Whether the window is the main window (the drawing window last brought to the front).
    [[nodiscard]] virtual bool isMainWindow() const = 0;

    // --- notices ---
    using NoticeListener = std::function<void(WindowNotice)>;
    // Calls the listener with every notice until removeNoticeListener(id); the id is never 0.
    [[nodiscard]] virtual int addNoticeListener(NoticeListener listener) = 0;
    virtual void removeNoticeListener(int id) = 0;

    // --- commands and menus ---
    // The canvas's commands by name; none before the canvas's tools are installed and after the
    // drawing goes.
    [[nodiscard]] virtual WindowCommands *commands() const = 0;
    // The same while they answer the keys of the canvas (the window's own, with its keys going
    // to the commands rather than to a text being edited); none otherwise.
    [[nodiscard]] virtual WindowCommands *commandsAnsweringKeysOf(const CanvasContext &canvas) const = 0;
    // Whether a menu command of the window's own sheets (find, spelling) can run now.
    [[nodiscard]] virtual bool validateMenuAction(const QString &action) const = 0;
    // Runs a command of the window's own (its sheets' commands, the document settings sheets);
    // false for an action the window does not take.
    virtual bool performWindowAction(const QString &action) = 0;
    // The window's member of the role (its sheets, the ruler, the attribute bar); none when the
    // window has none.
    [[nodiscard]] virtual ControllerTriadMember *triadMember(TriadRole role) const = 0;
    // The main menu the window's menu bar shows, whose items the bars copy and perform by tag;
    // none in a program without one.
    [[nodiscard]] virtual MainMenuItems *mainMenu() const = 0;
    // The window's layers table, which takes layers pasted from elsewhere.
    [[nodiscard]] virtual WindowLayersTable *layersTable() const = 0;
    // The window's toolbar and the record of its choices; none after the drawing goes.
    [[nodiscard]] virtual WindowToolbarChoices *toolbarChoices() const = 0;
    // Whether a responder of the program's chain (beyond the canvas) takes the action.
    [[nodiscard]] virtual bool chainTakes(const QString &action) const = 0;
    // Sends the action up the program's responder chain; false when no responder took it.
    virtual bool sendUpTheChain(const QString &action, QObject *sender) = 0;
};

} // namespace velloran
