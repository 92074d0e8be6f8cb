// The archive store as the graphics see it while a document is written or read: shared
// attribute objects are written once per file and referred to by an index text, and read back
// by class name and index. The document's store implements this.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class AttributeSpecification;

// Class names under which the store keeps the attributes a graphic carries.
inline constexpr char kCLVGraphicStyleClassName[] = "CLVGraphicStyle";
inline constexpr char kCLVPatternClassName[] = "CLVPattern";
inline constexpr char kCLVHatchClassName[] = "CLVHatch";
inline constexpr char kCLVGradientFillClassName[] = "CLVGradientFill";
inline constexpr char kCLVShadowClassName[] = "CLVShadow";
inline constexpr char kCLVLockClassName[] = "CLVLock";
inline constexpr char kCLVGridRefClassName[] = "CLVGridRef";

class CLVArchiveStore {
public:
    virtual ~CLVArchiveStore() = default;

    // Writing: the index text of a stored attribute that matches this one; none when none does.
    [[nodiscard]] virtual std::optional<QString> archiveMatchIndexForTarget(const AttributeSpecification &attribute) = 0;
    // Writing: stores the attribute's immutable property list and answers its new index text;
    // none when it cannot be stored.
    [[nodiscard]] virtual std::optional<QString> storePropertyListForImmutableTargetO(const AttributeSpecification &attribute) = 0;

    // Reading: the object made for that index in the store of that class; none when the index
    // is not a text or nothing matches. Called from the loading threads.
    [[nodiscard]] virtual std::shared_ptr<const AttributeSpecification> objectWithClass(QStringView className,
                                                                                   const PlistValue &storeIndex) const = 0;
    // Reading gradient fills of drawings of the fifth format version, which stored each kind of
    // gradient fill under a class name of its own.
    [[nodiscard]] virtual std::shared_ptr<const AttributeSpecification>
    objectWithClass(QStringView className, const PlistValue &storeIndex, QStringView versionFiveClass) const = 0;
};

// An attribute as a graphic writes it: with a store, the index text of the shared copy;
// without one, the attribute's own dictionary. None when the store can give no index.
[[nodiscard]] PlistValue propertyListRepresentationWithArichiveStore(const AttributeSpecification &attribute,
                                                                     CLVArchiveStore *store);

} // namespace velloran
