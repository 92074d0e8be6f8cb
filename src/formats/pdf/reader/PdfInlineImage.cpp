/*
 * Rewrites the abbreviated entries of an inline image as ordinary dictionary text and works out
 * how long its data is. readPdfInlineImageHeader() takes tokens up to and including "ID", which
 * leaves the tokenizer at the data. pdfInlineImageDataLength() works on a parsed dictionary and
 * looks up full key names, so it depends on the spelling out done here. Its result, -1 when not
 * known, has the form that PdfContentTokenizer::inlineImageData() takes as expectedLength.
 */
#include "formats/pdf/reader/PdfInlineImage.h"

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// Keys and values need separate tables because a short name can stand for different things: "I" is
// Interpolate as a key but Indexed as a value. A name not in the table, such as one already in
// full, passes unchanged.
QByteArray fullKey(QByteArrayView key)
{
    static const struct {
        const char *shortName, *fullName;
    } kKeys[] = {{"BPC", "BitsPerComponent"}, {"CS", "ColorSpace"}, {"D", "Decode"},  {"DP", "DecodeParms"},
                 {"F", "Filter"},             {"H", "Height"},      {"IM", "ImageMask"}, {"I", "Interpolate"},
                 {"W", "Width"},              {"L", "Length"}};
    for (const auto &k : kKeys)
        if (key == k.shortName)
            return k.fullName;
    return key.toByteArray();
}

QByteArray fullValueName(QByteArrayView name)
{
    static const struct {
        const char *shortName, *fullName;
    } kNames[] = {{"G", "DeviceGray"},      {"RGB", "DeviceRGB"},    {"CMYK", "DeviceCMYK"},
                  {"I", "Indexed"},         {"AHx", "ASCIIHexDecode"}, {"A85", "ASCII85Decode"},
                  {"LZW", "LZWDecode"},     {"Fl", "FlateDecode"},   {"RL", "RunLengthDecode"},
                  {"CCF", "CCITTFaxDecode"}, {"DCT", "DCTDecode"}};
    for (const auto &k : kNames)
        if (name == k.shortName)
            return k.fullName;
    return name.toByteArray();
}

// A token as it stood in the content; names of colour spaces and filters spelled out when
// `expandNames` (also inside an array of them).
void appendToken(QByteArray &out, const PdfContentToken &token, bool expandNames)
{
    switch (token.kind) {
    case PdfContentToken::Kind::Name:
        out += '/';
        // Names and strings are copied undecoded, their "#xx" and backslash escapes intact, since
        // the result is PDF syntax to be parsed again.
        out += expandNames ? fullValueName(token.text) : token.text.toByteArray();
        break;
    case PdfContentToken::Kind::Literal:
        out += '(';
        out += token.text;
        out += ')';
        break;
    case PdfContentToken::Kind::Hex:
        out += '<';
        out += token.text;
        out += '>';
        break;
    case PdfContentToken::Kind::Compound:
        // "[/Fl /AHx]" becomes "[/FlateDecode /ASCIIHexDecode ]"; the space after each token keeps
        // neighbours apart. Inner arrays recurse, no deeper than the tokenizer's nesting limit
        // allows. A dictionary is copied as it stands.
        if (expandNames && token.text.startsWith('[') && token.text.endsWith(']')) {
            out += '[';
            PdfContentTokenizer inner(token.text.sliced(1, token.text.size() - 2));
            for (PdfContentToken t = inner.next(); t.kind != PdfContentToken::Kind::End; t = inner.next()) {
                if (t.kind == PdfContentToken::Kind::Bad)
                    continue;
                appendToken(out, t, true);
                out += ' ';
            }
            out += ']';
        } else {
            out += token.text;
        }
        break;
    default:
        out += token.text;
        break;
    }
}

std::optional<std::int64_t> wholeNumber(const PdfObject &value)
{
    const std::optional<double> v = value.number();
    // Written as !(*v >= 0) so that NaN is refused too. The upper bound keeps the conversion to 64
    // bits exact; 2.0 passes, 2.5 does not.
    if (!v || !(*v >= 0) || *v > 1e12 || std::trunc(*v) != *v)
        return std::nullopt;
    return std::int64_t(*v);
}

// The components of a colour space an unfiltered inline image may name: the device spaces,
// Indexed, calibrated and ICC spaces; none for a name only the resources know.
std::optional<std::int64_t> componentsOf(const PdfObject &space)
{
    const PdfObject family = space.isArray() ? space.at(0) : space;
    // An Indexed sample is a single index whatever its base space is, and a Separation sample a
    // single tint, so both count 1.
    if (family.isNamed("DeviceGray") || family.isNamed("CalGray") || family.isNamed("Indexed")
        || family.isNamed("Separation"))
        return 1;
    if (family.isNamed("DeviceRGB") || family.isNamed("CalRGB") || family.isNamed("Lab"))
        return 3;
    if (family.isNamed("DeviceCMYK"))
        return 4;
    if (family.isNamed("ICCBased"))
        return wholeNumber(space.at(1).streamDictionary().value("N"));
    if (family.isNamed("DeviceN"))
        return space.at(1).isArray() ? std::optional<std::int64_t>(space.at(1).count()) : std::nullopt;
    return std::nullopt;
}

} // namespace

// Keys and values alternate, tracked by atKey: "/W 2 /CS /G ID" gives "<< /Width 2 /ColorSpace
// /DeviceGray >>". After a fault in the entries it still reads on to "ID", so the caller can find
// the data and pass over it.
PdfInlineImageHeader readPdfInlineImageHeader(PdfContentTokenizer &tokenizer)
{
    PdfInlineImageHeader header;
    header.dictionaryText = "<<";
    bool broken = false;
    bool atKey = true;
    bool valueNamesExpand = false;
    int entries = 0;
    for (;;) {
        // The copy marks the place before the token, so a keyword other than "ID" can be given
        // back and read again as an operator.
        const PdfContentTokenizer before = tokenizer;
        const PdfContentToken token = tokenizer.next();
        switch (token.kind) {
        case PdfContentToken::Kind::End:
            header.status = PdfInlineImageHeader::Status::Ended;
            return header;
        case PdfContentToken::Kind::Bad:
            if (token.ended) {
                header.status = PdfInlineImageHeader::Status::Ended;
                return header;
            }
            broken = true;
            continue;
        case PdfContentToken::Kind::Keyword:
            if (token.text != "ID") {
                tokenizer = before;
                header.status = PdfInlineImageHeader::Status::Stray;
                return header;
            }
            header.dictionaryText += " >>";
            // atKey is false here when the last key got no value, which makes the entries
            // unusable.
            header.status = broken || !atKey ? PdfInlineImageHeader::Status::Broken : PdfInlineImageHeader::Status::Read;
            return header;
        default:
            break;
        }
        if (broken)
            continue;
        header.dictionaryText += ' ';
        if (atKey) {
            if (token.kind != PdfContentToken::Kind::Name || ++entries > kPdfInlineImageMaxEntries) {
                broken = true;
                continue;
            }
            const QByteArray key = fullKey(token.text);
            // Names are spelled out for these two keys only; under another key a name like "G" may
            // mean something else and is kept.
            valueNamesExpand = key == "ColorSpace" || key == "Filter";
            header.dictionaryText += '/';
            header.dictionaryText += key;
        } else {
            appendToken(header.dictionaryText, token, valueNamesExpand);
        }
        atKey = !atKey;
    }
}

std::int64_t pdfInlineImageDataLength(const PdfObject &dictionary)
{
    // A stated length comes first because it is the only one that can serve filtered data, whose
    // size does not follow from the image's dimensions.
    if (const std::optional<std::int64_t> length = wholeNumber(dictionary.value("Length")))
        return *length;
    const PdfObject filter = dictionary.value("Filter");
    if (!filter.isNull() && !(filter.isArray() && filter.count() == 0))
        return -1;
    const std::optional<std::int64_t> width = wholeNumber(dictionary.value("Width"));
    const std::optional<std::int64_t> height = wholeNumber(dictionary.value("Height"));
    // An image mask has one bit and one component per pixel, so its BitsPerComponent and
    // ColorSpace are not consulted.
    const bool mask = dictionary.value("ImageMask").boolean().value_or(false);
    const std::optional<std::int64_t> bits = mask ? std::optional<std::int64_t>(1)
                                                  : wholeNumber(dictionary.value("BitsPerComponent"));
    const std::optional<std::int64_t> components = mask ? std::optional<std::int64_t>(1)
                                                        : componentsOf(dictionary.value("ColorSpace"));
    // With these limits the row product is at most 2^30 * 32 * 32 = 2^40 bits, which fits in 64
    // bits.
    if (!width || !height || !bits || !components || *bits > 32 || *components > 32 || *width > (std::int64_t(1) << 30))
        return -1;
    // Each row is padded to a whole byte: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes, so 4
    // rows take 8.
    const std::int64_t rowBytes = (*width * *bits * *components + 7) / 8;
    // Dividing the limit avoids overflow in the product below; the test of rowBytes prevents a
    // division by zero for a width of 0.
    if (rowBytes > 0 && *height > (std::int64_t(1) << 40) / rowBytes)
        return -1;
    return rowBytes * *height;
}

} // namespace velloran
