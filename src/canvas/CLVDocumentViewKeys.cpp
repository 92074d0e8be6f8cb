// The canvas view's side of the keyboard: its key chain, made on first use, and Tab kept from
// the focus chain so that it steps the selection.

#include "canvas/CLVDocumentView.h"

#include "canvas/CanvasViewKeyHost.h"
#include "canvas/keys/CanvasKeyChain.h"

namespace velloran {

CanvasKeyChain &CLVDocumentView::keyChain()
{
    if (!keyChain_)
        keyChain_ = std::make_unique<CanvasKeyChain>(context_, std::make_unique<CanvasViewKeyHost>(*this));
    return *keyChain_;
}

bool CLVDocumentView::focusNextPrevChild(bool next)
{
    (void)next;
    return false;
}

} // namespace velloran
