/*
 * Offers one drawing window to its surrounding parts: questions and commands are forwarded to the
 * window, its controller or the responder chain, and window notices are spread to listeners
 * through tell. The Closing notice sets closed_ for good, after which the canvas, the commands and
 * the toolbar choices are answered with null. The other forwards do not look at that flag and
 * still use the window, which must therefore exist as long as they are called.
 */
#include "ui/window/DocumentWindowContext.h"

#include "canvas/CLVDocumentController.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "ui/WindowServices.h"
#include "ui/menus/MainMenu.h"
#include "ui/responder/ResponderChain.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"

#include <algorithm>

namespace velloran {

DocumentWindowContext::DocumentWindowContext(CLVDocumentWindow &window, CLVDocumentController &controller,
                                             CLVDocument &document)
    : window_(window), controller_(controller), document_(document), live_(&controller, this)
{
    // The canvases post their selection changes under themselves or their documents, none of
    // which names a window: every window passes each on, and its listeners read its selection.
    NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) { tell(WindowNotice::SelectionChanged); },
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), nullptr, this);
}

DocumentWindowContext::~DocumentWindowContext()
{
    // The Closing notice removes the observer too; this covers a context destroyed without having
    // heard one.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

CanvasContext *DocumentWindowContext::canvas() const
{
    return closed_ ? nullptr : controller_.canvasContext();
}

const WindowServices &DocumentWindowContext::services() const
{
    return window_.services();
}

int DocumentWindowContext::addNoticeListener(NoticeListener listener)
{
    // The listener is stored under the current number, which is then returned and counted up, so
    // an id is not given out twice. Removing an unknown id changes nothing.
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void DocumentWindowContext::removeNoticeListener(int id)
{
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto &entry) { return entry.first == id; }),
                     listeners_.end());
}

WindowCommands *DocumentWindowContext::commands() const
{
    // Callers must expect null, both after closing and when the window has no commands to give.
    return closed_ ? nullptr : window_.canvasCommands();
}

WindowCommands *DocumentWindowContext::commandsAnsweringKeysOf(const CanvasContext &canvas) const
{
    return closed_ ? nullptr : window_.canvasCommandsAnsweringKeysOf(canvas);
}

bool DocumentWindowContext::validateMenuAction(const QString &action) const
{
    return window_.validateMenuAction(action);
}

bool DocumentWindowContext::performWindowAction(const QString &action)
{
    return window_.performWindowAction(action);
}

ControllerTriadMember *DocumentWindowContext::triadMember(TriadRole role) const
{
    return window_.triadMember(role);
}

MainMenuItems *DocumentWindowContext::mainMenu() const
{
    const WindowServices &services = window_.services();
    // The service is a callable that may be unset, which gives no menu.
    return services.mainMenu ? services.mainMenu() : nullptr;
}

WindowLayersTable *DocumentWindowContext::layersTable() const
{
    return &window_;
}

WindowToolbarChoices *DocumentWindowContext::toolbarChoices() const
{
    return closed_ ? nullptr : &window_;
}

bool DocumentWindowContext::chainTakes(const QString &action) const
{
    // Only looks for a receiver; nothing is performed.
    return ResponderChain::shared().targetForAction(action) != nullptr;
}

bool DocumentWindowContext::sendUpTheChain(const QString &action, QObject *sender)
{
    return ResponderChain::shared().sendAction(action, sender);
}

void DocumentWindowContext::tell(WindowNotice notice)
{
    if (closed_)
        return;
    // The state is updated before the listeners hear of it, so they can ask this context and get
    // the new answer.
    if (notice == WindowNotice::BecameMain)
        main_ = true;
    else if (notice == WindowNotice::ResignedMain)
        main_ = false;
    else if (notice == WindowNotice::Closing) {
        // Set before the listeners are told: on Closing they already get null for the canvas, and
        // any notice sent from within a listener is dropped.
        closed_ = true;
        main_ = false;
        NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    }
    // A listener may remove itself, or another, as it hears the notice.
    const auto listeners = listeners_;
    // The loop runs over a copy, so a listener removed during the notice may still be called once
    // for it, and one added hears only later notices.
    for (const auto &entry : listeners)
        entry.second(notice);
}

} // namespace velloran
