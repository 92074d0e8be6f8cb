/*
 * Builds character titles and the menu lists made of them by walking the 16-bit codes a font
 * covers and keeping those of the wanted kind. Two coverages take part: the listed font's decides
 * which codes appear, and the menu font's decides whether a title shows the character or spells
 * out a name. Finished lists stay in a map for the life of the program.
 */
#include "text/fonts/CharacterNames.h"

#include "text/fonts/SymbolFontMapping.h"

#include <QFont>
#include <QFontDatabase>

#include <map>
#include <tuple>

namespace velloran {

namespace {

constexpr double kCharacterMenuPointSize = 9;

// Some controls, such as 11 and 153, have no entry and get the title "....". The space is the one
// entry that is not a control.
const std::map<char32_t, const char *> &characterControlNames()
{
    static const std::map<char32_t, const char *> names{
        {0, "NULL"}, {1, "Start of Heading"}, {2, "Start of Text"}, {3, "End of Text"}, {4, "End of Transmission"},
        {5, "Enquiry"}, {6, "Acknowledge"}, {7, "Bell"}, {8, "Backspace"}, {9, "Tab"}, {10, "Return"},
        {12, "Form Feed (FF)"}, {13, "Carriage Return (CR)"}, {14, "Shift Out"}, {15, "Shift In"},
        {16, "Data Link Escape"}, {17, "Device Control One"}, {18, "Device Control Two"}, {19, "Device Control Three"},
        {20, "Device Control Four"}, {21, "Negative Acknowledge"}, {22, "Synchronous Idle"},
        {23, "End of Transmission Block"}, {24, "Cancel"}, {25, "End of Medium"}, {26, "Substitute"}, {27, "Escape"},
        {28, "Information Separator Four"}, {29, "Information Separator Three"}, {30, "Information Separator Two"},
        {31, "Information Separator One"}, {32, "Space"}, {127, "Delete"}, {130, "Break Permitted Here"},
        {131, "No Break Here"}, {133, "Next Line (NEL)"}, {134, "Start Of Selected Area"}, {135, "End of Selected Area"},
        {136, "Character Tabulation Set"}, {137, "Char Tab Justified"}, {138, "Line Tabulation Set"},
        {139, "Partial Line Forward"}, {140, "Partial Line Backward"}, {141, "Reverse Line Feed"},
        {142, "Single Shift Two"}, {143, "Single Shift Three"}, {144, "Device Control String"},
        {145, "Private Use One"}, {146, "Private Use Two"}, {147, "Set Transmit State"}, {148, "Cancel Character"},
        {149, "Message Waiting"}, {150, "Start of Guarded Area"}, {151, "End of Guarded Area"},
        {152, "Start of String"}, {154, "Single Character Introducer"}, {155, "Control Sequence Introducer"},
        {156, "String Terminator"}, {157, "Operating System Command"}, {158, "Privacy Message"},
        {159, "Application Program Command"},
    };
    return names;
}

bool characterIsControl(char32_t code)
{
    return QChar::category(code) == QChar::Other_Control;
}

// The three narrow kinds split the codes without overlap: 0x41 is alphanumeric, 0x0A control and
// 0x2B, being neither, extended. An unknown kind matches nothing, which leaves a menu with its
// None item alone.
bool characterInMenuKind(char32_t code, std::int32_t kind)
{
    switch (kind) {
    case kCharacterMenuAll:
        return true;
    case kCharacterMenuAlphanumeric:
        return QChar::isLetterOrNumber(code);
    case kCharacterMenuExtended:
        return !QChar::isLetterOrNumber(code) && !characterIsControl(code);
    case kCharacterMenuControl:
        return characterIsControl(code);
    default:
        return false;
    }
}

const CharacterCoverage &menuFontCoverage()
{
    // Worked out on the first call and kept, so a later change of the system font does not reach
    // the titles.
    static const CharacterCoverage coverage = [] {
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSizeF(kCharacterMenuPointSize);
        return fontCoveredCharacters(font);
    }();
    return coverage;
}

} // namespace

QString unicharNameWithCoverage(char32_t code, const CharacterCoverage &menuFont)
{
    // The range test must come before the cast to char16_t, which would cut 0x10041 to 0x41 and
    // look up an unrelated character.
    if (code <= 0xFFFF && !characterIsControl(code) && menuFont.contains(char16_t(code)) && code != 32 && code != 9) {
        QString title = QStringLiteral("0x%1:  ").arg(uint(code), 4, 16, QLatin1Char('0'));
        // Index 8 is the second space after the colon. It stays there because a code up to 0xFFFF
        // fills exactly four digits, so 0x41 gives "0x0041: A".
        title[8] = QChar(char16_t(code));
        return title;
    }
    const auto named = characterControlNames().find(code);
    const QString name = named == characterControlNames().end() ? QStringLiteral("....") : QString::fromLatin1(named->second);
    return QStringLiteral("0x%1: %2").arg(uint(code), 4, 16, QLatin1Char('0')).arg(name);
}

QString unicharName(char32_t code)
{
    return unicharNameWithCoverage(code, menuFontCoverage());
}

std::vector<CharacterMenuItem> codeMenuItems(const CharacterCoverage &fontCoverage, std::int32_t kind,
                                             const CharacterCoverage &menuFont)
{
    std::vector<CharacterMenuItem> items{{QStringLiteral("None"), kCharacterMenuNoneTag}};
    // Every code walked is below the None tag, so no character's tag can be taken for None.
    for (char32_t code = 0; code <= 0xFFFE; ++code) {
        if (fontCoverage.contains(char16_t(code)) && characterInMenuKind(code, kind))
            items.push_back({unicharNameWithCoverage(code, menuFont), std::int32_t(code)});
    }
    return items;
}

const std::vector<CharacterMenuItem> &menuItemArrayWithFontFamily(const QString &family, std::int32_t kind)
{
    // Built once per family and kind: a walk over every code is too slow for each pop-up.
    static std::map<std::pair<QString, std::int32_t>, std::vector<CharacterMenuItem>> cache;
    static const std::vector<CharacterMenuItem> kNone;
    const auto key = std::make_pair(family, kind);
    if (const auto cached = cache.find(key); cached != cache.end())
        return cached->second;
    // An unknown family is not cached, so one installed later is found at the next call. Its list
    // lacks even the None item.
    if (!QFontDatabase::hasFamily(family))
        return kNone;
    QFont font(family);
    font.setPointSizeF(kCharacterMenuPointSize);
    font.setWeight(QFont::Normal);
    // Adding to a std::map leaves its other elements in place, so references handed out earlier
    // stay valid. The map has no lock, so calls belong on one thread.
    return cache.emplace(key, codeMenuItems(fontCoveredCharacters(font), kind, menuFontCoverage())).first->second;
}

} // namespace velloran
