/*
 * Holds what a connector's two ends are attached to, with the settings that number the connection
 * points, and turns both into a property list and back. Changes go straight to one of the two
 * records in ends_, and the setters here check the spot before they index that array. Attachment
 * rests on the index alone, so clearing a graphic and its tag leaves an end counted as attached
 * until its index becomes -1 too. Reading restores tags and indexes but no graphics, which the
 * caller supplies later through loadTargetGraphic.
 */
#include "model/connectors/CLVConnectionTarget.h"

#include "model/connectors/ConnectorSpecDefaults.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"

#include <array>

namespace velloran {

namespace {

struct ConnectionTargetSpotKeys {
    const char *tagKey;
    const char *indexKey;
};

// The position in this table is the spot, so the start keys must stay first; swapping the rows
// would read saved connectors back to front.
constexpr std::array<ConnectionTargetSpotKeys, 2> kConnectionTargetSpotKeys = {{
    {"GraphicIdStart", "GraphicTargetIndexStart"},
    {"GraphicIdEnd", "GraphicTargetIndexEnd"},
}};

constexpr char kConnectionTargetSpecKey[] = "ConnectorSpec";

} // namespace

CLVConnectionTarget::CLVConnectionTarget()
{
    ends_.connectorSpec = sharedDefaultConnectorSpec();
}

std::shared_ptr<CLVGraphic> CLVConnectionTarget::targetGraphicOForSpot(Index spot) const
{
    return ends_.targetGraphicForSpot(spot);
}

void CLVConnectionTarget::setTargetGraphicO(const std::shared_ptr<CLVGraphic> &graphic, Index spot)
{
    if (ConnectionTargetEnds::validSpot(spot))
        ends_.ends[std::size_t(spot)].graphic = graphic;
}

void CLVConnectionTarget::setTargetIndex(Index index, Index spot)
{
    if (ConnectionTargetEnds::validSpot(spot))
        ends_.ends[std::size_t(spot)].index = index;
}

QString CLVConnectionTarget::targetGraphicTagStringForSpot(Index spot) const
{
    return ends_.loadTargetInfo(spot).graphicTagString;
}

void CLVConnectionTarget::setTargetGraphicTagString(const QString &tagString, Index spot)
{
    if (!ConnectionTargetEnds::validSpot(spot))
        return;
    // Text and numeric tag are set together so that the two cannot name different graphics.
    ends_.ends[std::size_t(spot)].graphicTagString = tagString;
    ends_.ends[std::size_t(spot)].graphicTag = graphicTagFromString(tagString);
}

bool CLVConnectionTarget::moveConnectionLockForSpot(Index spot) const
{
    return ends_.loadTargetInfo(spot).moveConnectionLock;
}

void CLVConnectionTarget::setMoveConnectionLock(bool flag, Index spot)
{
    if (ConnectionTargetEnds::validSpot(spot))
        ends_.ends[std::size_t(spot)].moveConnectionLock = flag;
}

void CLVConnectionTarget::loadTargetGraphic(CLVGraphic *graphic, Index spot)
{
    if (!ConnectionTargetEnds::validSpot(spot))
        return;
    ConnectionTargetInfo &info = ends_.ends[std::size_t(spot)];
    if (graphic) {
        // The end holds a weak reference, so an attached connector does not keep the graphic
        // alive.
        info.graphic = graphic->weak_from_this();
        info.graphicTagString = graphic->graphicTagString();
        info.graphicTag = graphic->graphicTag();
    } else {
        info.graphic.reset();
        info.graphicTagString.clear();
        info.graphicTag = 0;
    }
}

void CLVConnectionTarget::deleteConnections()
{
    for (ConnectionTargetInfo &info : ends_.ends) {
        info.graphic.reset();
        info.graphicTagString.clear();
        info.graphicTag = 0;
    }
}

CLVConnectionTarget CLVConnectionTarget::copyConnectionTarget() const
{
    CLVConnectionTarget copy = *this;
    // A lock left on would keep the copy's end from following its graphic, since a connector does
    // not snap locked ends.
    for (ConnectionTargetInfo &info : copy.ends_.ends)
        info.moveConnectionLock = false;
    return copy;
}

PlistDictionary CLVConnectionTarget::propertyListRepresentation(CLVArchiveStore *store) const
{
    PlistDictionary propertyList;
    // A copy carries the store only for this writing; the settings themselves never keep one.
    CLVConnectorSpec spec = ends_.connectorSpec;
    spec.setArchiveStoreRef(store);
    PlistValue specValue = spec.propertyListRepresentation();
    if (!specValue.isNone())
        propertyList.insert(QString::fromLatin1(kConnectionTargetSpecKey), std::move(specValue));
    for (std::size_t spot = 0; spot < kConnectionTargetSpotKeys.size(); ++spot) {
        const ConnectionTargetInfo &info = ends_.ends[spot];
        // An end is written only when both halves exist: index 2 without a tag, or a tag with
        // index -1, leaves no keys for that spot.
        if (info.index == -1 || info.graphicTagString.isEmpty())
            continue;
        propertyList.insert(QString::fromLatin1(kConnectionTargetSpotKeys[spot].tagKey),
                            PlistValue::string(info.graphicTagString));
        propertyList.insert(QString::fromLatin1(kConnectionTargetSpotKeys[spot].indexKey),
                            PlistValue::string(QString::number(info.index)));
    }
    return propertyList;
}

void CLVConnectionTarget::loadPropertyListRepresentation(const PlistDictionary &propertyList, CLVArchiveStore *store)
{
    const QString specKey = QString::fromLatin1(kConnectionTargetSpecKey);
    if (propertyList.contains(specKey)) {
        // The store is lent for this reading and taken away again below, so that the settings do
        // not hold on to a pointer they do not own.
        ends_.connectorSpec.setArchiveStoreRef(store);
        ends_.connectorSpec.loadPropertyListRepresentation(propertyList.value(specKey));
        ends_.connectorSpec.setArchiveStoreRef(nullptr);
    }
    for (std::size_t spot = 0; spot < kConnectionTargetSpotKeys.size(); ++spot) {
        const QString indexKey = QString::fromLatin1(kConnectionTargetSpotKeys[spot].indexKey);
        if (!propertyList.contains(indexKey))
            continue;
        // Read as a 32-bit number, as files have always held it; text that is not a number is 0.
        const PlistValue &indexValue = propertyList.value(indexKey);
        const qint64 read = indexValue.isString() ? indexValue.toString().toLongLong() : indexValue.toInteger();
        // The cast keeps the low 32 bits: 4294967295 is read as -1, a detached end, and 3 stays 3.
        // The number of points is not known before the graphic is found, so no upper limit is
        // applied here.
        ends_.ends[spot].index = Index(std::int32_t(read));
        const QString tagKey = QString::fromLatin1(kConnectionTargetSpotKeys[spot].tagKey);
        if (propertyList.contains(tagKey))
            setTargetGraphicTagString(propertyList.value(tagKey).toString(), Index(spot));
    }
}

} // namespace velloran
