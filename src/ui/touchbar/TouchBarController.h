// The drawing window's side of the touch bar: it makes the CLVTouchBar on first request, keeps
// the bar that the window offers, and drops it whenever a graphic changes ("GraphicDidChange")
// so that the next request builds it again, except while the controller holds palette syncs off
// or a touch-bar change of its own is being applied. It also forwards the pickers' colours and
// the line width to the shared style palette, and applies text colour to the selection.
//
// It stands beside the window's CLVDocumentController, which it does not own.
#pragma once

#include "platform/NotificationCenter.h"
#include "ui/touchbar/CLVTouchBar.h"
#include "ui/touchbar/TouchBarHosts.h"

#include <memory>
#include <optional>

namespace velloran {

class TouchBarController {
public:
    // The services are the window's (none in a test that hands none).
    explicit TouchBarController(CLVDocumentController &controller, const TouchBarServices &services = {});
    ~TouchBarController();
    TouchBarController(const TouchBarController &) = delete;
    TouchBarController &operator=(const TouchBarController &) = delete;

    // The bar of the touch-bar object, made on first use.
    [[nodiscard]] std::optional<CLVTouchBarBar> makeTouchBar();
    // The window's bar: made when the window has none.
    [[nodiscard]] const std::optional<CLVTouchBarBar> &touchBar();
    [[nodiscard]] bool hasTouchBar() const { return windowBar_.has_value(); }
    // Drops the window's bar; the next request makes it again.
    void dropTouchBar() { windowBar_.reset(); }
    // None until the first bar was made.
    [[nodiscard]] CLVTouchBar *clvTouchBar() const { return touchBar_.get(); }
    // The style palette and the application the bar's actions reach.
    [[nodiscard]] const TouchBarServices &services() const { return services_; }

    // "GraphicDidChange": the bar is dropped unless a change of ours or a hold-off is running.
    void graphicChanged();

    // Under the hold-off flag, to the shared style palette.
    void fillColorWellAction(const Color &color);
    void lineColorWellAction(const Color &color);
    void setLineWidthWithNumber(double points);
    // The colour to every selected graphic that takes text colour; nothing without a colour.
    void textColorTouchBarAction(const std::optional<Color> &color, bool withUndo);
    [[nodiscard]] bool holdOffTouchbarColorChange() const { return holdOffTouchbarColorChange_; }

    void cleanControllerTriad();

private:
    CLVDocumentController &controller_;
    TouchBarServices services_;
    std::unique_ptr<CLVTouchBar> touchBar_;
    std::optional<CLVTouchBarBar> windowBar_;
    bool holdOffTouchbarColorChange_ = false;
    ObserverToken graphicChangeObserver_ = ObserverToken::None;
};

} // namespace velloran
