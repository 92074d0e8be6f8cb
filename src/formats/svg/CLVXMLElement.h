// The least XML element the SVG side needs so far: a name, attributes in the order they were
// set, child elements, whether it is written with new lines, and the identifier attribute that
// a definitions element must carry.
#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace velloran {

class CLVXMLElement {
public:
    CLVXMLElement(QString name, bool newLines) : name_(std::move(name)), newLines_(newLines) {}

    [[nodiscard]] const QString &name() const { return name_; }
    [[nodiscard]] bool newLines() const { return newLines_; }
    // Setting an attribute again replaces its value in place.
    void setAttribute(const QString &name, const QString &value);
    [[nodiscard]] const std::vector<std::pair<QString, QString>> &attributes() const { return attributes_; }
    void addChild(std::shared_ptr<CLVXMLElement> child) { children_.push_back(std::move(child)); }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVXMLElement>> &children() const { return children_; }

private:
    QString name_;
    bool newLines_;
    std::vector<std::pair<QString, QString>> attributes_;
    std::vector<std::shared_ptr<CLVXMLElement>> children_;
};

inline constexpr char kSvgDefsElementName[] = "defs";
inline constexpr char kSvgIdentifierAttribute[] = "id";

// A definitions element: "defs" with its "id" attribute, written with new lines.
[[nodiscard]] std::shared_ptr<CLVXMLElement> makeSvgDefElement(const QString &identifier);
// "defs_" and the number's eight upper-case hexadecimal digits, least significant first.
[[nodiscard]] QString svgDefsIdentifier(std::uint32_t number);

} // namespace velloran
