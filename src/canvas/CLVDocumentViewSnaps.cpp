// The view's snap objects, made on first use and kept until the view is deactivated.

#include "canvas/CLVDocumentView.h"

namespace velloran {

CLVSnap *CLVDocumentView::existingSnapObject(SnapObjectKind kind) const
{
    return snapObjects_[std::size_t(kind)].get();
}

CLVSnap *CLVDocumentView::snapObject(SnapObjectKind kind)
{
    std::unique_ptr<CLVSnap> &snap = snapObjects_[std::size_t(kind)];
    if (!snap && snapFactory_ && controller_ && document_)
        snap = snapFactory_->makeSnap(kind, *controller_, *document_, *this);
    return snap.get();
}

void CLVDocumentView::clearSnaps()
{
    for (SnapObjectKind kind : {SnapObjectKind::Vertex, SnapObjectKind::HorizontalGuide, SnapObjectKind::VerticalGuide,
                                SnapObjectKind::Orient, SnapObjectKind::List, SnapObjectKind::Drawing}) {
        if (CLVSnap *snap = existingSnapObject(kind))
            snap->snapSnap(false);
    }
}

} // namespace velloran
