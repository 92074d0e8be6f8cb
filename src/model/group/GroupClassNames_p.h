// Class questions the group's files share: the text-area and text-link tests;
// and the new tag a graphic entering a rebuilt group gets. Private to the group's files.
#pragma once

#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/GraphicRoles.h"

#include <cstdint>

#include <string_view>

namespace velloran {

[[nodiscard]] inline bool isGroupTextAreaMember(const CLVGraphic &graphic)
{
    return graphic.role<TextAreaRole>() != nullptr;
}

[[nodiscard]] inline bool isGroupTextLinkPath(const CLVGraphic &graphic)
{
    return graphic.graphicClass().hasKindFact(KindFact::TextLink);
}

// Connector settings that make a text link rather than a plain connector.
[[nodiscard]] inline bool isGroupTextLinkSpec(const CLVConnectorSpec &connectorSpec)
{
    return connectorSpec.connectorResolution() == CLVConnectorSpec::kTextLinkResolution;
}

// A graphic entering a rebuilt group gets a new tag from the document, which makes another one
// when that tag is taken. Outside any document there is nothing to clash with: the tag stays.
inline void giveGroupMemberNewTag(CLVGraphic &graphic, GraphicDocumentContext *document)
{
    if (!document)
        return;
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(document->services().tags, &tag);
    document->setTagStringForGraphic(graphic, tag, tagString);
}

} // namespace velloran
