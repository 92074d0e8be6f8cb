// The details drawer in a drawing window with paths and curves of any kind added as a drawing
// holds them, and the path outlines the tests build.
#pragma once

#include "detailspolygons/DetailsPolygonFixture.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/path/CLVBezier.h"

#include <QComboBox>
#include <QSpinBox>

namespace velloran::test {

struct DetailsPathsFixture : DetailsPolygonFixture {
    // A graphic of the registered class with the outline, in the active layer.
    std::shared_ptr<CLVBezier> addOutline(const char *className, BezierPath outline)
    {
        const CLVGraphicClass *kind = graphicClassNamed(QString::fromLatin1(className));
        EXPECT_TRUE(kind && kind->make) << className;
        auto path = std::dynamic_pointer_cast<CLVBezier>(kind && kind->make ? kind->make() : nullptr);
        EXPECT_NE(path, nullptr) << className;
        if (!path)
            return nullptr;
        path->setBezPath(std::move(outline));
        path->invalidateBounds();
        addQuietly(path);
        return path;
    }
    // Selects the path with the vertex as the one last touched.
    void show(const std::shared_ptr<CLVBezier> &path, Index vertex)
    {
        path->setLastTickledVertex(vertex);
        select({path});
    }
    template <class Widget>
    [[nodiscard]] Widget *control(const char *name) const
    {
        return drawer().detailsTabView()->findChild<Widget *>(QString::fromLatin1(name));
    }
    [[nodiscard]] bool enabled(const char *name) const
    {
        QLineEdit *edit = field(name);
        return edit && edit->isEnabled();
    }
    [[nodiscard]] std::vector<Index> highlighted(const CLVBezier &path) const
    {
        std::vector<Index> indices;
        if (path.highlightVertices())
            for (const CLVHighlighter &mark : *path.highlightVertices())
                indices.push_back(mark.hIndex);
        return indices;
    }
};

// M p0, then a line to each point.
inline BezierPath polyline(std::initializer_list<Point> points)
{
    BezierPath path;
    bool first = true;
    for (Point point : points) {
        first ? path.moveTo(point) : path.lineTo(point);
        first = false;
    }
    return path;
}

} // namespace velloran::test
