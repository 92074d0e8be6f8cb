#include "foundation/CLVXMLElement.h"

#include "foundation/PlatformUtilities.h"

namespace velloran {

namespace {

constexpr char kXmlIndentStep[] = "   ";

} // namespace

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
        const QChar quote = attribute.value.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
        text += QLatin1Char(' ') + attribute.name + QLatin1Char('=') + quote + attribute.value + quote;
    }
    return text;
}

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
    const QString childIndent = options.tidyFormatting ? indent + QLatin1String(kXmlIndentStep) : QString();
    QString opening = indent + QLatin1Char('<');
    if (!name_.isEmpty())
        opening += name_ + attributeStringWithIndent(indent, options).value_or(QString());
    data += (opening + QStringLiteral(">\n")).toUtf8();
    for (const std::shared_ptr<CLVXMLElement> &child : children_) {
        // A text span is written inline.
        if (child)
            child->writeToData(data, child->name() == u"tspan" ? QString() : childIndent, options);
    }
    data += (indent + QStringLiteral("</") + name_ + QStringLiteral(">\n")).toUtf8();
}

QString CLVXMLElement::text(const XmlWriteOptions &options) const
{
    QByteArray data;
    writeToData(data, QString(), options);
    return QString::fromUtf8(data);
}

void CLVXMLDefElement::writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const
{
    if (options.domIDs) {
        CLVXMLElement::writeToData(data, indent, options);
        return;
    }
    // Every definition keeps the id by which it is referred to.
    CLVXMLDefElement required(*this);
    for (std::shared_ptr<CLVXMLElement> &child : required.children()) {
        if (!child)
            continue;
        auto copy = std::make_shared<CLVXMLElement>(*child);
        copy->setRequiredID(true);
        child = std::move(copy);
    }
    required.CLVXMLElement::writeToData(data, indent, options);
}

QString svgDefsIdentifier(std::uint32_t number)
{
    QString identifier = QStringLiteral("defs_");
    for (int digit = 0; digit < 8; ++digit, number >>= 4)
        identifier += QLatin1Char(hexDigitChar(number & 0xF));
    return identifier;
}

std::shared_ptr<CLVXMLDefElement> makeSvgDefElement(const QString &identifier)
{
    auto defs = std::make_shared<CLVXMLDefElement>(QStringLiteral("defs"));
    defs->appendAttribute(QStringLiteral("id"), identifier);
    defs->setUseNewlines(true);
    return defs;
}

} // namespace velloran
