// Ending and abandoning in-place text editing, and finding the graphic under a point.

#include "canvas/CLVDocumentView.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"

namespace velloran {

namespace {

constexpr char kEditedTextAreaClassName[] = "CLVTextArea";

std::shared_ptr<CLVGraphic> containerOfText(const CLVGraphic &text)
{
    const auto *containment = text.role<TextContainmentRole>();
    return containment ? containment->containingGraphic() : nullptr;
}

bool textIsEmpty(const CLVGraphic &text)
{
    const auto *content = text.role<TextContentRole>();
    return content && content->clvContentsLength() == 0;
}

// An area of a chain of linked text: its text may all have flowed on to the next area, and
// taking it away would cut the chain.
bool textIsLinked(const CLVGraphic &text)
{
    const auto *area = text.role<TextAreaRole>();
    return area && area->isLinkedText();
}

} // namespace

void CLVDocumentView::endEditing()
{
    finishEditing(false);
}

void CLVDocumentView::killEditing()
{
    finishEditing(true);
}

void CLVDocumentView::finishEditing(bool abandon)
{
    const std::shared_ptr<CLVGraphic> editing = editingGraphic();
    editingGraphic_.reset();
    if (!editing)
        return;
    auto finish = [&] {
        if (abandon)
            editing->killEditingInView(this);
        else
            editing->endEditingInView(this);
    };
    if (!editing->isKindOfClassNamed(kEditedTextAreaClassName)) {
        finish();
        return;
    }
    // A text left empty leaves the drawing, and the shape that held it lets go of it; a linked
    // one stays in its chain.
    const std::shared_ptr<CLVGraphic> container = containerOfText(*editing);
    finish();
    if (textIsEmpty(*editing) && !textIsLinked(*editing) && document_) {
        if (container)
            container->unRegisterConnectionFromGraphic(*editing);
        document_->removeGraphic(editing);
        clearSelection();
    }
    if (container && !abandon)
        setNeedsDisplayInRect(container->selectedBounds());
}

std::shared_ptr<CLVGraphic> CLVDocumentView::graphicUnderPoint(Point point) const
{
    if (!document_)
        return nullptr;
    for (const std::shared_ptr<CLVGraphic> &graphic : document_->graphicsForActiveLayer()) {
        if (rectContainsPoint(graphic->drawingBounds(), point))
            return graphic;
    }
    return nullptr;
}

std::shared_ptr<CLVGraphic> CLVDocumentView::orderedGraphicUnderPoint(Point point) const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : orderedSelection_) {
        if (rectContainsPoint(graphic->drawingBounds(), point))
            return graphic;
    }
    if (!document_)
        return nullptr;
    // From the topmost graphic down, so that none of the active layer is skipped.
    const GraphicList &graphics = document_->graphicsForActiveLayer();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (rectContainsPoint((*it)->drawingBounds(), point))
            return *it;
    }
    return nullptr;
}

} // namespace velloran
