// Shows the canvas's context menu (CanvasContextMenu.h) where the click was, with QMenu::popup:
// the event loop goes on while it shows, and the chosen item sends its action when it is
// triggered. The menu lives until the next request of the same canvas.
//
// Every drawing window makes its canvas's presenter through the factory the program installs
// (src/app/ProgramServices.cpp); tests install one that records the built menu. Without a
// factory a right click shows nothing.
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"

#include <functional>
#include <memory>

class QMenu;

namespace velloran {

class CanvasCommands;
class CLVDocumentView;

class PopupCanvasMenuPresenter final : public CanvasMenuPresenter {
public:
    // Both outlive the presenter.
    // Out of line, as the destructor: the menu is an incomplete type here.
    PopupCanvasMenuPresenter(CLVDocumentView &view, CanvasCommands &commands);
    ~PopupCanvasMenuPresenter() override;

    void popUpContextMenu(const CanvasEvent &mouseDown) override;
    // The text editing items, each choosing its item of a menu built for them (kept alive by
    // the items).
    [[nodiscard]] std::vector<EditTextMenuItem> editTextMenuItems(CLVTextArea &area) override;
    // The menu on screen, or the last one shown; none before the first request.
    [[nodiscard]] QMenu *shownMenu() const { return shown_.get(); }

private:
    CLVDocumentView &view_;
    CanvasCommands &commands_;
    std::unique_ptr<QMenu> shown_;
};

using CanvasMenuPresenterFactory =
    std::function<std::unique_ptr<CanvasMenuPresenter>(CLVDocumentView &view, CanvasCommands &commands)>;
void setCanvasMenuPresenterFactory(CanvasMenuPresenterFactory factory);
[[nodiscard]] bool hasCanvasMenuPresenterFactory();
// The canvas's presenter from the installed factory; none without one.
[[nodiscard]] std::unique_ptr<CanvasMenuPresenter> makeCanvasMenuPresenter(CLVDocumentView &view,
                                                                           CanvasCommands &commands);

} // namespace velloran
