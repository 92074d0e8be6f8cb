#include "model/colorlists/ToolbarPatternColorLists.h"

#include "model/colorlists/DefaultPatternColorLists.h"

namespace velloran {

namespace {

// The stored list when there is one (a first lookup discards a stale copy); else the built-in
// list, registered and written.
std::shared_ptr<const CLVColorList> toolbarPatternColorList(const char *name, CLVColorList (*build)())
{
    const QString listName = QString::fromLatin1(name);
    if (std::shared_ptr<const CLVColorList> saved = savedColorListNamed(listName))
        return saved;
    registerAndSaveColorList(build());
    return savedColorListNamed(listName);
}

} // namespace

std::shared_ptr<const CLVColorList> nuPatternToolbarColorList()
{
    return toolbarPatternColorList(kToolbarPatternListName, buildPatternToolbarColorList);
}

std::shared_ptr<const CLVColorList> nuTextureToolbarColorList()
{
    return toolbarPatternColorList(kToolbarTextureListName, buildTextureToolbarColorList);
}

} // namespace velloran
