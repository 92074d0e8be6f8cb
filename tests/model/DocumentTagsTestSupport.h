// Helpers of the tag tests: a tag source that gives a known sequence, a graphic with a given
// tag, and a group-like graphic whose members count for tags as a group's do.
#pragma once

#include "ModelTestSupport.h"

#include "model/graphic/GraphicTag.h"

#include <cstdint>
#include <vector>

namespace velloran::test {

// A document's tag source whose fresh tags come from the list in order, then count up from
// 0x70000000.
inline GraphicTagSource scriptedTagSource(std::vector<std::uint32_t> tags)
{
    return GraphicTagSource{{}, [tags = std::move(tags), next = std::size_t(0), after = 0x70000000u]() mutable {
                                return next < tags.size() ? tags[next++] : after++;
                            }};
}

inline std::shared_ptr<CLVGraphic> taggedGraphic(std::uint32_t tag)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setGraphicTag(tag);
    graphic->setGraphicTagString(graphicTagStringFromTag(tag));
    return graphic;
}

// Answers for its members' tags as groups do, and lists them, at any depth, before itself.
class TagGroup : public CLVGraphic {
public:
    bool matchTag(std::uint32_t tag, const CLVGraphic *skippingGraphic) const override
    {
        if (CLVGraphic::matchTag(tag, skippingGraphic))
            return true;
        for (const auto &member : members) {
            if (member->matchTag(tag, skippingGraphic))
                return true;
        }
        return false;
    }
    CLVGraphic *graphicWithTag(std::uint32_t tag) override
    {
        for (const auto &member : members) {
            if (CLVGraphic *found = member->graphicWithTag(tag))
                return found;
        }
        return CLVGraphic::graphicWithTag(tag);
    }
    CLVGraphic *graphicWithTagString(QStringView tagString) override
    {
        for (const auto &member : members) {
            if (CLVGraphic *found = member->graphicWithTagString(tagString))
                return found;
        }
        return CLVGraphic::graphicWithTagString(tagString);
    }
    void addIndividualGraphicsToMutableArray(GraphicList &graphics) override
    {
        for (const auto &member : members)
            member->addIndividualGraphicsToMutableArray(graphics);
        CLVGraphic::addIndividualGraphicsToMutableArray(graphics);
    }

    GraphicList members;
};

} // namespace velloran::test
