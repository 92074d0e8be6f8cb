/*
 * Keeps the size, colour depth and colour list name of a Windows bitmap, and turns them into a
 * property list and back. One table of depths supplies the titles, bits per pixel and colour
 * counts, and both directions of the title lookup go through it. The list name is separate state:
 * setting the depth leaves it alone, so syncColorList() has to follow when the name should match
 * the new depth.
 */
#include "formats/export/CLVWinImageSpec.h"

#include "formats/export/CLVExport.h"
#include "foundation/LocalizedStrings.h"

#include <array>

namespace velloran {

namespace {

struct WinDepthRow {
    WinImageColorDepth depth;
    int bits;
    int entries;
    const char *title;
};
// Row order is the order of the titles in colorDepthWISNames(). The titles are also what property
// lists store, so a reworded title makes older lists read as 256 colours. Zero entries means no
// colour table: the BMP export then looks up no colour list.
constexpr std::array<WinDepthRow, 5> kWinDepthRows = {{
    {WinImageColorDepth::BlackAndWhite, 1, 2, "Black & White"},
    {WinImageColorDepth::Colors16, 4, 16, "16 Colors"},
    {WinImageColorDepth::Colors256, 8, 256, "256 Colors"},
    {WinImageColorDepth::Millions, 24, 0, "16.7 Million"},
    {WinImageColorDepth::MillionsWithAlpha, 32, 0, "XP Millions With Alpha"},
}};

const WinDepthRow *winDepthRow(WinImageColorDepth depth)
{
    for (const WinDepthRow &row : kWinDepthRows) {
        if (row.depth == depth)
            return &row;
    }
    return nullptr;
}

} // namespace

CLVWinImageSpec::CLVWinImageSpec()
{
    syncColorList();
}

std::unique_ptr<CLVWinImageSpec> CLVWinImageSpec::copy() const
{
    // The copy constructor is protected, which std::make_unique cannot reach, hence the plain new.
    return std::unique_ptr<CLVWinImageSpec>(new CLVWinImageSpec(*this));
}

void CLVWinImageSpec::syncColorList()
{
    // Overwrites any name set before. Black and white has two table entries but no list of its own
    // here, so it keeps the earlier name.
    if (depth_ == WinImageColorDepth::Colors256)
        colorListName_ = CLVExport::nameFromExportColorTable(ExportColorTable::Best256, true);
    else if (depth_ == WinImageColorDepth::Colors16)
        colorListName_ = CLVExport::nameFromExportColorTable(ExportColorTable::Best16, true);
}

PlistDictionary CLVWinImageSpec::propertyListRepresentation() const
{
    PlistDictionary list;
    list.insert(QString::fromLatin1(kWidthWISKey), PlistValue::string(QString::number(qlonglong(width_))));
    list.insert(QString::fromLatin1(kHeightWISKey), PlistValue::string(QString::number(qlonglong(height_))));
    // The untranslated title is written, so the list reads back the same under another interface
    // language.
    list.insert(QString::fromLatin1(kColorDepthWISKey), PlistValue::string(nameFromColorDepthWIS(depth_, false)));
    // An empty name is left out, and loading such a list then keeps the name the receiver already
    // has.
    if (!colorListName_.isEmpty())
        list.insert(QString::fromLatin1(kColorListNameWISKey), PlistValue::string(colorListName_));
    return list;
}

void CLVWinImageSpec::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // A negative or unreadable size reads as 0, as an unsigned integer value of the text does.
    const auto size = [](const PlistValue &value) {
        const qlonglong number = value.toString().trimmed().toLongLong();
        return std::uint64_t(number < 0 ? 0 : number);
    };
    if (propertyList.contains(QString::fromLatin1(kWidthWISKey)))
        width_ = size(propertyList.value(QString::fromLatin1(kWidthWISKey)));
    if (propertyList.contains(QString::fromLatin1(kHeightWISKey)))
        height_ = size(propertyList.value(QString::fromLatin1(kHeightWISKey)));
    if (propertyList.contains(QString::fromLatin1(kColorDepthWISKey)))
        depth_ = colorDepthWISFromName(propertyList.value(QString::fromLatin1(kColorDepthWISKey)).toString(), false);
    // The stored name is taken as it is, without syncColorList(), so a list chosen by hand
    // survives loading.
    if (propertyList.contains(QString::fromLatin1(kColorListNameWISKey)))
        colorListName_ = propertyList.value(QString::fromLatin1(kColorListNameWISKey)).toString();
}

QStringList CLVWinImageSpec::colorDepthWISNames()
{
    // Translated once, on the first call; a later change of language does not alter these titles.
    static const QStringList names = [] {
        QStringList list;
        for (const WinDepthRow &row : kWinDepthRows)
            list.append(clvLocalizedString(QString::fromLatin1(row.title)));
        return list;
    }();
    return names;
}

QString CLVWinImageSpec::nameFromColorDepthWIS(WinImageColorDepth depth, bool localize)
{
    const WinDepthRow *row = winDepthRow(depth);
    if (!row)
        return {};
    const QString title = QString::fromLatin1(row->title);
    return localize ? clvLocalizedString(title) : title;
}

WinImageColorDepth CLVWinImageSpec::colorDepthWISFromName(const QString &name, bool localize)
{
    for (const WinDepthRow &row : kWinDepthRows) {
        // The flag must match how the name was made: a translated title looked up with localize
        // false falls through to 256 colours unless both texts are equal.
        if (name == nameFromColorDepthWIS(row.depth, localize))
            return row.depth;
    }
    return WinImageColorDepth::Colors256;
}

int CLVWinImageSpec::bitsPerPixel(WinImageColorDepth depth)
{
    const WinDepthRow *row = winDepthRow(depth);
    return row ? row->bits : 0;
}

int CLVWinImageSpec::colorTableEntries(WinImageColorDepth depth)
{
    const WinDepthRow *row = winDepthRow(depth);
    return row ? row->entries : 0;
}

std::unique_ptr<CLVWinImageSpec> CLVBMPSpec::copy() const
{
    // Overridden so that copying through a base pointer still gives a CLVBMPSpec.
    return copyBMPSpec();
}

std::unique_ptr<CLVBMPSpec> CLVBMPSpec::copyBMPSpec() const
{
    return std::unique_ptr<CLVBMPSpec>(new CLVBMPSpec(*this));
}

} // namespace velloran
