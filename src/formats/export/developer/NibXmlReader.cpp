/*
 * Turns XML into nested dictionaries in a single forward pass, holding the open elements on an
 * explicit stack instead of recursing. A start tag pushes an entry with its attributes; the
 * matching end tag pops it and hands the finished dictionary to its parent, or makes it the root
 * when the stack is empty. A refusal returns at once and discards whatever was built.
 */
#include "formats/export/developer/NibXmlReader.h"

#include <QXmlStreamReader>

#include <vector>

namespace velloran {

namespace {

// Deeper nesting than any window layout has: a guard against a document made to exhaust memory.
constexpr std::size_t kNibMaximumDepth = 512;

// Children are collected apart from the dictionary and join it only when the element ends, when
// the list is complete.
struct NibOpenElement {
    PlistDictionary dictionary;
    PlistArray children;
};

} // namespace

std::optional<PlistDictionary> nibDictionaryFromXml(const QByteArray &xml, QString *error)
{
    const auto refuse = [error](const QString &reason) -> std::optional<PlistDictionary> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    QXmlStreamReader reader(xml);
    std::vector<NibOpenElement> stack;
    std::optional<PlistDictionary> root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return refuse(QStringLiteral("a document type declaration is not accepted"));
        case QXmlStreamReader::EntityReference:
            return refuse(QStringLiteral("an entity reference is not accepted"));
        case QXmlStreamReader::StartElement: {
            // Tested before the push, so 512 open elements are allowed and the 513th is refused.
            if (stack.size() >= kNibMaximumDepth)
                return refuse(QStringLiteral("elements nest too deeply"));
            NibOpenElement open;
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                open.dictionary.insert(attribute.qualifiedName().toString(), PlistValue::string(attribute.value().toString()));
            open.dictionary.insert(QStringLiteral("VLO_element_name"), PlistValue::string(reader.qualifiedName().toString()));
            stack.push_back(std::move(open));
            break;
        }
        case QXmlStreamReader::EndElement: {
            if (stack.empty())
                return refuse(QStringLiteral("an element ends that never began"));
            NibOpenElement closing = std::move(stack.back());
            stack.pop_back();
            if (!closing.children.isEmpty())
                closing.dictionary.insert(QStringLiteral("VLO_element_children"), PlistValue(std::move(closing.children)));
            // For an element a holding b, b ends while a is still open and is appended to a's
            // children; a then leaves the stack empty and becomes the root. Appending at each end
            // keeps siblings in document order.
            if (stack.empty())
                root = std::move(closing.dictionary);
            else
                stack.back().children.append(PlistValue(std::move(closing.dictionary)));
            break;
        }
        default:
            break;
        }
    }
    // Must come before the root is returned: stray content after the root element, for instance,
    // raises an error when a root is already set.
    if (reader.hasError())
        return refuse(reader.errorString());
    if (!root)
        return refuse(QStringLiteral("no element"));
    return root;
}

} // namespace velloran
