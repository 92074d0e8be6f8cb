// What the font panel changes besides the font (underline, strike-out and their colours) applied
// to every run of a text area, and the character shadows scaled for a bitmap drawn at a scale:
// a bitmap shadow's offset and blur are device lengths, so a picture drawn at twice the size
// needs them doubled to look as the canvas shows them.
#include "text/area/CLVTextArea.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/UndoManager.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"

namespace velloran {

void CLVTextArea::changeTextAttributes(const std::function<TextRunAttributes(const TextRunAttributes &)> &convert)
{
    if (!convert || contents_.text.isEmpty())
        return;
    TextStorage changed(contents_);
    convertAttributesInRange(convert, 0, contents_.text.size(), changed);
    if (graphicDocument())
        if (GraphicViewHost *view = graphicView())
            view->invalidateGraphic(*this);
    setTextContents(changed.attributedText());
    if (CLVDocument *document = graphicDocument())
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kChangeTextActionName)));
}

bool CLVTextArea::anyBitmapShadows() const
{
    return CLVGraphic::anyBitmapShadows() || hasShadowAttribute(contents_);
}

void CLVTextArea::scaleBitmapShadow(double scale, int renderTarget)
{
    CLVGraphic::scaleBitmapShadow(scale, renderTarget);
    // A second scaling before the restore scales the text that was kept, not the scaled copy.
    if (holdRestoreContents_ || !hasShadowAttribute(contents_))
        return;
    std::optional<AttributedText> scaled =
        attributedStringWithScaledShadows(contents_, static_cast<std::uint32_t>(renderTarget), scale);
    if (!scaled)
        return;
    holdRestoreContents_ = contents_;
    // Not a change of the user's: no undo, no typing watch, no notice.
    setCLVContents(*scaled);
}

void CLVTextArea::restoreBitmapShadow(double scale)
{
    CLVGraphic::restoreBitmapShadow(scale);
    if (!holdRestoreContents_)
        return;
    AttributedText held = std::move(*holdRestoreContents_);
    holdRestoreContents_.reset();
    setCLVContents(held);
}

} // namespace velloran
