/*
 * Joins one container to one layout manager at construction; the destructor stands here because
 * the header only forward-declares their types.
 */
#include "text/drawing/CLVDrawTextView.h"

#include "text/area/CLVTextContainer.h"
#include "text/layout/TextLayoutManager.h"

namespace velloran {

CLVDrawTextView::CLVDrawTextView()
    : layoutManager_(std::make_unique<TextLayoutManager>()), container_(std::make_shared<CLVTextContainer>())
{
    layoutManager_->addTextContainer(container_);
}

CLVDrawTextView::~CLVDrawTextView() = default;

} // namespace velloran
