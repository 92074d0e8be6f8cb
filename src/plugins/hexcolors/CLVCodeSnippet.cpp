/*
 * Writes a colour code as a line of source through a printf-style format. snippetValues turns the
 * form's name into an ordered list of typed numbers, and fillSnippetFormat parses the format
 * itself, pairing each conversion with the next number and checking its kind before anything is
 * printed. The built-in table passes through the same dictionaries as stored snippets:
 * buildDefaultCodeSnippets loads its objects from the array that
 * buildDefaultCodeSnippetDictionaries makes. Both lists are built on first use and then shared as
 * constants.
 */
#include "plugins/hexcolors/CLVCodeSnippet.h"

#include "plugins/hexcolors/CLVHexColorSpec.h"

#include <QLoggingCategory>

#include <array>

namespace velloran {

namespace {

Q_LOGGING_CATEGORY(lcCodeSnippets, "velloran.hexpicker.snippets", QtWarningMsg)

// A width or precision beyond this is no code line: refused rather than padded.
constexpr int kSnippetLargestField = 64;

struct BuiltInSnippet {
    const char *name;
    const char *format;
    const char *varForm;
};

// Table order is the order of both default lists. Neighbouring string literals join into one
// format, so a long entry may be split over lines.
constexpr BuiltInSnippet kBuiltInSnippets[] = {
    {"Swift fraction", "[init(red:%7.5f green:%7.5f blue:%7.5f alpha:%7.5f)", "rgbaFloats"},
    {"Swift decimal", "[init(red:(%d / 255.0) green:(%d / 255.0) blue:(%d / 255.0) alpha:(%d / 255.0))", "rgbaFixed"},
    {"Swift hex",
     "[init(red:((CGFloat)0x%02x / (CGFloat)0xff) green:((CGFloat)0x%02x / (CGFloat)0xff) blue:((CGFloat)0x%02x / "
     "(CGFloat)0xff) alpha:((CGFloat)0x%02x / (CGFloat)0xff))",
     "rgbaFixed"},
    {"ObjC fraction", "[NSColor colorWithSRGBRed:%7.5f green:%7.5f blue:%7.5f alpha:%7.5f]", "rgbaFloats"},
    {"ObjC decimal", "[NSColor colorWithSRGBRed:(%d / 255.0) green:(%d / 255.0) blue:(%d / 255.0) alpha:%7.5f]",
     "rgbFixedAlphaFloat"},
    {"ObjC hex",
     "[NSColor colorWithSRGBRed:((CGFloat)0x%02x / (CGFloat)0xff) green:((CGFloat)0x%02x / (CGFloat)0xff) "
     "blue:((CGFloat)0x%02x / (CGFloat)0xff) alpha:%7.5f]",
     "rgbFixedAlphaFloat"},
    {"Carbon hex", "RGBColor myColor = {0x%02x, 0x%02x, 0x%02x};", "rgbFixed"},
    {"Carbon decimal", "RGBColor myColor = {%d, %d, %d};", "rgbFixed"},
    {"Java CGFloat", "Color(%7.5f, %7.5f, %7.5f)", "rgbFloats"},
    {"Java CGFloat A", "Color(%7.5f, %7.5f, %7.5f, %7.5f)", "rgbaFloats"},
    {"Java NSInteger", "Color(0x%06x)", "rgbPackedInt"},
    {"Java NSInteger A", "Color(0x%x)", "rgbaPackedInt"},
    {"Java NSInteger 3", "Color(0x%02x, 0x%02x, 0x%02x)", "rgbFixed"},
    {"Java NSInteger 4", "Color(0x%02x, 0x%02x, 0x%02x, 0x%02x)", "rgbaFixed"},
    {"VBasic", "RGB(%d, %d, %d)", "rgbFixed"},
};

// isDouble tells fillSnippetFormat which of the two numbers to read; the other stays 0.
SnippetValue realValue(double value) { return {true, value, 0}; }
SnippetValue integerValue(long long value) { return {false, 0, value}; }

// The values of the form, in order; none for a name that is no form.
std::optional<std::vector<SnippetValue>> snippetValues(const QString &form, const CLVHexColorSpec &spec)
{
    // The forms start from whole steps, so fractions are multiples of 1/255: a red of 128 becomes
    // 0.50196 under "%7.5f".
    const auto r = static_cast<long long>(spec.redHexComp());
    const auto g = static_cast<long long>(spec.greenHexComp());
    const auto b = static_cast<long long>(spec.blueHexComp());
    const double alpha = spec.alphaComp();
    if (form == u"rgbaFloats")
        return std::vector{realValue(double(r) / 255), realValue(double(g) / 255), realValue(double(b) / 255),
                           realValue(alpha)};
    if (form == u"rgbFloats")
        return std::vector{realValue(double(r) / 255), realValue(double(g) / 255), realValue(double(b) / 255)};
    if (form == u"rgbFixedAlphaFloat")
        return std::vector{integerValue(r), integerValue(g), integerValue(b), realValue(alpha)};
    if (form == u"rgbFixed")
        return std::vector{integerValue(r), integerValue(g), integerValue(b)};
    // Alpha is clamped before it is cut to an integer, so it stays within 0 to 255: 0.5 gives
    // 127.5 and so 127. javaRGBAInt cuts its alpha the same way, which keeps the two forms in
    // step.
    if (form == u"rgbaFixed")
        return std::vector{integerValue(r), integerValue(g), integerValue(b),
                           integerValue(static_cast<long long>(std::clamp(alpha, 0.0, 1.0) * 255))};
    if (form == u"rgbPackedInt")
        return std::vector{integerValue(static_cast<long long>(spec.javaRGBInt()))};
    if (form == u"rgbaPackedInt")
        return std::vector{integerValue(static_cast<long long>(spec.javaRGBAInt()))};
    return std::nullopt;
}

// Reads a run of decimal digits at `at`; -1 for a number above the largest field.
int readFieldNumber(const QString &format, qsizetype &at)
{
    int value = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give nonsense,
    // hence the ASCII test. With no digit the result is 0 and `at` does not move, which callers
    // treat as a field left out.
    while (at < format.size() && format[at].isDigit() && format[at].unicode() < 0x80) {
        value = value * 10 + (format[at].unicode() - u'0');
        // Tested after every digit, so value never passes 64 x 10 + 9 = 649 and cannot overflow,
        // however long the run is.
        if (value > kSnippetLargestField)
            return -1;
        ++at;
    }
    return value;
}

} // namespace

// "Color(0x%06x)" with the integer 0x1122 copies "Color(0x", collects "%06", adds "ll" and "x",
// prints "001122" through "%06llx" and then copies ")". A null string is the one sign of refusal,
// and nothing of a partly filled line is returned.
QString fillSnippetFormat(const QString &format, const std::vector<SnippetValue> &values)
{
    QString result;
    std::size_t used = 0;
    qsizetype at = 0;
    while (at < format.size()) {
        const qsizetype percent = format.indexOf(u'%', at);
        if (percent < 0) {
            result += QStringView(format).mid(at);
            break;
        }
        result += QStringView(format).mid(at, percent - at);
        at = percent + 1;
        // "%%" prints a percent sign and uses up no value.
        if (at < format.size() && format[at] == u'%') {
            result += u'%';
            ++at;
            continue;
        }
        QByteArray spec("%");
        // Only these five flags are copied. Any other character drops through to the conversion
        // test, where "*", "$", "s" and "n" are refused.
        while (at < format.size() && QStringView(u"-+ #0").contains(format[at]))
            spec += char(format[at++].unicode());
        const qsizetype widthStart = at;
        if (readFieldNumber(format, at) < 0)
            return {};
        // The field is copied as written once its number has passed the limit; an empty one adds
        // nothing.
        spec += format.mid(widthStart, at - widthStart).toLatin1();
        if (at < format.size() && format[at] == u'.') {
            // A point without digits stays in the specification, where printf reads it as
            // precision 0.
            ++at;
            const qsizetype precisionStart = at;
            if (readFieldNumber(format, at) < 0)
                return {};
            spec += '.' + format.mid(precisionStart, at - precisionStart).toLatin1();
        }
        // Length modifiers say nothing here: every integer is formatted as a long long.
        while (at < format.size() && (format[at] == u'l' || format[at] == u'h'))
            ++at;
        // Refuses a format that ends inside a conversion, and one with more conversions than
        // values, before either is indexed.
        if (at >= format.size() || used >= values.size())
            return {};
        const char16_t conversion = format[at++].unicode();
        const SnippetValue &value = values[used++];
        // asprintf takes its argument's type from the specification alone, so a mismatch would be
        // undefined behaviour. Pairing the letter with isDouble rules that out.
        const bool floating = QStringView(u"fFeEgG").contains(QChar(conversion));
        const bool integral = QStringView(u"dixXou").contains(QChar(conversion));
        if (floating && value.isDouble) {
            spec += char(conversion);
            result += QString::asprintf(spec.constData(), value.real);
        } else if (integral && !value.isDouble) {
            // "ll" matches the long long in SnippetValue on every platform. "i" turns into "d",
            // which prints the same.
            spec += "ll";
            spec += char(conversion == u'i' ? u'd' : conversion);
            result += QString::asprintf(spec.constData(), value.integer);
        } else {
            return {};
        }
    }
    // Values left over refuse the format too: "%d, %d" with the three numbers of "rgbFixed" gives
    // null.
    return used == values.size() ? result : QString();
}

PlistDictionary CLVCodeSnippet::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    // Null and empty differ here: an empty string is stored, while a null one leaves its key out,
    // so loading the dictionary into another snippet keeps that snippet's own text.
    if (!name_.isNull())
        dictionary.insert(QLatin1String(kCodeSnippetNameKey), PlistValue::string(name_));
    if (!format_.isNull())
        dictionary.insert(QLatin1String(kCodeSnippetFormatKey), PlistValue::string(format_));
    if (!varForm_.isNull())
        dictionary.insert(QLatin1String(kCodeSnippetVarsKey), PlistValue::string(varForm_));
    return dictionary;
}

void CLVCodeSnippet::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    // A value of another kind counts as missing and leaves the field alone, as in the two tests
    // below.
    if (const PlistValue &name = dictionary.value(QString::fromLatin1(kCodeSnippetNameKey)); name.isString())
        name_ = name.toString();
    if (const PlistValue &format = dictionary.value(QString::fromLatin1(kCodeSnippetFormatKey)); format.isString())
        format_ = format.toString();
    if (const PlistValue &vars = dictionary.value(QString::fromLatin1(kCodeSnippetVarsKey)); vars.isString())
        varForm_ = vars.toString();
}

QString CLVCodeSnippet::codeSnippetWithColorSpec(const CLVHexColorSpec &spec) const
{
    const std::optional<std::vector<SnippetValue>> values = snippetValues(varForm_, spec);
    if (!values)
        return QLatin1String(kCodeSnippetUnfilled);
    const QString filled = fillSnippetFormat(format_, *values);
    // Tests for null, the refusal sign of fillSnippetFormat, and not for an empty text.
    return filled.isNull() ? QLatin1String(kCodeSnippetUnfilled) : filled;
}

const PlistArray &CLVCodeSnippet::buildDefaultCodeSnippetDictionaries()
{
    // A function static is initialised once, even with several threads calling, and lives to the
    // end of the program, so the returned reference stays valid.
    static const PlistArray dictionaries = [] {
        PlistArray array;
        for (const BuiltInSnippet &snippet : kBuiltInSnippets) {
            array.append(CLVCodeSnippet(QString::fromLatin1(snippet.name), QString::fromLatin1(snippet.format),
                                        QString::fromLatin1(snippet.varForm))
                             .propertyListRepresentation());
        }
        return array;
    }();
    return dictionaries;
}

const CodeSnippetList &CLVCodeSnippet::buildDefaultCodeSnippets()
{
    static const CodeSnippetList snippets = [] {
        CodeSnippetList list;
        for (const PlistValue &value : buildDefaultCodeSnippetDictionaries()) {
            if (!value.isDictionary())
                continue;
            // Made non-const so that it can be loaded, then held as const in the list. The objects
            // are shared by all callers, so an editable snippet has to be a copy.
            auto snippet = std::make_shared<CLVCodeSnippet>();
            snippet->loadPropertyListRepresentation(value.toDictionary());
            list.push_back(std::move(snippet));
        }
        return list;
    }();
    qCDebug(lcCodeSnippets, "buildDefaultCodeSnippets return %p", static_cast<const void *>(&snippets));
    return snippets;
}

} // namespace velloran
