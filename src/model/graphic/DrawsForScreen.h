// Whether drawing goes to the screen: graphics then take screen-only shortcuts (cached images,
// reduced detail while dragging). Output (printing, PDF, preview pictures) clears it for its
// duration. Process-wide and main thread only, like all drawing.
#pragma once

namespace velloran {

[[nodiscard]] bool drawsForScreen();
void setDrawsForScreen(bool flag);

// Clears the flag for its lifetime and puts back the value it found.
class DrawsForScreenOff {
public:
    DrawsForScreenOff() : saved_(drawsForScreen()) { setDrawsForScreen(false); }
    ~DrawsForScreenOff() { setDrawsForScreen(saved_); }
    DrawsForScreenOff(const DrawsForScreenOff &) = delete;
    DrawsForScreenOff &operator=(const DrawsForScreenOff &) = delete;

private:
    bool saved_;
};

} // namespace velloran
