// The gradient specifier algebra of the gradient pick.

#include "ui/toolbar/picks/CLVGradientPickToolbarView.h"

#include "attributes/CLVGradientFill.h"
#include "foundation/WordCodes.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/toolbar/picks/ToolbarGradients.h"

namespace velloran {

namespace {

constexpr Index kGradientSpecifierMaxCount = 4;

// Compares the text alone, so a colour key with the same text as the marker would count as the
// marker too.
bool isGradientNothingMarker(const PlistValue &value)
{
    return value.isString() && value.toString() == QLatin1String(kNothingColorMarker);
}

// Being a dictionary is not enough: the class entry has to be present as a string, so an empty
// dictionary is refused.
bool isGradientSpecifierDictionary(const PlistValue &value)
{
    return value.isDictionary() && value.toDictionary().value(QString::fromLatin1(kGradientFillClassKey)).isString();
}

// A null list makes this false for every key, so specifiers with keys cannot be verified while
// their colour list is not found.
bool isGradientKeyWithColor(const PlistValue &value, const CLVColorList *list)
{
    return value.isString() && list && list->colorWithKey(value.toString());
}

// Gives an empty string when the list is not found or is too short. A list with a single key has
// one at index 0 but none at index 1, so it supplies a default end key and no default start key.
QString gradientPickListKeyAt(const QString &colorListName, Index index)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName);
    return list && index < list->count() ? list->allKeys()[index] : QString();
}

// Appends the elements in order, stopping at the first missing one.
GradientSpecifier gradientSpecifierOfElements(std::initializer_list<PlistValue> elements)
{
    GradientSpecifier specifier;
    for (const PlistValue &element : elements) {
        // Stopping, not skipping, keeps each element at its own index. If the start key is
        // missing, {d, none, b} becomes [d]; skipping would move b to index 1, where it would be
        // read as the start key.
        if (element.isNone() || (element.isString() && element.toString().isEmpty()))
            break;
        specifier.append(element);
    }
    return specifier;
}

// Turns an empty key into the none value, which ends the array in gradientSpecifierOfElements().
PlistValue gradientKeyValue(const QString &key)
{
    return key.isEmpty() ? PlistValue() : PlistValue::string(key);
}

} // namespace

// Not a plain getter: when the list named by the setting is not found, the setting itself is
// rewritten. The default name is tried next, and only if that fails too is the built-in list
// rebuilt. Callers can therefore see the setting change by asking for the name.
QString CLVGradientPickToolbarView::colorListNameForGradientPick(const ToolbarChoiceHost *host)
{
    ToolbarColorListSettingHost &setting = toolbarColorListSettingFor(host);
    QString name = setting.toolbarColorList();
    if (savedColorListNamed(name))
        return name;
    name = QString::fromLatin1(kDefaultToolbarColorListName);
    setting.setToolbarColorList(name);
    if (savedColorListNamed(name))
        return name;
    const std::shared_ptr<const CLVColorList> rebuilt = rebuildVelloranHSBToolbarColorList();
    // The rebuild may have made the default name resolvable, in which case the setting written
    // above already holds. Otherwise the rebuilt list's own name is taken and stored.
    if (!savedColorListNamed(name)) {
        name = rebuilt->name();
        setting.setToolbarColorList(name);
    }
    return name;
}

// All or nothing: the specifier comes back unchanged or an empty one does, with no attempt to
// repair it. The same array can pass at one time and fail at another, because its keys are checked
// against the colour list as it is now.
GradientSpecifier CLVGradientPickToolbarView::verifyGradientSpecifier(const GradientSpecifier &specifier, const QString &colorListName)
{
    const Index count = specifier.count();
    if (count < 1 || count > kGradientSpecifierMaxCount || !isGradientSpecifierDictionary(specifier.at(0)))
        return {};
    if (count == 1)
        return specifier;
    // In a two-element array the second place belongs to the marker, so [d, a] with a lone colour
    // key is refused.
    if (count == 2)
        return isGradientNothingMarker(specifier.at(1)) ? specifier : GradientSpecifier();
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName);
    if (!isGradientKeyWithColor(specifier.at(1), list.get()) || !isGradientKeyWithColor(specifier.at(2), list.get()))
        return {};
    // The count is 3 or 4 here, and the keys have passed. [d, a, b] is accepted as it is, while
    // [d, a, b, c] needs c to be the marker.
    if (count == 4 && !isGradientNothingMarker(specifier.at(3)))
        return {};
    return specifier;
}

// The colour keys are left out on purpose of the form: the key readers below supply them from the
// colour list when an update needs them.
GradientSpecifier CLVGradientPickToolbarView::defaultGradientSpecifier(const std::vector<PlistDictionary> &gradients)
{
    if (gradients.empty())
        return {};
    GradientSpecifier specifier;
    specifier.append(PlistValue(gradients.front()));
    return specifier;
}

std::optional<PlistDictionary> CLVGradientPickToolbarView::gradientDictionaryWithSpecifierArray(const GradientSpecifier &specifier)
{
    const PlistValue &first = specifier.at(0);
    return first.isDictionary() ? std::optional<PlistDictionary>(first.toDictionary()) : std::nullopt;
}

// The defaults run opposite to the list's order. For a list with keys k0, k1, k2, the specifier
// [d] starts at k1 and ends at k0.
QString CLVGradientPickToolbarView::startColorKeyWithSpecifierArray(const GradientSpecifier &specifier, const QString &colorListName)
{
    if (specifier.count() < 2)
        return gradientPickListKeyAt(colorListName, 1);
    return specifier.at(1).toString();
}

QString CLVGradientPickToolbarView::endColorKeyWithSpecifierArray(const GradientSpecifier &specifier, const QString &colorListName)
{
    if (specifier.count() > 2)
        return specifier.at(2).toString();
    return gradientPickListKeyAt(colorListName, 0);
}

// Gives none both when the list is not found and when it has no colour for the key, so callers
// need a colour of their own to fall back on.
std::optional<Color> CLVGradientPickToolbarView::startColorWithSpecifierArray(const GradientSpecifier &specifier,
                                                                              const QString &colorListName)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName);
    return list ? list->colorWithKey(startColorKeyWithSpecifierArray(specifier, colorListName)) : std::nullopt;
}

std::optional<Color> CLVGradientPickToolbarView::endColorWithSpecifierArray(const GradientSpecifier &specifier,
                                                                            const QString &colorListName)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName);
    return list ? list->colorWithKey(endColorKeyWithSpecifierArray(specifier, colorListName)) : std::nullopt;
}

// Every element is tested because the marker's place depends on the form: index 1 after a lone
// dictionary, index 3 after two keys.
bool CLVGradientPickToolbarView::nothingPick(const GradientSpecifier &specifier)
{
    for (const PlistValue &element : specifier) {
        if (isGradientNothingMarker(element))
            return true;
    }
    return false;
}

// Both keys are read from the old specifier, or from the list where it has none, so [d0] becomes
// [d1, k1, k0] for a list that begins k0, k1. The result is not verified here.
GradientSpecifier CLVGradientPickToolbarView::updateGradientSpecifierWithGradientDictionary(const GradientSpecifier &specifier,
                                                                                           const PlistDictionary &dictionary,
                                                                                           const QString &colorListName)
{
    return gradientSpecifierOfElements({PlistValue(dictionary), gradientKeyValue(startColorKeyWithSpecifierArray(specifier, colorListName)),
                                        gradientKeyValue(endColorKeyWithSpecifierArray(specifier, colorListName))});
}

// Only the end key is carried over: [d, a, b, marker] with key c becomes [d, c, b], and an empty
// key leaves just [d].
GradientSpecifier CLVGradientPickToolbarView::updateGradientSpecifierWithStartColorKey(const GradientSpecifier &specifier,
                                                                                      const QString &key, const QString &colorListName)
{
    return gradientSpecifierOfElements({specifier.at(0), gradientKeyValue(key),
                                        gradientKeyValue(endColorKeyWithSpecifierArray(specifier, colorListName))});
}

GradientSpecifier CLVGradientPickToolbarView::updateGradientSpecifierWithEndColorKey(const GradientSpecifier &specifier,
                                                                                    const QString &key, const QString &colorListName)
{
    return gradientSpecifierOfElements({specifier.at(0), gradientKeyValue(startColorKeyWithSpecifierArray(specifier, colorListName)),
                                        gradientKeyValue(key)});
}

// Switching off also writes the default keys out: [d] becomes [d, k1, k0, marker]. Switching on
// again gives [d, k1, k0] and not the one-element form, because the none value passed last simply
// ends the array.
GradientSpecifier CLVGradientPickToolbarView::updateGradientSpecifierWithNothingPick(const GradientSpecifier &specifier, bool nothing,
                                                                                  const QString &colorListName)
{
    return gradientSpecifierOfElements({specifier.at(0), gradientKeyValue(startColorKeyWithSpecifierArray(specifier, colorListName)),
                                        gradientKeyValue(endColorKeyWithSpecifierArray(specifier, colorListName)),
                                        nothing ? PlistValue::string(QString::fromLatin1(kNothingColorMarker)) : PlistValue()});
}

GradientSpecifier CLVGradientPickToolbarView::specifierArrayFromGradientFill(const CLVGradientFill &gradient, const QString &aColorKey,
                                                                            const QString &bColorKey)
{
    GradientSpecifier specifier;
    specifier.append(PlistValue(gradient.immutablePropertyList()));
    // The keys go in as a pair or not at all, since one key alone would make a two-element array
    // that verifyGradientSpecifier() refuses.
    if (!aColorKey.isEmpty() && !bColorKey.isEmpty()) {
        specifier.append(PlistValue::string(aColorKey));
        specifier.append(PlistValue::string(bColorKey));
    }
    return specifier;
}

// The marker is not looked at, so [d, a, b, marker] gives the same gradient as [d, a, b]; a caller
// that cares asks nothingPick(). Null is a normal result for the one-element form and has to be
// handled.
std::shared_ptr<const CLVGradientFill> CLVGradientPickToolbarView::gradientFillFromSpecifierArray(const GradientSpecifier &specifier,
                                                                                                 const QString &colorListName)
{
    const std::optional<PlistDictionary> dictionary = gradientDictionaryWithSpecifierArray(specifier);
    if (specifier.count() < 2 || !dictionary)
        return nullptr;
    CLVMutableGradientFill gradient(*dictionary);
    // Black and white replace the dictionary's own colours first, so an end whose key is not in
    // the list keeps a defined colour. If only the start key is found, the gradient runs from that
    // colour to white.
    gradient.setStartGradientColor(Color::srgb(0, 0, 0));
    gradient.setEndGradientColor(Color::srgb(1, 1, 1));
    if (const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName)) {
        if (const std::optional<Color> start = list->colorWithKey(startColorKeyWithSpecifierArray(specifier, colorListName)))
            gradient.setStartGradientColor(start);
        if (const std::optional<Color> end = list->colorWithKey(endColorKeyWithSpecifierArray(specifier, colorListName)))
            gradient.setEndGradientColor(end);
    }
    return std::make_shared<const CLVGradientFill>(gradient);
}

QStringList CLVGradientPickToolbarView::recordedSelectionFromSpecifier(const GradientSpecifier &specifier)
{
    QStringList selection;
    for (const PlistValue &element : specifier) {
        if (element.isString()) {
            selection.append(element.toString());
            continue;
        }
        const QByteArray text = plistToData(element, PlistFormat::Xml);
        // One element that fails to convert empties the whole selection, so a partly recorded
        // choice is never returned.
        if (text.isEmpty())
            return {};
        selection.append(QString::fromUtf8(text));
    }
    return selection;
}

// Only the first string is parsed as a property list; the rest are taken as plain strings,
// matching the order in which recordedSelectionFromSpecifier() writes them. The closing check
// turns an empty selection, a first string that does not yield a gradient dictionary, or a key
// since removed from the list into an empty specifier.
GradientSpecifier CLVGradientPickToolbarView::specifierFromRecordedSelection(const QStringList &selection, const QString &colorListName)
{
    GradientSpecifier specifier;
    for (qsizetype i = 0; i < selection.size(); ++i) {
        if (i == 0)
            specifier.append(plistFromData(selection.constFirst().toUtf8()));
        else
            specifier.append(PlistValue::string(selection[i]));
    }
    return verifyGradientSpecifier(specifier, colorListName);
}

} // namespace velloran
