/*
 * Converts the equation record between three forms: the object, the marked text block inside a
 * PDF, and a property list. Reading turns the whole PDF into text with one character per byte,
 * cuts each field out between its markers and decodes it by its kind. Writing builds the block
 * from the same markers and puts it in front of the last cross-reference table, then rewrites the
 * offset that ends the PDF. The property-list methods work apart from the annotation and treat the
 * PDF as plain data. A Mac OS Roman table, built on first use, serves both directions, so text
 * read and text written agree on each byte.
 */
#include "model/image/LatexitEquation.h"

#include "attributes/ColorPropertyList.h"
#include "foundation/DateText.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/StringEncodings.h"
#include "model/archive/KeyedAttributedText.h"

#include <QHash>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velloran {

namespace {

// The field markers, opening and closing, in the annotation.
struct LatexField {
    // Holds the PDF key and parenthesis as well as the marker word. The word alone would also
    // match the closing marker: "ESannot" begins "ESannotend". The leading slash keeps "/Subject"
    // from matching inside "/EscapedSubject".
    const char *open;
    // Searched for only in the text that follows the opening marker.
    const char *close;
};
// Shares its opening marker with dataHasLatexAnnotation, so the quick test and the reader look for
// the same bytes.
constexpr LatexField kPreambleField{kLatexPreambleMarker, "ESannopend"};
constexpr LatexField kEscapedPreambleField{"/EscapedPreamble (ESannoep", "ESannoepend"};
constexpr LatexField kSubjectField{"/Subject (ESannot", "ESannotend"};
constexpr LatexField kEscapedSubjectField{"/EscapedSubject (ESannoes", "ESannoesend"};
constexpr LatexField kTypeField{"/Type (EEtype", "EEtypeend"};
constexpr LatexField kColorField{"/Color (EEcol", "EEcolend"};
constexpr LatexField kBackgroundField{"/BKColor (EEbkc", "EEbkcend"};
constexpr LatexField kTitleField{"/Title (EEtitle", "EEtitleend"};
// Carries the record's point size, not a scale factor: it is read into pointSize_ and written from
// it.
constexpr LatexField kMagnificationField{"/Magnification (EEmag", "EEmagend"};
constexpr LatexField kBaselineField{"/Baseline (EEbas", "EEbasend"};
// Mode 1 typesets the source as an equation array.
constexpr int kEquationArrayMode = 1;
// The characters a URL's user part keeps as they are, beside the unreserved ones.
constexpr char kUserPartSubDelimiters[] = "!$&'()*+,;=";
constexpr char kStartXref[] = "startxref";

// The field's text: from its opening marker to the next one (or the end), cut at its closing
// marker; none when the opening marker does not occur.
std::optional<QString> latexFieldValue(const QString &text, const LatexField &field)
{
    const QString open = QString::fromLatin1(field.open);
    // The first occurrence wins when the data holds the field more than once.
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + open.size();
    // The search starts behind the marker just found, so that it cannot find itself. The next
    // occurrence bounds the value even when this field has no closing marker.
    const qsizetype next = text.indexOf(open, from);
    // A length of -1 takes everything to the end. For "/Type (EEtype1EEtypeend)" the marker is 13
    // characters long, the value starts as "1EEtypeend)" and the cut below leaves "1".
    QString value = text.mid(from, next < 0 ? -1 : next - from);
    if (const qsizetype close = value.indexOf(QString::fromLatin1(field.close)); close >= 0)
        value.truncate(close);
    return value;
}

// The inverse of markerEscape. The replacements run one after another, but none of the characters
// put in is part of another marker word, so their order does not matter.
QString undoMarkerEscape(QString text)
{
    return text.replace(QStringLiteral("ESslash"), QStringLiteral("\\"))
        .replace(QStringLiteral("ESleftbrack"), QStringLiteral("{"))
        .replace(QStringLiteral("ESrightbrack"), QStringLiteral("}"))
        .replace(QStringLiteral("ESdollar"), QStringLiteral("$"));
}

// Keeps backslash, braces and dollar out of the marked text: "\frac{a}" becomes
// "ESslashfracESleftbrackaESrightbrack". The words put in contain none of the four characters, so
// a later replacement never changes an earlier one's result.
QString markerEscape(QString text)
{
    return text.replace(QStringLiteral("\\"), QStringLiteral("ESslash"))
        .replace(QStringLiteral("{"), QStringLiteral("ESleftbrack"))
        .replace(QStringLiteral("}"), QStringLiteral("ESrightbrack"))
        .replace(QStringLiteral("$"), QStringLiteral("ESdollar"));
}

// None when the bytes are no UTF-8.
std::optional<QString> percentDecoded(const QString &text)
{
    // Percent-encoded text is ASCII, so Latin-1 loses nothing here: "%C3%A9" gives the two bytes
    // C3 A9, which the decoder joins into one character.
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toLatin1());
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Assigning to a QString is what runs the conversion; the decoder knows of errors only
    // afterwards, so the check has to follow.
    QString decoded = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

// Leading number as C's conversion reads it; 0 when none begins there.
double leadingReal(const QString &text)
{
    // The bytes need a name of their own: the pointer handed to the conversion is valid only while
    // they live.
    const QByteArray bytes = text.trimmed().toLatin1();
    // Reading stops at the first character that cannot continue the number. Even "12.5EEmagend"
    // would give 12.5, as an E without digits is no exponent.
    return std::strtod(bytes.constData(), nullptr);
}

// Works as leadingReal does, in base 10 whatever the leading zeros: "010" is 10, and text without
// a leading number is 0.
int leadingInteger(const QString &text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    return int(std::strtol(bytes.constData(), nullptr, 10));
}

// Four single-precision reals, red, green, blue and alpha, each after optional white space and
// read as C reads a leading number; none when the text is shorter than 3 characters or a number
// does not scan.
std::optional<Color> parseLatexColor(const QString &text)
{
    if (text.size() < 3)
        return std::nullopt;
    const QByteArray bytes = text.toLatin1();
    // Walks through the bytes from number to number, so the array must outlive the loop.
    const char *at = bytes.constData();
    float values[4];
    for (float &value : values) {
        char *end = nullptr;
        // Skips leading white space itself and sets the end pointer behind the number; in "0.5 0 0
        // 1" the first round stops at the space after 0.5 and the second starts there. Text after
        // the fourth number is ignored.
        value = std::strtof(at, &end);
        // An unmoved end pointer means no number was found. The second test is needed because the
        // conversion also accepts "inf" and "nan" and turns an overflowing number into infinity.
        if (end == at || !std::isfinite(value))
            return std::nullopt;
        at = end;
    }
    return Color::srgb(values[0], values[1], values[2], values[3]);
}

// Formats in two passes, first to measure and then to write. The format reaches the C function
// through a pointer, so each caller must see to it that the placeholders match the types of its
// values.
QByteArray formattedBytes(const char *format, auto... values)
{
    // "%f" of a large number runs to hundreds of digits: size the text by what it needs.
    const int length = std::snprintf(nullptr, 0, format, values...);
    // A negative length reports a formatting error; either case gives empty bytes.
    if (length <= 0)
        return {};
    // The extra byte is for the terminating zero that the C function writes and that is chopped
    // off below. For 12.5 and "%f" the length is 9 ("12.500000"), the buffer 10, the result 9
    // again.
    QByteArray bytes(length + 1, '\0');
    std::snprintf(bytes.data(), std::size_t(length) + 1, format, values...);
    bytes.chop(1);
    return bytes;
}

// The colour's components in the working colour space: Display P3 when the application works
// in it, else sRGB.
QByteArray latexColorText(const std::optional<Color> &color, const Color &fallback)
{
    const CLVSupportedColorSpace working = defaultRGBColorSpace() == CLVSupportedColorSpace::DisplayP3
                                               ? CLVSupportedColorSpace::DisplayP3
                                               : CLVSupportedColorSpace::SRGB;
    // An absent colour is written as the fallback, because the annotation has no way to say that
    // there is none.
    Color shown = color.value_or(fallback);
    if (shown.space != working) {
        // Three steps: the colour converted, else the fallback converted, else the fallback as it
        // is. So there are always components to write.
        shown = colorConvertedToSupportedColorSpace(shown, working)
                    .value_or(colorConvertedToSupportedColorSpace(fallback, working).value_or(fallback));
    }
    return formattedBytes("%f %f %f %f", shown.components[0], shown.components[1], shown.components[2],
                          shown.alpha);
}

// The Mac OS Roman bytes' characters, upper half first computed from the platform's table.
const QString &macRomanUpperHalf()
{
    // Filled once, on first use, and kept for the life of the process; a failed decoding stays an
    // empty string. The character at index i belongs to byte 0x80 + i.
    static const QString upper = [] {
        QByteArray bytes;
        // The counter is an int because an unsigned char could never pass 0xFF to end the loop.
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            bytes.append(char(byte));
        return decodeWithStringEncoding(bytes, kStringEncodingMacRoman).value_or(QString());
    }();
    return upper;
}

// The data as Mac OS Roman text: every byte is one character, so positions stay byte offsets.
QString macRomanText(const QByteArray &data)
{
    const QString &upper = macRomanUpperHalf();
    // The lookup below needs exactly one character for each of the 128 upper bytes. The Latin-1
    // fallback keeps one character per byte too, so the ASCII markers are still found.
    if (upper.size() != 128)
        return QString::fromLatin1(data);
    QString text;
    text.resize(data.size());
    QChar *out = text.data();
    for (const char byte : data) {
        // A plain char may be signed, which would make upper bytes negative. As unsigned, byte
        // 0xCA (202) looks up index 202 - 128 = 74.
        const auto value = static_cast<unsigned char>(byte);
        *out++ = value < 0x80 ? QChar(value) : upper[value - 0x80];
    }
    return text;
}

// Text as Mac OS Roman; characters it has no byte for are written as '?'.
QByteArray macRomanBytes(const QString &text)
{
    // The reverse of macRomanUpperHalf, from character to byte, also built once. If that half is
    // empty, this table is empty and characters beyond ASCII all become '?'.
    static const QHash<char16_t, char> upperBytes = [] {
        QHash<char16_t, char> table;
        const QString &upper = macRomanUpperHalf();
        for (qsizetype i = 0; i < upper.size(); ++i)
            table.insert(upper[i].unicode(), char(0x80 + i));
        return table;
    }();
    QByteArray bytes;
    bytes.reserve(text.size());
    // Goes by UTF-16 units and writes one byte for each; a character stored as a surrogate pair
    // therefore gives two '?'.
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            bytes.append(char(character.unicode()));
        else
            bytes.append(upperBytes.value(character.unicode(), '?'));
    }
    return bytes;
}

// An attributed string's text as the stored form holds it: a keyed archive of the styled
// string, or (as this program wrote it before) the plain text.
std::optional<QString> storedEquationText(const PlistValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.type() == PlistValue::Type::Data) {
        // Data that is no readable archive falls through to none, which makes the loader leave its
        // field as it was.
        if (std::optional<AttributedText> text = attributedTextFromKeyedArchive(value.toData()))
            return text->text;
    }
    return std::nullopt;
}

} // namespace

// Searches the raw bytes for the plain preamble's marker only. Data with other annotation fields
// but not this one counts as unannotated here, though withAnnotatedPDFData would still read those
// fields.
bool dataHasLatexAnnotation(const QByteArray &data)
{
    return data.contains(kLatexPreambleMarker);
}

std::optional<LatexitEquation> LatexitEquation::withAnnotatedPDFData(const QByteArray &data)
{
    // The whole PDF becomes text, since the block's place in it is not known beforehand.
    const QString text = macRomanText(data);
    LatexitEquation equation;
    bool found = false;
    // Looks a field up and notes that the annotation exists. The note depends on the marker alone,
    // so a field whose text fails to decode still counts as found.
    const auto field = [&](const LatexField &which) {
        std::optional<QString> value = latexFieldValue(text, which);
        found = found || value.has_value();
        return value;
    };
    // The escaped copy is consulted only when the plain field is missing altogether. If that copy
    // is not valid UTF-8, the preamble stays none.
    if (std::optional<QString> preamble = field(kPreambleField))
        equation.preamble_ = undoMarkerEscape(*preamble);
    else if (std::optional<QString> escaped = field(kEscapedPreambleField))
        equation.preamble_ = percentDecoded(*escaped);
    if (std::optional<QString> type = field(kTypeField))
        equation.mode_ = leadingInteger(*type);
    QString subject;
    if (std::optional<QString> value = field(kSubjectField))
        subject = undoMarkerEscape(*value);
    // A source of fewer than two characters counts as missing, so here the escaped copy steps in
    // for a short plain field as well as for an absent one.
    if (subject.size() < 2) {
        if (std::optional<QString> escaped = field(kEscapedSubjectField))
            subject = percentDecoded(*escaped).value_or(QString());
    }
    if (std::optional<QString> magnification = field(kMagnificationField))
        equation.pointSize_ = leadingReal(*magnification);
    const std::optional<QString> color = field(kColorField);
    // Tells two cases apart: a missing field gives grey 0 (grey 1 for the background below), the
    // same fallbacks annotationBlock writes, while a field that is there but does not scan leaves
    // no colour.
    equation.color_ = color ? parseLatexColor(*color) : Color::gray(0);
    const std::optional<QString> background = field(kBackgroundField);
    equation.backgroundColor_ = background ? parseLatexColor(*background) : Color::gray(1);
    if (std::optional<QString> baseline = field(kBaselineField))
        equation.baseline_ = leadingReal(*baseline);
    // annotationBlock writes an absent title as an empty field, so an empty one is read back as
    // none. No marker words are undone, as none are written for the title.
    if (std::optional<QString> title = field(kTitleField); title && !title->isEmpty())
        equation.title_ = *title;
    // Comes after all lookups, as one field of any kind is enough to make a record.
    if (!found)
        return std::nullopt;
    if (subject.size() >= 2) {
        // Relies on the mode read above. In mode 1 the source "a &=& b" is put on a line of its
        // own between \begin{eqnarray*} and \end{eqnarray*}.
        if (equation.mode_ == kEquationArrayMode)
            subject = QStringLiteral("\\begin{eqnarray*}\n") + subject + QStringLiteral("\n\\end{eqnarray*}");
        equation.sourceText_ = subject;
    }
    // The annotation has no date field, so the record gets the time of reading.
    equation.date_ = QDateTime::currentDateTime();
    return equation;
}

// Writes each field even when its value is absent, with empty text or a fallback colour, so the
// result always passes dataHasLatexAnnotation. The leading line break sets the block apart from
// whatever precedes it. Keys and markers must match the field constants above, which are spelled
// out again here.
QByteArray LatexitEquation::annotationBlock() const
{
    const QString preamble = preamble_.value_or(QString());
    const QString source = sourceText_.value_or(QString());
    // These characters are left out of the percent-encoding: "$x$" stays as it is, while a brace
    // "{" becomes "%7B".
    const QByteArray userPart(kUserPartSubDelimiters);
    QByteArray block("\nobj\n<<\n/Encoding /MacRomanEncoding\n");
    block += "/Preamble (ESannop" + macRomanBytes(markerEscape(preamble)) + "ESannopend)\n";
    block += "/EscapedPreamble (ESannoep" + QUrl::toPercentEncoding(preamble, userPart) + "ESannoepend)\n";
    block += "/Subject (ESannot" + macRomanBytes(markerEscape(source)) + "ESannotend)\n";
    block += "/EscapedSubject (ESannoes" + QUrl::toPercentEncoding(source, userPart) + "ESannoesend)\n";
    block += "/Type (EEtype" + QByteArray::number(mode_) + "EEtypeend)\n";
    block += "/Color (EEcol" + latexColorText(color_, Color::gray(0)) + "EEcolend)\n";
    block += "/BKColor (EEbkc" + latexColorText(backgroundColor_, Color::gray(1)) + "EEbkcend)\n";
    block += "/Title (EEtitle" + macRomanBytes(title_.value_or(QString())) + "EEtitleend)\n";
    block += "/Magnification (EEmag" + formattedBytes("%f", pointSize_) + "EEmagend)\n";
    block += "/Baseline (EEbas" + formattedBytes("%f", baseline_) + "EEbasend)\n";
    block += ">>\nendobj\n";
    return block;
}

// Not const: the annotated data replaces the stored PDF, and a second call returns it through the
// check for an existing annotation. Values set after that do not change a block already in the
// data.
QByteArray LatexitEquation::annotatedPDFData()
{
    if (pdfData_.isEmpty())
        return {};
    if (dataHasLatexAnnotation(pdfData_))
        return pdfData_;
    const QByteArray block = annotationBlock();
    // Searches from the end, because a PDF with appended updates holds several of these and the
    // last one counts.
    const qsizetype startXref = pdfData_.lastIndexOf(kStartXref);
    // Without a trailer there is nowhere to insert the block: the data stays whole, unannotated.
    if (startXref < 0)
        return pdfData_;
    // When no line break precedes, the search gives -1 and the line starts at 0.
    const qsizetype lineStart = pdfData_.lastIndexOf('\n', startXref) + 1;
    qsizetype oldOffset = 0;
    // The offset is the number on the line after the keyword. The conversion stops at the first
    // character that is no digit, and a QByteArray's closing zero byte stops it at the end of the
    // data.
    if (const qsizetype nextLine = pdfData_.indexOf('\n', startXref); nextLine >= 0)
        oldOffset = std::strtoll(pdfData_.constData() + nextLine + 1, nullptr, 10);
    // The line break in the pattern keeps the search from finding the end of "startxref" itself.
    const qsizetype xref = pdfData_.lastIndexOf("\nxref");
    QByteArray annotated;
    annotated.reserve(pdfData_.size() + block.size() + 32);
    // A table counts only when it lies before the final startxref line; otherwise the block goes
    // directly in front of that line.
    if (xref >= 0 && xref < lineStart) {
        // Everything before the table keeps its position, so the byte offsets listed in the table
        // stay right. Only the table moves.
        annotated += pdfData_.left(xref);
        annotated += block;
        annotated += pdfData_.mid(xref, lineStart - xref);
        // The table moved by the block's length: an offset of 5000 with a block of 600 bytes
        // becomes 5600. The cast gives "%lld" its exact type, and "%%%%" prints as "%%". What
        // followed the old startxref line is replaced by this ending.
        annotated += formattedBytes("startxref\n%lld\n%%%%EOF", (long long)(oldOffset + block.size()));
    } else {
        // Here the block lands behind all that the offset can point to, so the old offset is
        // written again unchanged.
        annotated += pdfData_.left(lineStart);
        annotated += block;
        annotated += formattedBytes("startxref\n%lld\n%%%%EOF", (long long)oldOffset);
    }
    pdfData_ = annotated;
    return pdfData_;
}

// Absent optional values leave their keys out, while a text that is set but empty is written;
// loading can thus tell the two apart. The three numbers are stored as strings.
PlistDictionary LatexitEquation::propertyListRepresentation() const
{
    PlistDictionary propertyList;
    if (!pdfData_.isEmpty())
        propertyList.insert(QStringLiteral("pdfData"), PlistValue::data(pdfData_));
    if (preamble_)
        propertyList.insert(QStringLiteral("preamble"), PlistValue::string(*preamble_));
    if (sourceText_)
        propertyList.insert(QStringLiteral("sourceText"), PlistValue::string(*sourceText_));
    if (std::optional<PlistDictionary> color = propertyListFromColor(color_))
        propertyList.insert(QStringLiteral("color"), PlistValue(std::move(*color)));
    if (std::optional<PlistDictionary> color = propertyListFromColor(backgroundColor_))
        propertyList.insert(QStringLiteral("backgroundColor"), PlistValue(std::move(*color)));
    propertyList.insert(QStringLiteral("pointSize"), PlistValue::string(compactNumberString(3, pointSize_)));
    propertyList.insert(QStringLiteral("baseline"), PlistValue::string(compactNumberString(3, baseline_)));
    propertyList.insert(QStringLiteral("mode"), PlistValue::string(compactNumberString(1, mode_)));
    // A default record has an invalid date, which gets no key.
    if (date_.isValid()) {
        // dateFromString is given the same 3 when loading; change the two calls together.
        if (const QString text = stringFromDate(date_, 3); !text.isEmpty())
            propertyList.insert(QStringLiteral("date"), PlistValue::string(text));
    }
    if (title_)
        propertyList.insert(QStringLiteral("title"), PlistValue::string(*title_));
    return propertyList;
}

// Goes key by key, so a value that is missing or of an unusable kind does not stop the others from
// loading. Fields without a usable key keep what the object held before, which matters when
// loading into a record already filled.
void LatexitEquation::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The return type is spelled out because a deduced one would drop the reference and copy the
    // value, PDF bytes included.
    const auto value = [&](const char *key) -> const PlistValue & {
        return propertyList.value(QString::fromLatin1(key));
    };
    if (const PlistValue &data = value("pdfData"); data.type() == PlistValue::Type::Data)
        pdfData_ = data.toData();
    if (std::optional<QString> text = storedEquationText(value("preamble")))
        preamble_ = std::move(text);
    if (std::optional<QString> text = storedEquationText(value("sourceText")))
        sourceText_ = std::move(text);
    // Unlike the texts, a colour that is present replaces the old one with whatever the reader
    // makes of it.
    if (const PlistValue &color = value("color"); !color.isNone())
        color_ = colorFromPropertyList(color);
    if (const PlistValue &color = value("backgroundColor"); !color.isNone())
        backgroundColor_ = colorFromPropertyList(color);
    // Read as a real number and cut towards zero.
    if (const PlistValue &mode = value("mode"); !mode.isNone())
        mode_ = int(plistDoubleValue(mode));
    if (const PlistValue &size = value("pointSize"); !size.isNone())
        pointSize_ = plistDoubleValue(size);
    if (const PlistValue &baseline = value("baseline"); !baseline.isNone())
        baseline_ = plistDoubleValue(baseline);
    if (const PlistValue &title = value("title"); title.isString())
        title_ = title.toString();
    if (const PlistValue &date = value("date"); !date.isNone()) {
        // A date that cannot be read leaves the old one in place.
        if (QDateTime read = dateFromString(date, 3); read.isValid())
            date_ = std::move(read);
    }
}

} // namespace velloran
