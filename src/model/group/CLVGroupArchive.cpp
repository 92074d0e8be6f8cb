// The group dictionary: the group's own keys and its members' dictionaries, and the property
// hooks that reach through a group to its members. Reading runs on the loading threads: it
// touches only the group and the members it makes.
#include "model/group/CLVGroup.h"

#include "attributes/CLVLock.h"
#include "attributes/CLVShadow.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/StoredKey.h"
#include "model/graphic/CLVGridRef.h"
#include "model/graphic/CLVTransfer.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GroupMemberRoles.h"

#include <cmath>

namespace velloran {

namespace {

void insertGroupAttribute(PlistDictionary &propertyList, const QString &name, const ArchivableAttribute &attribute,
                          CLVArchiveStore *store, const ArchiveWriting &writing)
{
    PlistValue value = propertyListRepresentationWithArichiveStore(attribute, store, writing);
    if (!value.isNone())
        propertyList.insert(name, std::move(value));
}

// Digits after the point of a stored opacity: finer than any display or export tells apart.
constexpr int kGroupOpacityDigits = 5;

// Number text, or a number from a dictionary that was not written as text; 1 for anything else.
double storedGroupOpacity(const PlistValue &value)
{
    switch (value.type()) {
    case PlistValue::Type::String: {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? number : 1;
    }
    case PlistValue::Type::Integer:
        return double(value.toInteger());
    case PlistValue::Type::Real:
        return std::isfinite(value.toReal()) ? value.toReal() : 1;
    default:
        return 1;
    }
}

} // namespace

// --- writing -------------------------------------------------------------------------------------

PlistDictionary CLVGroup::propertyListWith(const ArchiveWriting &writing)
{
    // The members carry their own style, fill and text attributes; the group writes only these.
    PlistDictionary propertyList;
    CLVArchiveStore *store = archiveStoreRef();

    if (gridRef() && gridRef()->gridRefPosition() != GridRefPosition::None)
        insertGroupAttribute(propertyList, storedKey<kGridRefKey>(), *gridRef(), store, writing);
    if (clvTransfer())
        propertyList.insert(storedKey<kCLVTransferKey>(), clvTransfer()->propertyListRepresentation());
    // Reading gives every graphic an identity transform when the key is missing, so an identity
    // is left out as every graphic leaves it out.
    if (const CLVAffineTrans *transform = graphicTransform(); transform && transformIsNotIdentity(*transform))
        propertyList.insert(storedKey<kGraphicTransformKey>(), plistFromTransform(transform, writing));
    if (const CLVAffineTrans *held = holdGraphicTransform())
        propertyList.insert(storedKey<kHoldGraphicTransformKey>(), plistFromTransform(held, writing));
    if (travelingScaleDictionary())
        propertyList.insert(storedKey<kEmbeddedScaleKey>(), *travelingScaleDictionary());
    if (nameGraphic())
        propertyList.insert(storedKey<kNameGraphicKey>(), PlistValue::string(*nameGraphic()));

    propertyList.insert(storedKey<kGraphicClassKey>(), PlistValue::string(storedConstantName(graphicClass().name)));
    propertyList.insert(storedKey<kGraphicBoundsKey>(),
                        PlistValue::string(compactRectString(writing.digits, hiddenBounds())));
    if (!graphicTagString().isEmpty())
        propertyList.insert(storedKey<kGraphicIDKey>(), PlistValue::string(graphicTagString()));
    if (graphicUUID())
        propertyList.insert(storedKey<kGraphicUUIDKey>(), PlistValue::string(*graphicUUID()));
    if (clvLock() && !CLVLock::sharedDefaultDefault()->targetMatches(*clvLock()))
        insertGroupAttribute(propertyList, storedKey<kCLVLockInfoKey>(), *clvLock(), store, writing);
    if (shadowIsOn())
        insertGroupAttribute(propertyList, storedKey<kGraphicShadowKey>(), *graphicShadow(), store, writing);

    propertyList.insert(storedKey<kGroupGraphicsKey>(), dictionariesForObjects(groupArray_, writing));
    // Fixed is what a missing key reads as; a mode without a name (undetermined) is not written
    // either, so that it reads back as Fixed rather than as an unknown name.
    if (groupEdit() != kGroupEditFixed) {
        if (const std::optional<QString> name = groupEditName(groupEdit(), false))
            propertyList.insert(storedKey<kGroupEditKey>(), PlistValue::string(*name));
    }
    if (groupOpacity() < 1)
        propertyList.insert(storedKey<kGroupOpacityKey>(),
                            PlistValue::string(compactNumberString(kGroupOpacityDigits, groupOpacity())));
    return propertyList;
}

PlistArray CLVGroup::dictionariesForObjects(const GraphicList &graphics, const ArchiveWriting &writing)
{
    PlistArray dictionaries;
    dictionaries.reserve(Index(graphics.size()));
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            dictionaries.append(graphic->propertyListWith(writing));
    }
    return dictionaries;
}

// --- reading -------------------------------------------------------------------------------------

void CLVGroup::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVGraphic::loadPropertyListRepresentation(propertyList);
    // A group writes no pattern or gradient of its own; one read from a foreign dictionary may
    // be unreadable.
    keepOwnAttributesPresent();
    const PlistValue &uuid = propertyList.value(storedKey<kGraphicUUIDKey>());
    setGraphicUUID(uuid.isString() ? std::optional<QString>(uuid.toString()) : std::nullopt);

    const PlistValue &mode = propertyList.value(storedKey<kGroupEditKey>());
    if (mode.isNone())
        setGroupEdit(kGroupEditFixed);
    else
        setGroupEdit(mode.isString() ? groupEditFromString(mode.toString(), false) : kGroupEditUndetermined);

    // Missing or unreadable: opaque, as every group was before groups had an opacity.
    setGroupOpacity(storedGroupOpacity(propertyList.value(storedKey<kGroupOpacityKey>())));

    // Entries that are not graphic dictionaries are left out; an unknown class comes back as a
    // placeholder that keeps its dictionary. Nesting too deep fails the whole read.
    for (const PlistValue &memberValue : propertyList.value(storedKey<kGroupGraphicsKey>()).toArray()) {
        std::shared_ptr<CLVGraphic> member = nestedGraphicWithPropertyListRepresentation(memberValue);
        if (readFailed())
            return;
        if (!member)
            continue;
        // A text area is reattached only to a containing shape read before it.
        const auto *text = roleOf<TextContainmentRole>(member.get());
        if (text && roleOf<TextAreaRole>(member.get())) {
            const QString containing = text->containingGraphicTagString();
            if (!containing.isEmpty()) {
                if (std::shared_ptr<CLVGraphic> shape = groupGraphicWithTagString(containing))
                    shape->registerConnectionFromGraphic(member);
            }
        }
        groupAddGraphic(member);
    }
}

// --- property hooks ------------------------------------------------------------------------------

void CLVGroup::setArchiveStoreRef(CLVArchiveStore *store)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->setArchiveStoreRef(store);
    CLVGraphic::setArchiveStoreRef(store);
}

void CLVGroup::overlayProperties(const PlistDictionary &properties)
{
    if (groupArray_.size() != 1)
        return;
    invalidateBounds();
    groupArray_.front()->overlayProperties(properties);
    didChange();
}

std::optional<PlistDictionary> CLVGroup::naturalProperties() const
{
    return groupArray_.size() == 1 ? groupArray_.front()->naturalProperties() : std::nullopt;
}

std::optional<PlistDictionary> CLVGroup::currentNaturalProperties() const
{
    return groupArray_.size() == 1 ? groupArray_.front()->currentNaturalProperties() : std::nullopt;
}

void CLVGroup::fitTextBox()
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->fitTextBox();
}

void CLVGroup::createTagWithDocument(CLVDocument &document)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->createTagWithDocument(document);
}

} // namespace velloran
