// The archive store of one file being written or read. Each distinct shared value (a line
// style, a shadow, a stored path outline) is written once, into the match store of its class,
// in one of 16 bins chosen by the value's own hash; every use writes only the short index text
// bin + 16 x position. The bins are the stored form and tell values apart by a few flags only:
// within a bin a value finds its equal by a finer key of the store's own (ArchiveMatchKey.h),
// so that a drawing of many distinct values saves in time linear in them. Reading gives back one shared object per index, so graphics that shared
// a value before saving share one object again after loading.
//
// Threads: a store is filled by one writer, or loaded by one reader before any graphic is read.
// The operations that build layers then read it from worker threads at once; lookups change
// nothing, and the one lookup that records a converted object (gradient fills of the fifth
// format version) does so under the store's lock, which every object lookup shares.
#pragma once

#include "foundation/DocumentDictionaryKeys.h"
#include "model/archive/FileTypes.h"
#include "foundation/NumberText.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QString>

#include <memory>
#include <optional>
#include <shared_mutex>
#include <vector>

namespace velloran {

class ArchivableAttribute;
class DrawingReadBudget;
class CLVArchiveStoreTargetO;
class CLVMatchStore;

// Class names under which the store keeps the attributes a graphic carries.
inline constexpr char kCLVGraphicStyleClassName[] = "CLVGraphicStyle";
inline constexpr char kCLVPatternClassName[] = "CLVPattern";
inline constexpr char kCLVHatchClassName[] = "CLVHatch";
inline constexpr char kCLVGradientFillClassName[] = "CLVGradientFill";
inline constexpr char kCLVShadowClassName[] = "CLVShadow";
inline constexpr char kCLVLockClassName[] = "CLVLock";
inline constexpr char kCLVGridRefClassName[] = "CLVGridRef";
inline constexpr char kCLVDashPatternClassName[] = "CLVDashPattern";
inline constexpr char kCLVHatchPathClassName[] = "CLVHatchPath";
inline constexpr char kCLVArrowClassName[] = "CLVArrow";
inline constexpr char kCLVBrushClassName[] = "CLVBrush";
// A brush's set of brush paths and one brush path, which other writers store apart.
inline constexpr char kCLVBrushPathsClassName[] = "CLVBrushPaths";
inline constexpr char kCLVBrushPathClassName[] = "CLVBrushPath";
inline constexpr char kCLVCrossOverClassName[] = "CLVCrossOver";

// The key under which document, library and clipboard dictionaries keep the store.

class CLVArchiveStore {
public:
    CLVArchiveStore();
    explicit CLVArchiveStore(std::int32_t fileType);
    virtual ~CLVArchiveStore();
    CLVArchiveStore(const CLVArchiveStore &) = delete;
    CLVArchiveStore &operator=(const CLVArchiveStore &) = delete;

    // The file type being written; the path writer chooses its stored form by it.
    [[nodiscard]] std::int32_t fileType() const { return fileType_; }

    // --- immutable attributes ---------------------------------------------------------------
    // Writing: the index text of a stored attribute that matches this one, or else of the one
    // written with this one's dictionary; none when none is.
    [[nodiscard]] virtual std::optional<QString> archiveMatchIndexForTarget(const ArchivableAttribute &attribute);
    // Writing: stores the attribute's immutable property list and answers its new index text;
    // none when it cannot be stored. Does not look for an equal one first.
    [[nodiscard]] virtual std::optional<QString> storePropertyListForImmutableTargetO(const ArchivableAttribute &attribute);

    // Reading: the object made for that index in the store of that class; none when the index
    // is not a text or nothing matches. Called from the loading threads.
    [[nodiscard]] virtual std::shared_ptr<const ArchivableAttribute> objectWithClass(QStringView className,
                                                                                   const PlistValue &storeIndex) const;
    // Reading gradient fills of drawings of the fifth format version, which stored each kind of
    // gradient fill under a class name of its own.
    [[nodiscard]] virtual std::shared_ptr<const ArchivableAttribute>
    objectWithClass(QStringView className, const PlistValue &storeIndex, QStringView versionFiveClass) const;

    // --- values that write their own dictionaries -------------------------------------------
    [[nodiscard]] std::optional<QString> archiveMatchIndexForTarget(const CLVArchiveStoreTargetO &target);
    [[nodiscard]] std::optional<QString> storePropertyList(const PlistDictionary &propertyList,
                                                           const CLVArchiveStoreTargetO &target);
    // The stored dictionary for the index (a decimal text or a whole number) in the match store
    // of the target's class.
    [[nodiscard]] std::optional<PlistDictionary> resolveDictionary(const PlistValue &storeIndex,
                                                                   const CLVArchiveStoreTargetO &target) const;

    // --- the store's own dictionary ---------------------------------------------------------
    // None when nothing was stored: the caller then writes no key for the store. Making it
    // closes the store: what it has not stored by then would be in no file, so from then on it
    // answers only indexes it has written, and a value without one is written in place.
    [[nodiscard]] std::optional<PlistDictionary> propertyListRepresentation() const;
    [[nodiscard]] bool closedToNewEntries() const { return closed_; }
    // Fills an empty store; call before the first graphic is read and before any worker thread
    // reads the store. With a budget, what the stored values decode (pattern tiles) is taken
    // from it first; once it refuses, the caller refuses the read (budget->spent()).
    void loadPropertyListRepresentation(const PlistDictionary &propertyList, DrawingReadBudget *budget = nullptr);

    // --- inspection -------------------------------------------------------------------------
    [[nodiscard]] const std::vector<std::unique_ptr<CLVMatchStore>> &matchStores() const { return matchStores_; }
    // The match store an object of that (possibly mutable) class name is kept in; none when none.
    [[nodiscard]] CLVMatchStore *matchStorWithClassName(QStringView className) const;

private:
    CLVMatchStore &matchStoreCreatingIfNeeded(const QString &foldedClassName, bool immutablePersistence);
    [[nodiscard]] CLVMatchStore *matchStoreNamedExactly(QStringView className) const;

    std::vector<std::unique_ptr<CLVMatchStore>> matchStores_;
    std::int32_t fileType_;
    // Set once the store's dictionary has been made (by the one writer).
    mutable bool closed_ = false;
    // Guards the objects of the matches while worker threads read a loaded store: shared for
    // lookups, exclusive for recording a converted fifth-version gradient fill.
    mutable std::shared_mutex objectsMutex_;
};

// A class name as the store files it: "CLVMutableX" becomes "CLVX", so that mutable values are
// compared with and stored among the immutable ones of their class.
[[nodiscard]] QString foldedArchiveClassName(QStringView className);

// A store index read strictly: a text of decimal digits only (no sign, space, point or
// exponent), or a whole non-negative number; none for anything else, including values too large
// to be an index.
[[nodiscard]] std::optional<Index> archiveStoreIndexValue(const PlistValue &storeIndex);
[[nodiscard]] std::optional<Index> archiveStoreIndexFromText(QStringView text);
// The index text of the object at that position of that bin.
[[nodiscard]] QString archiveStoreIndexText(Index bin, Index position);

// An attribute as a graphic writes it: with a store, the index text of the shared copy;
// without one, or when the store can give no index, the attribute's own dictionary (made at the
// writing's digits when the attribute keeps none).
[[nodiscard]] PlistValue propertyListRepresentationWithArichiveStore(const ArchivableAttribute &attribute,
                                                                     CLVArchiveStore *store, const ArchiveWriting &writing);

// An attribute as a graphic reads it: the store's shared object for an index text, a dictionary
// read in place, and the given default for a missing key or an index that is not found.
template <class Attribute>
[[nodiscard]] std::shared_ptr<const Attribute>
attributeFromArchiveValue(const PlistValue &value, QStringView className, const CLVArchiveStore *store,
                          const std::shared_ptr<const Attribute> &missing)
{
    if (store && value.isString()) {
        if (auto found = std::dynamic_pointer_cast<const Attribute>(store->objectWithClass(className, value)))
            return found;
    }
    if (value.isDictionary())
        return std::make_shared<const Attribute>(value.toDictionary());
    return missing;
}

} // namespace velloran
