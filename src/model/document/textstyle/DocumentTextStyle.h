// The default text style for new text, chosen by the document's font scope, and the target
// text style that the typography palette shows for the text being created, edited or selected.
#pragma once

#include "model/document/textstyle/CLVTextStyle.h"

#include <cstdint>

namespace velloran {

class CLVDocument;
struct DocumentServices;

// Where the default text style lives (the document's "DocFontScope").
enum FontScope : std::int32_t {
    kFontScopeApp = 0,
    kFontScopeDrawing = 1,
    kFontScopeLayer = 2,
};

// The application's default text style, asked of these services' application; an empty style
// when they have no application or it gives none.
[[nodiscard]] CLVTextStylePtr applicationDefaultTextStyle(const DocumentServices &services);
// The document's own style ("DocTextStyle"); none when it has none.
[[nodiscard]] CLVTextStylePtr documentOwnTextStyle(const CLVDocument &document);

// Scope Drawing: the document's own style, else the application's. Scope Layer: the active
// layer's, else the document's, else the application's. Any other scope: the application's.
[[nodiscard]] CLVTextStylePtr documentDefaultTextStyle(const CLVDocument &document);
// Scope Drawing replaces the document's own style; any other scope sets the active layer's
// (which the App scope then ignores: the palette sets the application's default itself).
// None removes the style.
void setDocumentDefaultTextStyle(CLVDocument &document, const CLVTextStylePtr &style);
// Layer: the active layer has a style; Drawing: the document has one; other scopes: false.
[[nodiscard]] bool textStylePresentForFontScope(const CLVDocument &document, std::int32_t scope);

// The style of the text a text command would change: the graphic being created, else the
// first selected one; its first character, or while editing the selected range or, at an
// insertion point, the typing attributes. The default style when there is no such text.
[[nodiscard]] CLVTextStylePtr documentTargetTextStyle(const CLVDocument &document);

} // namespace velloran
