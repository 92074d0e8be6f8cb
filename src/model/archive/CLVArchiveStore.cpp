/*
 * Keeps shared values in match stores named after their classes and turns them into index texts
 * and back. On writing, a value is first looked up and, when no match exists, stored; making the
 * store's dictionary then closes the store to new entries. On loading, the dictionaries of the
 * whole store are read before objects are made from them, and index lookups follow. Object lookups
 * go through objectsMutex_, because the conversion of a fifth-version gradient fill writes to a
 * match while other threads may be reading.
 */
#include "model/archive/CLVArchiveStore.h"

#include "attributes/ArchivableAttribute.h"
#include "attributes/CLVGradientFill.h"
#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/ArchiveStoreTarget.h"

#include <cmath>
#include <mutex>

namespace velloran {

namespace {

constexpr char kArchiveStoresKey[] = "Archive_Stores";
// Fifth-version gradient fills kept the convergence as an object of its own, in a match store
// named after its key.
constexpr const char *kVersionFiveConvergenceKey = kGradientGradientConvergenceKey;
constexpr const char *kVersionFiveGradientClassKey = kGradientFillClassKey;
constexpr char kMutableClassPrefix[] = "CLVMutable";
// Must equal the length of kMutableClassPrefix, since the folding cuts this many characters off
// the front.
constexpr qsizetype kMutableClassPrefixLength = 10;
// More digits than this cannot be an index of any store that fits in memory; refusing them
// keeps the conversion free of overflow.
constexpr qsizetype kArchiveIndexMaxDigits = 18;

QString archiveKey(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

QString foldedArchiveClassName(QStringView className)
{
    // The strict comparison leaves the bare prefix as it is, which would otherwise fold to "CLV"
    // alone. "CLVMutableShadow" becomes "CLVShadow".
    if (className.size() > kMutableClassPrefixLength && className.startsWith(QLatin1String(kMutableClassPrefix)))
        return QStringLiteral("CLV") + className.mid(kMutableClassPrefixLength).toString();
    return className.toString();
}

std::optional<Index> archiveStoreIndexFromText(QStringView text)
{
    if (text.isEmpty() || text.size() > kArchiveIndexMaxDigits)
        return std::nullopt;
    // Digits are taken from the left: "35" gives 3, then 3 * 10 + 5 = 35. Leading zeros are
    // accepted, so "035" gives 35 as well.
    Index value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

std::optional<Index> archiveStoreIndexValue(const PlistValue &storeIndex)
{
    switch (storeIndex.type()) {
    case PlistValue::Type::String:
        return archiveStoreIndexFromText(storeIndex.toString());
    case PlistValue::Type::Integer:
        if (storeIndex.toInteger() >= 0)
            return storeIndex.toInteger();
        return std::nullopt;
    case PlistValue::Type::Real: {
        // JSON readers may hand whole numbers over as reals.
        const double value = storeIndex.toReal();
        // Below 9.0e15, which is under 2^53, a double holds each whole number exactly, so the cast
        // loses nothing. 35.0 gives 35, while 35.5, -1, NaN and infinity give none.
        if (std::isfinite(value) && value >= 0 && value < 9.0e15 && std::floor(value) == value)
            return static_cast<Index>(value);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString archiveStoreIndexText(Index bin, Index position)
{
    // Bin 3 and position 2 give 2 * 16 + 3 = 35; dividing 35 by 16 gives back position 2 with
    // remainder 3.
    return QString::number(position * kArchiveStoreBinCount + bin);
}

CLVArchiveStore::CLVArchiveStore() : CLVArchiveStore(static_cast<std::int32_t>(FileTypeCode::NativeXML)) {}

CLVArchiveStore::CLVArchiveStore(std::int32_t fileType) : fileType_(fileType) {}

CLVArchiveStore::~CLVArchiveStore() = default;

CLVMatchStore *CLVArchiveStore::matchStoreNamedExactly(QStringView className) const
{
    // Match stores without a class name are passed over, and when two carry the same name the
    // first in the list wins. The comparison is exact, so a possibly mutable name has to be folded
    // beforehand.
    for (const auto &matchStore : matchStores_) {
        if (!matchStore->matchClass().isEmpty() && matchStore->matchClass() == className)
            return matchStore.get();
    }
    return nullptr;
}

CLVMatchStore *CLVArchiveStore::matchStorWithClassName(QStringView className) const
{
    return matchStoreNamedExactly(foldedArchiveClassName(className));
}

CLVMatchStore &CLVArchiveStore::matchStoreCreatingIfNeeded(const QString &foldedClassName, bool immutablePersistence)
{
    // The persistence flag takes effect on creation only; a match store that already exists keeps
    // its own.
    if (CLVMatchStore *found = matchStoreNamedExactly(foldedClassName))
        return *found;
    auto created = std::make_unique<CLVMatchStore>(foldedClassName);
    created->setImmutablePersistence(immutablePersistence);
    // A match store made after closing has to refuse entries too, or values would get indexes that
    // the written dictionary does not contain.
    if (closed_)
        created->closeToNewEntries();
    matchStores_.push_back(std::move(created));
    // The vector owns the match stores by pointer, so this reference stays valid when the vector
    // grows.
    return *matchStores_.back();
}

std::optional<QString> CLVArchiveStore::archiveMatchIndexForTarget(const ArchivableAttribute &attribute)
{
    const QString className = archiveStoreClassNameOf(attribute);
    const CLVMatchStore *matchStore = className.isEmpty() ? nullptr : matchStoreNamedExactly(className);
    return matchStore ? matchStore->archiveMatchIndexForTarget(attribute) : std::nullopt;
}

std::optional<QString> CLVArchiveStore::storePropertyListForImmutableTargetO(const ArchivableAttribute &attribute)
{
    const QString className = archiveStoreClassNameOf(attribute);
    if (className.isEmpty())
        return std::nullopt;
    return matchStoreCreatingIfNeeded(className, true).storePropertyListForImmutableTargetO(attribute);
}

std::optional<QString> CLVArchiveStore::archiveMatchIndexForTarget(const CLVArchiveStoreTargetO &target)
{
    const CLVMatchStore *matchStore = matchStorWithClassName(target.archiveClassName());
    return matchStore ? matchStore->archiveMatchIndexForTarget(target) : std::nullopt;
}

std::optional<QString> CLVArchiveStore::storePropertyList(const PlistDictionary &propertyList,
                                                          const CLVArchiveStoreTargetO &target)
{
    return matchStoreCreatingIfNeeded(foldedArchiveClassName(target.archiveClassName()), false)
        .storePropertyList(propertyList, target);
}

std::optional<PlistDictionary> CLVArchiveStore::resolveDictionary(const PlistValue &storeIndex,
                                                                  const CLVArchiveStoreTargetO &target) const
{
    const std::optional<Index> index = archiveStoreIndexValue(storeIndex);
    const CLVMatchStore *matchStore = index ? matchStorWithClassName(target.archiveClassName()) : nullptr;
    return matchStore ? matchStore->dictionaryWithIndexString(*index) : std::nullopt;
}

std::shared_ptr<const ArchivableAttribute> CLVArchiveStore::objectWithClass(QStringView className,
                                                                               const PlistValue &storeIndex) const
{
    // Only an index text is accepted here; resolveDictionary also takes whole numbers.
    if (!storeIndex.isString())
        return nullptr;
    const std::optional<Index> index = archiveStoreIndexFromText(storeIndex.toString());
    const CLVMatchStore *matchStore = index ? matchStoreNamedExactly(className) : nullptr;
    if (!matchStore)
        return nullptr;
    std::shared_lock lock(objectsMutex_);
    return matchStore->objectWithStoreIndex(*index);
}

std::shared_ptr<const ArchivableAttribute>
CLVArchiveStore::objectWithClass(QStringView className, const PlistValue &storeIndex, QStringView versionFiveClass) const
{
    if (!storeIndex.isString())
        return nullptr;
    const std::optional<Index> index = archiveStoreIndexFromText(storeIndex.toString());
    // The old class name finds the match store, and the current one chooses the factory that
    // builds the object.
    CLVMatchStore *oldStore = index ? matchStoreNamedExactly(versionFiveClass) : nullptr;
    const ArchiveStoreFactory *factory = archiveStoreFactoryForClass(className);
    if (!oldStore || !factory)
        return nullptr;

    // Exclusive: the conversion records its object in the match, and layers loading at the
    // same time must see either no object or the finished one.
    std::unique_lock lock(objectsMutex_);
    CLVMatch *match = oldStore->matchWithIndexString(*index);
    if (!match)
        return nullptr;
    // Converted by an earlier call, or already made on loading: the same object goes to each user
    // of the index, which keeps it shared.
    if (match->attribute)
        return match->attribute;

    // Works on a copy, so the stored dictionary stays as it was read.
    PlistDictionary converted = match->pListMatchTarget;
    std::optional<PlistDictionary> convergence;
    // The convergence is copied out before converted is changed below, as written may refer to an
    // entry inside it.
    const PlistValue &written = converted.value(archiveKey(kVersionFiveConvergenceKey));
    if (written.isString()) {
        const std::optional<Index> convergenceIndex = archiveStoreIndexFromText(written.toString());
        const CLVMatchStore *convergenceStore =
            convergenceIndex ? matchStoreNamedExactly(archiveKey(kVersionFiveConvergenceKey)) : nullptr;
        if (convergenceStore)
            convergence = convergenceStore->dictionaryWithIndexString(*convergenceIndex);
    } else if (written.isDictionary()) {
        convergence = written.toDictionary();
    }
    if (!converted.contains(archiveKey(kVersionFiveGradientClassKey)))
        converted.insert(archiveKey(kVersionFiveGradientClassKey), PlistValue::string(versionFiveClass.toString()));
    // An index that finds nothing, or a value of another type, leaves the convergence unset, and
    // the factory then gets no such key at all.
    converted.remove(archiveKey(kVersionFiveConvergenceKey));
    if (convergence)
        converted.insert(archiveKey(kVersionFiveConvergenceKey), PlistValue(std::move(*convergence)));
    // Runs with the exclusive lock held, and std::shared_mutex is not recursive, so a factory must
    // not call objectWithClass on this store. A null result is not remembered as a failure: the
    // next lookup converts again.
    match->attribute = (*factory)(converted, nullptr, this);
    return match->attribute;
}

std::optional<PlistDictionary> CLVArchiveStore::propertyListRepresentation() const
{
    closed_ = true;
    PlistArray stores;
    for (const auto &matchStore : matchStores_) {
        matchStore->closeToNewEntries();
        if (std::optional<PlistDictionary> written = matchStore->propertyListRepresentation())
            stores.append(PlistValue(std::move(*written)));
    }
    if (stores.isEmpty())
        return std::nullopt;
    PlistDictionary propertyList;
    propertyList.insert(archiveKey(kArchiveStoresKey), PlistValue(std::move(stores)));
    return propertyList;
}

void CLVArchiveStore::loadPropertyListRepresentation(const PlistDictionary &propertyList, DrawingReadBudget *budget)
{
    const PlistValue &stores = propertyList.value(archiveKey(kArchiveStoresKey));
    // A missing or mistyped entry leaves the store as it was.
    if (!stores.isArray())
        return;
    for (const PlistValue &entry : stores.toArray()) {
        auto matchStore = std::make_unique<CLVMatchStore>();
        if (entry.isDictionary())
            matchStore->loadPropertyListRepresentation(entry.toDictionary(), budget, this);
        // An element that is no dictionary still adds a match store, with nothing loaded into it.
        matchStores_.push_back(std::move(matchStore));
    }
    // Every dictionary is in place before the first object is made from one.
    for (const std::unique_ptr<CLVMatchStore> &matchStore : matchStores_)
        matchStore->makeObjects(budget, this);
}

PlistValue propertyListRepresentationWithArichiveStore(const ArchivableAttribute &attribute, CLVArchiveStore *store,
                                                      const ArchiveWriting &writing)
{
    if (!store)
        return attribute.propertyListWith(writing);
    // The search has to come first, because storing does not look for an equal value and would
    // write a second copy.
    std::optional<QString> index = store->archiveMatchIndexForTarget(attribute);
    if (!index)
        index = store->storePropertyListForImmutableTargetO(attribute);
    // Every reader takes a dictionary in place where it takes an index.
    return index ? PlistValue::string(*index) : PlistValue(attribute.immutablePropertyList());
}

} // namespace velloran
