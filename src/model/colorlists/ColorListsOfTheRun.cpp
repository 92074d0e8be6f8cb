/*
 * Resolves catalog colours by list and key, and hands out the lists the installed run keeps. The
 * accessors ask installedColorListsOfTheRun afresh at each call and return a pointer to a member
 * of the run that shares ownership of the whole run. With no such run installed they return a new
 * empty holder instead, so callers get a usable object either way.
 */
#include "model/colorlists/ColorListsOfTheRun.h"

#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DXFColorList.h"

namespace velloran {

std::optional<Color> ColorListsOfTheRun::catalogColor(const QString &catalogName, const QString &colorName) const
{
    // A saved or registered list takes precedence over a built-in one of the same name, which is
    // asked for only when this lookup gives nothing.
    std::shared_ptr<const CLVColorList> list = savedColorListNamed(catalogName);
    if (!list && catalogName == QLatin1String(kDefaultToolbarColorListName))
        list = velloranHSBToolbarColorList();
    else if (!list && (catalogName == QLatin1String(kWebSafeColorListName) || catalogName == QLatin1String(kEarlierWebSafeColorListName)))
        list = webSafeColorList();
    else if (!list && catalogName == QLatin1String(kCSSKeywordColorListName))
        list = cssKeywordColorList();
    else if (!list && catalogName == QLatin1String(kDXFColorListName))
        list = nuDXFColorList();
    if (!list)
        return std::nullopt;
    std::optional<Color> color = list->colorWithKey(colorName);
    // A list's colour is a plain colour, whatever kind the list stored.
    return color ? std::optional(color->componentColor()) : std::nullopt;
}

std::shared_ptr<ColorListsOfTheRun> installedColorListsOfTheRun()
{
    return std::dynamic_pointer_cast<ColorListsOfTheRun>(installedColorCatalog());
}

// Each share keeps the whole run alive while its holder works on it, even should the process
// install another run meanwhile.
std::shared_ptr<GuardedColorLists> registeredColorListsOfTheRun()
{
    if (std::shared_ptr<ColorListsOfTheRun> run = installedColorListsOfTheRun())
        return {run, &run->registered()};
    // Two calls without a run get separate holders, each with its own lock, so a caller has to
    // keep this pointer while it uses the mutex or the lists.
    return std::make_shared<GuardedColorLists>();
}

std::shared_ptr<GuardedColorLists> builtInColorListsOfTheRun()
{
    if (std::shared_ptr<ColorListsOfTheRun> run = installedColorListsOfTheRun())
        return {run, &run->builtIns()};
    return std::make_shared<GuardedColorLists>();
}

std::shared_ptr<ColorListsByName> builtInPatternColorListsOfTheRun()
{
    if (std::shared_ptr<ColorListsOfTheRun> run = installedColorListsOfTheRun())
        return {run, &run->builtInPatternLists()};
    return std::make_shared<ColorListsByName>();
}

std::shared_ptr<ColorListsByName> pickerPageColorListsOfTheRun()
{
    if (std::shared_ptr<ColorListsOfTheRun> run = installedColorListsOfTheRun())
        return {run, &run->pickerPageLists()};
    return std::make_shared<ColorListsByName>();
}

} // namespace velloran
