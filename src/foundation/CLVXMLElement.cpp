/*
 * Builds, compares and writes a tree of markup elements as UTF-8 text. Writing starts in
 * writeToData, which calls itself for the children and hands childless elements to the virtual
 * writeEmptyElement; definitions, processing instructions, texts and comments override parts of
 * this path to get their own form. Definitions are shared through hRefCheckForDuplicateAddChild,
 * which finds candidates with hashExcludingID and confirms them with matchExcludingID, so those
 * two must change together. Children are held by shared pointers and may be in more than one list,
 * while the parent link is a plain pointer set by addChild and cleared by the parent's destructor.
 */
#include "foundation/CLVXMLElement.h"

#include "foundation/PlatformUtilities.h"

#include <QHashFunctions>

#include <unordered_map>
#include <utility>

namespace velloran {

namespace {

constexpr char kXmlIndentStep[] = "   ";

// A written attribute value: the characters that end or start markup as entities. A double quote
// is escaped only when an apostrophe also appears (the value is then quoted by double quotes);
// the values the writer makes itself hold none of these, so their text is unchanged.
QString xmlAttributeValueText(const QString &value, QChar quote)
{
    // Most values take this way out and are returned without building a new string.
    if (!value.contains(QLatin1Char('<')) && !value.contains(QLatin1Char('&')) && !value.contains(QLatin1Char('>'))
        && !(quote == QLatin1Char('"') && value.contains(QLatin1Char('"'))))
        return value;
    QString text;
    text.reserve(value.size() + 16);
    // Each source character is looked at once, so the "&" of an entity just written is not escaped
    // again: a<b&c becomes a&lt;b&amp;c.
    for (const QChar c : value) {
        if (c == QLatin1Char('<'))
            text += QStringLiteral("&lt;");
        else if (c == QLatin1Char('&'))
            text += QStringLiteral("&amp;");
        else if (c == QLatin1Char('>'))
            text += QStringLiteral("&gt;");
        else if (c == QLatin1Char('"') && quote == QLatin1Char('"'))
            text += QStringLiteral("&quot;");
        else
            text += c;
    }
    return text;
}

bool xmlNeedsEntity(QChar c)
{
    return c == QLatin1Char('<') || c == QLatin1Char('&') || c == QLatin1Char('>') || c == QLatin1Char('"')
        || c == QLatin1Char('\'');
}

// Call this only for a character that xmlNeedsEntity accepts. The default branch stands for the
// apostrophe and would answer "&apos;" for any other character too.
const char *xmlEntity(QChar c)
{
    switch (c.unicode()) {
    case '<':
        return "&lt;";
    case '&':
        return "&amp;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return "&apos;";
    }
}

} // namespace

// The positions of the children hashed so far, by hash; children added by other means since
// are hashed at the next look-up.
struct CLVXMLElement::ContentIndex {
    // Several positions may share one hash, either for equal children or for different ones that
    // collide.
    std::unordered_multimap<std::size_t, std::size_t> positions;
    // The number of leading children already looked at. Null children count here but have no entry
    // in positions.
    std::size_t hashed = 0;
};

// Defined here, where ContentIndex is a complete type; the header only declares it, and code
// including the header can still destroy an element.
void CLVXMLElement::ContentIndexDeleter::operator()(ContentIndex *index) const
{
    delete index;
}

// The copy shares the child elements and does not clone them, and their parent links keep pointing
// where they did. The copy itself starts without a parent and without a content index.
CLVXMLElement::CLVXMLElement(const CLVXMLElement &other)
    : name_(other.name_), children_(other.children_), attributes_(other.attributes_), useNewlines_(other.useNewlines_),
      requiredID_(other.requiredID_)
{
}

CLVXMLElement &CLVXMLElement::operator=(const CLVXMLElement &other)
{
    name_ = other.name_;
    children_ = other.children_;
    attributes_ = other.attributes_;
    useNewlines_ = other.useNewlines_;
    requiredID_ = other.requiredID_;
    // The positions describe the replaced child list, so the index is dropped and built again when
    // next needed. The parent link of this element is left as it was.
    contentIndex_.reset();
    return *this;
}

CLVXMLElement::~CLVXMLElement()
{
    contentIndex_.reset();
    for (const std::shared_ptr<CLVXMLElement> &child : children_) {
        // A child can outlive this element through another shared pointer. The link is cleared
        // only if it still points here, since the child may have been added to another element
        // later.
        if (child && child->parent_ == this)
            child->parent_ = nullptr;
    }
}

void CLVXMLElement::addChild(std::shared_ptr<CLVXMLElement> child)
{
    if (!child)
        return;
    // The link is set before the move, because child is empty afterwards.
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void CLVXMLElement::appendID(const QString &suffix)
{
    for (Attribute &attribute : attributes_) {
        if (attribute.name == u"id") {
            attribute.value += suffix;
            return;
        }
    }
}

std::optional<QString> CLVXMLElement::replaceAttributeValue(const QString &value, const QString &name)
{
    for (Attribute &attribute : attributes_) {
        if (attribute.name == name) {
            QString old = std::exchange(attribute.value, value);
            return old;
        }
    }
    attributes_.push_back({name, value});
    return std::nullopt;
}

bool CLVXMLElement::matchExcludingID(const CLVXMLElement &other) const
{
    if (name_.isEmpty() || name_ != other.name_)
        return false;
    // The attribute counts include "id", so an element with an id does not match an otherwise
    // equal one without it.
    if (children_.size() != other.children_.size() || attributes_.size() != other.attributes_.size())
        return false;
    for (std::size_t k = 0; k < children_.size(); ++k) {
        if (!children_[k] || !other.children_[k] || !children_[k]->matchExcludingID(*other.children_[k]))
            return false;
    }
    for (const Attribute &attribute : attributes_) {
        if (attribute.name == u"id")
            continue;
        // An absent attribute gives an empty optional, which differs from any value, even an empty
        // string.
        if (other.valueForName(attribute.name) != attribute.value)
            return false;
    }
    // Text content counts as part of the structure.
    const CLVXMLTextElement *text = asTextElement();
    const CLVXMLTextElement *otherText = other.asTextElement();
    if ((text == nullptr) != (otherText == nullptr))
        return false;
    // Optionals are compared here: a text never set differs from one set to an empty string.
    // hashExcludingID keeps the same distinction by hashing has_value.
    return !text || text->text() == otherText->text();
}

std::size_t CLVXMLElement::hashExcludingID() const
{
    std::size_t hash = qHash(name_);
    // The attributes are compared by name, in any order: their hashes are added.
    std::size_t attributes = 0;
    for (const Attribute &attribute : attributes_) {
        if (attribute.name != u"id")
            attributes += qHashMulti(0, attribute.name, attribute.value);
    }
    hash = qHashMulti(hash, attributes, attributes_.size(), children_.size());
    // Children are hashed in order, as matchExcludingID compares them pairwise. Nothing is cached,
    // so each call walks the whole subtree.
    for (const std::shared_ptr<CLVXMLElement> &child : children_)
        hash = qHashMulti(hash, child ? child->hashExcludingID() : 0);
    if (const CLVXMLTextElement *text = asTextElement())
        hash = qHashMulti(hash, text->text().value_or(QString()), text->text().has_value());
    return hash;
}

// For example, adding a gradient with id "a" to an empty list appends it and answers "#a". An
// equal gradient with id "b" is then not added, and the answer is again "#a", so the caller must
// use the returned reference and not the id it gave the element.
std::optional<QString> CLVXMLElement::hRefCheckForDuplicateAddChild(std::shared_ptr<CLVXMLElement> element)
{
    if (!element)
        return std::nullopt;
    // If the list has become shorter than the hashed count, the stored positions no longer fit it
    // and hashing starts over.
    if (!contentIndex_ || contentIndex_->hashed > children_.size())
        contentIndex_.reset(new ContentIndex);
    ContentIndex &index = *contentIndex_;
    // Catches up with children appended through addChild or children() since the last call.
    // Afterwards hashed equals the number of children, which the append below relies on.
    for (; index.hashed < children_.size(); ++index.hashed) {
        if (const std::shared_ptr<CLVXMLElement> &child = children_[index.hashed])
            index.positions.emplace(child->hashExcludingID(), index.hashed);
    }
    const std::size_t hash = element->hashExcludingID();
    CLVXMLElement *standing = nullptr;
    // One past the last position, meaning nothing found yet.
    std::size_t first = children_.size();
    const auto [from, to] = index.positions.equal_range(hash);
    for (auto it = from; it != to; ++it) {
        const std::size_t at = it->second;
        // Entries of equal hash come in no particular order, so the lowest matching position is
        // kept. The list can be changed from outside, hence the bounds and null checks, and the
        // full comparison rules out collisions and outdated hashes.
        if (at < first && at < children_.size() && children_[at] && children_[at]->matchExcludingID(*element)) {
            first = at;
            standing = children_[at].get();
        }
    }
    if (!standing) {
        // The raw pointer is taken before element is moved away; the child list then keeps the
        // object alive.
        standing = element.get();
        addChild(std::move(element));
        // The new child sits at the old value of hashed, so its position is recorded and the count
        // advanced in one step, reusing the hash computed above.
        index.positions.emplace(hash, index.hashed++);
    }
    const std::optional<QString> id = standing->elementID();
    if (!id)
        return std::nullopt;
    return QLatin1Char('#') + *id;
}

std::optional<QString> CLVXMLElement::valueForName(QStringView name) const
{
    for (const Attribute &attribute : attributes_)
        if (attribute.name == name)
            return attribute.value;
    return std::nullopt;
}

std::optional<QString> CLVXMLElement::attributeStringWithIndent(const QString &indent,
                                                                const XmlWriteOptions &options) const
{
    if (attributes_.empty())
        return std::nullopt;
    const bool lineBreaks = options.tidyFormatting && useNewlines_;
    // With an indent of three blanks, an attribute's line starts with six blanks from this prefix
    // plus the one written before each name.
    const QString prefix = QLatin1Char('\n') + indent + QLatin1String(kXmlIndentStep);
    QString text;
    bool skippedID = false;
    for (const Attribute &attribute : attributes_) {
        if (lineBreaks)
            text += prefix;
        // Only the first "id" is ever left out, and its line prefix stays, as the text was
        // always written.
        if (!skippedID && !options.domIDs && !requiredID_ && attribute.name == u"id") {
            skippedID = true;
            continue;
        }
        const bool doubleQuoted = attribute.value.contains(QLatin1Char('"'));
        // A value such as say "hi" is put in apostrophes and needs no entity for its quotes. Only
        // a value with both kinds of quote goes in double quotes with &quot; inside.
        const QChar quote = doubleQuoted && !attribute.value.contains(QLatin1Char('\'')) ? QLatin1Char('\'') : QLatin1Char('"');
        text += QLatin1Char(' ') + attribute.name + QLatin1Char('=') + quote + xmlAttributeValueText(attribute.value, quote) + quote;
    }
    return text;
}

// The form for an element without children; subclasses override it to change how a leaf is
// written.
void CLVXMLElement::writeEmptyElement(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const
{
    if (name_.isEmpty())
        return;
    const QString line = indent + QLatin1Char('<') + name_ + attributeStringWithIndent(indent, options).value_or(QString())
                         + QStringLiteral("/>\n");
    data += line.toUtf8();
}

void CLVXMLElement::writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const
{
    if (children_.empty()) {
        writeEmptyElement(data, indent, options);
        return;
    }
    const QString childIndent = xmlChildIndent(indent, options);
    writeOpeningLine(data, indent, options);
    for (const std::shared_ptr<CLVXMLElement> &child : children_) {
        // A text span is written inline.
        if (child)
            child->writeToData(data, child->name() == u"tspan" ? QString() : childIndent, options);
    }
    writeClosingLine(data, indent);
}

void CLVXMLElement::writeOpeningLine(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const
{
    data += (indent + openingTagWithIndent(indent, options) + QLatin1Char('\n')).toUtf8();
}

void CLVXMLElement::writeClosingLine(QByteArray &data, const QString &indent) const
{
    data += (indent + closingTag() + QLatin1Char('\n')).toUtf8();
}

QString CLVXMLElement::openingTagWithIndent(const QString &indent, const XmlWriteOptions &options) const
{
    QString opening = QStringLiteral("<");
    if (!name_.isEmpty())
        opening += name_ + attributeStringWithIndent(indent, options).value_or(QString());
    return opening + QLatin1Char('>');
}

QString CLVXMLElement::closingTag() const
{
    return QStringLiteral("</") + name_ + QLatin1Char('>');
}

QString CLVXMLElement::text(const XmlWriteOptions &options) const
{
    QByteArray data;
    writeToData(data, QString(), options);
    return QString::fromUtf8(data);
}

// With ids off, the direct children are marked as requiring their id for the time of the write;
// deeper descendants keep their own setting.
void CLVXMLDefElement::writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const
{
    if (options.domIDs) {
        CLVXMLElement::writeToData(data, indent, options);
        return;
    }
    // Every definition keeps the id by which it is referred to; the tree is left as it was.
    std::vector<bool> required;
    required.reserve(children().size());
    for (const std::shared_ptr<CLVXMLElement> &child : children()) {
        // The old flag is saved before it is overwritten, with an entry for null children too, so
        // that positions in both lists agree.
        required.push_back(child && child->requiredID());
        if (child)
            child->setRequiredID(true);
    }
    // The qualified call runs the plain element's writing; an unqualified one would come back to
    // this override without end.
    CLVXMLElement::writeToData(data, indent, options);
    for (std::size_t k = 0; k < children().size(); ++k) {
        if (children()[k])
            children()[k]->setRequiredID(required[k]);
    }
}

std::shared_ptr<CLVXMLProcessingElement> CLVXMLProcessingElement::processingInstructionVersion1_UTF8()
{
    auto element = std::make_shared<CLVXMLProcessingElement>(QStringLiteral("xml"));
    // Attributes are written in the order they are added, and an XML declaration requires version
    // before encoding.
    element->appendAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    element->appendAttribute(QStringLiteral("encoding"), QStringLiteral("UTF-8"));
    return element;
}

void CLVXMLProcessingElement::writeEmptyElement(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const
{
    XmlWriteOptions oneLine = options;
    // Turning tidy formatting off in a copy keeps the declaration on one line whatever the
    // element's newline flag says, while the caller's options stay unchanged.
    oneLine.tidyFormatting = false;
    data += (indent + QStringLiteral("<?") + name() + attributeStringWithIndent(QString(), oneLine).value_or(QString())
             + QStringLiteral("?>\n"))
                .toUtf8();
}

void CLVXMLTextElement::writeEmptyElement(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const
{
    // Tag, text and closing tag stay on one line, since a line break or indent between them would
    // become part of the text content.
    data += (indent + openingTagWithIndent(indent, options) + text_.value_or(QString()) + closingTag()).toUtf8();
    if (!indent.isEmpty())
        data += '\n';
}

// With children, the text comes first, directly after the opening line, and the children follow
// it.
void CLVXMLTextElement::writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const
{
    if (children().empty()) {
        writeEmptyElement(data, indent, options);
        return;
    }
    data += (indent + openingTagWithIndent(indent, options) + QLatin1Char('\n')).toUtf8();
    data += text_.value_or(QString()).toUtf8();
    // Does not go through xmlChildIndent, so the indent is never empty here: childless text
    // children end with a line break even with tidy formatting off, and a "tspan" is indented too.
    const QString childIndent = indent + QLatin1String(kXmlIndentStep);
    for (const std::shared_ptr<CLVXMLElement> &child : children()) {
        if (child)
            child->writeToData(data, childIndent, options);
    }
    data += (indent + closingTag() + QLatin1Char('\n')).toUtf8();
}

// Neither the name nor any attributes of a comment are written, because this replaces the code
// that adds them.
QString CLVXMLComment::openingTagWithIndent(const QString &indent, const XmlWriteOptions &options) const
{
    (void)options;
    return indent + QStringLiteral("<!-- ");
}

QString CLVXMLComment::closingTag() const
{
    return QStringLiteral(" -->");
}

QString xmlChildIndent(const QString &indent, const XmlWriteOptions &options)
{
    return options.tidyFormatting ? indent + QLatin1String(kXmlIndentStep) : QString();
}

QString xmlEscapedText(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Finds the first character to replace, so that the part before it can be copied in one piece.
    qsizetype first = -1;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (xmlNeedsEntity(text.at(k)) || (k == 0 && text.at(k) == QLatin1Char(' '))) {
            first = k;
            break;
        }
    }
    if (first < 0)
        return text;
    QString escaped = text.left(first);
    // For example, a blank followed by a<b becomes &#x20;a&lt;b, while blanks inside the text stay
    // as they are.
    for (qsizetype k = first; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (xmlNeedsEntity(c))
            escaped += QLatin1String(xmlEntity(c));
        else if (c == QLatin1Char(' ') && (k == 0 || k == text.size() - 1))
            escaped += QStringLiteral("&#x20;");
        else
            escaped += c;
    }
    return escaped;
}

QString svgDefsIdentifier(std::uint32_t number)
{
    QString identifier = QStringLiteral("defs_");
    // Takes the lowest four bits first and runs eight times even when the rest is zero, so the
    // length is fixed: 0x1A gives "defs_A1000000".
    for (int digit = 0; digit < 8; ++digit, number >>= 4)
        identifier += QLatin1Char(hexDigitChar(number & 0xF));
    return identifier;
}

// The element's own id follows the usual rule: with ids off it is left out unless
// setRequiredID(true) is called, although its children keep theirs.
std::shared_ptr<CLVXMLDefElement> makeSvgDefElement(const QString &identifier)
{
    auto defs = std::make_shared<CLVXMLDefElement>(QStringLiteral("defs"));
    defs->appendAttribute(QStringLiteral("id"), identifier);
    defs->setUseNewlines(true);
    return defs;
}

} // namespace velloran
