// CLVXMLElement: one node of the XML element tree that the SVG writer serialises. A graphic
// answers its element (named "rect", "polygon", "path" and so on) with its attributes in the
// order they were added; names and values are kept in step, so an attribute is added by
// appending both. The root element of a graphic carries its required identifier as "id".
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velloran {

class CLVXMLElement {
public:
    CLVXMLElement() = default;
    explicit CLVXMLElement(QString name) : name_(std::move(name)) {}

    [[nodiscard]] const QString &name() const { return name_; }
    void setName(QString name) { name_ = std::move(name); }

    [[nodiscard]] const std::vector<QString> &attributeNames() const { return attributeNames_; }
    [[nodiscard]] const std::vector<QString> &attributeValues() const { return attributeValues_; }
    // Appends an attribute; the same name may appear only once, so a second one replaces the value.
    void addAttribute(const QString &name, const QString &value);
    // Replaces the value of the named attribute; nothing when there is none.
    void replaceAttributeValue(const QString &value, const QString &name);
    [[nodiscard]] std::optional<QString> attributeValue(const QString &name) const;

    [[nodiscard]] std::vector<CLVXMLElement> &children() { return children_; }
    [[nodiscard]] const std::vector<CLVXMLElement> &children() const { return children_; }

    friend bool operator==(const CLVXMLElement &, const CLVXMLElement &) = default;

private:
    QString name_;
    std::vector<QString> attributeNames_;
    std::vector<QString> attributeValues_;
    std::vector<CLVXMLElement> children_;
};

} // namespace velloran
