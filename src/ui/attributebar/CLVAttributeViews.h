// The nine attribute views of the bar, one for each kind of selection. Each is its own class so
// that the controller's choice of view is real; their controls come with the views' own issue,
// and until then each shows the bar's background.
#pragma once

#include "ui/attributebar/CLVAttributeView.h"

namespace velloran {

// Two or more selected graphics: align, distribute, group, orient.
class CLVAlignAttributeView : public CLVAttributeView {
public:
    using CLVAttributeView::CLVAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVAlignAttributeView"); }
};

// Nothing selected: rulers, grids, snapping, scale and units.
class CLVDrawingAttributeView : public CLVAttributeView {
public:
    using CLVAttributeView::CLVAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVDrawingAttributeView"); }
};

class CLVTextAttributeView : public CLVAttributeView {
public:
    using CLVAttributeView::CLVAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVTextAttributeView"); }
};

class CLVDimAttributeView : public CLVTextAttributeView {
public:
    using CLVTextAttributeView::CLVTextAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVDimAttributeView"); }
};

// An image or a group.
class CLVImageAttributeView : public CLVAttributeView {
public:
    using CLVAttributeView::CLVAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVImageAttributeView"); }
};

} // namespace velloran

// The Bezier view and the views built on it, each in its own files.
#include "ui/attributebar/CLVBezierAttributeView.h"
#include "ui/attributebar/CLVLineAttributeView.h"
#include "ui/attributebar/CLVRectAttributeView.h"
#include "ui/attributebar/CLVRectShapeAttributeView.h"
