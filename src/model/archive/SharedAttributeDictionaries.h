// While one of these lives on a thread, a graphic's style written without an archive store
// becomes its dictionary once: graphics that share a style object (an import's styles, see
// formats/svg/in/SvgStylePool.h) then share one dictionary in the tree instead of each making
// its own. CLVGraphic::propertyListWith asks it, handing the writing the first use is made with.
//
// Only around writing a tree whose attributes do not change while it lives. The attributes are
// known by address and held until the scope ends, so that no address is taken by another.
// Scopes nest; the innermost answers.
#pragma once

#include "foundation/NumberText.h"
#include "foundation/OpenSlotTable.h"
#include "platform/PropertyList.h"

#include <deque>
#include <memory>

namespace velloran {

class ArchivableAttribute;

class SharedAttributeDictionaries {
public:
    SharedAttributeDictionaries();
    ~SharedAttributeDictionaries();
    SharedAttributeDictionaries(const SharedAttributeDictionaries &) = delete;
    SharedAttributeDictionaries &operator=(const SharedAttributeDictionaries &) = delete;

    // The innermost scope of this thread; none outside every scope.
    [[nodiscard]] static SharedAttributeDictionaries *current();
    // The attribute's dictionary, made the first time it is asked for in this scope.
    [[nodiscard]] const PlistValue &dictionaryOf(const std::shared_ptr<const ArchivableAttribute> &attribute,
                                                const ArchiveWriting &writing);

private:
    struct Made {
        std::shared_ptr<const ArchivableAttribute> attribute;
        PlistValue dictionary;
    };

    // A drawing of random colours has a style per graphic: the dictionaries in one deque, which
    // keeps each answered one in place, and an open table of their places.
    std::deque<Made> made_;
    OpenSlotTable slots_;
    SharedAttributeDictionaries *outer_;
};

} // namespace velloran
