// An archive store kept in memory: attributes written through it become index texts, and index
// texts read through it give back the very objects stored, as a document's store does.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "model/archive/CLVArchiveStore.h"

#include <map>
#include <typeinfo>
#include <utility>
#include <vector>

namespace velloran::test {

class FakeArchiveStore : public CLVArchiveStore {
public:
    std::optional<QString> archiveMatchIndexForTarget(const ArchivableAttribute &attribute) override
    {
        for (std::size_t i = 0; i < stored_.size(); ++i) {
            if (typeid(*stored_[i]) == typeid(attribute) && stored_[i]->targetMatches(attribute))
                return QString::number(i);
        }
        return std::nullopt;
    }
    std::optional<QString> storePropertyListForImmutableTargetO(const ArchivableAttribute &attribute) override
    {
        stored_.push_back(&attribute);
        return QString::number(stored_.size() - 1);
    }
    std::shared_ptr<const ArchivableAttribute> objectWithClass(QStringView className,
                                                                  const PlistValue &storeIndex) const override
    {
        if (!storeIndex.isString())
            return nullptr;
        const auto found = objects.find({className.toString(), storeIndex.toString()});
        return found == objects.end() ? nullptr : found->second;
    }
    std::shared_ptr<const ArchivableAttribute> objectWithClass(QStringView, const PlistValue &storeIndex,
                                                                  QStringView versionFiveClass) const override
    {
        if (!storeIndex.isString())
            return nullptr;
        const auto found = versionFiveObjects.find({versionFiveClass.toString(), storeIndex.toString()});
        return found == versionFiveObjects.end() ? nullptr : found->second;
    }

    // What reading resolves: (class name, index text) to the shared object.
    std::map<std::pair<QString, QString>, std::shared_ptr<const ArchivableAttribute>> objects;
    std::map<std::pair<QString, QString>, std::shared_ptr<const ArchivableAttribute>> versionFiveObjects;

    [[nodiscard]] std::size_t storedCount() const { return stored_.size(); }

private:
    std::vector<const ArchivableAttribute *> stored_;
};

} // namespace velloran::test
