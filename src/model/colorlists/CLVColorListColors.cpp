// Adding, dropping and naming the colours of a list, and its dictionary form.
#include "model/colorlists/CLVColorList.h"

#include "attributes/ColorPropertyList.h"
#include "attributes/ColorTables.h"
#include "attributes/ColorText.h"
#include "foundation/LocalizedStrings.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Two components closer than this are the same colour for dropColor.
constexpr double kDropColorTolerance = 1.0 / 128.0;
// Fits the two-digit suffix of rgbNameWithColor. With the plain name, one RGB name can stand for
// 100 entries.
constexpr int kMaximumNameSuffix = 99;

// Held to 0-1 first: wide-gamut colours converted to sRGB run outside it.
QString nameHex(double component)
{
    return QStringLiteral("%1").arg(colorComponentByte(component), 2, 16, QLatin1Char('0')).toUpper();
}

// The alpha digits that names carry only for a translucent colour.
QString alphaHex(double alpha)
{
    // Decides on the byte and not on the fraction, so an alpha slightly below 1 that still comes
    // out as 255 counts as opaque and adds no digits.
    return colorComponentByte(alpha) <= 254 ? nameHex(alpha) : QString();
}

// Opaque red becomes RGB_FF0000, and a translucent red has two more digits for its alpha. The
// model is not checked here, so the caller must pass an RGB colour.
QString rgbName(const Color &color)
{
    return QStringLiteral("RGB_") + nameHex(color.components[0]) + nameHex(color.components[1]) + nameHex(color.components[2])
           + alphaHex(color.alpha);
}

QString cmykName(const Color &color)
{
    QString name = QStringLiteral("CMYK_");
    for (double component : color.components)
        name += nameHex(component);
    return name + alphaHex(color.alpha);
}

// Catalog and pattern colours match by identity, component colours by model and then by value. A
// difference of one byte step (1 / 255, about 0.0039) still matches, while two steps (about
// 0.00784) just exceed the 1 / 128 limit (about 0.00781). Alpha takes no part in the comparison.
bool droppedColorMatches(const Color &dropped, const Color &entry)
{
    if (dropped.kind() != entry.kind())
        return false;
    if (dropped.kind() != ColorKind::Component)
        return dropped.identity == entry.identity;
    if (dropped.model() != entry.model())
        return false;
    const int count = dropped.componentCount();
    for (int i = 0; i < count; ++i) {
        if (std::abs(dropped.components[std::size_t(i)] - entry.components[std::size_t(i)]) > kDropColorTolerance)
            return false;
    }
    return true;
}

} // namespace

// Starts with "?" as the list's plain name and keeps the requested name as its CLV name. Keys and
// colours are copied from the saved list, so later changes do not reach that list; when nothing is
// saved under the name, the result is empty.
CLVColorList CLVColorList::makeWithNameCLV(const QString &name)
{
    CLVColorList list(QStringLiteral("?"));
    list.setCLVColorListName(name);
    if (const std::shared_ptr<const CLVColorList> saved = savedColorListNamed(name)) {
        list.keys_ = saved->keys_;
        list.colors_ = saved->colors_;
    }
    return list;
}

// A key that is already present keeps its position and gets the new colour, and the index is
// ignored.
void CLVColorList::insertColorForKey(const QString &key, const Color &color, Index index)
{
    if (const Index found = indexOfKey(key); found != kNotFound) {
        colors_[std::size_t(found)] = color;
        return;
    }
    // Out-of-range positions are pulled in: with three colours, -1 becomes 0 and 10 becomes 3, the
    // end. Both containers then take the entry at the same position, because keys_[i] has to
    // belong to colors_[i].
    const Index at = std::clamp<Index>(index, 0, count());
    keys_.insert(at, key);
    colors_.insert(colors_.begin() + std::ptrdiff_t(at), color);
}

void CLVColorList::removeColorWithKey(const QString &key)
{
    const Index index = indexOfKey(key);
    if (index == kNotFound)
        return;
    keys_.removeAt(index);
    colors_.erase(colors_.begin() + std::ptrdiff_t(index));
}

// Returns false, with the list unchanged, for a colour that is not made of components, a space
// outside the supported range or a refused duplicate. With duplicates allowed, a second opaque red
// is stored as RGB_FF0000_01.
bool CLVColorList::addColor(const Color &color, bool allowDups)
{
    if (color.kind() != ColorKind::Component)
        return false;
    const CLVSupportedColorSpace space = supportedColorSpaceOfColor(color);
    // Compares the numeric values of the spaces, so it depends on Gray and SRGB staying the lowest
    // and highest supported ones. What passes and is neither grey nor CMYK is named as RGB below.
    if (std::int32_t(space) < std::int32_t(CLVSupportedColorSpace::Gray)
        || std::int32_t(space) > std::int32_t(CLVSupportedColorSpace::SRGB))
        return false;
    if (!allowDups && std::any_of(colors_.begin(), colors_.end(), [&color](const Color &stored) { return colorsAreEqual(stored, color); }))
        return false;
    QString name;
    switch (space) {
    case CLVSupportedColorSpace::Gray:
        name = grayNameWithColor(color);
        break;
    case CLVSupportedColorSpace::CMYK:
        name = cmykNameWithColor(color);
        break;
    default:
        name = rgbNameWithColor(color);
        break;
    }
    if (name.isEmpty())
        return false;
    // A grey or CMYK name the list already holds is not numbered: the colour takes that key's place.
    setColorForKey(name, color);
    return true;
}

void CLVColorList::dropColor(const Color &color)
{
    // CMYK colours are never removed: their four components would need a tolerance of their own.
    if (color.kind() == ColorKind::Component && color.componentCount() >= 4)
        return;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        // Stops after the first match, so a second entry of the same colour stays. Returning at
        // once also means the loop does not go on with positions that the removal has shifted.
        if (droppedColorMatches(color, colors_[i])) {
            keys_.removeAt(qsizetype(i));
            colors_.erase(colors_.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

CLVColorList CLVColorList::duplicateWithNewName(const QString &name) const
{
    CLVColorList copy(name);
    for (std::size_t i = 0; i < colors_.size(); ++i)
        copy.insertColorForKey(keys_[qsizetype(i)], colors_[i], 0);
    return copy;
}

// Half grey, opaque, gives GRAY_0.50_1.00; unlike the hex names, this one carries the alpha even
// when it is 1. With two decimals, whites of 0.501 and 0.504 share a name.
QString CLVColorList::grayNameWithColor(const Color &color) const
{
    const double white = std::clamp(color.components[0], 0.0, 1.0);
    const double alpha = std::clamp(color.alpha, 0.0, 1.0);
    return QString::asprintf("GRAY_%.2f_%.2f", white, alpha);
}

QString CLVColorList::rgbNameWithColor(const Color &color) const
{
    const QString name = rgbName(color);
    if (indexOfKey(name) == kNotFound)
        return name;
    // Takes the lowest free number, so a suffix freed by a removal is used again.
    for (int suffix = 1; suffix <= kMaximumNameSuffix; ++suffix) {
        const QString numbered = name + QString::asprintf("_%02d", suffix);
        if (indexOfKey(numbered) == kNotFound)
            return numbered;
    }
    // With the plain name and 99 numbers taken, the plain name is returned although it is in use,
    // and addColor then replaces the colour stored there.
    qWarning("Color list overfull");
    return name;
}

QString CLVColorList::cmykNameWithColor(const Color &color) const
{
    return cmykName(color);
}

QString CLVColorList::colorNameWithRGBColor(const Color &color)
{
    return rgbName(color);
}

QString CLVColorList::colorNameWithCMYKColor(const Color &color)
{
    return cmykName(color);
}

// Names a colour without looking at a list, so the result carries no number and may equal a key in
// use. Greys have no hex form here and get the text of colorDescription.
QString CLVColorList::colorNameWithColor(const Color &color)
{
    switch (color.kind()) {
    case ColorKind::Catalog:
        return QStringLiteral("%1 %2").arg(clvLocalizedString(color.catalogName()), color.catalogColorName());
    case ColorKind::Pattern:
        return clvLocalizedString(QStringLiteral("Pattern"));
    case ColorKind::Component:
        break;
    }
    switch (color.model()) {
    case ColorModel::RGB:
        return rgbName(color);
    case ColorModel::CMYK:
        return cmykName(color);
    case ColorModel::Gray:
        break;
    }
    return colorDescription(color);
}

// The list's own name shares the dictionary with the colours under a reserved key, and is left out
// when empty. Colours that have no property list form are skipped.
PlistDictionary CLVColorList::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    if (!clvColorListName_.isEmpty())
        dictionary.insert(QString::fromLatin1(kColorListOwnNameKey), PlistValue::string(clvColorListName_));
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        if (std::optional<PlistDictionary> color = propertyListFromColor(colors_[i]))
            dictionary.insert(keys_[qsizetype(i)], std::move(*color));
    }
    return dictionary;
}

// Replaces the whole content: earlier entries are cleared before reading, and the name becomes
// empty if the dictionary holds none. Entries that do not decode to a colour are passed over, and
// the rest are added in the order the dictionary is walked.
void CLVColorList::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    const PlistValue &ownName = dictionary.value(QString::fromLatin1(kColorListOwnNameKey));
    clvColorListName_ = ownName.isString() ? ownName.toString() : QString();
    keys_.clear();
    colors_.clear();
    for (const auto &[key, value] : dictionary) {
        if (key == QLatin1String(kColorListOwnNameKey) || key.isEmpty())
            continue;
        if (std::optional<Color> color = colorFromPropertyList(value))
            setColorForKey(key, *color);
    }
}

} // namespace velloran
