// Trimming and extending path ends from the menus: every selected path that takes it has its start
// or end cut back to, or drawn out to, the nearest crossing with another graphic on screen; each
// path names its own step ("Trim", "Extend"). The four menu commands offer themselves to Repeat.
#pragma once

namespace velloran {

class CanvasContext;

// The first selected graphic takes trimming and extending.
[[nodiscard]] bool canExtendOrTrim(const CanvasContext &canvas);
// Trims every selected path that takes it, at its end or its start.
void callTrimBezier(CanvasContext &canvas, bool atEnd);
// Extends every selected path that takes it, at its end or its start.
void callExtendBezier(CanvasContext &canvas, bool atEnd);
// Trim > Trim Start.
void trimStart(CanvasContext &canvas);
// Trim > Trim End.
void trimEnd(CanvasContext &canvas);
// Extend > Extend Start.
void extendStart(CanvasContext &canvas);
// Extend > Extend End.
void extendEnd(CanvasContext &canvas);

} // namespace velloran
