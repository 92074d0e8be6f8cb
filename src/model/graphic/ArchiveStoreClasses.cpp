// The attribute classes a store knows by their stored class names. A mutable instance is a
// subclass of its immutable class, so the cast below files it under the immutable name. The
// table is kept with the graphics, since one of the classes (the grid reference) is theirs; the
// store reads it through model/archive/ArchiveStoreMatch.h.
#include "model/archive/ArchiveStoreMatch.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVHatchPath.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/CLVGridRef.h"

#include <array>
#include <type_traits>

namespace velloran {

namespace {

struct ArchiveStoreClass {
    const char *name;
    bool (*isKind)(const ArchivableAttribute &);
    ArchiveStoreFactory make;
};

template <class Attribute>
ArchiveStoreClass archiveStoreClass(const char *name)
{
    return {name, [](const ArchivableAttribute &attribute) { return dynamic_cast<const Attribute *>(&attribute) != nullptr; },
            [](const PlistDictionary &propertyList, DrawingReadBudget *budget,
               const CLVArchiveStore *store) -> std::shared_ptr<const ArchivableAttribute> {
                // The kinds that decode what they hold (pattern tiles) charge it to the budget;
                // the brush kinds resolve the index texts they meet through the store.
                if constexpr (std::is_constructible_v<Attribute, const PlistDictionary &, DrawingReadBudget *>)
                    return std::make_shared<const Attribute>(propertyList, budget);
                else if constexpr (std::is_constructible_v<Attribute, const PlistDictionary &, const CLVArchiveStore *>)
                    return std::make_shared<const Attribute>(propertyList, store);
                else
                    return std::make_shared<const Attribute>(propertyList);
            }};
}

const std::array<ArchiveStoreClass, 14> &archiveStoreClasses()
{
    static const std::array<ArchiveStoreClass, 14> classes{
        archiveStoreClass<CLVGraphicStyle>(kCLVGraphicStyleClassName),
        archiveStoreClass<CLVShadow>(kCLVShadowClassName),
        archiveStoreClass<CLVDashPattern>(kCLVDashPatternClassName),
        archiveStoreClass<CLVHatch>(kCLVHatchClassName),
        archiveStoreClass<CLVHatchPath>(kCLVHatchPathClassName),
        archiveStoreClass<CLVLock>(kCLVLockClassName),
        archiveStoreClass<CLVPattern>(kCLVPatternClassName),
        archiveStoreClass<CLVGradientFill>(kCLVGradientFillClassName),
        archiveStoreClass<CLVGridRef>(kCLVGridRefClassName),
        archiveStoreClass<CLVArrow>(kCLVArrowClassName),
        archiveStoreClass<CLVBrush>(kCLVBrushClassName),
        archiveStoreClass<CLVBrushPaths>(kCLVBrushPathsClassName),
        archiveStoreClass<CLVBrushPath>(kCLVBrushPathClassName),
        archiveStoreClass<CLVCrossOver>(kCLVCrossOverClassName),
    };
    return classes;
}

} // namespace

const ArchiveStoreFactory *archiveStoreFactoryForClass(QStringView className)
{
    for (const ArchiveStoreClass &entry : archiveStoreClasses()) {
        if (className == QLatin1String(entry.name))
            return &entry.make;
    }
    return nullptr;
}

QString archiveStoreClassNameOf(const ArchivableAttribute &attribute)
{
    for (const ArchiveStoreClass &entry : archiveStoreClasses()) {
        if (entry.isKind(attribute))
            return QString::fromLatin1(entry.name);
    }
    return {};
}

} // namespace velloran
