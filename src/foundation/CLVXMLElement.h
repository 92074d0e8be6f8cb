// The element tree that SVG output is built from: an element has a name, attributes in the
// order they were given (a name may occur twice), children, and two writing flags. Nothing here
// knows SVG except that the attribute named "id" is special: with DOM identifiers off it is
// written only for elements that require it. Writing never fails; an element without a name and
// without children writes nothing.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

// The export switches that change the written text; both on unless an export says otherwise.
struct XmlWriteOptions {
    // Children indented by three blanks per level, and one attribute per line for elements that
    // ask for it.
    bool tidyFormatting = true;
    // Every "id" written; when off, only those of elements that require it.
    bool domIDs = true;
};

class CLVXMLElement {
public:
    CLVXMLElement() = default;
    explicit CLVXMLElement(QString name) : name_(std::move(name)) {}
    virtual ~CLVXMLElement() = default;

    [[nodiscard]] const QString &name() const { return name_; }
    void setName(QString name) { name_ = std::move(name); }
    [[nodiscard]] std::vector<std::shared_ptr<CLVXMLElement>> &children() { return children_; }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVXMLElement>> &children() const { return children_; }

    struct Attribute {
        QString name;
        QString value;
        friend bool operator==(const Attribute &, const Attribute &) = default;
    };
    [[nodiscard]] const std::vector<Attribute> &attributes() const { return attributes_; }
    void setAttributes(std::vector<Attribute> attributes) { attributes_ = std::move(attributes); }
    void appendAttribute(QString name, QString value) { attributes_.push_back({std::move(name), std::move(value)}); }
    // The value of the first attribute of the name; none when there is none.
    [[nodiscard]] std::optional<QString> valueForName(QStringView name) const;
    [[nodiscard]] std::optional<QString> elementID() const { return valueForName(u"id"); }

    [[nodiscard]] bool useNewlines() const { return useNewlines_; }
    void setUseNewlines(bool flag) { useNewlines_ = flag; }
    [[nodiscard]] bool requiredID() const { return requiredID_; }
    void setRequiredID(bool flag) { requiredID_ = flag; }

    // The attributes as written inside a tag, each " name=\"value\"" (an apostrophe quotes a value
    // holding a double quote; values are not escaped); in line-break mode each starts on a new
    // line, indented one step past the indent. None without attributes.
    [[nodiscard]] std::optional<QString> attributeStringWithIndent(const QString &indent,
                                                                   const XmlWriteOptions &options) const;
    // Appends the element and its subtree as UTF-8, each tag on its own line.
    virtual void writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options = {}) const;
    // The subtree as text, from the left margin.
    [[nodiscard]] QString text(const XmlWriteOptions &options = {}) const;

private:
    void writeEmptyElement(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const;

    QString name_;
    std::vector<std::shared_ptr<CLVXMLElement>> children_;
    std::vector<Attribute> attributes_;
    bool useNewlines_ = false;
    bool requiredID_ = false;
};

// A definitions element: with DOM identifiers off every child still writes its id, since the
// definitions are referred to by it.
class CLVXMLDefElement : public CLVXMLElement {
public:
    using CLVXMLElement::CLVXMLElement;
    void writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options = {}) const override;
};

// "defs_" and the number's eight upper-case hexadecimal digits, least significant first.
[[nodiscard]] QString svgDefsIdentifier(std::uint32_t number);
// A "defs" element carrying the identifier as its "id", written with new lines.
[[nodiscard]] std::shared_ptr<CLVXMLDefElement> makeSvgDefElement(const QString &identifier);

} // namespace velloran
