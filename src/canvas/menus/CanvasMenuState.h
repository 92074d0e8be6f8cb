// CanvasMenuState: the canvas's menu state, which the menus, the toolbar and the painting-order
// commands read: the capability, send and image bits of the view's flags word written from the
// selection, the text areas and targets the Text menu's items act on, and the point where the
// last context menu was asked for. The view owns one and hands it out through its context; it
// works over the canvas context alone (the bits through docViewFlag and setDocViewFlag).
//
// The state is prepared 0.5 s after the last selection change (the preparation timer) or when a
// command asks, never while the menus are validated, and not at all while the application is
// still launching (CanvasServices::menuHeldOff). While the canvas's picture comes back tile by
// tile, the timer waits a frame at a time for the turns to end (at most
// kMostWaitWhileDrawingMilliseconds), so that a preparation never lengthens a turn past its
// frame; the toolbar and a menu that opens meanwhile prepare it first.
#pragma once

#include "canvas/commands/CanvasSendFlags.h"
#include "platform/Geometry.h"

#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CanvasContext;
class CLVGraphic;

class CanvasMenuState {
public:
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    // The preparation timer's delay after the last selection change.
    static constexpr int kMenuPreparationDelayMilliseconds = 500;
    // How long the timer waits again while the picture comes back (a frame), and how long in
    // all, so that a picture that keeps changing does not hold the menus back.
    static constexpr int kWaitWhileDrawingMilliseconds = 16;
    static constexpr int kMostWaitWhileDrawingMilliseconds = 2000;

    // Starts the preparation timer: the first preparation comes once the window has settled.
    explicit CanvasMenuState(CanvasContext &canvas);
    CanvasMenuState(const CanvasMenuState &) = delete;
    CanvasMenuState &operator=(const CanvasMenuState &) = delete;

    // Writes the menu-state bits 21 to 41 of the flags word from the selection (the capability,
    // send and image bits) and the text menu state, and forgets a pending preparation timer;
    // nothing while the application is still launching (CanvasServices::menuHeldOff).
    void prepareMenus();
    // Bits 21 to 35, and 36 to 41.
    void prepareBezierCheck();
    void prepareImagesMenu();
    // The painting-order flags as the last preparation wrote them (bits 28 to 35).
    [[nodiscard]] CanvasSendFlags sendFlags() const;
    // At least two selected, the top one can crop, and another one's bounds meet it.
    [[nodiscard]] bool selectionCanCrop() const;
    // At least two selected, the top two can crop and meet, and one below the top meets the
    // second from the top.
    [[nodiscard]] bool selectionCanFrame() const;

    // The text menu state: up to ten selected text areas and text targets (the edited graphic
    // alone while a text is edited) and the text flags of the word; the drawing is searched
    // for text elsewhere from where text was last found.
    void prepareValidateText();
    [[nodiscard]] const GraphicList &textAreasForValidation() const { return textAreasForValidation_; }
    [[nodiscard]] const GraphicList &textTargetsForValidation() const { return textTargetsForValidation_; }
    // The underline and strike-through style bits of the first text target.
    [[nodiscard]] std::int32_t underlineBits() const { return underlineBits_; }
    [[nodiscard]] std::int32_t strikeBits() const { return strikeBits_; }

    // Where the last context menu was asked for, in document points; the menu's actions find
    // their target again from it.
    [[nodiscard]] Point contextMenuHitPoint() const { return contextMenuHitPoint_; }
    void setContextMenuHitPoint(Point point) { contextMenuHitPoint_ = point; }

    // The selection changed: the text state now, the rest when the timer fires.
    void selectionDidChange();
    // The preparation timer fired: the menus read the selection, unless the picture is still
    // coming back and the timer waits again.
    void delayedSelectionChanged();
    // A menu opens: a preparation the timer put off for the picture (its delay over) comes now.
    void prepareMenusPutOff()
    {
        if (waitedWhileDrawing_ > 0 && menuTimer_.isActive())
            prepareMenus();
    }
    [[nodiscard]] const QTimer &menuPreparationTimer() const { return menuTimer_; }
    // The canvas lets go of its document: no preparation is pending any more.
    void stopPreparationTimer() { menuTimer_.stop(); }

private:
    // Starts the timer for the delay after a selection change, nothing waited yet.
    void startPreparationTimer();

    CanvasContext &canvas_;
    QTimer menuTimer_;
    // What the timer has waited for the picture since it was started, in milliseconds.
    int waitedWhileDrawing_ = 0;
    Point contextMenuHitPoint_;
    GraphicList textAreasForValidation_;
    GraphicList textTargetsForValidation_;
    std::int32_t underlineBits_ = 0;
    std::int32_t strikeBits_ = 0;
    // Where the last search of the drawing found text; none: start from the first graphic.
    std::optional<std::size_t> lastTextFoundIndex_;
};

} // namespace velloran
