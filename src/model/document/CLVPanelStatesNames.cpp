// The names of the four interface options the palette states store: what new drawings start
// from, where they stand, what a move draws and what a double click does.
#include "model/document/CLVPanelStates.h"

#include "foundation/LocalizedStrings.h"

#include <span>
#include <utility>

namespace velloran {

namespace {

struct OptionName {
    std::int32_t code;
    const char *name;
};

// Code 6 of new drawings shares the name of 0; reading a name never yields it.
constexpr OptionName kNewDrawingsNames[] = {{0, "Default"}, {1, "Wide"},    {2, "Full Screen"}, {3, "Second Screen"},
                                            {4, "Third Screen"}, {5, "Current"}, {6, "Default"}};
constexpr OptionName kPositionNewDrawingsNames[] = {{8832, "Top Left"}, {8833, "Drawing Center"}, {8834, "Bottom Left"}};
constexpr OptionName kMoveImageNames[] = {{0, "Full Image"},        {1, "Faint Image"},      {2, "Dashed Rectangle"},
                                          {3, "Image & Rectangle"}, {4, "Shaded & Dashed"}, {5, "All Effects"},
                                          {6, "Live Graphic"}};
constexpr OptionName kDoubleClickNames[] = {{311, "Nothing"}, {312, "Text"}};

QString optionText(const char *name, bool localize)
{
    const QString plain = QString::fromLatin1(name);
    return localize ? clvLocalizedString(plain) : plain;
}

std::optional<QString> optionName(std::span<const OptionName> table, std::int32_t code, bool localize)
{
    for (const OptionName &entry : table) {
        if (entry.code == code)
            return optionText(entry.name, localize);
    }
    return std::nullopt;
}

std::int32_t optionCode(std::span<const OptionName> table, const QString &name, bool localize, std::int32_t fallback)
{
    for (const OptionName &entry : table) {
        if (optionText(entry.name, localize) == name)
            return entry.code;
    }
    return fallback;
}

QStringList optionNames(std::span<const OptionName> table)
{
    QStringList names;
    names.reserve(qsizetype(table.size()));
    for (const OptionName &entry : table)
        names.append(optionText(entry.name, true));
    return names;
}

} // namespace

std::optional<QString> CLVPanelStates::nuDrawingsName(std::int32_t code, bool localize)
{
    return optionName(kNewDrawingsNames, code, localize);
}

std::int32_t CLVPanelStates::nuDrawingsFromString(const QString &name, bool localize)
{
    return optionCode(kNewDrawingsNames, name, localize, 0);
}

QStringList CLVPanelStates::nuDrawingsNameStrings()
{
    static const QStringList names = optionNames(std::span(kNewDrawingsNames).first(6));
    return names;
}

std::optional<QString> CLVPanelStates::positionNewDrawingsName(std::int32_t code, bool localize)
{
    return optionName(kPositionNewDrawingsNames, code, localize);
}

std::int32_t CLVPanelStates::positionNewDrawingsFromString(const QString &name, bool localize)
{
    return optionCode(kPositionNewDrawingsNames, name, localize, 8832);
}

QStringList CLVPanelStates::positionNewDrawingsNameStrings() { return optionNames(kPositionNewDrawingsNames); }

// The stored name of every code, "Full Image" included, is the plain literal: a name stored
// under one language must read back the same under another.
std::optional<QString> CLVPanelStates::moveImageName(std::int32_t code, bool localize)
{
    return optionName(kMoveImageNames, code, localize);
}

std::int32_t CLVPanelStates::moveImageFromString(const QString &name, bool localize)
{
    return optionCode(kMoveImageNames, name, localize, 6);
}

QStringList CLVPanelStates::moveImageNameStrings() { return optionNames(kMoveImageNames); }

std::optional<QString> CLVPanelStates::performAtDoubleClickName(std::int32_t code, bool localize)
{
    return optionName(kDoubleClickNames, code, localize);
}

std::int32_t CLVPanelStates::performAtDoubleClickFromString(const QString &name, bool localize)
{
    // Only the name of "do nothing" turns text insertion off.
    return optionText(kDoubleClickNames[0].name, localize) == name ? 311 : 312;
}

QStringList CLVPanelStates::performAtDoubleClickNameStrings()
{
    static const QStringList names = optionNames(kDoubleClickNames);
    return names;
}

} // namespace velloran
