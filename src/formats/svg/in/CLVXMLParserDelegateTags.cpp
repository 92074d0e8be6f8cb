// Graphic tags of the graphics the reader makes.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

// Both cases of hex letter pass, but a prefix, sign or space fails, so "00ab12CD" is accepted and
// "0xab12CD" is not.
bool isEightHexDigits(std::string_view text)
{
    if (text.size() != 8)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace

// Steps the counter first and returns the stored value, so nextGraphicTag_ holds the tag last
// given.
std::uint32_t CLVXMLParserDelegate::makeNewGraphicTag()
{
    std::uint32_t counter = nextGraphicTag_;
    // Clearing this bit drops the counter back before it can wrap to zero: 0xFF000000 becomes
    // 0xFB000000, and the tag returned is 0xFB000001.
    if (counter >= 0xFF000000u)
        counter &= ~0x04000000u;
    nextGraphicTag_ = counter + 1;
    return nextGraphicTag_;
}

// Draws on the counter only for a graphic without a tag string, so a tag read from the file stays.
void CLVXMLParserDelegate::createTagForGraphicXML(CLVGraphic &graphic)
{
    if (!graphic.graphicTagString().isEmpty())
        return;
    const std::uint32_t tag = makeNewGraphicTag();
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(graphicTagStringFromTag(tag));
}

// An id of eight hex digits becomes the tag itself and leaves the name alone; another id becomes
// the name, beside a new tag. Neither path checks for duplicates, which giveEachIdToOneGraphic
// settles later.
void CLVXMLParserDelegate::loadGraphicTag(CLVGraphic &graphic, const SvgAttributes &attributes)
{
    const std::string *identifier = svgAttribute(attributes, svgkw::kId);
    if (identifier && isEightHexDigits(*identifier)) {
        const QString tagString = QString::fromLatin1(identifier->data(), qsizetype(identifier->size()));
        graphic.setGraphicTagString(tagString);
        graphic.setGraphicTag(graphicTagFromString(tagString));
        return;
    }
    if (identifier)
        setNameFromId(graphic, QString::fromUtf8(identifier->data(), qsizetype(identifier->size())));
    const std::uint32_t tag = makeNewGraphicTag();
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(graphicTagStringFromTag(tag));
}

// Records the name as coming from an id, since giveEachIdToOneGraphic clears repeats of such names
// only. The insert must come before the move empties id.
void CLVXMLParserDelegate::setNameFromId(CLVGraphic &graphic, QString id)
{
    namesFromIds_.insert(id);
    graphic.setNameGraphic(std::move(id));
}

// The first graphic in layer order keeps a repeated tag or id name; later ones get a new tag and
// lose the name.
void CLVXMLParserDelegate::giveEachIdToOneGraphic(const std::vector<std::shared_ptr<CLVLayer>> &layers)
{
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            graphic->addIndividualGraphicsToMutableArray(graphics);
    }
    // Every tag string held, so that a new tag meets none of them.
    QSet<QString> held;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        held.insert(graphic->graphicTagString());
    QSet<QString> seenTags;
    QSet<QString> seenNames;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const QString tagString = graphic->graphicTagString();
        if (!tagString.isEmpty() && seenTags.contains(tagString)) {
            std::uint32_t tag = makeNewGraphicTag();
            // Tags of graphics further on count too: with tags A, A, B, a counter that yields B is
            // stepped again.
            while (held.contains(graphicTagStringFromTag(tag)))
                tag = makeNewGraphicTag();
            graphic->setGraphicTag(tag);
            graphic->setGraphicTagString(graphicTagStringFromTag(tag));
            held.insert(graphic->graphicTagString());
        }
        seenTags.insert(graphic->graphicTagString());
        if (const std::optional<QString> &name = graphic->nameGraphic(); name && namesFromIds_.contains(*name)) {
            if (seenNames.contains(*name))
                graphic->setNameGraphic(std::nullopt);
            else
                seenNames.insert(*name);
        }
    }
}

} // namespace velloran
