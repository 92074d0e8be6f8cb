/*
 * Turns styled text into runs of JSON attributes and applies attribute operations to styled text.
 * Operations pass apiValidateTextAttributeOps first; apiApplyTextAttributeOps then reads their
 * values without checking the form again, so the order matters. A list of runs becomes operations
 * through apiOperationsFromRuns, which lets both kinds of request share the check and the apply
 * step. Small tables tie JSON keys to fields of TextRunAttributes and serve checking, setting,
 * clearing and reading alike. Applying splits runs at the edges of a range and gives the runs
 * inside it changed copies of their attributes, leaving shared attributes untouched.
 */
#include "api/ApiTextRuns.h"

#include "api/ApiColorText.h"
#include "api/ApiTextRunShadow.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "text/area/TextBodyStyles.h"
#include "text/attributes/TextFontManager.h"

#include <QFont>
#include <QFontDatabase>
#include <QJsonObject>

#include <array>
#include <cmath>
#include <functional>

namespace velloran {

namespace {

using TextAttributeChange = std::function<void(TextRunAttributes &)>;

constexpr double kTextRunDefaultFontSize = 12;
// Larger sizes are refused: laying text out at them would hold the main thread.
constexpr double kTextRunLargestFontSize = 10000;
// Kerns and the stored numbers this close to 0 count as none.
constexpr double kTextRunNoKern = 0.005;
constexpr double kTextRunNoNumber = 0.0005;

// Ties a JSON key to a colour field through a pointer to member, so the loops over the table need
// no branch for each colour.
struct TextRunColorKey {
    const char *key;
    std::optional<Color> TextRunAttributes::*member;
};
// Two keys share backColor. When one "set" holds both, highlightColor wins, as it comes later in
// key order; clearing either one removes the colour. Reading gives it out under highlightColor
// alone.
const std::array<TextRunColorKey, 6> kTextRunColorKeys{{
    {"color", &TextRunAttributes::foreColor},
    {"backgroundColor", &TextRunAttributes::backColor},
    {"highlightColor", &TextRunAttributes::backColor},
    {"strokeColor", &TextRunAttributes::strokeColor},
    {"underlineColor", &TextRunAttributes::underlineColor},
    {"strikethroughColor", &TextRunAttributes::strikeColor},
}};

struct TextRunNumberKey {
    const char *key;
    double TextRunAttributes::*member;
};
// Kerning is more than its number: hasKern says whether a kern applies at all. The code that sets,
// clears and reads these fields therefore treats that key apart from the plain table loop.
const std::array<TextRunNumberKey, 5> kTextRunNumberKeys{{
    {"strokeWidth", &TextRunAttributes::strokeWidth},
    {"kerning", &TextRunAttributes::kern},
    {"baselineOffset", &TextRunAttributes::baseline},
    {"obliqueness", &TextRunAttributes::obliqueness},
    {"expansion", &TextRunAttributes::expansion},
}};

struct TextRunStyleWord {
    const char *word;
    std::int64_t code;
};
// The line styles' codes as stored: single 1, thick 2, double 9.
constexpr std::array<TextRunStyleWord, 4> kTextRunStyleWords{{{"none", 0}, {"single", 1}, {"double", 9}, {"thick", 2}}};

struct TextRunAlignmentWord {
    const char *word;
    std::int64_t code;
};
// Read in both directions: word to code when setting, code to word when reading. A stored
// alignment with a code outside the table is left out of the answer.
constexpr std::array<TextRunAlignmentWord, 5> kTextRunAlignmentWords{{
    {"left", kTextAlignmentLeft},
    {"center", kTextAlignmentCenter},
    {"right", kTextAlignmentRight},
    {"justified", kTextAlignmentJustified},
    {"natural", kTextAlignmentNatural},
}};

// The keys that "clear" is checked against, less the set-only ones below. A key added to the
// colour or number table must be added here too, or clearing it is refused. "bodyStyle" is not
// among them: it can be set but not cleared.
const QStringList &textRunKnownKeys()
{
    static const QStringList keys{QStringLiteral("fontFamily"), QStringLiteral("fontSize"), QStringLiteral("bold"),
                                  QStringLiteral("italic"), QStringLiteral("alignment"), QStringLiteral("underline"),
                                  QStringLiteral("strikethrough"), QStringLiteral("color"), QStringLiteral("backgroundColor"),
                                  QStringLiteral("highlightColor"), QStringLiteral("strokeColor"), QStringLiteral("underlineColor"),
                                  QStringLiteral("strikethroughColor"), QStringLiteral("strokeWidth"), QStringLiteral("kerning"),
                                  QStringLiteral("baselineOffset"), QStringLiteral("obliqueness"), QStringLiteral("expansion"),
                                  QStringLiteral("shadow")};
    return keys;
}

// Font, size, traits and alignment are only ever set: a run always has them.
bool textRunClearableKey(const QString &key)
{
    static const QStringList setOnly{QStringLiteral("fontFamily"), QStringLiteral("fontSize"), QStringLiteral("bold"),
                                     QStringLiteral("italic"), QStringLiteral("alignment")};
    return textRunKnownKeys().contains(key) && !setOnly.contains(key);
}

// The line style is the low four bits of the stored value; the rest is its pattern.
QString textRunStyleWord(std::int64_t code)
{
    // A stored 0x109 gives 9 and reads as "double", whatever its higher bits say. Low codes
    // without a word of their own, such as 3, read as "single".
    switch (code & 0xF) {
    case 0:
        return QStringLiteral("none");
    case 2:
        return QStringLiteral("thick");
    case 9:
        return QStringLiteral("double");
    default:
        return QStringLiteral("single");
    }
}

// A boolean or any number counts as a switch: true (not zero) a single line, false none.
std::optional<std::int64_t> textRunStyleCode(const QJsonValue &value)
{
    // A number is not taken as a stored code: 2 gives a single line (1), not a thick one.
    if (value.isBool() || value.isDouble())
        return value.toVariant().toBool() ? 1 : 0;
    for (const TextRunStyleWord &row : kTextRunStyleWords) {
        if (value.isString() && value.toString() == QLatin1String(row.word))
            return row.code;
    }
    return std::nullopt;
}

std::optional<std::int64_t> textRunAlignmentCode(const QJsonValue &value)
{
    for (const TextRunAlignmentWord &row : kTextRunAlignmentWords) {
        if (value.isString() && value.toString() == QLatin1String(row.word))
            return row.code;
    }
    return std::nullopt;
}

bool textRunFiniteNumber(const QJsonValue &value)
{
    return value.isDouble() && std::isfinite(value.toDouble());
}

// A JSON boolean, or a number standing for one.
bool textRunSwitch(const QJsonValue &value)
{
    return value.isBool() || textRunFiniteNumber(value);
}

bool textRunSwitchOn(const QJsonValue &value)
{
    return value.isBool() ? value.toBool() : value.toDouble() != 0;
}

// A number of 0 or more whose whole part is at least the least.
bool textRunWholeNumberOf(const QJsonValue &value, double least)
{
    // Fractions are allowed because the apply step cuts them off: 1.9 counts as 1, while 0.9 fails
    // where the least is 1. The test against 0 is needed besides the one on the whole part, since
    // -0.5 cuts to -0, which is not below 0. The upper limit keeps the later sum of location and
    // length exact in a double.
    return textRunFiniteNumber(value) && value.toDouble() >= 0 && std::trunc(value.toDouble()) >= least && value.toDouble() <= 1e15;
}

QFont textRunDefaultFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kTextRunDefaultFontSize);
    return font;
}

// The problem of one "set" value; empty when it can be applied.
QString textRunSetValueProblem(const QString &key, const QJsonValue &value)
{
    // A colour passes when it can be parsed, so textRunApplySet may parse it again without a test.
    // The first table row or branch that knows the key decides; a key that none of them knows ends
    // at the last line and is refused.
    for (const TextRunColorKey &row : kTextRunColorKeys) {
        if (key == QLatin1String(row.key))
            return value.isString() && apiColorFromHexString(value.toString())
                       ? QString()
                       : QStringLiteral("Color values must be \"#RRGGBB\" or \"#RRGGBBAA\" hex strings");
    }
    for (const TextRunNumberKey &row : kTextRunNumberKeys) {
        if (key == QLatin1String(row.key))
            return textRunFiniteNumber(value)
                       ? QString()
                       : QStringLiteral("strokeWidth, kerning, baselineOffset, obliqueness, and expansion must be numbers");
    }
    if (key == QLatin1String("underline") || key == QLatin1String("strikethrough"))
        return textRunStyleCode(value) ? QString()
                                       : QStringLiteral("Style values must be \"none\", \"single\", \"double\", \"thick\", or a boolean");
    if (key == QLatin1String("fontFamily"))
        return value.isString() && !value.toString().isEmpty() ? QString() : QStringLiteral("\"fontFamily\" must be a non-empty string");
    // Zero is refused as well as negative sizes, and the upper limit is checked here alone:
    // textRunApplySet takes the size as it comes.
    if (key == QLatin1String("fontSize"))
        return textRunFiniteNumber(value) && value.toDouble() > 0 && value.toDouble() <= kTextRunLargestFontSize
                   ? QString()
                   : QStringLiteral("\"fontSize\" must be a number > 0");
    if (key == QLatin1String("bold") || key == QLatin1String("italic"))
        return textRunSwitch(value) ? QString() : QStringLiteral("\"bold\" and \"italic\" must be booleans");
    if (key == QLatin1String("alignment"))
        return textRunAlignmentCode(value) ? QString()
                                           : QStringLiteral("\"alignment\" must be left, center, right, justified, or natural");
    if (key == QLatin1String("shadow"))
        return apiTextShadowProblem(value);
    if (key == QLatin1String("bodyStyle"))
        return value.isString() && textBodyStyleFromName(value.toString())
                   ? QString()
                   : QStringLiteral("\"bodyStyle\" must be \"normal\", \"outline\", or \"stroke\"");
    return QStringLiteral("Unknown attribute key in \"set\"");
}

QString textRunOperationProblem(const QJsonValue &element)
{
    if (!element.isObject())
        return QStringLiteral("Each operation must be a JSON object");
    const QJsonObject operation = element.toObject();
    // Counts which of the three targets are present, whatever their values, so "all" beside
    // "range" gives 2 and is refused, as is an operation with none. apiApplyTextAttributeOps
    // relies on this: what is neither "all" nor "range" it treats as a match.
    const int targets = int(operation.contains(QStringLiteral("all"))) + int(operation.contains(QStringLiteral("range")))
                        + int(operation.contains(QStringLiteral("match")));
    if (targets != 1)
        return QStringLiteral("Each operation must have exactly one of \"all\", \"range\", or \"match\"");
    // True and numbers other than 0 pass. False is refused, since the apply step looks only at
    // whether the key is there.
    if (operation.contains(QStringLiteral("all"))
        && !(textRunSwitch(operation.value(QStringLiteral("all"))) && textRunSwitchOn(operation.value(QStringLiteral("all")))))
        return QStringLiteral("\"all\" must be true");
    if (operation.contains(QStringLiteral("range"))) {
        // Another JSON type gives an empty object, whose location and length are undefined and
        // fail the number test too. Whether the range lies within the text cannot be told here;
        // that is checked when it is applied.
        const QJsonObject range = operation.value(QStringLiteral("range")).toObject();
        const QJsonValue location = range.value(QStringLiteral("location"));
        const QJsonValue length = range.value(QStringLiteral("length"));
        if (!operation.value(QStringLiteral("range")).isObject() || !textRunWholeNumberOf(location, 0) || !textRunWholeNumberOf(length, 0))
            return QStringLiteral("\"range\" must be { \"location\": n >= 0, \"length\": n >= 0 }");
    }
    if (operation.contains(QStringLiteral("match"))) {
        // The phrase must not be empty: the search in apiApplyTextAttributeOps moves on by the
        // phrase's length and would never end.
        const QJsonValue match = operation.value(QStringLiteral("match"));
        if (!match.isString() || match.toString().isEmpty())
            return QStringLiteral("\"match\" must be a non-empty string");
    }
    if (operation.contains(QStringLiteral("occurrence"))) {
        if (!operation.contains(QStringLiteral("match")))
            return QStringLiteral("\"occurrence\" is only valid with \"match\"");
        // Counting starts at 1, so 0 is refused; the apply step uses 0 for "all". A fraction is
        // cut, so 2.7 means the second.
        const QJsonValue occurrence = operation.value(QStringLiteral("occurrence"));
        const bool word = occurrence.isString() && occurrence.toString() == QLatin1String("all");
        const bool number = textRunWholeNumberOf(occurrence, 1);
        if (!word && !number)
            return QStringLiteral("\"occurrence\" must be a 1-based integer or \"all\"");
    }
    const bool hasSet = operation.contains(QStringLiteral("set"));
    const bool hasClear = operation.contains(QStringLiteral("clear"));
    if (!hasSet && !hasClear)
        return QStringLiteral("Each operation must have \"set\" and/or \"clear\"");
    if (hasSet) {
        const QJsonValue set = operation.value(QStringLiteral("set"));
        if (!set.isObject() || set.toObject().isEmpty())
            return QStringLiteral("\"set\" must be a non-empty JSON object");
        const QJsonObject values = set.toObject();
        // The first problem found ends the check, so one bad value refuses the whole request and
        // nothing of it is applied.
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QString problem = textRunSetValueProblem(it.key(), it.value());
            if (!problem.isEmpty())
                return problem;
        }
    }
    if (hasClear) {
        const QJsonValue clear = operation.value(QStringLiteral("clear"));
        if (!clear.isArray())
            return QStringLiteral("\"clear\" must be an array of attribute keys");
        for (const QJsonValue &key : clear.toArray()) {
            if (!key.isString() || !textRunClearableKey(key.toString()))
                return QStringLiteral("Unknown attribute key in \"clear\"");
        }
    }
    return {};
}

// Every key of "set" but the alignment, which goes to whole paragraphs (textRunApplyAlignment).
void textRunApplySet(TextRunAttributes &attributes, const QJsonObject &set)
{
    // A JSON object is walked in key order, not in the order the client wrote. So "bodyStyle"
    // comes before "color", "strokeColor" and "strokeWidth", and these override what the style
    // gave. The font keys follow one another as bold, fontFamily, fontSize, italic, each
    // converting the font that the one before left behind.
    for (auto it = set.begin(); it != set.end(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        for (const TextRunColorKey &row : kTextRunColorKeys) {
            if (key == QLatin1String(row.key))
                attributes.*row.member = apiColorFromHexString(value.toString());
        }
        for (const TextRunNumberKey &row : kTextRunNumberKeys) {
            if (key == QLatin1String(row.key))
                attributes.*row.member = value.toDouble();
        }
        if (key == QLatin1String("kerning")) {
            // A kern this small is no kern: the font's own kerning applies again.
            attributes.hasKern = std::abs(value.toDouble()) > kTextRunNoKern;
            // Replaces what the table loop above stored: 0.004 ends as kern 0 without hasKern,
            // while 0.01 stays 0.01 with it.
            attributes.kern = attributes.hasKern ? value.toDouble() : 0;
        }
        if (key == QLatin1String("shadow"))
            attributes.shadow = apiTextShadowFromWire(value);
        // The body as the Text menu's stylize commands give it; width and colours set beside it
        // in the same "set" are applied in key order.
        if (key == QLatin1String("bodyStyle"))
            if (const std::optional<TextBodyStyle> style = textBodyStyleFromName(value.toString()))
                stylizeTextRun(attributes, *style);
        if (key == QLatin1String("underline"))
            attributes.underline = textRunStyleCode(value).value_or(0);
        if (key == QLatin1String("strikethrough"))
            attributes.strike = textRunStyleCode(value).value_or(0);
        if (key == QLatin1String("fontFamily") || key == QLatin1String("fontSize") || key == QLatin1String("bold")
            || key == QLatin1String("italic")) {
            // Fonts change as the font menus change them: converted within the family, so that
            // a bold face is the family's bold face; a font that does not convert keeps its own.
            QFont font = attributes.font.value_or(textRunDefaultFont());
            // Stays empty when the font manager finds no fitting font. A run without a font of its
            // own starts from the default font, so a lone "bold" still leaves it with a complete
            // font.
            std::optional<QFont> converted;
            if (key == QLatin1String("fontFamily"))
                converted = convertFontToFamily(font, value.toString());
            else if (key == QLatin1String("fontSize"))
                converted = convertFontToSize(font, value.toDouble());
            else {
                const std::uint64_t trait = key == QLatin1String("bold") ? kTextFontTraitBold : kTextFontTraitItalic;
                converted = textRunSwitchOn(value) ? convertFontToHaveTrait(font, trait) : convertFontToNotHaveTrait(font, trait);
            }
            // A size needs no other face, so it is set directly when the conversion gives nothing.
            // For family and traits the font stays as it was.
            if (!converted && key == QLatin1String("fontSize"))
                font.setPointSizeF(value.toDouble());
            attributes.font = converted.value_or(font);
        }
    }
}

void textRunApplyAlignment(TextRunAttributes &attributes, std::int64_t alignment)
{
    // Only the alignment changes; the other paragraph settings are kept, or start at their
    // defaults where the run has no paragraph style.
    ParagraphStyle paragraph = attributes.paragraphStyle.value_or(ParagraphStyle{});
    paragraph.alignment = alignment;
    attributes.paragraphStyle = paragraph;
}

bool textRunParagraphEnd(QChar c)
{
    // Besides line feed and carriage return, the Unicode line separator (2028) and paragraph
    // separator (2029) end a paragraph here.
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

// The range widened to the whole paragraphs it touches, their ends included.
std::pair<Index, Index> textRunParagraphRange(const QString &text, Index location, Index length)
{
    // Walks back until the character before is a paragraph end or the text begins. In "ab\ncd\nef"
    // a range at 4 with length 1 starts at 3, just after the first line feed.
    Index start = std::min(location, Index(text.size()));
    while (start > 0 && !textRunParagraphEnd(text.at(start - 1)))
        --start;
    // In the same example the end moves from 5 to 6, past the second line feed, giving location 3
    // and length 3.
    Index end = std::min(location + length, Index(text.size()));
    // A range that already stops right after a paragraph end is not widened, or it would take in
    // the next paragraph: location 0 and length 3 stay as they are. The last paragraph may have no
    // end character, and the walk then stops at the text's end.
    if (!(end > start && textRunParagraphEnd(text.at(end - 1)))) {
        while (end < text.size() && !textRunParagraphEnd(text.at(end)))
            ++end;
        if (end < text.size())
            ++end;
    }
    // A carriage return and line feed end one paragraph together.
    if (end > 0 && end < text.size() && text.at(end - 1) == u'\r' && text.at(end) == u'\n')
        ++end;
    return {start, end - start};
}

void textRunApplyClear(TextRunAttributes &attributes, const QJsonArray &clear)
{
    // Numbers go back to the values of freshly made attributes, so clearing follows the type's own
    // defaults.
    const TextRunAttributes defaults;
    for (const QJsonValue &value : clear) {
        const QString key = value.toString();
        for (const TextRunColorKey &row : kTextRunColorKeys) {
            if (key == QLatin1String(row.key))
                attributes.*row.member = std::nullopt;
        }
        for (const TextRunNumberKey &row : kTextRunNumberKeys) {
            if (key == QLatin1String(row.key))
                attributes.*row.member = defaults.*row.member;
        }
        // The table loop resets the number; without this line the run would still count as having
        // a kern of its own.
        if (key == QLatin1String("kerning"))
            attributes.hasKern = false;
        if (key == QLatin1String("shadow"))
            attributes.shadow.reset();
        if (key == QLatin1String("underline"))
            attributes.underline = 0;
        if (key == QLatin1String("strikethrough"))
            attributes.strike = 0;
    }
}

// Splits the run holding the position so that a run starts there.
void textRunSplitAt(AttributedText &text, Index position)
{
    // Splitting a run of 0 to 10 at 4 gives 0 to 4 and 4 to 10, both pointing at the same
    // attributes. A position on the edge of a run, or outside the runs, changes nothing, so
    // splitting twice at one place is harmless.
    for (std::size_t i = 0; i < text.runs.size(); ++i) {
        TextRun &run = text.runs[i];
        if (position > run.location && position < run.location + run.length) {
            TextRun tail{position, run.location + run.length - position, run.attributes};
            run.length = position - run.location;
            // The tail is worked out before the run is shortened, as it needs the old length.
            // Inserting can move the runs and make the reference invalid, so the function returns
            // straight after.
            text.runs.insert(text.runs.begin() + std::ptrdiff_t(i) + 1, tail);
            return;
        }
    }
}

// Applies the change to exactly the given characters. A run over 0 to 10 with location 3 and
// length 4 becomes 0 to 3, 3 to 7 and 7 to 10, and only the middle one is changed. An empty range
// returns before any run is split.
void textRunChangeRange(AttributedText &text, Index location, Index length, const TextAttributeChange &change)
{
    if (length <= 0)
        return;
    // Text without runs gets one bare run over its whole length; otherwise there would be nothing
    // to split or change.
    if (text.runs.empty() && !text.text.isEmpty())
        text.runs.push_back(TextRun{0, text.text.size(), nullptr});
    textRunSplitAt(text, location);
    textRunSplitAt(text, location + length);
    for (TextRun &run : text.runs) {
        // After both splits no run crosses an edge of the range, so a run that is not wholly
        // inside lies outside.
        if (run.location < location || run.location + run.length > location + length)
            continue;
        // Runs point to shared attributes, both among themselves after a split and with other
        // copies of the text, such as the old text the route still holds. Changing a copy and
        // swapping the pointer keeps those unaltered.
        auto changed = run.attributes ? std::make_shared<TextRunAttributes>(*run.attributes) : std::make_shared<TextRunAttributes>();
        change(*changed);
        run.attributes = std::move(changed);
    }
}

} // namespace

// Attributes that are at rest are mostly left out: no underline, no stroke width, a shadow that is
// off. The text colour goes out in every case, as do size and traits once the run has a font.
PlistDictionary apiWireTextAttributes(const TextRunAttributes &attributes)
{
    PlistDictionary wire;
    if (attributes.font) {
        if (!attributes.font->family().isEmpty())
            wire.insert(QStringLiteral("fontFamily"), PlistValue::string(attributes.font->family()));
        wire.insert(QStringLiteral("fontSize"), PlistValue::real(attributes.font->pointSizeF()));
        const std::uint64_t traits = textFontTraits(*attributes.font);
        wire.insert(QStringLiteral("bold"), PlistValue::boolean(traits & kTextFontTraitBold));
        wire.insert(QStringLiteral("italic"), PlistValue::boolean(traits & kTextFontTraitItalic));
    }
    if (attributes.paragraphStyle) {
        for (const TextRunAlignmentWord &row : kTextRunAlignmentWords) {
            if (row.code == attributes.paragraphStyle->alignment)
                wire.insert(QStringLiteral("alignment"), PlistValue::string(QLatin1String(row.word)));
        }
    }
    // Colours read without their opacity; a text always has a colour, black where none is kept or
    // it has no text (a pattern colour). The background reads under the highlighter's name.
    wire.insert(QStringLiteral("color"), PlistValue::string(apiHexStringForColor(attributes.foreColor).value_or(QStringLiteral("#000000"))));
    // The text colour has been written above with its black default, and backgroundColor is the
    // same field as highlightColor, so both are skipped.
    for (const TextRunColorKey &row : kTextRunColorKeys) {
        const QLatin1String key(row.key);
        if (key == QLatin1String("color") || key == QLatin1String("backgroundColor"))
            continue;
        if (const std::optional<QString> hex = apiHexStringForColor(attributes.*row.member))
            wire.insert(key, PlistValue::string(*hex));
    }
    // Looks at the line style alone: a value with pattern bits but style 0 draws no line and is
    // left out.
    if (attributes.underline & 0xF)
        wire.insert(QStringLiteral("underline"), PlistValue::string(textRunStyleWord(attributes.underline)));
    if (attributes.strike & 0xF)
        wire.insert(QStringLiteral("strikethrough"), PlistValue::string(textRunStyleWord(attributes.strike)));
    for (const TextRunNumberKey &row : kTextRunNumberKeys) {
        const double value = attributes.*row.member;
        const bool kerning = QLatin1String(row.key) == QLatin1String("kerning");
        // A kern of 0 still goes out when hasKern is set, since an explicit zero differs from
        // using the font's own kerning. The other numbers are left out up to 0.0005 either way.
        if (kerning ? (attributes.hasKern || value != 0) : std::abs(value) > kTextRunNoNumber)
            wire.insert(QLatin1String(row.key), PlistValue::real(value));
    }
    if (attributes.shadow && attributes.shadow->shadowOn())
        wire.insert(QStringLiteral("shadow"), PlistValue(apiWireTextShadow(*attributes.shadow)));
    return wire;
}

// Joins neighbouring runs whose wire forms are equal, so the answer can have fewer runs than the
// text: 0 to 3 and 3 to 7 in the same style come out as location 0, length 7. Runs that differ
// only in something the wire form does not show are joined as well.
PlistDictionary apiRunsDictForText(const AttributedText &text)
{
    PlistArray runs;
    PlistDictionary pending;
    Index start = 0;
    Index end = 0;
    bool open = false;
    // Writes out the run collected so far. Before the first run there is none, and a text without
    // runs then gives an empty array.
    const auto flush = [&] {
        if (!open)
            return;
        PlistDictionary range;
        range.insert(QStringLiteral("location"), PlistValue::integer(start));
        range.insert(QStringLiteral("length"), PlistValue::integer(end - start));
        PlistDictionary run;
        run.insert(QStringLiteral("range"), PlistValue(std::move(range)));
        run.insert(QStringLiteral("attributes"), PlistValue(pending));
        runs.append(PlistValue(std::move(run)));
    };
    for (const TextRun &run : text.runs) {
        // Runs without length are skipped before the comparison, so one lying between two equal
        // runs does not keep them apart.
        if (run.length <= 0)
            continue;
        PlistDictionary wire = run.attributes ? apiWireTextAttributes(*run.attributes) : PlistDictionary();
        // Equal attributes are not enough: the run must also start where the collected one ends,
        // or the joined range would cover characters that belong to neither.
        if (open && wire == pending && run.location == end) {
            end += run.length;
            continue;
        }
        flush();
        pending = std::move(wire);
        start = run.location;
        end = run.location + run.length;
        open = true;
    }
    // The loop writes a run when the next one differs, so the last one is still waiting here.
    flush();
    PlistDictionary result;
    result.insert(QStringLiteral("text"), PlistValue::string(text.text));
    // Counted in UTF-16 units, as QString does, so a character outside the basic plane counts as
    // 2. Locations and lengths of ranges use the same units.
    result.insert(QStringLiteral("charCount"), PlistValue::integer(text.text.size()));
    result.insert(QStringLiteral("runs"), PlistValue(std::move(runs)));
    return result;
}

// Gives the first problem in list order, or an empty text. An empty list is itself a problem, so a
// caller to whom an empty list means something must test for it beforehand.
QString apiValidateTextAttributeOps(const QJsonValue &operations)
{
    if (!operations.isArray())
        return QStringLiteral("\"operations\" must be an array");
    if (operations.toArray().isEmpty())
        return QStringLiteral("\"operations\" must not be empty");
    for (const QJsonValue &element : operations.toArray()) {
        const QString problem = textRunOperationProblem(element);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// Each run becomes an operation with its range as the target and its attributes as "set". Only the
// outer shape is checked, so the result must still go through apiValidateTextAttributeOps. On
// failure the message is written without a null test, so the pointer must be valid.
std::optional<QJsonArray> apiOperationsFromRuns(const QJsonValue &runs, QString *message)
{
    if (!runs.isArray()) {
        *message = QStringLiteral("\"runs\" must be an array");
        return std::nullopt;
    }
    QJsonArray operations;
    for (const QJsonValue &run : runs.toArray()) {
        if (!run.isObject()) {
            *message = QStringLiteral("Each run must be a JSON object");
            return std::nullopt;
        }
        const QJsonObject object = run.toObject();
        if (!object.value(QStringLiteral("range")).isObject()) {
            *message = QStringLiteral("Each run must have a \"range\" object");
            return std::nullopt;
        }
        if (!object.value(QStringLiteral("attributes")).isObject()) {
            *message = QStringLiteral("Each run must have an \"attributes\" object");
            return std::nullopt;
        }
        QJsonObject operation;
        operation.insert(QStringLiteral("range"), object.value(QStringLiteral("range")));
        operation.insert(QStringLiteral("set"), object.value(QStringLiteral("attributes")));
        operations.append(operation);
    }
    return operations;
}

bool apiApplyTextAttributeOps(const QJsonArray &operations, AttributedText &text, int *status, QString *message)
{
    // The operations run in order, each on the result of the one before, and a later one overrides
    // an earlier one where they overlap. They change attributes and never characters, so locations
    // mean the same for the whole list. When one fails, the earlier ones have already changed the
    // text, so the caller must pass a copy it can drop.
    for (const QJsonValue &element : operations) {
        const QJsonObject operation = element.toObject();
        const QJsonObject set = operation.value(QStringLiteral("set")).toObject();
        const QJsonArray clear = operation.value(QStringLiteral("clear")).toArray();
        // Setting comes before clearing, so a key named in both ends up cleared.
        const TextAttributeChange change = [&set, &clear](TextRunAttributes &attributes) {
            textRunApplySet(attributes, set);
            textRunApplyClear(attributes, clear);
        };
        // Without "alignment" in the operation the value is undefined and the code stays empty,
        // and the paragraph pass below is skipped.
        const std::optional<std::int64_t> alignment = textRunAlignmentCode(set.value(QStringLiteral("alignment")));
        // Alignment belongs to paragraphs: a range inside one aligns all of it.
        const auto changeRange = [&text, &change, alignment](Index location, Index count) {
            textRunChangeRange(text, location, count, change);
            // A second pass, as its range can be wider than the first. With "cd" as the match in
            // "ab\ncd ef", a colour touches two characters but an alignment all five of "cd ef". A
            // range of length 0 aligns nothing, though the paragraph around it would not be empty.
            if (alignment && count > 0) {
                const auto [start, whole] = textRunParagraphRange(text.text, location, count);
                textRunChangeRange(text, start, whole, [alignment](TextRunAttributes &attributes) {
                    textRunApplyAlignment(attributes, *alignment);
                });
            }
        };
        const Index length = text.text.size();
        if (operation.contains(QStringLiteral("all"))) {
            changeRange(0, length);
        } else if (operation.contains(QStringLiteral("range"))) {
            const QJsonObject range = operation.value(QStringLiteral("range")).toObject();
            const double location = std::trunc(range.value(QStringLiteral("location")).toDouble());
            const double count = std::trunc(range.value(QStringLiteral("length")).toDouble());
            // Compared as doubles, so huge numbers are refused before they are converted to Index.
            // A range may end exactly at the text's end: for 5 characters, location 5 with length
            // 0 passes and location 5 with length 1 does not.
            if (location + count > double(length)) {
                *status = 422;
                *message = QStringLiteral("Range is out of bounds for the current text");
                return false;
            }
            changeRange(Index(location), Index(count));
        } else {
            const QString phrase = operation.value(QStringLiteral("match")).toString();
            const QJsonValue occurrence = operation.value(QStringLiteral("occurrence"));
            // The first occurrence unless another is named; 0 stands for every one.
            const Index wanted = occurrence.isDouble() ? Index(occurrence.toDouble()) : occurrence.isString() ? 0 : 1;
            std::vector<Index> hits;
            // The search goes on after the whole phrase, so hits do not overlap: "aa" in "aaaa" is
            // found at 0 and 2, not at 1. Upper and lower case must match.
            for (Index from = text.text.indexOf(phrase); from >= 0; from = text.text.indexOf(phrase, from + phrase.size())) {
                hits.push_back(from);
                // Later hits are not needed once the wanted one is found.
                if (wanted > 0 && Index(hits.size()) == wanted)
                    break;
            }
            // Asking for the third of two occurrences fails just like a phrase that is not there
            // at all.
            if (hits.empty() || (wanted > 0 && wanted > Index(hits.size()))) {
                *status = 422;
                *message = QStringLiteral("Match not found in the current text");
                return false;
            }
            // Hits count from 0 and occurrences from 1: with the second wanted, only index 1 is
            // changed. With 0 every hit is.
            for (std::size_t i = 0; i < hits.size(); ++i) {
                if (wanted == 0 || Index(i) + 1 == wanted)
                    changeRange(hits[i], phrase.size());
            }
        }
    }
    return true;
}

AttributedText apiUniformText(const QString &plain, const AttributedText &base,
                              const std::shared_ptr<const TextRunAttributes> &fallback)
{
    std::shared_ptr<const TextRunAttributes> attributes;
    // The first run that has both length and attributes gives the style for the whole new text;
    // the styles of later runs are dropped.
    for (const TextRun &run : base.runs) {
        if (run.length > 0 && run.attributes) {
            attributes = run.attributes;
            break;
        }
    }
    // The caller's fallback comes next and may be null. Only then is a new set of attributes made,
    // holding just the default font, so the result never has a run without attributes.
    if (!attributes)
        attributes = fallback;
    if (!attributes) {
        auto font = std::make_shared<TextRunAttributes>();
        font->font = textRunDefaultFont();
        attributes = std::move(font);
    }
    AttributedText text;
    text.text = plain;
    // An empty text gets no run, so its style is not kept. The run shares the attributes with the
    // base text; changes go through textRunChangeRange, which copies them first.
    if (!plain.isEmpty())
        text.runs.push_back(TextRun{0, plain.size(), attributes});
    return text;
}

} // namespace velloran
