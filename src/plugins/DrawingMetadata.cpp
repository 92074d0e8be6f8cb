/*
 * Builds a flat JSON object of search attributes from a drawing or library file, and can render
 * that object as an HTML page. metadataForFile reads the bytes, picks a parser by content type and
 * hands the parsed dictionary to the drawing or the library path. Both paths walk the graphics
 * recursively with one shared MetadataGathering, which collects text, fonts and a count and whose
 * text length stops the walk. contentTypeForFileName can supply the content type beforehand, and
 * metadataHtmlPage takes the filled object afterwards.
 */
#include "plugins/DrawingMetadata.h"

#include "model/archive/KeyedAttributedText.h"
#include "model/archive/TypedstreamAttributedText.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/path/CLVAnnotation.h"
#include "platform/Bundle.h"
#include "plugins/PluginFileBytes.h"
#include "plugins/PluginValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <cstring>
#include <new>

namespace velloran {

namespace {

// Applies to a single piece of text and to the gathered whole alike.
constexpr qsizetype kIndexedTextMinimum = 3;
// One more than the text minimum: a three-character text is indexed, but its fonts are not
// recorded.
constexpr qsizetype kFontsTextMinimum = 4;
constexpr char kMimeTypePrefix[] = "application/x-velloran-";
constexpr char kContentTypePrefix[] = "com.calvorn.velloran.";

// The text and fonts gathered from the graphics read so far, and their count.
struct MetadataGathering {
    QString text;
    QStringList fonts;
    std::int64_t graphics = 0;

    // Joins pieces with a newline and a space and drops short ones: "abc", "de", "fgh" gives
    // "abc\n fgh". As short pieces never enter, the text is either empty or at least the minimum
    // long, so the second size test amounts to asking whether a separator is needed.
    void appendText(const QString &more)
    {
        if (more.size() < kIndexedTextMinimum)
            return;
        if (text.size() >= kIndexedTextMinimum)
            text += QStringLiteral("\n ");
        text += more;
    }
    void addFonts(const AttributedText &attributed)
    {
        if (attributed.text.size() < kFontsTextMinimum)
            return;
        for (const TextRun &run : attributed.runs) {
            if (!run.attributes || !run.attributes->font)
                continue;
            const QString family = run.attributes->font->family();
            // Keeps the families unique and in the order first met.
            if (!family.isEmpty() && !fonts.contains(family))
                fonts.append(family);
        }
    }
};

// A text stored in one of the three forms, tried in order: a typedstream archive, a keyed archive,
// the attributed-string dictionary's "String". Fonts come from the decoded archives.
std::optional<QString> metadataStoredText(const PlistDictionary &dictionary, QStringView typedstreamKey,
                                          QStringView keyedKey, QStringView dictionaryKey, MetadataGathering &gathering)
{
    const PlistValue &typedstream = dictionary.value(typedstreamKey);
    if (typedstream.type() == PlistValue::Type::Data) {
        // Data that does not decode is no failure here: control falls through to the next stored
        // form. Fonts are added just for the form that is returned, so a text held in several
        // forms is not gathered twice.
        if (const std::optional<AttributedText> text = attributedTextFromTypedstream(typedstream.toData())) {
            gathering.addFonts(*text);
            return text->text;
        }
    }
    const PlistValue &keyed = dictionary.value(keyedKey);
    if (keyed.type() == PlistValue::Type::Data) {
        if (const std::optional<AttributedText> text = attributedTextFromKeyedArchive(keyed.toData())) {
            gathering.addFonts(*text);
            return text->text;
        }
    }
    const PlistValue &plain = dictionary.value(dictionaryKey);
    if (plain.isDictionary())
        return pluginStringValue(plain.toDictionary().value(u"String"));
    return std::nullopt;
}

bool annotationIsHidden(const PlistDictionary &annotation)
{
    // A missing or non-string show mode counts as visible, so the annotation's text is indexed.
    const PlistValue &show = annotation.value(QString::fromLatin1(kAnnotateShowKey));
    return show.isString() && CLVAnnotation::annotationShowModeOfStoredName(show.toString()) == kAnnotationShowHide;
}

// Walks depth first, taking a graphic's own text, then its annotation, then its group members,
// which fixes the order of the indexed text. The cap is tested between graphics and not inside a
// text, so the gathered text can end longer than kMetadataTextCap; nothing is cut off mid-text.
void gatherGraphicsList(const PlistArray &graphics, MetadataGathering &gathering, int depth)
{
    if (gathering.text.size() >= kMetadataTextCap)
        return;
    for (const PlistValue &value : graphics) {
        // Tested again for each entry because the previous graphic or its members may have reached
        // the cap.
        if (gathering.text.size() >= kMetadataTextCap)
            return;
        if (!value.isDictionary())
            continue;
        const PlistDictionary &graphic = value.toDictionary();
        if (const std::optional<QString> own = metadataStoredText(graphic, u"Text", u"KeyedText", u"AttributedText", gathering))
            gathering.appendText(*own);
        const PlistValue &annotation = graphic.value(u"ClBezAnnotate");
        // A hidden annotation is not in the picture (the text converted to outlines leaves it
        // so): what the drawing does not show is not indexed.
        if (annotation.isDictionary() && !annotationIsHidden(annotation.toDictionary())) {
            if (const std::optional<QString> annotated =
                    metadataStoredText(annotation.toDictionary(), u"AnnotateTextContents", u"KeyedAnnotateTextContents", u"Text", gathering))
                gathering.appendText(*annotated);
        }
        // Groups nested deeper than the cap are neither read nor counted below it.
        const PlistValue &members = graphic.value(u"GroupGraphics");
        if (members.isArray() && depth < kPluginMaximumNestingDepth)
            gatherGraphicsList(members.toArray(), gathering, depth + 1);
        // Reached after the members, so a group whose members hit the cap is still counted while
        // its later siblings are not. The total is thus of graphics read, and can be lower than
        // countOfLayerGraphics gives for the same drawing, which has no text cap.
        ++gathering.graphics;
    }
}

// An empty list inserts nothing, so an entry the caller already had under that name stays.
void setNonEmptyList(QJsonObject &attributes, const char *name, const QStringList &list)
{
    if (!list.isEmpty())
        attributes.insert(QLatin1String(name), QJsonArray::fromStringList(list));
}

void setGatheredText(QJsonObject &attributes, const MetadataGathering &gathering)
{
    // Fonts are written together with the text. No gathered font is lost by this: fonts come from
    // texts of at least four characters, and those texts are appended too.
    if (gathering.text.size() >= kIndexedTextMinimum) {
        attributes.insert(QLatin1String(kMetadataTextContent), gathering.text);
        setNonEmptyList(attributes, kMetadataFonts, gathering.fonts);
    }
}

// Accepts an array or a lone string, so "maps" gives a list of one. Members that are not strings
// are dropped, and other types give an empty list.
QStringList metadataStringList(const PlistValue &value)
{
    QStringList list;
    if (value.isArray()) {
        for (const PlistValue &member : value.toArray()) {
            if (member.isString())
                list.append(member.toString());
        }
    } else if (value.isString()) {
        list.append(value.toString());
    }
    return list;
}

// Page count and page size are independent: missing page keys leave out the count but not the
// size, and the reverse.
void setPageAttributes(QJsonObject &attributes, const PlistDictionary &pages, const PlistDictionary &print)
{
    if (pages.contains(u"PagesAcross") && pages.contains(u"PagesDown")) {
        const std::int64_t across = pluginIntegerValue(pages.value(u"PagesAcross")).value_or(0);
        const std::int64_t down = pluginIntegerValue(pages.value(u"PagesDown")).value_or(0);
        std::int64_t product = 0;
        // A product that overflows 64 bits, or is zero or below, leaves the page count out.
        if (!__builtin_mul_overflow(across, down, &product) && product > 0)
            attributes.insert(QLatin1String(kMetadataPageCount), double(product));
    }
    if (!print.contains(u"PaperSizeWidth") || !print.contains(u"PaperSizeHeight"))
        return;
    // Both sides pass through float, so 841.89 is carried on as about 841.890015.
    const auto paperWidth = float(pluginRealValue(print.value(u"PaperSizeWidth")).value_or(0));
    const auto paperHeight = float(pluginRealValue(print.value(u"PaperSizeHeight")).value_or(0));
    double width = paperWidth;
    double height = paperHeight;
    const std::optional<QString> printer = pluginStringValue(print.value(u"PrinterName"));
    static const QStringList pseudoPrinters{QStringLiteral("Web Publish"), QStringLiteral("Buttons & Icons"),
                                            QStringLiteral("Presentation")};
    // Without a printer name, or with one of the names above, the paper size is reported whole:
    // margins, scale and orientation play no part.
    if (printer && !pseudoPrinters.contains(*printer)) {
        const auto margin = [&print](QStringView key) { return pluginRealValue(print.value(key)).value_or(0); };
        double scale = pluginRealValue(print.value(u"PrintScalingFactor")).value_or(1);
        // Written as a negated comparison so that NaN is caught as well. The divisions below rely
        // on a scale that is finite and above zero.
        if (!(scale > 0.00001) || !std::isfinite(scale))
            scale = 1;
        // With paper of 612 by 792, margins of 36 on all sides and a scale of 0.5, the width is
        // (612 - 72) / 0.5 = 1080 and the height (792 - 72) / 0.5 = 1440. Orientation 1 swaps them
        // to 1440 by 1080.
        const double printableWidth = (paperWidth - margin(u"LeftMargin") - margin(u"RightMargin")) / scale;
        const double printableHeight = (paperHeight - margin(u"TopMargin") - margin(u"BottomMargin")) / scale;
        const bool landscape = pluginIntegerValue(print.value(u"Orientation")).value_or(0) == 1;
        width = landscape ? printableHeight : printableWidth;
        height = landscape ? printableWidth : printableHeight;
    }
    // JSON has no infinity or NaN. Testing both together means a width is never written without
    // its height.
    if (std::isfinite(width) && std::isfinite(height)) {
        attributes.insert(QLatin1String(kMetadataPageWidth), width);
        attributes.insert(QLatin1String(kMetadataPageHeight), height);
    }
}

void setPropertyAttributes(QJsonObject &attributes, const PlistDictionary &properties)
{
    static const std::pair<const char *, const char *> texts[] = {
        {"TitleProperty", kMetadataTitle},         {"DescriptionProperty", kMetadataDescription},
        {"CommentProperty", kMetadataComment},     {"CopyrightProperty", kMetadataCopyright},
        {"VersionProperty", kMetadataVersion},
    };
    // A text property is inserted even when it is an empty string, whereas the lists below are
    // left out when empty.
    for (const auto &[key, attribute] : texts) {
        if (const std::optional<QString> text = pluginStringValue(properties.value(QString::fromLatin1(key))))
            attributes.insert(QLatin1String(attribute), *text);
    }
    static const std::pair<const char *, const char *> lists[] = {
        {"AuthorsProperty", kMetadataAuthors},         {"KeywordsProperty", kMetadataKeywords},
        {"OrganizationsProperty", kMetadataOrganizations}, {"ProjectsProperty", kMetadataProjects},
    };
    for (const auto &[key, attribute] : lists)
        setNonEmptyList(attributes, attribute, metadataStringList(properties.value(QString::fromLatin1(key))));
}

void setDrawingAttributes(QJsonObject &attributes, const PlistDictionary &document, const char *countAttribute)
{
    const PlistArray &layers = document.value(u"CLVLayersList").toArray();
    // Names are listed from two layers up. The count includes the layer named "Paper", which is
    // then left out of the list: "Paper" and "Walls" give just "Walls".
    if (layers.count() >= 2) {
        QStringList names;
        for (const PlistValue &layer : layers) {
            const QString name = layer.toDictionary().value(u"LayerName").toString();
            if (layer.isDictionary() && name != QLatin1String("Paper"))
                names.append(name);
        }
        attributes.insert(QLatin1String(kMetadataLayerNames), QJsonArray::fromStringList(names));
    }
    MetadataGathering gathering;
    for (const PlistValue &layer : layers) {
        if (gathering.text.size() >= kMetadataTextCap)
            break;
        if (layer.isDictionary())
            gatherGraphicsList(layer.toDictionary().value(u"GraphicsList").toArray(), gathering, 0);
    }
    setGatheredText(attributes, gathering);
    const PlistValue &pages = document.value(u"CLVPagesSpec");
    const PlistValue &print = document.value(u"CLVPrintInfo");
    // Both dictionaries must be present; with print settings alone, no paper size is written
    // either.
    if (pages.isDictionary() && print.isDictionary())
        setPageAttributes(attributes, pages.toDictionary(), print.toDictionary());
    const PlistValue &properties = document.value(u"CLVProperties");
    if (properties.isDictionary())
        setPropertyAttributes(attributes, properties.toDictionary());
    // Inserted even when zero, so a parsed drawing always carries its count attribute.
    attributes.insert(QLatin1String(countAttribute), double(gathering.graphics));
}

bool setLibraryAttributes(QJsonObject &attributes, const PlistDictionary &library, const char *countAttribute)
{
    const PlistArray &elements = library.value(u"LibCollection").toDictionary().value(u"LibElements").toArray();
    // An empty library is reported as a failure, which makes metadataForFile return false.
    if (elements.isEmpty())
        return false;
    MetadataGathering gathering;
    PlistArray graphics;
    for (const PlistValue &element : elements) {
        const PlistDictionary &fields = element.toDictionary();
        const PlistValue &graphic = fields.value(u"GraphicElement");
        if (!graphic.isNone())
            graphics.append(graphic);
        // Element names are gathered during this loop, before the text of any graphic. They are
        // not held to the cap, but if they reach it the walk below returns at once.
        gathering.appendText(fields.value(u"NameElement").toString());
    }
    // The elements' graphics form one top-level list, so the nesting depth starts at 0 for them as
    // it does for a layer.
    gatherGraphicsList(graphics, gathering, 0);
    setGatheredText(attributes, gathering);
    attributes.insert(QLatin1String(countAttribute), 0);
    return true;
}

// Running out of memory while parsing is turned into "not parsed", so one oversized document does
// not end the program. Other exceptions pass through, and the parser's error detail is dropped.
std::optional<PlistDictionary> metadataDictionary(FileTypeCode form, const QByteArray &data)
{
    CLVError ignored;
    try {
        return parseNativeDictionary(form, data, &ignored);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

// Also escapes double quotes, which metadataHtmlPage needs because it places the result inside a
// quoted content attribute.
QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Takes an array or a plain string: ["a", "b"] becomes "a, b". A missing attribute gives an empty
// string, which callers take as nothing to show.
QString joinedAttribute(const QJsonObject &attributes, const char *name)
{
    const QJsonValue value = attributes.value(QLatin1String(name));
    if (value.isArray()) {
        QStringList parts;
        for (const QJsonValue &member : value.toArray())
            parts.append(member.toString());
        return parts.join(QStringLiteral(", "));
    }
    return value.toString();
}

} // namespace

QString contentTypeForFileName(const QString &path)
{
    QFile file(QDir(Bundle::main().resourcesPath()).filePath(QStringLiteral("mime/velloran.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString name = QFileInfo(path).fileName();
    QXmlStreamReader xml(&file);
    QString mimeType;
    // Malformed XML ends the loop too, since the reader reports its end after an error; a glob
    // that matched earlier has already returned.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type")) {
            // Remembered for the glob elements that follow inside this type, so the reading order
            // matters.
            mimeType = xml.attributes().value(QLatin1String("type")).toString();
        } else if (xml.name() == QLatin1String("glob") && mimeType.startsWith(QLatin1String(kMimeTypePrefix))) {
            const QString pattern = xml.attributes().value(QLatin1String("pattern")).toString();
            // The converted pattern is anchored and must match the whole file name, in any letter
            // case. The first match in document order wins.
            const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(pattern),
                                          QRegularExpression::CaseInsensitiveOption);
            // The part after the MIME prefix is moved over unchanged:
            // "application/x-velloran-json" becomes "com.calvorn.velloran.json".
            if (glob.match(name).hasMatch())
                return QLatin1String(kContentTypePrefix) + mimeType.mid(qsizetype(std::strlen(kMimeTypePrefix)));
        }
    }
    return {};
}

bool metadataForFile(const QString &path, const QString &contentType, QJsonObject &attributes)
{
    const std::optional<QByteArray> data = readPluginFileBytes(path, kMetadataMinimumFileBytes);
    if (!data)
        return false;
    struct Reading {
        const char *contentType;
        FileTypeCode form;
        bool library;
        const char *countAttribute;
    };
    // Ties each content type to its parser form, to the drawing or library path, and to the
    // attribute that receives the count. A new type needs a row here, or metadataForFile returns
    // false for it.
    static const Reading readings[] = {
        {kGraphicContentType, FileTypeCode::NativeXML, false, kGraphicCountAttribute},
        {kBinaryContentType, FileTypeCode::NativeBinary, false, kBinaryCountAttribute},
        {kLibTextContentType, FileTypeCode::LibraryText, true, kGraphicCountAttribute},
        {kLibBinaryContentType, FileTypeCode::LibraryBinary, true, kBinaryCountAttribute},
        {kJSONContentType, FileTypeCode::NativeJSON, false, kGraphicCountAttribute},
        {kLibJSONContentType, FileTypeCode::LibraryJSON, true, kBinaryCountAttribute},
    };
    for (const Reading &reading : readings) {
        if (contentType != QLatin1String(reading.contentType))
            continue;
        const std::optional<PlistDictionary> dictionary = metadataDictionary(reading.form, *data);
        if (!dictionary)
            return false;
        // Work goes into a copy that is assigned back at the end, because a library can still fail
        // after parsing. Entries the caller already had survive unless a new value replaces them.
        QJsonObject filled = attributes;
        if (reading.library) {
            if (!setLibraryAttributes(filled, *dictionary, reading.countAttribute))
                return false;
        } else {
            setDrawingAttributes(filled, *dictionary, reading.countAttribute);
        }
        attributes = filled;
        return true;
    }
    return false;
}

QByteArray metadataHtmlPage(const QJsonObject &attributes)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    page += QStringLiteral("<title>%1</title>\n").arg(htmlEscaped(attributes.value(QLatin1String(kMetadataTitle)).toString()));
    const std::pair<const char *, const char *> metas[] = {
        {"author", kMetadataAuthors}, {"keywords", kMetadataKeywords}, {"description", kMetadataDescription}};
    for (const auto &[name, attribute] : metas) {
        const QString content = joinedAttribute(attributes, attribute);
        // The two-argument form of arg fills both places in one pass, so a "%1" inside the content
        // is not taken for a placeholder.
        if (!content.isEmpty())
            page += QStringLiteral("<meta name=\"%1\" content=\"%2\">\n").arg(QLatin1String(name), htmlEscaped(content));
    }
    page += QStringLiteral("</head>\n<body>\n<pre>");
    // Inside the pre element the line breaks between gathered pieces are kept.
    page += htmlEscaped(attributes.value(QLatin1String(kMetadataTextContent)).toString());
    const QString layers = joinedAttribute(attributes, kMetadataLayerNames);
    page += QStringLiteral("</pre>\n");
    if (!layers.isEmpty())
        page += QStringLiteral("<p>%1</p>\n").arg(htmlEscaped(layers));
    page += QStringLiteral("</body>\n</html>\n");
    // The encoding must agree with the charset declared in the head.
    return page.toUtf8();
}

} // namespace velloran
