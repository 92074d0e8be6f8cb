/*
 * Builds a fixed element tree from the leaves up, moving finished parts into their parents, so the
 * caller receives the whole tree through its root.
 */
#include "formats/svg/SvgMetadata.h"

namespace velloran {

namespace {

// The name is read as Latin-1, so a name with characters outside that set would come out garbled.
std::shared_ptr<CLVXMLElement> svgMetadataText(const char *name, const QString &text)
{
    auto element = std::make_shared<CLVXMLTextElement>(QString::fromLatin1(name));
    element->setText(text);
    return element;
}

} // namespace

std::shared_ptr<CLVXMLElement> svgMetadataElement()
{
    auto type = std::make_shared<CLVXMLElement>(QStringLiteral("dc:type"));
    type->appendAttribute(QStringLiteral("rdf:resource"), QStringLiteral("http://purl.org/dc/dcmitype/StillImage"));

    auto work = std::make_shared<CLVXMLElement>(QStringLiteral("cc:Work"));
    work->appendAttribute(QStringLiteral("rdf:about"), QString());
    work->setUseNewlines(true);
    work->addChild(svgMetadataText("dc:format", QStringLiteral("image/svg+xml")));
    work->addChild(std::move(type));
    work->addChild(svgMetadataText("dc:title", QString()));

    auto rdf = std::make_shared<CLVXMLElement>(QStringLiteral("rdf:RDF"));
    rdf->addChild(std::move(work));

    auto metadata = std::make_shared<CLVXMLElement>(QStringLiteral("metadata"));
    // The id is a constant, so a document that took in this element twice would hold a duplicate
    // id.
    metadata->appendAttribute(QStringLiteral("id"), QStringLiteral("metadata7"));
    metadata->setUseNewlines(true);
    metadata->addChild(std::move(rdf));
    return metadata;
}

} // namespace velloran
