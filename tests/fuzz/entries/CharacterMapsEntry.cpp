// Character maps on arbitrary bytes: as the character maps file (an array of maps) and as one
// map opened from a JSON or property-list file. What is read converts a fixed text, is written
// and reads back equal, converting the text the same way.
#include "FuzzEntries.h"

#include "model/archive/CLVCharacterMap.h"
#include "platform/PropertyList.h"

namespace velloran::fuzz {

namespace {

// Letters, Private Use Area codes, a surrogate pair and a lone surrogate.
const QString &charMapsFuzzText()
{
    static const QString text = QStringLiteral("abgU \u00C9\uF0C6\uF7DA") + QString::fromUcs4(U"\U0001F600") +
                                QChar(0xDC00) + QChar(0xFF);
    return text;
}

bool holdsNoLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return false;
    }
    return true;
}

void checkMap(const CLVCharacterMap &map, const char *bytes, std::size_t size)
{
    const QString converted = map.charMapString(charMapsFuzzText());
    if (!map.unicodeChars().empty() && !holdsNoLoneSurrogate(converted))
        fuzzFailure("a converted text holds a lone surrogate", bytes, size);
    for (const CharacterMapFileFormat format : {CharacterMapFileFormat::Json, CharacterMapFileFormat::PropertyList}) {
        const QByteArray written = characterMapData(map, format);
        if (written.isEmpty())
            fuzzFailure("a character map could not be written", bytes, size);
        const std::optional<CLVCharacterMap> reread = characterMapFromData(written);
        if (!reread || !(*reread == map))
            fuzzFailure("a written character map did not read back the same", bytes, size);
        if (reread && reread->charMapString(charMapsFuzzText()) != converted)
            fuzzFailure("a character map read back converts differently", bytes, size);
    }
}

} // namespace

int fuzzCharacterMaps(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue stored = plistFromData(bytes);
    if (stored.isArray()) {
        CLVCharacterMapSet set;
        set.loadPropertyListRepresentation(stored.toArray());
        const PlistArray written = set.propertyListRepresentation();
        CLVCharacterMapSet reread;
        reread.loadPropertyListRepresentation(plistFromData(plistToData(PlistValue(written), PlistFormat::Xml)).toArray());
        if (!(reread == set) && !written.isEmpty())
            fuzzFailure("a stored character map set did not read back the same", bytes.constData(), size);
        for (const CLVCharacterMap &map : set.characterMaps())
            checkMap(map, bytes.constData(), size);
    }
    // Maps read from a dictionary have no mask, as the file's do.
    if (const std::optional<CLVCharacterMap> map = characterMapFromData(bytes))
        checkMap(*map, bytes.constData(), size);
    return 0;
}

} // namespace velloran::fuzz
