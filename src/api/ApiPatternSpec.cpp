/*
 * Translates a graphic's pattern fill to and from its wire form and lists the patterns on offer. A
 * fixed table pairs each set's client name with its internal list name, and patternSetList turns
 * the internal name into a list. The catalogue and the builder share both steps, so a set in the
 * catalogue is one the builder can find. The builder works on a copy of the base and hands back a
 * new pattern; putting it on a graphic is a separate call.
 */
#include "api/ApiPatternSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiBuilderStatus.h"
#include "attributes/CLVPattern.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DefaultColorListNames.h"
#include "model/colorlists/DefaultPatternColorLists.h"
#include "model/colorlists/ToolbarPatternColorLists.h"

#include <QJsonObject>

#include <vector>

namespace velloran {

namespace {

// Clients send and receive the display name; the pattern itself stores the internal one.
struct PatternSetName {
    QString display;
    QString internal;
};

// The offered lists but the two of DXF hatch colours, each with the name clients see.
const std::vector<PatternSetName> &patternSetMapping()
{
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::vector<PatternSetName> mapping = [] {
        std::vector<PatternSetName> names;
        const QString suffix = QStringLiteral(".vlodoc");
        for (const char *listName : kDefaultColorListNames) {
            const QString internal = QString::fromLatin1(listName);
            if (internal == QLatin1String("DXF_HATCHES") || internal == QLatin1String("DXF.vlodoc"))
                continue;
            // A name with no special case and no suffix is shown unchanged; otherwise the suffix
            // goes, so "Stone.vlodoc" would show as "Stone". The special cases must come before
            // the suffix test, which would catch them as well.
            QString display = internal;
            if (internal == QLatin1String("Toolbar.vlodoc"))
                display = QStringLiteral("Favorites");
            else if (internal == QLatin1String("ToolbarTextures.vlodoc"))
                display = QStringLiteral("Favorite Textures");
            else if (internal == QLatin1String("AW_Wallpaper.vlodoc"))
                display = QStringLiteral("AppleWorks Wallpaper");
            else if (internal == QLatin1String(kWindows16ColorListName))
                display = QStringLiteral("Windows16");
            else if (internal.endsWith(suffix))
                display = internal.left(internal.size() - suffix.size());
            names.push_back({display, internal});
        }
        return names;
    }();
    return mapping;
}

// The built-in list of the name, else the stored one; none when neither has entries.
std::shared_ptr<const CLVColorList> patternSetList(const QString &internal)
{
    std::shared_ptr<const CLVColorList> list;
    if (internal == QLatin1String("Toolbar.vlodoc"))
        list = nuPatternToolbarColorList();
    else if (internal == QLatin1String("ToolbarTextures.vlodoc"))
        list = nuTextureToolbarColorList();
    else
        list = defaultPatternColorListWithName(internal);
    // An empty built-in list counts as missing, so a saved list of that name can still stand in.
    if (!list || list->count() == 0)
        list = savedColorListNamed(internal);
    // Callers need to test only for null; a list they get has at least one entry.
    if (!list || list->count() == 0)
        return nullptr;
    return list;
}

PlistArray stringArray(const QStringList &texts)
{
    PlistArray array;
    array.reserve(texts.size());
    for (const QString &text : texts)
        array.append(PlistValue::string(text));
    return array;
}

} // namespace

// The first match in table order wins, should two names differ only in case.
std::optional<QString> apiInternalPatternSetForDisplay(const QString &display)
{
    for (const PatternSetName &name : patternSetMapping()) {
        if (name.display.compare(display, Qt::CaseInsensitive) == 0)
            return name.internal;
    }
    return std::nullopt;
}

// Compares exactly, unlike the lookup by display name, and searches from the end, so the last
// entry wins if an internal name occurs twice. "Toolbar.vlodoc" gives "Favorites".
QString apiDisplayPatternSetForInternal(const QString &internal)
{
    const std::vector<PatternSetName> &mapping = patternSetMapping();
    for (auto name = mapping.rbegin(); name != mapping.rend(); ++name) {
        if (name->internal == internal)
            return name->display;
    }
    return internal;
}

PlistArray apiPatternSetsCatalog()
{
    PlistArray catalogue;
    for (const PatternSetName &name : patternSetMapping()) {
        const std::shared_ptr<const CLVColorList> list = patternSetList(name.internal);
        if (!list)
            continue;
        PlistDictionary entry;
        entry.insert(QStringLiteral("name"), PlistValue::string(name.display));
        // Keys are listed without looking at their images, so a name shown here can still be
        // refused by the builder for having no tile.
        entry.insert(QStringLiteral("patterns"), PlistValue(stringArray(list->allKeys())));
        catalogue.append(PlistValue(std::move(entry)));
    }
    return catalogue;
}

PlistValue apiPatternSpecForGraphic(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVPattern> &pattern = graphic.graphicPattern();
    // A pattern that is present but switched off reads as "none" too, so its stored set and name
    // are not reported.
    if (!graphic.acceptsPattern() || !pattern || !graphic.patternIsOn())
        return PlistValue::string(QStringLiteral("none"));
    PlistDictionary spec;
    if (!pattern->patternColorList().isEmpty())
        spec.insert(QStringLiteral("set"), PlistValue::string(apiDisplayPatternSetForInternal(pattern->patternColorList())));
    if (!pattern->patternColorName().isEmpty())
        spec.insert(QStringLiteral("name"), PlistValue::string(pattern->patternColorName()));
    spec.insert(QStringLiteral("overlay"), PlistValue::boolean(pattern->patternOverlay()));
    return PlistValue(std::move(spec));
}

// Checks run from the outside in: shape, both names, the set, the entry, its tile. Each has its
// own message, and the pattern copy changes only after the last has passed.
std::shared_ptr<const CLVPattern> apiPatternFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVPattern> &base, int *status,
                                                     QString *message)
{
    apiBuilderStarts(status, message);
    // Starts from a copy, so the base stays as it was and settings the spec does not name carry
    // over. With no base the shared default takes its place.
    CLVMutablePattern pattern(base ? *base : *CLVPattern::sharedDefaultDefault());
    if (spec.isString() && spec.toString().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        pattern.setPatternFill(false);
        pattern.setPatternOverlay(false);
        return std::make_shared<const CLVPattern>(pattern.propertyListRepresentation());
    }
    if (!spec.isObject())
        return apiBuilderRefuses<CLVPattern>(400, QStringLiteral("pattern must be \"none\" or { set, name, overlay }"), status, message);
    const QJsonObject object = spec.toObject();
    const QJsonValue set = object.value(QStringLiteral("set"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!set.isString() || !name.isString())
        return apiBuilderRefuses<CLVPattern>(422, QStringLiteral("pattern needs a \"set\" and a \"name\"; GET /v1/pattern-sets for the choices"),
                                             status, message);
    const std::optional<QString> internal = apiInternalPatternSetForDisplay(set.toString());
    // A list is looked up only when the set name resolved, so past the null check internal is
    // known to hold a value.
    const std::shared_ptr<const CLVColorList> list = internal ? patternSetList(*internal) : nullptr;
    if (!list)
        return apiBuilderRefuses<CLVPattern>(422, QStringLiteral("unknown pattern set; GET /v1/pattern-sets for the set names"), status, message);
    QString entry;
    for (const QString &key : list->allKeys()) {
        if (key.compare(name.toString(), Qt::CaseInsensitive) == 0) {
            // Keeps the list's own spelling, not the client's: the image lookup and the stored
            // name both use it.
            entry = key;
            break;
        }
    }
    // Empty doubles as the mark for no match, so an entry with an empty name cannot be chosen.
    if (entry.isEmpty())
        return apiBuilderRefuses<CLVPattern>(422, QStringLiteral("unknown pattern name in that set; GET /v1/pattern-sets for the names"), status,
                                             message);
    const std::optional<QImage> tile = list->patternImageWithKey(entry);
    if (!tile || tile->isNull())
        return apiBuilderRefuses<CLVPattern>(422, QStringLiteral("that pattern has no tile image"), status, message);
    const QJsonValue overlay = object.value(QStringLiteral("overlay"));
    pattern.setImagePattern(*tile);
    pattern.setPatternColorList(*internal);
    pattern.setPatternColorName(entry);
    pattern.setPatternFill(true);
    // Numbers count by their truth: 1 is on, 0 is off. A missing overlay or a string such as
    // "true" turns it off, even if the base had it on.
    pattern.setPatternOverlay((overlay.isBool() || overlay.isDouble()) && overlay.toVariant().toBool());
    return std::make_shared<const CLVPattern>(pattern.propertyListRepresentation());
}

void apiSetGraphicPattern(std::shared_ptr<const CLVPattern> pattern, CLVGraphic &graphic, CLVDocument &document)
{
    // The two lambdas tell the shared swap which attribute to read and write. The first returns
    // its own shared pointer, so the old pattern stays alive while the setter replaces it.
    apiSwapAttribute<CLVPattern>(
        std::move(pattern), graphic, document, [](CLVGraphic &target) { return target.graphicPattern(); },
        [](CLVGraphic &target, std::shared_ptr<const CLVPattern> value) { target.setGraphicPattern(std::move(value)); });
}

} // namespace velloran
