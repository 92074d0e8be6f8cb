/*
 * Keeps an element's attributes in two parallel vectors, where a name and its value share one
 * index. Lookup is a linear search by exact name, and that index then reads or writes the value
 * vector.
 */
#include "model/shapes/CLVXMLElement.h"

#include <algorithm>

namespace velloran {

void CLVXMLElement::addAttribute(const QString &name, const QString &value)
{
    const auto found = std::find(attributeNames_.begin(), attributeNames_.end(), name);
    if (found != attributeNames_.end()) {
        // Overwriting in place keeps the attribute's original position, so the order of first
        // insertion survives a repeated name.
        attributeValues_[static_cast<std::size_t>(found - attributeNames_.begin())] = value;
        return;
    }
    attributeNames_.push_back(name);
    attributeValues_.push_back(value);
}

void CLVXMLElement::replaceAttributeValue(const QString &value, const QString &name)
{
    const auto found = std::find(attributeNames_.begin(), attributeNames_.end(), name);
    if (found != attributeNames_.end())
        attributeValues_[static_cast<std::size_t>(found - attributeNames_.begin())] = value;
}

std::optional<QString> CLVXMLElement::attributeValue(const QString &name) const
{
    const auto found = std::find(attributeNames_.begin(), attributeNames_.end(), name);
    if (found == attributeNames_.end())
        return std::nullopt;
    return attributeValues_[static_cast<std::size_t>(found - attributeNames_.begin())];
}

} // namespace velloran
