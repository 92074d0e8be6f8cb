// The nine attribute views of the bar, one for each kind of selection. Each is its own class so
// that the controller's choice of view is real; their controls come with the views' own issue,
// and until then each shows the bar's background.
#pragma once

#include "ui/attributebar/CLVAlignAttributeView.h"
#include "ui/attributebar/CLVAttributeView.h"
#include "ui/attributebar/CLVDrawingAttributeView.h"

namespace velloran {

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
