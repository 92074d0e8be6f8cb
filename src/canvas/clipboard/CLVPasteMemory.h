// CLVPasteMemory: how repeated pastes of one copy cascade instead of landing on top of each other.
// Each canvas has one. A copy resets it with the pasteboard's change count and remembers
// its first graphic as the master; every paste of the same copy raises the cascade number, and
// the n-th paste is moved by n steps. The step is five half-handle widths across and down, until
// the user moves the first pasted copy: then the offset from the master to that copy becomes
// the step.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace velloran {

class CanvasContext;
class CLVGraphic;

class CLVPasteMemory {
public:
    // The step of the cascade, in half-handle widths.
    static constexpr double kCascadeStepHandles = 5;

    // Belongs to no pasteboard change yet (change count -1).
    CLVPasteMemory() { resetPasteMemoryForChangeCount(-1); }

    // The canvas whose knob size and document give the step; not owned.
    void setCanvas(const CanvasContext *canvas) { canvas_ = canvas; }
    [[nodiscard]] std::int64_t pasteboardChangeCount() const { return pasteboardChangeCount_; }
    void setPasteboardChangeCount(std::int64_t count) { pasteboardChangeCount_ = count; }
    [[nodiscard]] std::int64_t pasteCascadeNumber() const { return pasteCascadeNumber_; }
    void setPasteCascadeNumber(std::int64_t number) { pasteCascadeNumber_ = number; }
    [[nodiscard]] std::uint32_t masterGraphicTag() const { return masterGraphicTag_; }
    [[nodiscard]] std::uint32_t referenceGraphicTag() const { return referenceGraphicTag_; }

    // The following offsets are zero until the next reset (paste in place).
    void zeroDelta() { zeroDelta_ = true; }
    // Forgets the cascade and both graphics, and belongs to the given change count.
    void resetPasteMemoryForChangeCount(std::int64_t changeCount);
    // The offset of the current paste from the copied position.
    [[nodiscard]] Point delta() const;
    // The first graphic of a copy made in the view.
    void rememberMasterGraphic(const CLVGraphic &graphic);
    // The first graphic pasted after that copy; later ones are not remembered.
    void rememberReferenceGraphic(const CLVGraphic &graphic);

private:
    std::int64_t pasteboardChangeCount_ = -1;
    std::int64_t pasteCascadeNumber_ = 0;
    std::uint32_t masterGraphicTag_ = 0;
    std::uint32_t referenceGraphicTag_ = 0;
    bool zeroDelta_ = false;
    const CanvasContext *canvas_ = nullptr;
};

} // namespace velloran
