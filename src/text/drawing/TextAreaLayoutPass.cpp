/*
 * Lends a view's one container and layout manager to a text area by loading its host, size and
 * storage into them, and on destruction clears them or reloads the enclosing pass. The passes form
 * a stack through outer_ and currentPass_, so they must end in the reverse order of their start.
 */
#include "text/drawing/TextAreaLayoutPass.h"

#include "text/area/CLVTextContainer.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/layout/TextLayoutManager.h"

namespace velloran {

TextAreaLayoutPass::TextAreaLayoutPass(CLVDrawTextView &view, TextContainerHost &host, TextStorage &storage,
                                       Size containerSize, bool flowAround)
    : view_(&view), outer_(view.currentPass_), host_(&host), storage_(&storage), size_(containerSize),
      flowAround_(flowAround)
{
    view.currentPass_ = this;
    loadPass();
}

TextAreaLayoutPass::~TextAreaLayoutPass()
{
    view_->layoutManager().setTextStorage(nullptr);
    view_->textContainer().clearHostText();
    view_->currentPass_ = outer_;
    if (outer_)
        outer_->loadPass();
}

void TextAreaLayoutPass::loadPass()
{
    CLVTextContainer &shared = view_->textContainer();
    shared.loadHostText(host_);
    shared.setContainerSize(size_);
    if (flowAround_)
        shared.prepareFlowAroundGraphics();
    view_->layoutManager().setTextStorage(storage_);
}

TextLayoutManager &TextAreaLayoutPass::layoutManager()
{
    return view_->layoutManager();
}

CLVTextContainer &TextAreaLayoutPass::container()
{
    return view_->textContainer();
}

void TextAreaLayoutPass::setContainerSize(Size size)
{
    // Kept here too, so that a reload after a nested pass brings back the latest size.
    size_ = size;
    view_->textContainer().setContainerSize(size);
}

} // namespace velloran
