// The graphics the wall and label text pages edit: the real straight wall, and, as the drawer
// sees them, the kinds still to come: windows, bay windows and doors drawn along one straight
// stretch, a free-path wall (which gets none of those pages) and a label text, registered under
// their class names and answering the drawer's roles with plain stored values.
#pragma once

#include "detailspolygons/DetailsPolygonFixture.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/properties/CLVLabelSequence.h"
#include "model/shapes/CLVPath.h"
#include "model/walls/CLVWallLine.h"
#include "model/walls/CLVWallSpec.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsPageRoles.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>
#include <numbers>

namespace velloran::test {

inline const CLVGraphicClass &wallLineClass()
{
    return CLVWallLine::staticGraphicClass();
}
// Windows and doors are walls too: each names its own page, as the kinds they stand in for do.
inline const CLVGraphicClass &freeWindowClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVFreeWindow", .superclass = &wallLineClass(), .detailsPage = "Window"};
    return graphicClass;
}
inline const CLVGraphicClass &freeBayWindowClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVFreeBayWindow", .superclass = &freeWindowClass(), .detailsPage = "BayWindow"};
    return graphicClass;
}
inline const CLVGraphicClass &freeDoorClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVFreeDoor", .superclass = &wallLineClass(), .detailsPage = "Door"};
    return graphicClass;
}
inline const CLVGraphicClass &wallFreePathClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVWallFreePath", .superclass = &wallLineClass(), .detailsPage = "Line"};
    return graphicClass;
}
inline const CLVGraphicClass &labelTextClass()
{
    static const CLVGraphicClass graphicClass{.name = "CLVLabelText", .superclass = &CLVPath::staticGraphicClass()};
    return graphicClass;
}

// A stretch from p0 to p1 with the wall's settings.
class WallDouble final : public CLVPath, public WallDetailsRole {
public:
    WallDouble(const CLVGraphicClass &graphicClass, Point p0, Point p1) : class_(graphicClass)
    {
        BezierPath outline;
        outline.moveTo(p0);
        outline.lineTo(p1);
        setBezPath(std::move(outline));
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return class_; }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == WallDetailsRole::kRoleId ? roleAs<WallDetailsRole>(this) : CLVPath::roleFor(id);
    }
    [[nodiscard]] CLVWallSpec &wallSpec() override { return spec; }
    [[nodiscard]] Point p0() const { return path().elementPoints(0)[0]; }
    [[nodiscard]] Point p1() const { return path().elementPoints(1)[0]; }

    CLVWallSpec spec;

private:
    const CLVGraphicClass &class_;
};

// A wall on the page as the tests read it: the real straight wall or a double.
struct WallOnPage {
    std::shared_ptr<CLVGraphic> graphic;
    [[nodiscard]] CLVWallSpec &spec() const { return graphic->role<WallDetailsRole>()->wallSpec(); }
    [[nodiscard]] Point p0() const { return graphic->bezPath()->elementPoints(0)[0]; }
    [[nodiscard]] Point p1() const { return graphic->bezPath()->elementPoints(1)[0]; }
};

// A straight wall from p0 to p1.
inline std::shared_ptr<CLVWallLine> straightWall(Point p0, Point p1)
{
    auto wall = std::make_shared<CLVWallLine>();
    BezierPath outline;
    outline.moveTo(p0);
    outline.lineTo(p1);
    wall->setBezPath(std::move(outline));
    return wall;
}

// The drawer with one of the doubles selected alone.
struct DetailsWallsFixture : DetailsPolygonFixture {
    DetailsWallsFixture()
    {
        for (const CLVGraphicClass *graphicClass :
             {&freeWindowClass(), &freeBayWindowClass(), &freeDoorClass(), &wallFreePathClass(), &labelTextClass()})
            registerGraphicClass(*graphicClass);
    }
    template <class Graphic>
    std::shared_ptr<Graphic> addSelected(std::shared_ptr<Graphic> graphic)
    {
        graphic->invalidateBounds();
        addQuietly(graphic);
        select({graphic});
        undoManager().removeAllActions();
        return graphic;
    }
    std::shared_ptr<WallOnPage> addWall(Point p0, Point p1, const CLVGraphicClass &graphicClass = wallLineClass())
    {
        std::shared_ptr<CLVGraphic> made;
        if (&graphicClass == &wallLineClass())
            made = addSelected(straightWall(p0, p1));
        else
            made = addSelected(std::make_shared<WallDouble>(graphicClass, p0, p1));
        return std::make_shared<WallOnPage>(WallOnPage{made});
    }
    [[nodiscard]] UndoManager &undoManager() const { return document->undoManager(); }
    // Whether the entries since the last check made an undo step.
    [[nodiscard]] bool madeAStep()
    {
        undoManager().closeEventGroup();
        return undoManager().canUndo();
    }
    template <class Widget>
    [[nodiscard]] Widget *control(const char *name) const
    {
        return drawer().detailsTabView()->findChild<Widget *>(QString::fromLatin1(name));
    }
    // Chooses a pop-up's item as a click does.
    void choose(const char *name, const QString &item)
    {
        auto *popup = control<QComboBox>(name);
        ASSERT_NE(popup, nullptr) << name;
        const int index = popup->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        popup->setCurrentIndex(index);
        Q_EMIT popup->activated(index);
        Q_EMIT popup->textActivated(item);
    }
    // What the user types for a fraction and for an angle in radians.
    [[nodiscard]] QString typedRatio(double fraction) const
    {
        return QString::number(document->displayDetails().percentFormat().valueWithRatio(fraction), 'f', 12);
    }
    [[nodiscard]] QString typedAngle(double radians) const
    {
        return QString::number(document->displayDetails().angleFormat().valueWithAngle(radians, layer().clvScale().plusDown()),
                               'f', 12);
    }
};

} // namespace velloran::test
