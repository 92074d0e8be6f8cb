/*
 * Lets a graphic wear new tags while it writes several entities: the scope saves the tag and its
 * string when made and restores both when destroyed. The graphic is held by reference and must
 * outlive the scope.
 */
#include "formats/dxf/export/DXFExportTags.h"

#include "formats/dxf/DXFHandles.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicTag.h"

namespace velloran {

DXFGraphicTagScope::DXFGraphicTagScope(CLVGraphic &graphic)
    : graphic_(graphic), tag_(graphic.graphicTag()), tagString_(graphic.graphicTagString())
{
}

DXFGraphicTagScope::~DXFGraphicTagScope()
{
    graphic_.setGraphicTag(tag_);
    graphic_.setGraphicTagString(tagString_);
}

void DXFGraphicTagScope::beforeEntity()
{
    if (first_) {
        first_ = false;
        return;
    }
    takeNewTag();
}

void DXFGraphicTagScope::takeNewTag()
{
    // Cleared here as well, so a beforeEntity() after a direct call takes another new tag.
    first_ = false;
    std::uint32_t tag = 0;
    QString tagString = buildGraphicTagStringSettingTag(graphic_.documentServices().tags, &tag);
    graphic_.setGraphicTagString(std::move(tagString));
    graphic_.setGraphicTag(tag);
}

QString newDXFExportHandleText()
{
    return QString::number(newDXFHandle(), 16).toUpper();
}

} // namespace velloran
