/*
 * Finds the text style that palettes and new text start from, and writes a chosen font back into
 * it. Both directions choose between a style held by the drawing and the application's, depending
 * on the document and its font scope. Styles are changed on a mutable copy and handed back as an
 * immutable one.
 */
#include "ui/panels/CurrentTextStyle.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/CLVDocument.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/NewTextStyle.h"
#include "text/attributes/TextFontManager.h"
#include "ui/panels/CLVPanel.h"

namespace velloran {

namespace {

// Whether new text in the drawing takes a style the drawing holds (its own or its active
// layer's) rather than the application's.
bool drawingHoldsNewTextStyle(const CLVDocument &document)
{
    switch (document.fontScope()) {
    case kFontScopeDrawing:
        return textStylePresentForFontScope(document, kFontScopeDrawing);
    case kFontScopeLayer:
        // A layer without a style of its own still counts when the drawing has one.
        return textStylePresentForFontScope(document, kFontScopeLayer)
               || textStylePresentForFontScope(document, kFontScopeDrawing);
    default:
        return false;
    }
}

// The line bits after a choice: off goes to none; on keeps a line the style already draws.
std::uint64_t chosenLineBits(std::uint64_t bits, bool on)
{
    if (!on)
        return 0;
    // With on set, bits of 0 become 1, while bits of 9 stay 9.
    return bits != 0 ? bits : 1;
}

} // namespace

std::shared_ptr<CLVMutableTextStyle> currentTextStyleCopy(const MainWindows *windows,
                                                          const ApplicationTextStyle *application, std::int32_t *scope)
{
    const std::shared_ptr<CLVDocument> document = CLVPanel::mainWindowDocumentOf(windows);
    CLVTextStylePtr style = document ? documentTargetTextStyle(*document) : nullptr;
    if (!style)
        style = applicationTextStyleOf(application);
    // The scope follows the document, not the style found: a drawing whose target style came back
    // null still reports its own scope beside the application's style.
    if (scope)
        *scope = document ? document->fontScope() : kFontScopeApp;
    return std::make_shared<CLVMutableTextStyle>(style->propertyListRepresentation());
}

QFont newTextFont(CLVDocument *document)
{
    const std::shared_ptr<const TextRunAttributes> attributes =
        CLVTextArea::defaultTextAttributesForDocument(document);
    return attributes && attributes->font ? *attributes->font : textFallbackFont();
}

void setNewTextFont(CLVDocument *document, ApplicationTextStyle *application, const QFont &font)
{
    const bool drawingStyle = document && drawingHoldsNewTextStyle(*document);
    // Past this point application may be null only when the drawing's style is the one being
    // changed.
    if (!drawingStyle && !application)
        return;
    const CLVTextStylePtr current = drawingStyle ? documentDefaultTextStyle(*document) : application->style();
    CLVMutableTextStyle style(*current);
    QFont plain = font;
    // Underline and strike-out are kept as line bits, so the font goes in without them; the two
    // flags are read from the untouched font argument below.
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    style.setFontForNew(plain);
    style.setUnderlineBits(chosenLineBits(style.underlineBits(), font.underline()));
    style.setStrikeThroughBits(chosenLineBits(style.strikeThroughBits(), font.strikeOut()));
    // The result goes back to the side it was read from, so a change to the drawing's style leaves
    // the application's alone.
    if (drawingStyle)
        setDocumentDefaultTextStyle(*document, style.immutableCopy());
    else
        application->record(style.immutableCopy());
}

} // namespace velloran
