// What the X11 window manager reads as a window's owner (WM_TRANSIENT_FOR), written directly:
// Qt writes it only when a window is first shown, from a transient parent that also decides which
// windows a modal window blocks. Nothing outside X11 or for a window that has no native window.
//
// Main thread only.
#pragma once

class QWidget;

namespace velloran {

// Makes window transient for owner, or for nothing when owner is null or has no native window.
void setX11TransientFor(QWidget &window, const QWidget *owner);

} // namespace velloran
