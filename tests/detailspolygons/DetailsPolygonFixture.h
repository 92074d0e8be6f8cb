// The details drawer in a drawing window with straight-edged paths added as a drawing holds
// them, reading the fields as the user reads them (in the layer's units from its origin).
#pragma once

#include "detailsdrawer/DetailsDrawerFixture.h"

#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVPolygon.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace velloran::test {

struct DetailsPolygonFixture : DetailsDrawerFixture {
    DetailsPolygonFixture() { openDrawer(); }

    [[nodiscard]] CLVLayer &layer() const { return *document->activeLayer(); }
    template <class Kind>
    std::shared_ptr<Kind> addPath(std::initializer_list<Point> points, bool closed)
    {
        auto path = std::make_shared<Kind>();
        BezierPath outline;
        bool first = true;
        for (Point point : points) {
            first ? outline.moveTo(point) : outline.lineTo(point);
            first = false;
        }
        if (closed)
            outline.closePath();
        path->setBezPath(std::move(outline));
        path->invalidateBounds();
        addQuietly(path);
        return path;
    }
    [[nodiscard]] QString shownPage() const
    {
        QWidget *page = drawer().detailsTabView()->currentWidget();
        return page ? page->objectName() : QString();
    }
    [[nodiscard]] QString text(const char *name) const
    {
        QLineEdit *edit = field(name);
        return edit ? edit->text() : QStringLiteral("<no field %1>").arg(QString::fromLatin1(name));
    }
    [[nodiscard]] QString label(const char *name) const
    {
        auto *shown = drawer().detailsTabView()->findChild<QLabel *>(QString::fromLatin1(name));
        return shown ? shown->text() : QString();
    }
    // What a field shows for a length in points, a canvas x or y, an angle in radians.
    [[nodiscard]] QString shownLength(double points) const { return document->displayDetails().length(points, layer()); }
    [[nodiscard]] QString shownAcross(double x) const { return document->displayDetails().across(x, layer()); }
    [[nodiscard]] QString shownDown(double y) const { return document->displayDetails().down(y, layer()); }
    [[nodiscard]] QString shownAngle(double radians) const
    {
        return document->displayDetails().angle(radians, layer()).value_or(QString());
    }
    // What the user types for a length in points, a canvas x or a canvas y.
    [[nodiscard]] QString typedLength(double points) const
    {
        return QString::number(layer().docLengthFromNativeLength(points), 'f', 12);
    }
    [[nodiscard]] QString typedAcross(double x) const
    {
        return QString::number(layer().docLengthFromNativeLength(layer().xNativePositionFromXScreenPosition(x)), 'f', 12);
    }
    [[nodiscard]] QString typedDown(double y) const
    {
        return QString::number(layer().docLengthFromNativeLength(layer().yNativePositionFromYScreenPosition(y)), 'f', 12);
    }
};

} // namespace velloran::test
