// The drawing window's WindowContext: what its bars, drawers, sheets and the palettes that follow
// it reach the window through. The window makes it first of its parts and drops it last; while it
// lives it is entered under the window's controller (WindowContext::of).
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/context/WindowContext.h"

#include <utility>
#include <vector>

namespace velloran {

class CLVDocumentWindow;

class DocumentWindowContext final : public WindowContext {
public:
    DocumentWindowContext(CLVDocumentWindow &window, CLVDocumentController &controller, CLVDocument &document);
    ~DocumentWindowContext() override;
    DocumentWindowContext(const DocumentWindowContext &) = delete;
    DocumentWindowContext &operator=(const DocumentWindowContext &) = delete;

    [[nodiscard]] CLVDocumentController &controller() const override { return controller_; }
    [[nodiscard]] CLVDocument &document() const override { return document_; }
    [[nodiscard]] CanvasContext *canvas() const override;
    [[nodiscard]] const WindowServices &services() const override;
    [[nodiscard]] bool isMainWindow() const override { return main_; }

    [[nodiscard]] int addNoticeListener(NoticeListener listener) override;
    void removeNoticeListener(int id) override;

    [[nodiscard]] WindowCommands *commands() const override;
    [[nodiscard]] WindowCommands *commandsAnsweringKeysOf(const CanvasContext &canvas) const override;
    [[nodiscard]] bool validateMenuAction(const QString &action) const override;
    bool performWindowAction(const QString &action) override;
    [[nodiscard]] ControllerTriadMember *triadMember(TriadRole role) const override;
    [[nodiscard]] MainMenuItems *mainMenu() const override;
    [[nodiscard]] WindowLayersTable *layersTable() const override;
    [[nodiscard]] WindowToolbarChoices *toolbarChoices() const override;
    [[nodiscard]] bool chainTakes(const QString &action) const override;
    bool sendUpTheChain(const QString &action, QObject *sender) override;

    // Told by the window: the listeners hear it. Closing stops the selection notices.
    void tell(WindowNotice notice);

private:
    CLVDocumentWindow &window_;
    CLVDocumentController &controller_;
    CLVDocument &document_;
    LiveObjects<WindowContext, CLVDocumentController>::Entry live_;
    std::vector<std::pair<int, NoticeListener>> listeners_;
    int nextListenerId_ = 1;
    bool main_ = false;
    bool closed_ = false;
};

} // namespace velloran
