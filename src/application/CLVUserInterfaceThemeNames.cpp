// The names of a theme's codes: handle shapes, icon styles, sizes and colours, in English as the
// theme dictionary stores them and translated as the theme sheet shows them.
#include "application/CLVUserInterfaceTheme.h"

#include "foundation/LocalizedStrings.h"

#include <array>

namespace velloran {

namespace {

// Translates theme codes to names and back through constant tables in which a name's position
// gives its code; handle shapes add the square shape's code to that position. A single helper
// supplies the text, in English or translated, so a name reads back only with the same localize
// choice it was made with. Colours carry two strings that cannot be derived from one another:
// colour 17 is "CLV_Brush_Handle_Path" in the catalogue but "Brush Host Path" as an element. The
// sheet's colour lookups go through a reordered subset of the table, while the stored-name lookups
// search whole tables and report a miss as none.
struct ThemeColorName {
    const char *catalog;
    const char *element;
};

// By colour index. The element names are stored in files as they stand, misspellings included.
constexpr std::array<ThemeColorName, CLVUserInterfaceTheme::kColorCount> kThemeColorNames{{
    {"CLV_Tool_Button_Background", "Tool Button Background"},
    {"CLV_Tool_Button_Outline", "Tool Button Outline"},
    {"CLV_Layers_Background", "Layers Background"},
    {"CLV_Graphic_Details_Background", "Graphic Details Background"},
    {"CLV_Graphic_Details", "Graphic Details"},
    {"CLV_Graphic_Details_Border", "Graphic Details Border"},
    {"CLV_Graphic_Handle", "Graphic Handle"},
    {"CLV_Second_Graphic_Handle", "Second Graphic Handle"},
    {"CLV_Bezier_Handle", "Bezier Handle"},
    {"CLV_Control_Handle", "Control Handle"},
    {"CLV_Quad_Control_Handle", "Quadradic Bezier Control"},
    {"CLV_Second_Control_Handle", "Second Control Handle"},
    {"CLV_Control_Highlight", "Control Hightlight"},
    {"CLV_Control_Line", "Control Line"},
    {"CLV_Quad_Control_Line", "Quad Bezier Control Line"},
    {"CLV_Virtual_Handles", "Virtual Handles"},
    {"CLV_Gradient_Handle", "Gradient Handle"},
    {"CLV_Brush_Handle_Path", "Brush Host Path"},
    {"CLV_Wall_End_Handles", "Wall End Handles"},
    {"CLV_Connector_Snapped", "Connector Snapped"},
    {"CLV_Connector_Free", "Connector Free"},
    {"CLV_Tick_Mark_Adjust", "Tick Mark Adjust"},
    {"CLV_Tick_Pattern_Adjust", "Tick Pattern Adjust"},
    {"CLV_Generic_Snap", "Generic Snap"},
    {"CLV_Snap_On_Path", "Snap On Path"},
    {"CLV_Snap_Intersection", "Snap Intersection"},
    {"CLV_Snap_Guide_Reference", "Snap Guide Reference"},
    {"CLV_Snap_Vertex", "Snap Vertex"},
    {"CLV_Snap_Guideline", "Snap Guideline"},
    {"CLV_Snap_Bounds", "Snap Bounds"},
    {"CLV_Snap_Intra-vertex", "Snap Intra-vertex"},
    {"CLV_Snap_Orient", "Snap Orient"},
    {"CLV_Snap_Drawing", "Snap Drawing"},
    {"CLV_Light_TextEdit_Background", "Light Text Edit Background"},
    {"CLV_Dark_TextEdit_Background", "Dark Text Edit Background"},
    {"CLV_Text_Stretch", "Text Stretch"},
    {"CLV_Text_Link", "Text Link"},
    {"CLV_Text_Rotate_Handle", "Text Rotate Handle"},
    {"CLV_Tab_Mark", "Tab Mark"},
    {"CLV_Tab_Box", "Tab Box"},
    {"CLV_Tab_Disable", "Tab Disable"},
    {"CLV_Math_Peak_Adjust", "Math Peak Adjust"},
    {"CLV_Rotate_Handle", "Rotate Handle"},
    {"CLV_Group_Indicator", "Group Indicator"},
    {"CLV_Crop_Indicator", "Crop Indicator"},
    {"CLV_Frame_Indicator", "Frame Indicator"},
    {"CLV_Join_Indicator", "Join Indicator"},
    {"CLV_Interactive_Indicator", "Interactive Indicator"},
    {"CLV_Free_Transform", "Free Transform"},
    {"CLV_Pivot_Transform", "Pivot Transform"},
    {"CLV_Blend_Indicator", "Blend Indicator"},
    {"CLV_Bind_Group_Indicator", "Bind Group Indicator"},
    {"CLV_Page_Break", "Page Break"},
    {"CLV_Guides", "Guides"},
    {"CLV_Annotate_Hookup_Line", "Annotate Hookup Line"},
    {"CLV_Annotate_Text_Highlight", "Annotate Text Highlight"},
    {"CLV_Handle_Outline", "Handle Outline"},
    {"CLV_Attribute_Bar", "Attribute Bar"},
    {"CLV_Attribute_Buttons", "Attribute Buttons"},
    {"CLV_Freeze_Interactive", "Freeze Interactive"},
    {"CLV_Separator_Color", "Separator"},
}};

// By size index, so reordering the entries changes what existing indices mean. kSizeCount fixes
// the length: an extra name does not compile, while a missing one would leave a null pointer at
// the end.
constexpr std::array<const char *, CLVUserInterfaceTheme::kSizeCount> kThemeSizeNames{
    "Handles", "Page Break", "Canvas Border", "Group Border", "Bezier Control Line", "Tool Button",
};

// The name tables end in one blank entry past their last code.
constexpr char kThemeBlankName[] = "  ";

// In the order of the shape codes, starting at kSquareHandleShape rather than at zero.
constexpr std::array<const char *, 2> kHandleShapeNames{"Square", "Round"};
// By icon theme code, starting at zero; "Highlight" is therefore also what an unknown name reads
// as.
constexpr std::array<const char *, 3> kIconThemeNames{"Highlight", "Monochrome", "Color"};

// The colours the sheet lists, in its order. 10 and 14 (the quadratic path's colours) are not
// among them and no name leads to them.
constexpr std::array<Index, 59> kListedThemeColors{
    0,  1,  4,  3,  5,  2,  6,  7,  8,  9,  11, 12, 13, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
    42, 43, 44, 45, 46, 47, 59, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60,
};

// The English text itself is the key for the translation, so rewording a table entry also changes
// which translation is looked up.
QString themeNameText(const char *english, bool localize)
{
    const QString name = QString::fromLatin1(english);
    return localize ? clvLocalizedString(name) : name;
}

// Keeps the table's order, so position i in the list is the translation of names[i].
QStringList localizedThemeNames(std::span<const char *const> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(themeNameText(name, true));
    return list;
}

// The code whose name equals the text, by position in the table; fallback when none does.
template <std::size_t N>
int themeCodeOfName(const std::array<const char *, N> &names, QStringView name, bool localize, int fallback)
{
    // The first match wins: if two entries had the same translation, the later one could not be
    // reached by its localized name.
    for (std::size_t i = 0; i < N; ++i) {
        // The comparison is exact, case included: "round" does not match "Round".
        if (themeNameText(names[i], localize) == name)
            return int(i);
    }
    return fallback;
}

} // namespace

std::optional<QString> CLVUserInterfaceTheme::nameFromHandleShape(std::int32_t shape, bool localize)
{
    // The two codes are tested one by one, so any other value gives none instead of indexing the
    // table.
    if (shape == kSquareHandleShape)
        return themeNameText(kHandleShapeNames[0], localize);
    if (shape == kRoundHandleShape)
        return themeNameText(kHandleShapeNames[1], localize);
    return std::nullopt;
}

std::int32_t CLVUserInterfaceTheme::handleShapeFromName(QStringView name, bool localize)
{
    // The fallback of -1 keeps a miss apart from position 0, which is "Square".
    const int position = themeCodeOfName(kHandleShapeNames, name, localize, -1);
    // "Round" is at position 1 and gives kSquareHandleShape + 1, which requires the round code to
    // follow the square one directly. An unknown name gives 0.
    return position < 0 ? 0 : kSquareHandleShape + position;
}

const QStringList &CLVUserInterfaceTheme::allNamesHandleShape()
{
    // Built on the first call and kept for the rest of the run, so the reference stays valid and
    // the translations are those of that first call.
    static const QStringList names = localizedThemeNames(kHandleShapeNames);
    return names;
}

std::optional<QString> CLVUserInterfaceTheme::nameFromIconTheme(std::int32_t theme, bool localize)
{
    // The range is checked before the cast to an unsigned index, where a negative code would turn
    // into a huge one.
    if (theme < 0 || theme >= std::int32_t(kIconThemeNames.size()))
        return std::nullopt;
    return themeNameText(kIconThemeNames[std::size_t(theme)], localize);
}

std::int32_t CLVUserInterfaceTheme::iconThemeFromName(QStringView name, bool localize)
{
    // An unknown name gives 0, the same answer as "Highlight"; the caller cannot tell them apart.
    return themeCodeOfName(kIconThemeNames, name, localize, 0);
}

const QStringList &CLVUserInterfaceTheme::allNamesIconTheme()
{
    static const QStringList names = localizedThemeNames(kIconThemeNames);
    return names;
}

std::optional<QString> CLVUserInterfaceTheme::nameFromUserInterfaceSize(int index, bool localize)
{
    if (index >= 0 && index < kSizeCount)
        return themeNameText(kThemeSizeNames[std::size_t(index)], localize);
    // One past the last code is the blank entry, which is never translated. With six sizes, 5
    // gives "Tool Button", 6 the blank name and 7 none.
    if (index == kSizeCount)
        return QString::fromLatin1(kThemeBlankName);
    return std::nullopt;
}

int CLVUserInterfaceTheme::userInterfaceSizeFromName(QStringView name, bool localize)
{
    // The blank name is not in the table, so it reads back as 0 and not as kSizeCount; an unknown
    // name does the same. storedSizeIndexOfName tells a miss from "Handles".
    return themeCodeOfName(kThemeSizeNames, name, localize, 0);
}

const QStringList &CLVUserInterfaceTheme::allUserInterfaceSizes()
{
    static const QStringList names = localizedThemeNames(kThemeSizeNames);
    return names;
}

std::optional<QString> CLVUserInterfaceTheme::nameFromUserInterfaceColor(Index index, bool localize)
{
    // Covers the whole table, so colours 10 and 14 do get a name here although the sheet does not
    // list them.
    if (index >= 0 && index < kColorCount)
        return themeNameText(kThemeColorNames[std::size_t(index)].element, localize);
    if (index == kColorCount)
        return QString::fromLatin1(kThemeBlankName);
    return std::nullopt;
}

Index CLVUserInterfaceTheme::userInterfaceColorFromName(QStringView name, bool localize)
{
    // Returns the colour index held in the list, not the position in it: "Graphic Details" is
    // found at position 2 and gives 4.
    for (const Index index : kListedThemeColors) {
        if (themeNameText(kThemeColorNames[std::size_t(index)].element, localize) == name)
            return index;
    }
    // Also reached for the names of colours 10 and 14 and for the blank name, so 0 can mean either
    // "Tool Button Background" or no match.
    return 0;
}

const QStringList &CLVUserInterfaceTheme::allNamesUserInterfaceColor()
{
    // In the sheet's order, so a row number is not a colour index: row 46 is "Freeze Interactive",
    // colour 59. Convert a chosen row by its name or through kListedThemeColors.
    static const QStringList names = [] {
        QStringList list;
        for (const Index index : kListedThemeColors)
            list.append(themeNameText(kThemeColorNames[std::size_t(index)].element, true));
        return list;
    }();
    return names;
}

std::optional<Index> CLVUserInterfaceTheme::storedColorIndexOfName(QStringView name)
{
    // Searches the full table, unlike userInterfaceColorFromName: "Quadradic Bezier Control" gives
    // 10 here and 0 there. Only the English spelling matches, so the result does not depend on the
    // user's language.
    for (std::size_t i = 0; i < kThemeColorNames.size(); ++i) {
        if (QLatin1String(kThemeColorNames[i].element) == name)
            return Index(i);
    }
    return std::nullopt;
}

std::optional<int> CLVUserInterfaceTheme::storedSizeIndexOfName(QStringView name)
{
    // Position 0 is a real size, so the miss is marked with -1 and then turned into none.
    const int index = themeCodeOfName(kThemeSizeNames, name, false, -1);
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

std::optional<QString> CLVUserInterfaceTheme::catalogNameOfUserInterfaceColor(Index index)
{
    // The blank entry at kColorCount has no catalogue name, so that index gives none here although
    // nameFromUserInterfaceColor answers it.
    if (index < 0 || index >= kColorCount)
        return std::nullopt;
    return QString::fromLatin1(kThemeColorNames[std::size_t(index)].catalog);
}

} // namespace velloran
