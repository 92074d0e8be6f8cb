// Shows the canvas's context menu (CanvasContextMenu.h) where the click was, with QMenu::popup:
// the event loop goes on while it shows, and the chosen item sends its action when it is
// triggered. The menu lives until the next request of the same canvas.
//
// Every drawing window makes its canvas's presenter through the factory it was handed
// (WindowServices::canvasMenuPresenters, filled in src/app/ProgramServices.cpp); tests hand one
// that records the built menu. Without a factory a right click shows nothing.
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

} // namespace velloran
