// The nine attribute views of the bar, one for each kind of selection, each its own class; the
// text, dimension, image, align and drawing views have headers of their own.
#pragma once

#include "ui/attributebar/CLVAlignAttributeView.h"
#include "ui/attributebar/CLVAttributeView.h"
#include "ui/attributebar/CLVDimAttributeView.h"
#include "ui/attributebar/CLVDrawingAttributeView.h"
#include "ui/attributebar/CLVImageAttributeView.h"
#include "ui/attributebar/CLVTextAttributeView.h"

namespace velloran {

class CLVBezierAttributeView : public CLVAttributeView {
public:
    using CLVAttributeView::CLVAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVBezierAttributeView"); }
};

// A line, a plain path of one segment, a free wall.
class CLVLineAttributeView : public CLVBezierAttributeView {
public:
    using CLVBezierAttributeView::CLVBezierAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVLineAttributeView"); }
};

// A rectangle-framed chart shape.
class CLVRectShapeAttributeView : public CLVBezierAttributeView {
public:
    using CLVBezierAttributeView::CLVBezierAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVRectShapeAttributeView"); }
};

// A rectangle and its descendants.
class CLVRectAttributeView : public CLVRectShapeAttributeView {
public:
    using CLVRectShapeAttributeView::CLVRectShapeAttributeView;
    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVRectAttributeView"); }
};

} // namespace velloran
