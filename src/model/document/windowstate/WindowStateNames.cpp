/*
 * Translates between the numbers of small window enumerations and their names, through two tables
 * whose positions are the numbers. Both directions go through windowStateNameText, so a name made
 * with localize set is found again only when it is looked up with localize set, unless its two
 * forms read the same.
 */
#include "model/document/windowstate/WindowStateNames.h"

#include "foundation/LocalizedStrings.h"

#include <array>

namespace velloran {

namespace {

constexpr std::array<const char *, 4> kCursorModeNames = {"Nothing", "Full Screen", "Ruler Edge", "To Ruler"};
constexpr std::array<const char *, 3> kGraphicSpecifierNames = {"Index", "Name", "UUID"};

QString windowStateNameText(const char *name, bool localize)
{
    const QString text = QString::fromLatin1(name);
    return localize ? clvLocalizedString(text) : text;
}

} // namespace

QString nameFromCursorMode(std::int32_t mode, bool localize)
{
    if (mode < 0 || mode >= std::int32_t(kCursorModeNames.size()))
        return QString::fromLatin1(kCursorModeNames[0]);
    return windowStateNameText(kCursorModeNames[std::size_t(mode)], localize);
}

std::int32_t cursorModeFromName(const QString &name, bool localize)
{
    // The search starts at 1 because 0 is also the answer for no match, so "Nothing" and unknown
    // text end the same way.
    for (std::int32_t mode = 1; mode < std::int32_t(kCursorModeNames.size()); ++mode) {
        if (windowStateNameText(kCursorModeNames[std::size_t(mode)], localize) == name)
            return mode;
    }
    return 0;
}

const QStringList &allCursorModeNames()
{
    // The list is filled at the first call, so its texts stay in the language in force then.
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : kCursorModeNames)
            list.append(windowStateNameText(name, true));
        return list;
    }();
    return names;
}

QString graphicSpecifierName(std::int32_t specifier, bool localize)
{
    if (specifier < 0 || specifier >= std::int32_t(kGraphicSpecifierNames.size()))
        return {};
    return windowStateNameText(kGraphicSpecifierNames[std::size_t(specifier)], localize);
}

std::int32_t graphicSpecifierFromString(const QString &text, bool localize)
{
    for (std::int32_t specifier = 1; specifier < std::int32_t(kGraphicSpecifierNames.size()); ++specifier) {
        if (windowStateNameText(kGraphicSpecifierNames[std::size_t(specifier)], localize) == text)
            return specifier;
    }
    return 0;
}

} // namespace velloran
