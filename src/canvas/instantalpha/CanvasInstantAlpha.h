// Instant alpha on the canvas: a press on the chosen image picks the colour to remove, and the
// distance dragged outwards sets the colour tolerance, shown as a circle around the press, while
// the image grows its transparent region step by step. Held still, the region keeps growing on
// periodic ticks until the image says it is complete. The release ends the session; a press
// beside the image only beeps, and the session waits for the next press.
#pragma once

#include <memory>

namespace velloran {

class CanvasContext;
class CLVGraphic;
struct CanvasEvent;

// Ticks that grow the region while the button is held still.
inline constexpr double kInstantAlphaPeriodSeconds = 0.05;
// A drag that changes the radius by less than this fraction of the minimum radius does nothing.
inline constexpr double kInstantAlphaRadiusStep = 0.02;

// What the mode asks of the palettes and the application, implemented above the canvas; every
// default does nothing, as when they have not been made.
class InstantAlphaHost {
public:
    virtual ~InstantAlphaHost() = default;
    // The heads-up message that tells how to pick and widen the colour, and its closing.
    virtual void postInstantAlphaMessage() {}
    virtual void closeInstantAlphaMessage() {}
    // The selection tools palette chooses its instant-alpha tool (the main palette's tools
    // cleared), so that the canvas shows that tool's cursor until the press is done.
    virtual void chooseInstantAlphaTool() {}
    // The command becomes the Edit menu's Repeat.
    virtual void offerInstantAlphaRepeat() {}
    // A user tool found nothing to clear: the tools palettes show no choice but the arrow, and
    // the change of tool is posted.
    virtual void resetToolPaletteToArrow() {}
};

// The session of one image; the view's operations hold it from the command that starts it to
// the end of the first press on the image.
class CanvasInstantAlpha {
public:
    explicit CanvasInstantAlpha(CanvasContext &context) : context_(context) {}
    // Not owned; none: no message, no tool change and no Repeat.
    void setHost(InstantAlphaHost *host) { host_ = host; }
    // The menu command: nothing while the mode is on or nothing is selected; else the first
    // selected graphic that takes instant alpha becomes the mode's image, the message shows,
    // text editing ends, the instant-alpha tool is chosen and the command offered for Repeat.
    // Whether the mode is on.
    bool instantAlphaMenuAction();
    // The same start from a user tool palette's cell, never offered for Repeat. With nothing
    // selected that takes instant alpha the tools return to the arrow instead (the cell's click
    // has already taken the main palette's choice away). Whether the mode is on.
    bool instantAlphaUserToolPalette();

    // The first selected graphic that accepts instant alpha; whether there was one.
    bool beginWithSelection();
    void setInstantAlphaImage(std::shared_ptr<CLVGraphic> image) { image_ = std::move(image); }
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &instantAlphaImage() const { return image_; }

    void instantAlphaWithEvent(const CanvasEvent &mouseDown);

private:
    bool start(bool offerRepeat);
    void endSession();

    CanvasContext &context_;
    std::shared_ptr<CLVGraphic> image_;
    InstantAlphaHost *host_ = nullptr;
};

// Format > Images > 523004: a crop or frame first in the selection is taken apart (Remove Crop,
// Remove Frame); otherwise every selected image whose cleared colours show is restored (Restore
// Cleared Colors), each as its own undo step.
void removeCropFrameClearColor(CanvasContext &canvas);

} // namespace velloran
