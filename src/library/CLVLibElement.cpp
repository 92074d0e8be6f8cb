/*
 * Turns library elements into property-list dictionaries and back, and carries out the edits,
 * copies and icon fitting made on them in between. A write starts at the root: each override takes
 * the base dictionary and adds its own keys, and a collection asks its members in turn. A read
 * starts in elementLibWithPropertyListRepresentation, which makes the element by class name and
 * lets it load itself, coming back there for each nested member. Both directions use the archive
 * store pointer held by each element, so setArchiveStoreRef must come before them and be called
 * with null before the store goes away.
 */
#include "library/CLVLibElement.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/CLVTransfer.h"
#include "platform/AffineTransform.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// These texts are the keys of saved libraries: changing one leaves the entries of existing files
// unread. GraphicIconImage is only read here, so an element that has such an image is saved
// without it.
const QString kClassElementKey = QStringLiteral("ClassElement");
const QString kNameElementKey = QStringLiteral("NameElement");
const QString kIconElementKey = QStringLiteral("IconElement");
const QString kUUIDKey = QStringLiteral("uuid");
const QString kGraphicElementKey = QStringLiteral("GraphicElement");
const QString kGraphicIconImageKey = QStringLiteral("GraphicIconImage");
const QString kLibElementsKey = QStringLiteral("LibElements");
const QString kClassStringKey = QStringLiteral("ClassString");
const QString kButtonTagKey = QStringLiteral("ButtonTag");

// Empty text reads as none: the JSON form writes no empty text, so a name or identifier that
// were empty would be gone once the library is saved in it and read again.
std::optional<QString> optionalText(const PlistDictionary &dictionary, const QString &key)
{
    // A value of another kind, such as a number, reads as none as well; it is not turned into
    // text.
    const PlistValue &value = dictionary.value(key);
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    return std::nullopt;
}

std::shared_ptr<CLVGraphic> graphicFromValue(const PlistValue &value, CLVArchiveStore *store)
{
    // Null stands both for an entry that is no dictionary and for one that gives no graphic;
    // callers test only for null.
    if (!value.isDictionary())
        return nullptr;
    return CLVGraphic::graphicWithPropertyListRepresentation(value, store, nullptr);
}

// The graphic's dictionary written through the store (none: every attribute inline).
PlistDictionary graphicDictionary(CLVGraphic &graphic, CLVArchiveStore *store)
{
    // The graphic holds the store only while it is written. The pointer is cleared on return even
    // if setArchiveStoreRef had set it on the graphic earlier, so every write passes the store
    // again; the element's own pointer is left as it was.
    graphic.setArchiveStoreRef(store);
    PlistDictionary dictionary = graphic.propertyListRepresentation();
    graphic.setArchiveStoreRef(nullptr);
    return dictionary;
}

QString newUUIDText()
{
    // The text is 36 characters, upper-case hexadecimal digits in five groups joined by hyphens.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

std::shared_ptr<CLVLibElement> makeElementOfClass(QStringView className)
{
    // The comparison is exact and case-sensitive, and the names must stay the same as in
    // classNameForElementClass: a kind written under a name not listed here would be dropped when
    // its library is read. A new kind needs an entry in both.
    if (className == u"CLVLibElement")
        return std::make_shared<CLVLibElement>();
    if (className == u"CLVLibGraphicElement")
        return std::make_shared<CLVLibGraphicElement>();
    if (className == u"CLVLibCollectionElement")
        return std::make_shared<CLVLibCollectionElement>();
    if (className == u"CLVLibCreateToolElement")
        return std::make_shared<CLVLibCreateToolElement>();
    if (className == u"CLVLibArrangeToolElement")
        return std::make_shared<CLVLibArrangeToolElement>();
    return nullptr;
}

} // namespace

// --- the base element ---------------------------------------------------------------------------

// The morph options' defaults scale line widths, dashes, arrows, annotations and text, uniformly:
// an icon scales with everything drawn about it.
CLVLibElement::CLVLibElement() = default;

CLVLibElement::~CLVLibElement() = default;

std::shared_ptr<CLVLibElement> CLVLibElement::elementLibWithPropertyListRepresentation(const PlistDictionary &propertyList,
                                                                                      CLVArchiveStore *archiveStore)
{
    const PlistValue &className = propertyList.value(kClassElementKey);
    if (!className.isString())
        return nullptr;
    std::shared_ptr<CLVLibElement> element = makeElementOfClass(className.toString());
    if (!element)
        return nullptr;
    // The store is set first because the overrides fetch it with archiveStoreRef() while they
    // load. The clearing call after the load is virtual too, so it also reaches the graphics and
    // members just read. A nested element clears only its own subtree, and the enclosing
    // collection still has the store for the next member.
    element->setArchiveStoreRef(archiveStore);
    element->loadPropertyListRepresentation(propertyList);
    element->setArchiveStoreRef(nullptr);
    return element;
}

QString CLVLibElement::classNameForElementClass(LibElementClass elementClass)
{
    switch (elementClass) {
    case LibElementClass::Base:
        return QStringLiteral("CLVLibElement");
    case LibElementClass::Graphic:
        return QStringLiteral("CLVLibGraphicElement");
    case LibElementClass::Collection:
        return QStringLiteral("CLVLibCollectionElement");
    case LibElementClass::CreateTool:
        return QStringLiteral("CLVLibCreateToolElement");
    case LibElementClass::ArrangeTool:
        return QStringLiteral("CLVLibArrangeToolElement");
    }
    // Reached only by a value outside the enumeration; makeElementOfClass knows no empty name, so
    // an element written with it would not read back.
    return {};
}

void CLVLibElement::loadElementNames(QStringList &names) const
{
    if (name_)
        names.append(*name_);
}

void CLVLibElement::loadElementUUIDs(QStringList &uuids) const
{
    if (uuid_)
        uuids.append(*uuid_);
}

void CLVLibElement::recurseUUID(bool withUUID)
{
    if (!withUUID)
        uuid_.reset();
    else if (!uuid_)
        uuid_ = newUUIDText();
}

void CLVLibElement::copyBaseInto(CLVLibElement &copy) const
{
    // The archive store, the transforms and the morph options are not carried over: the copy
    // starts with the defaults, and fitIconIntoRect sets the scale factor and the transforms anew
    // before it uses them.
    copy.name_ = name_;
    copy.icon_ = icon_ ? icon_->copyWithZone() : nullptr;
}

std::shared_ptr<CLVLibElement> CLVLibElement::copyElement() const
{
    // The class is fixed here, so each kind overrides this method; one that did not would be
    // copied as a plain element, without its graphic, members, class name or tag.
    auto copy = std::make_shared<CLVLibElement>();
    copyBaseInto(*copy);
    return copy;
}

PlistDictionary CLVLibElement::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    // className() goes through the virtual elementClass(), so the derived kind's name is written
    // although this is the base method.
    dictionary.insert(kClassElementKey, PlistValue::string(className()));
    if (name_)
        dictionary.insert(kNameElementKey, PlistValue::string(*name_));
    // The icon is always written whole, whatever store the library writes with.
    if (icon_)
        dictionary.insert(kIconElementKey, PlistValue(graphicDictionary(*icon_, nullptr)));
    if (uuid_)
        dictionary.insert(kUUIDKey, PlistValue::string(*uuid_));
    return dictionary;
}

void CLVLibElement::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // Loading into an element that already has values treats the fields differently: a missing
    // name keeps the old one, a missing icon entry keeps the icon but an unusable one clears it,
    // and a missing UUID always clears the UUID.
    if (const std::optional<QString> name = optionalText(propertyList, kNameElementKey))
        name_ = name;
    if (propertyList.contains(kIconElementKey))
        icon_ = graphicFromValue(propertyList.value(kIconElementKey), nullptr);
    uuid_ = optionalText(propertyList, kUUIDKey);
}

bool CLVLibElement::fitIconIntoRect(const Rect &cell)
{
    if (!icon_)
        return false;
    const Rect bounds = icon_->visibleBounds();
    // An axis on which the icon has next to no extent does not decide the scale.
    const double ratioX = bounds.size.width > 0.1 ? cell.size.width / bounds.size.width : 1.0;
    // The 1 of a flat axis still takes part in the minimum below, so an icon that is flat on one
    // axis can be shrunk but is not enlarged.
    const double ratioY = bounds.size.height > 0.1 ? cell.size.height / bounds.size.height : 1.0;
    // The smaller ratio makes the whole icon fit with its proportions kept: an icon of 200 by 50
    // in a cell of 40 by 20 gives 0.2 and 0.4, so m is 0.2 and the outline becomes about 40 by 10.
    const double m = std::min(ratioX, ratioY);
    // The tolerance keeps repeated fits to the same cell from rescaling the icon by tiny amounts
    // each time.
    if (std::abs(m - 1.0) > 0.01) {
        morph_.setScaleFactorMorphMethod(Size{m, m});
        scaleTransform_ = CLVAffineTrans(AffineTransform::scaling(m, m));
        scaleTransform_.setPureScaling(true);
        icon_->transformGraphicAndGradientFill(scaleTransform_);
        icon_->applyMorphMethod(morph_);
        icon_->didChange();
    }
    // The bounds are read again because scaling about the origin moves the icon as well: with m at
    // 0.2, a centre at (100, 100) lands near (20, 20). The shift to the cell's centre must be
    // measured from there.
    const Rect moved = icon_->visibleBounds();
    const double dx = cell.midX() - moved.midX();
    const double dy = cell.midY() - moved.midY();
    // The straight distance counts, not each axis: 0.3 and 0.3 give about 0.42 and the icon stays,
    // while 0.4 and 0.4 give about 0.57 and it moves.
    if (std::hypot(dx, dy) > 0.5) {
        translateTransform_ = CLVAffineTrans(AffineTransform::translation(dx, dy));
        translateTransform_.setPureTranslation(true);
        icon_->transformGraphicAndGradientFill(translateTransform_);
        icon_->didChange();
    }
    return true;
}

// --- graphic elements ---------------------------------------------------------------------------

CLVLibGraphicElement::CLVLibGraphicElement(std::shared_ptr<CLVGraphic> graphic, std::optional<QString> name,
                                           std::shared_ptr<CLVGraphic> iconImage)
    : graphic_(std::move(graphic)), iconImage_(std::move(iconImage))
{
    // The name is private to the base class, so it goes through the setter instead of the
    // initializer list.
    setNameElement(std::move(name));
}

bool CLVLibGraphicElement::propertiesOnlyTransfer() const
{
    if (!graphic_)
        return false;
    const std::shared_ptr<CLVTransfer> &transfer = graphic_->clvTransfer();
    // Both conditions are needed: a transfer that uses instructions but has graphic scope still
    // places the graphic, as does a graphic without a transfer.
    return transfer && transfer->useInstructionsTransfer() && !transfer->graphicScopeTransfer();
}

Rect CLVLibGraphicElement::visibleBounds() const
{
    return graphic_ ? graphic_->visibleBounds() : Rect{};
}

void CLVLibGraphicElement::recurseUUID(bool withUUID)
{
    // The icon and the icon image get no identifiers and keep any they have.
    CLVLibElement::recurseUUID(withUUID);
    if (graphic_)
        graphic_->recurseUUID(withUUID);
}

std::shared_ptr<CLVLibElement> CLVLibGraphicElement::copyElement() const
{
    auto copy = std::make_shared<CLVLibGraphicElement>();
    copyBaseInto(*copy);
    // The stored graphic is copied, not shared as a collection's members are, so the copy holds a
    // graphic object of its own.
    copy->graphic_ = graphic_ ? graphic_->copyWithZone() : nullptr;
    copy->iconImage_ = iconImage_ ? iconImage_->copyWithZone() : nullptr;
    return copy;
}

void CLVLibGraphicElement::setArchiveStoreRef(CLVArchiveStore *store)
{
    // The base class's icon is left out on purpose of the format: it is read and written without a
    // store. The image gets the store because it is read through it.
    if (graphic_)
        graphic_->setArchiveStoreRef(store);
    if (iconImage_)
        iconImage_->setArchiveStoreRef(store);
    CLVLibElement::setArchiveStoreRef(store);
}

PlistDictionary CLVLibGraphicElement::propertyListRepresentation() const
{
    PlistDictionary dictionary = CLVLibElement::propertyListRepresentation();
    // A graphic read from an empty dictionary writes an empty one back, which the JSON form
    // leaves out: no form writes it, so that each reads back to what it wrote.
    if (graphic_) {
        PlistDictionary graphic = graphicDictionary(*graphic_, archiveStoreRef());
        if (!graphic.isEmpty())
            dictionary.insert(kGraphicElementKey, PlistValue(std::move(graphic)));
    }
    return dictionary;
}

void CLVLibGraphicElement::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // When the entry is missing or gives no graphic, the element keeps the graphic it had. A newly
    // read element then has none but still takes its place in the collection.
    if (std::shared_ptr<CLVGraphic> graphic = graphicFromValue(propertyList.value(kGraphicElementKey), archiveStoreRef()))
        graphic_ = std::move(graphic);
    const PlistValue &image = propertyList.value(kGraphicIconImageKey);
    // An image dictionary without this key is passed over, and the element keeps whatever image it
    // had.
    if (image.isDictionary() && image.toDictionary().contains(u"PostSnowLeopardChangesImage")) {
        if (std::shared_ptr<CLVGraphic> built = graphicFromValue(image, archiveStoreRef()))
            iconImage_ = std::move(built);
    }
    CLVLibElement::loadPropertyListRepresentation(propertyList);
}

// --- collections --------------------------------------------------------------------------------

std::shared_ptr<CLVLibElement> CLVLibCollectionElement::libElementAtIndex(Index index) const
{
    // The index is signed, so a negative one must be caught before the cast, which would turn it
    // into a huge position.
    if (index < 0 || index >= count())
        return nullptr;
    return members_[std::size_t(index)];
}

void CLVLibCollectionElement::addLibElement(std::shared_ptr<CLVLibElement> element)
{
    // Null never enters the list, here or in insertLibElement; the loops over the members rely on
    // that and call through each pointer untested.
    if (element)
        members_.push_back(std::move(element));
}

void CLVLibCollectionElement::insertLibElement(std::shared_ptr<CLVLibElement> element, Index index)
{
    if (!element)
        return;
    // The upper limit is the count itself, not the last index, so inserting at the end appends.
    const Index at = std::clamp<Index>(index, 0, count());
    members_.insert(members_.begin() + at, std::move(element));
}

void CLVLibCollectionElement::removeLibElementAtIndex(Index index)
{
    if (index >= 0 && index < count())
        members_.erase(members_.begin() + index);
}

void CLVLibCollectionElement::removeElements(const std::vector<Index> &indexes)
{
    std::vector<Index> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    // Duplicates must go: with {2, 2} the second removal would take the member that had just moved
    // into position 2.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // From the last, so the earlier indexes still point where they did.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        removeLibElementAtIndex(*it);
}

CLVLibCollectionElement::Members CLVLibCollectionElement::libraryElementsWithElementSet(const std::vector<Index> &indexes) const
{
    std::vector<Index> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    // Without this, an index given twice would return its member twice. The members returned are
    // the collection's own objects, not copies.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    Members elements;
    for (const Index index : sorted) {
        if (std::shared_ptr<CLVLibElement> element = libElementAtIndex(index))
            elements.push_back(std::move(element));
    }
    return elements;
}

Index CLVLibCollectionElement::indexOfElementWithName(const QString &name) const
{
    for (std::size_t i = 0; i < members_.size(); ++i) {
        // A member without a name matches nothing, not even an empty text, because an optional
        // without a value never equals a string.
        if (members_[i]->nameElement() == name)
            return Index(i);
    }
    return kNotFound;
}

std::optional<std::vector<Index>> CLVLibCollectionElement::indexSetForNames(const QStringList &names) const
{
    if (names.isEmpty())
        return std::nullopt;
    std::vector<Index> indexes;
    for (const QString &name : names) {
        const Index index = indexOfElementWithName(name);
        if (index != kNotFound)
            indexes.push_back(index);
    }
    // Callers can tell the two results apart: one unknown name gives none, two unknown names give
    // an empty list.
    if (names.size() == 1 && indexes.empty())
        return std::nullopt;
    // With members A, B, C, the names C, X, A give 2 and 0, sorted to 0 and 2. A name given twice
    // yields its index once.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

void CLVLibCollectionElement::moveElementsWithNames(const QStringList &names, Index target)
{
    // t is the place for the next named member, kept up to date as the list changes. With A, B, C,
    // D, the names D, A and target 2: D goes to 2, giving A, B, D, C, and t becomes 3; A then
    // leaves position 0 and goes to 2, giving B, D, A, C.
    Index t = std::clamp<Index>(target, 0, count());
    for (const QString &name : names) {
        const Index b = indexOfElementWithName(name);
        if (b == kNotFound)
            continue;
        // This extra reference keeps the member alive between its removal and its insertion.
        std::shared_ptr<CLVLibElement> member = members_[std::size_t(b)];
        members_.erase(members_.begin() + b);
        // Taking out a member that stood before the target shifts the target one place to the
        // left; one taken from the target or behind it does not.
        const Index at = std::clamp<Index>(b < t ? t - 1 : t, 0, count());
        members_.insert(members_.begin() + at, std::move(member));
        t = at + 1;
    }
}

void CLVLibCollectionElement::sortLibElements()
{
    std::stable_sort(members_.begin(), members_.end(), [](const auto &a, const auto &b) {
        // Two members without names compare as equal in both directions, which the sort needs for
        // a consistent order and which lets the stable sort keep their sequence.
        if (!a->nameElement() || !b->nameElement())
            return !a->nameElement() && b->nameElement();
        // The comparison goes by character codes, not by the rules of a language, so "Zebra" comes
        // before "apple".
        return QString::compare(*a->nameElement(), *b->nameElement(), Qt::CaseSensitive) < 0;
    });
}

void CLVLibCollectionElement::loadElementNames(QStringList &names) const
{
    for (const auto &member : members_)
        member->loadElementNames(names);
}

void CLVLibCollectionElement::loadElementUUIDs(QStringList &uuids) const
{
    for (const auto &member : members_)
        member->loadElementUUIDs(uuids);
}

void CLVLibCollectionElement::recurseUUID(bool withUUID)
{
    for (const auto &member : members_)
        member->recurseUUID(withUUID);
    CLVLibElement::recurseUUID(withUUID);
}

std::shared_ptr<CLVLibElement> CLVLibCollectionElement::copyElement() const
{
    auto copy = std::make_shared<CLVLibCollectionElement>();
    copyBaseInto(*copy);
    // Only the list is copied. Adding, removing or reordering in the copy leaves the original
    // alone, but a name, UUID or archive store set on a member shows in both.
    copy->members_ = members_;
    return copy;
}

void CLVLibCollectionElement::setArchiveStoreRef(CLVArchiveStore *store)
{
    // Only the members present now are reached; one added later does not receive the store.
    for (const auto &member : members_)
        member->setArchiveStoreRef(store);
    CLVLibElement::setArchiveStoreRef(store);
}

PlistDictionary CLVLibCollectionElement::propertyListRepresentation() const
{
    PlistDictionary dictionary = CLVLibElement::propertyListRepresentation();
    PlistArray members;
    members.reserve(Index(members_.size()));
    for (const auto &member : members_)
        members.append(PlistValue(member->propertyListRepresentation()));
    // The array is written even when it is empty. Loading treats a missing array in the same way,
    // as no members.
    dictionary.insert(kLibElementsKey, PlistValue(std::move(members)));
    return dictionary;
}

void CLVLibCollectionElement::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const PlistValue &members = propertyList.value(kLibElementsKey);
    if (members.isArray()) {
        for (const PlistValue &member : members.toArray()) {
            if (!member.isDictionary())
                continue;
            // An element of an unknown class comes back as null and is ignored by addLibElement,
            // so one such entry does not stop the others from loading. Members are appended to
            // those already there, not put in their place.
            addLibElement(elementLibWithPropertyListRepresentation(member.toDictionary(), archiveStoreRef()));
        }
    }
    CLVLibElement::loadPropertyListRepresentation(propertyList);
}

// --- creation tools -----------------------------------------------------------------------------

CLVLibCreateToolElement::CLVLibCreateToolElement(const PlistDictionary &createToolDictionary)
{
    // The drag dictionary names the class under another key than the saved element, which uses
    // ClassString, so the two dictionaries are not interchangeable.
    classString_ = optionalText(createToolDictionary, QStringLiteral("ToolClass"));
    if (classString_) {
        // A name that is no graphic class is still kept and saved; the element just has no name of
        // its own and makes no graphic.
        if (const CLVGraphicClass *graphicClass = graphicClassNamed(*classString_))
            setNameElement(graphicClass->typeNameForMenu());
    }
}

std::shared_ptr<CLVGraphic> CLVLibCreateToolElement::graphicElement() const
{
    if (!classString_)
        return nullptr;
    // The class is looked up at each use rather than at loading, so an unknown name can be loaded
    // and saved again unchanged.
    const CLVGraphicClass *graphicClass = graphicClassNamed(*classString_);
    if (!graphicClass)
        return nullptr;
    // The maker that takes a rectangle is preferred, the plain one is used when there is none, and
    // a class with neither gives no graphic.
    std::shared_ptr<CLVGraphic> graphic = graphicClass->makeDefault ? graphicClass->makeDefault(Rect{})
                                          : graphicClass->make            ? graphicClass->make()
                                                                          : nullptr;
    if (!graphic)
        return nullptr;
    // Each graphic gets a transfer object of its own, so replacing or changing it on one does not
    // affect the next graphic made.
    auto transfer = std::make_shared<CLVTransfer>(CLVTransfer::defaultGraphicTransfer());
    graphic->setCLVTransfer(std::move(transfer));
    return graphic;
}

std::shared_ptr<CLVLibElement> CLVLibCreateToolElement::copyElement() const
{
    auto copy = std::make_shared<CLVLibCreateToolElement>();
    copyBaseInto(*copy);
    copy->classString_ = classString_;
    return copy;
}

PlistDictionary CLVLibCreateToolElement::propertyListRepresentation() const
{
    PlistDictionary dictionary = CLVLibElement::propertyListRepresentation();
    if (classString_)
        dictionary.insert(kClassStringKey, PlistValue::string(*classString_));
    return dictionary;
}

void CLVLibCreateToolElement::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // Unlike the element's name, the class is replaced even when the entry is missing, which
    // leaves the tool without a class.
    classString_ = optionalText(propertyList, kClassStringKey);
    CLVLibElement::loadPropertyListRepresentation(propertyList);
}

// --- arrange tools ------------------------------------------------------------------------------

CLVLibArrangeToolElement::CLVLibArrangeToolElement(const PlistDictionary &arrangeToolDictionary)
{
    const PlistValue &tag = arrangeToolDictionary.value(QStringLiteral("ToolTag"));
    // The tag may arrive as text or as a number: "12" and 12 both give 12, and text that is no
    // number gives 0.
    tag_ = tag.isString() ? tag.toString().toLongLong() : tag.toInteger();
}

std::shared_ptr<CLVLibElement> CLVLibArrangeToolElement::copyElement() const
{
    auto copy = std::make_shared<CLVLibArrangeToolElement>();
    copyBaseInto(*copy);
    copy->tag_ = tag_;
    return copy;
}

PlistDictionary CLVLibArrangeToolElement::propertyListRepresentation() const
{
    PlistDictionary dictionary = CLVLibElement::propertyListRepresentation();
    // The tag is written as decimal text, and an element whose tag was never set writes "-1",
    // which reads back as -1.
    dictionary.insert(kButtonTagKey, PlistValue::string(QString::number(tag_)));
    return dictionary;
}

void CLVLibArrangeToolElement::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // A dictionary without this key also replaces the initial -1, so a loaded element does not
    // keep that value by default.
    const PlistValue &tag = propertyList.value(kButtonTagKey);
    // Missing or non-numeric text gives 0.
    tag_ = tag.isString() ? tag.toString().trimmed().toLongLong() : tag.toInteger();
    CLVLibElement::loadPropertyListRepresentation(propertyList);
}

} // namespace velloran
