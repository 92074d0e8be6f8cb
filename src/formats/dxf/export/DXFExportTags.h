// The handles of one graphic's entities while it writes them. The first entity a graphic writes
// in a scope keeps the graphic's tag; each further one is written under a new tag the graphic
// wears for the moment; the graphic has the tag and tag string it came with back when the scope
// ends, whichever way it ends. Entities are made through makeDXFExportEntity, which gives them
// the handle the export's handle book chooses for the tag they are written under.
#pragma once

#include "formats/dxf/export/DXFEntityExport.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "model/graphic/CLVGraphic.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

namespace velloran {

class DXFGraphicTagScope {
public:
    explicit DXFGraphicTagScope(CLVGraphic &graphic);
    ~DXFGraphicTagScope();
    DXFGraphicTagScope(const DXFGraphicTagScope &) = delete;
    DXFGraphicTagScope &operator=(const DXFGraphicTagScope &) = delete;

    // Called before each entity: nothing the first time, a new tag on the graphic every later time.
    void beforeEntity();
    // A new tag on the graphic now, whether or not an entity was written.
    void takeNewTag();

private:
    CLVGraphic &graphic_;
    std::uint32_t tag_;
    QString tagString_;
    bool first_ = true;
};

// An export entity of the graphic under the handle the book gives its current tag string. The
// entity constructors read the graphic's tag string as their handle; where the book chose
// another, the graphic wears that text for the construction only. None for a graphic not held
// by a shared pointer.
template <class Entity, class... Args>
std::unique_ptr<Entity> makeDXFExportEntity(CLVGraphic &graphic, DXFEntityTarget &target, Args &&...args)
{
    std::shared_ptr<CLVGraphic> held = graphic.weak_from_this().lock();
    if (!held)
        return nullptr;
    const QString handle = target.handles.entityHandleForGraphic(graphic);
    QString tagString = graphic.graphicTagString();
    const bool swapped = handle != tagString;
    if (swapped)
        graphic.setGraphicTagString(handle);
    auto entity = std::make_unique<Entity>(target.arena, std::move(held), std::forward<Args>(args)...);
    if (swapped)
        graphic.setGraphicTagString(std::move(tagString));
    return entity;
}

// A handle for a record that takes a new one (a HATCH).
[[nodiscard]] QString newDXFExportHandleText();

} // namespace velloran
