// Whether drawing goes to the screen: graphics then take screen-only shortcuts (cached images,
// reduced detail while dragging). It is a parameter of one drawing pass: output (printing, PDF,
// preview pictures) turns it off for the pass it draws with a DrawsForScreenOff, and the value
// comes back when the pass ends. Kept per thread, so that a pass on one thread never changes what
// another thread draws; every thread starts drawing for the screen.
#pragma once

namespace velloran {

[[nodiscard]] bool drawsForScreen();

// Draws for the screen or not for its lifetime and puts back the value it found.
class DrawsForScreenScope {
public:
    explicit DrawsForScreenScope(bool forScreen);
    ~DrawsForScreenScope();
    DrawsForScreenScope(const DrawsForScreenScope &) = delete;
    DrawsForScreenScope &operator=(const DrawsForScreenScope &) = delete;

private:
    bool saved_;
};

// An output pass: not for the screen while it lives.
class DrawsForScreenOff : public DrawsForScreenScope {
public:
    DrawsForScreenOff() : DrawsForScreenScope(false) {}
};

} // namespace velloran
