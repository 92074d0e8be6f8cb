// The clipboard kinds of a copied text selection's tab and paragraph settings. The text editor
// writes them and the canvas's table of clipboard kinds lists them, so both take them from here.
#pragma once

namespace velloran {

inline constexpr char kTabsPasteboardType[] = "com.calvorn.dragndrop.tabs";
inline constexpr char kParagraphPasteboardType[] = "com.calvorn.dragndrop.paragraph";

} // namespace velloran
