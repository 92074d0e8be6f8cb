// A label line drawn out from a press: the press fixes its start, the drag moves its end, snapped
// by the grids, or with Shift turned about the start to the nearest 15° and left unsnapped; a
// change of Shift alone turns the end at once. The tape's read-out shows the line's length and
// angle, and a pen's pressure sets the line width as it does for paths.
//
// The release ends the line, unless a numeric entry is open: a letter of the entry (L length,
// A angle, X, Y, O offset, D delta) opens one at the start, and what is typed holds the end to
// the typed values until the entry completes the point or Return is typed. Meanwhile a click in
// the view sets the end and goes on, a double click or a click outside the view ends the line.
// Delete puts the end back on the start; Tab or the keypad Enter sets the end at the pointer and
// is remembered, so that Return then sets nothing and the same key sets the end again. The
// labels are kept when the line is longer than the half handle width.
#pragma once

#include "canvas/creation/CanvasGraphicCreateSession.h"
#include "platform/Geometry.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class QWidget;

namespace velloran {

class CanvasPenPressureWatch;
class CLVLabelText;
class NumericInputEntry;

class CanvasLabelCreateSession : public CanvasGraphicCreateSession {
public:
    CanvasLabelCreateSession(CanvasContext &context, std::shared_ptr<CLVLabelText> labels,
                             const CLVGraphicClass &graphicClass, Finish finish);
    ~CanvasLabelCreateSession() override;

    void beginWithEvent(const CanvasEvent &event) override;
    void mouseDown(const CanvasEvent &event) override;
    void mouseDragged(const CanvasEvent &event) override;
    void mouseMoved(const CanvasEvent &event) override;
    void flagsChanged(const CanvasEvent &event) override;
    void mouseUp(const CanvasEvent &event) override;
    bool keyDown(const CanvasEvent &event) override;
    // Without its release the line ends where it was.
    void abandonSession() override { finishLine(); }
    void drawOverlayWithRect(const Rect &rect) override;

    // The numeric entry while it is open, and whether its caret blinks.
    [[nodiscard]] const NumericInputEntry *numericEntry() const { return entry_.get(); }
    [[nodiscard]] bool caretTicking() const { return caret_.isActive(); }

private:
    [[nodiscard]] Point pointerFromEvent(const CanvasEvent &event);
    void moveEndTo(Point point, std::uint64_t modifierFlags);
    void setEnd(Point end);
    void afterStep();
    void closeEntry();
    void finishLine();

    CLVLabelText &labels_;
    // The pointer's last place, before snapping or turning.
    Point pointer_;
    std::uint64_t modifierFlags_ = 0;
    std::unique_ptr<NumericInputEntry> entry_;
    std::unique_ptr<CanvasPenPressureWatch> pressure_;
    QTimer caret_;
    QPointer<QWidget> eventWidget_;
    bool savedMouseTracking_ = false;
    // Tab or Enter once typed: that key sets the end again, and Return no longer ends the line.
    char16_t rememberedKey_ = 0;
};

} // namespace velloran
