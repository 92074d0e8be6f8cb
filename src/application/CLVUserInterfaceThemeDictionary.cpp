// The theme dictionary, written against the reference colours and read back from them, and the
// diagnostic description.
#include "application/CLVUserInterfaceTheme.h"

#include "attributes/ColorPropertyList.h"
#include "attributes/ColorText.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Turns a theme into a property-list dictionary and back, and renders it as text for diagnostics.
// Writing leaves out colours equal to the reference ones and reading starts from those same
// reference entries, so both directions must use one reference set. Element, shape and icon names
// go through the lookups unlocalized both ways, which keeps a dictionary independent of the user's
// language. Reading replaces sizes, colours, shape and icon style outright, while the theme's name
// and outline flag keep their former values when the dictionary has no usable entry.
constexpr char kThemeYes[] = "YES";
constexpr char kThemeNo[] = "NO";

QString themeKey(const char *key)
{
    return QString::fromLatin1(key);
}

// A stored size: a number, or number text; none for anything else and for values that are not
// finite.
std::optional<double> storedThemeSize(const PlistValue &value)
{
    double size = 0;
    switch (value.type()) {
    case PlistValue::Type::Real:
        size = value.toReal();
        break;
    case PlistValue::Type::Integer:
        size = double(value.toInteger());
        break;
    case PlistValue::Type::String: {
        bool ok = false;
        // Surrounding blanks are allowed, so " 1.5 " reads as 1.5, but the whole remaining text
        // must be a number: "1.5 pt" gives none.
        size = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    // Qt parses the texts "inf" and "nan" successfully, so the ok flag alone is not enough. A NaN
    // let through here would not be caught by the later clamping.
    return std::isfinite(size) ? std::optional<double>(size) : std::nullopt;
}

// Held to the range the theme sheet offers for the size, so that no stored number asks for
// handles or tool cells thousands of points wide.
double clampedThemeSize(int index, double size)
{
    // The tool button size is a scale factor with its own narrow range: a stored 3 becomes 1.5
    // there but stays 3 for the other sizes, where 20 becomes 16 and -2 becomes 0.
    if (index == int(UserInterfaceSize::ToolButton))
        return std::clamp(size, CLVUserInterfaceTheme::kSmallestToolButtonSize, CLVUserInterfaceTheme::kLargestToolButtonSize);
    return std::clamp(size, CLVUserInterfaceTheme::kSmallestSize, CLVUserInterfaceTheme::kLargestSize);
}

bool colorIsFinite(const Color &color)
{
    // One component or alpha that is not finite rejects the whole colour, and the reader then
    // keeps the entry it already has.
    return std::all_of(color.components.begin(), color.components.end(), [](double c) { return std::isfinite(c); })
        && std::isfinite(color.alpha);
}

std::optional<QString> storedThemeName(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(themeKey(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

PlistDictionary CLVUserInterfaceTheme::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    if (name_)
        dictionary.insert(themeKey(kThemeNameKey), PlistValue::string(*name_));
    dictionary.insert(themeKey(kThemeOutlineHandlesKey), PlistValue::string(themeKey(outlineHandles_ ? kThemeYes : kThemeNo)));
    // A shape code without a name leaves the key out, and such a dictionary reads back with square
    // handles.
    if (const std::optional<QString> shape = nameFromHandleShape(handleShape_, false))
        dictionary.insert(themeKey(kThemeHandleShapeKey), PlistValue::string(*shape));
    if (const std::optional<QString> icons = nameFromIconTheme(iconTheme_, false))
        dictionary.insert(themeKey(kThemeIconThemeKey), PlistValue::string(*icons));

    PlistArray sizes;
    for (int index = 0; index < kSizeCount; ++index) {
        PlistDictionary entry;
        // The unchecked dereference relies on every index below kSizeCount having a name.
        entry.insert(themeKey(kThemeElementNameKey), PlistValue::string(*nameFromUserInterfaceSize(index, false)));
        // uiSize answers 1 where the blob is missing or too short, so six entries are written even
        // for a theme without sizes.
        entry.insert(themeKey(kThemeElementSizeKey), PlistValue::real(uiSize(index)));
        sizes.append(PlistValue(entry));
    }
    dictionary.insert(themeKey(kThemeSizesKey), PlistValue(sizes));

    // Only the colours that differ from the reference: a theme file stays small, and a colour the
    // user never changed keeps following the built-in one.
    PlistArray colors;
    const std::shared_ptr<const ColorArray> &reference = referenceColors();
    const Index count = colors_ ? Index(colors_->size()) : 0;
    // An array longer than the reference has colours with nothing to compare against. Writing them
    // all skips the comparison and so keeps the index inside the reference array.
    const bool writeAll = Index(reference->size()) < count;
    for (Index index = 0; index < count; ++index) {
        const Color &color = (*colors_)[std::size_t(index)]->color;
        // Compares values, not entries: a colour set back to its reference value is left out, and
        // reads back as the built-in entry with its built-in not-main form.
        if (!writeAll && colorsAreEqual(color, (*reference)[std::size_t(index)]->color))
            continue;
        const std::optional<QString> element = nameFromUserInterfaceColor(index, false);
        std::optional<PlistDictionary> entry = propertyListFromColor(color);
        if (!element || !entry)
            continue;
        entry->insert(themeKey(kThemeElementNameKey), PlistValue::string(*element));
        colors.append(PlistValue(*entry));
    }
    if (!colors.isEmpty())
        dictionary.insert(themeKey(kThemeColorsKey), PlistValue(colors));
    return dictionary;
}

void CLVUserInterfaceTheme::loadPropertyListRepresentation(const PlistValue &value)
{
    // Static so that the reference taken below stays valid for the whole call.
    static const PlistDictionary kNoEntries;
    const PlistDictionary &dictionary = value.isDictionary() ? value.toDictionary() : kNoEntries;

    SizeBlob sizes(std::size_t(kSizeCount), 1.0);
    for (const PlistValue &item : dictionary.value(themeKey(kThemeSizesKey)).toArray()) {
        const PlistDictionary &entry = item.toDictionary();
        const PlistValue &name = entry.value(themeKey(kThemeElementNameKey));
        const int index = name.isString() ? storedSizeIndexOfName(name.toString()).value_or(-1) : -1;
        const std::optional<double> size = storedThemeSize(entry.value(themeKey(kThemeElementSizeKey)));
        // An unknown name or unreadable size is skipped, leaving 1 or what an earlier item set. Of
        // two readable items with the same name, the later wins.
        if (index >= 0 && size)
            sizes[std::size_t(index)] = clampedThemeSize(index, *size);
    }
    sizes_ = std::make_shared<const SizeBlob>(std::move(sizes));

    // The colours the dictionary does not name stay the very entries of the built-in themes, so
    // their not-main forms keep working.
    ColorArray colors = *referenceColors();
    for (const PlistValue &item : dictionary.value(themeKey(kThemeColorsKey)).toArray()) {
        if (!item.isDictionary())
            continue;
        const PlistValue &name = item.toDictionary().value(themeKey(kThemeElementNameKey));
        const Index index = name.isString() ? storedColorIndexOfName(name.toString()).value_or(-1) : -1;
        const std::optional<Color> color = colorFromPropertyList(item);
        if (index < 0 || index >= Index(colors.size()) || !color || !colorIsFinite(*color))
            continue;
        // The entry is new even when its colour equals the reference, so the identity test for
        // windows that are not main counts it as changed. The drawn form is made here together
        // with the colour and must match it.
        colors[std::size_t(index)] = std::make_shared<const Entry>(Entry{*color, graphicsColorFromColor(*color)});
    }
    // The finished array is installed as a new object, so themes sharing the former one don't
    // change.
    colors_ = std::make_shared<const ColorArray>(std::move(colors));

    const PlistValue &outline = dictionary.value(themeKey(kThemeOutlineHandlesKey));
    // Only the exact text "YES" turns outlines on; other text turns them off. A value that is
    // neither text nor a boolean leaves the flag as it was.
    if (outline.isString())
        outlineHandles_ = outline.toString() == QLatin1String(kThemeYes);
    else if (outline.type() == PlistValue::Type::Boolean)
        outlineHandles_ = outline.toBoolean();

    const std::optional<QString> shape = storedThemeName(dictionary, kThemeHandleShapeKey);
    // A name that is no shape's reads as no name: the shape it gives must write back as itself.
    const std::int32_t named = shape ? handleShapeFromName(*shape, false) : 0;
    // A missing shape and an unknown one both end as square, although a default-constructed theme
    // has round handles.
    handleShape_ = nameFromHandleShape(named, false) ? named : kSquareHandleShape;
    const std::optional<QString> icons = storedThemeName(dictionary, kThemeIconThemeKey);
    iconTheme_ = icons ? iconThemeFromName(*icons, false) : std::int32_t(UserInterfaceIconTheme::Highlight);
    if (std::optional<QString> name = storedThemeName(dictionary, kThemeNameKey))
        name_ = std::move(name);
    notMainColors_ = referenceNotMainColors();
}

QString CLVUserInterfaceTheme::description() const
{
    // A theme without colours or sizes counts as having none, so its text is just the heading and
    // the icon style.
    const Index count = colors_ ? Index(colors_->size()) : 0;
    QString text = QStringLiteral("User Interface Theme with name: ...%1...,\noutline handles: %2 color count: %3\n")
                       .arg(name_.value_or(QStringLiteral("(null)")))
                       .arg(outlineHandles_ ? 1 : 0)
                       .arg(count);
    for (Index index = 0; index < count; ++index)
        text += QStringLiteral("\ncolor index: %1\n").arg(index) + colorDescription((*colors_)[std::size_t(index)]->color);
    const Index sizeCount = sizes_ ? Index(sizes_->size()) : 0;
    for (Index index = 0; index < sizeCount; ++index)
        text += QStringLiteral("size index: %1 size value: %2\n").arg(index).arg((*sizes_)[std::size_t(index)], 0, 'f', 6);
    text += QStringLiteral("\nIcon Theme: %1\n").arg(nameFromIconTheme(iconTheme_, false).value_or(QStringLiteral("(null)")));
    return text;
}

} // namespace velloran
