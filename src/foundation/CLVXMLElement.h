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

class CLVXMLTextElement;
// Which class of element an element is, for the readers that keep elements of several classes
// in one stack and ask which one is on top: one entry for each class that is asked about.
// Every other class answers Plain (or its parent's kind).
enum class XmlElementKind : std::uint8_t {
    Plain,
    Definitions,
    SvgLinearGradient,
    SvgRadialGradient,
    SvgPattern,
    SvgClipPath,
    SvgMask,
    SvgMarker,
    SvgEmbeddedFont,
    SvgImportText,
};

class CLVXMLElement {
public:
    CLVXMLElement() = default;
    explicit CLVXMLElement(QString name) : name_(std::move(name)) {}
    CLVXMLElement(const CLVXMLElement &other);
    CLVXMLElement &operator=(const CLVXMLElement &other);
    // The children's parent links are cleared first.
    virtual ~CLVXMLElement();

    // The element's class; as<T>() answers the element as T when it is one, else none. T names
    // the kinds it stands for with a static holdsKind(XmlElementKind).
    [[nodiscard]] virtual XmlElementKind elementKind() const { return XmlElementKind::Plain; }
    template <class T>
    [[nodiscard]] T *as()
    {
        return T::holdsKind(elementKind()) ? static_cast<T *>(this) : nullptr;
    }
    template <class T>
    [[nodiscard]] const T *as() const
    {
        return T::holdsKind(elementKind()) ? static_cast<const T *>(this) : nullptr;
    }

    [[nodiscard]] const QString &name() const { return name_; }
    void setName(QString name) { name_ = std::move(name); }
    [[nodiscard]] std::vector<std::shared_ptr<CLVXMLElement>> &children() { return children_; }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVXMLElement>> &children() const { return children_; }
    // Appends the child and sets its parent link.
    void addChild(std::shared_ptr<CLVXMLElement> child);
    // The element whose child this is: informational, set by whoever adds it, never owned.
    [[nodiscard]] CLVXMLElement *parent() const { return parent_; }
    void setParentWeak(CLVXMLElement *parent) { parent_ = parent; }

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

    // Appends the text to the value of the first "id"; nothing without one.
    void appendID(const QString &suffix);
    // The first attribute of the name takes the value and its old value is answered; without
    // one the attribute is appended and none is answered.
    std::optional<QString> replaceAttributeValue(const QString &value, const QString &name);
    // Equal names, children equal pairwise, and every attribute but "id" equal to the other's
    // attribute of that name; an element without a name matches nothing.
    [[nodiscard]] bool matchExcludingID(const CLVXMLElement &other) const;
    // Shares a definition: the first child that matches the element stands for it, else the
    // element is appended. "#" and the id of the child that stands for it; none without an id.
    // The children are found by a hash of their content without ids, kept beside them from the
    // first call on, so that writing N definitions takes time in proportion to N; a child changed
    // after it was hashed is only missed as a match, never wrongly taken for one.
    std::optional<QString> hRefCheckForDuplicateAddChild(std::shared_ptr<CLVXMLElement> element);
    // The hash matchExcludingID agrees with: equal for matching elements, whatever their ids and
    // the order of their attributes.
    [[nodiscard]] std::size_t hashExcludingID() const;

    [[nodiscard]] bool useNewlines() const { return useNewlines_; }
    void setUseNewlines(bool flag) { useNewlines_ = flag; }
    [[nodiscard]] bool requiredID() const { return requiredID_; }
    void setRequiredID(bool flag) { requiredID_ = flag; }

    // The attributes as written inside a tag, each " name=\"value\"" (an apostrophe quotes a value
    // holding a double quote but no apostrophe); "<", "&" and ">" are written as entities, and so
    // is a double quote when the value holds both quotes, so that any value reads back. In
    // line-break mode each starts on a new line, indented one step past the indent. None without
    // attributes.
    [[nodiscard]] std::optional<QString> attributeStringWithIndent(const QString &indent,
                                                                   const XmlWriteOptions &options) const;
    // Appends the element and its subtree as UTF-8, each tag on its own line.
    virtual void writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options = {}) const;
    // The lines writeToData puts around the children of a plain element, for a writer that
    // writes the children as it makes them: the opening tag, and the closing tag.
    void writeOpeningLine(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const;
    void writeClosingLine(QByteArray &data, const QString &indent) const;
    // The subtree as text, from the left margin.
    [[nodiscard]] QString text(const XmlWriteOptions &options = {}) const;
    // The element as a text element; none for any other kind.
    [[nodiscard]] virtual const CLVXMLTextElement *asTextElement() const { return nullptr; }

protected:
    virtual void writeEmptyElement(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const;
    [[nodiscard]] virtual QString openingTagWithIndent(const QString &indent, const XmlWriteOptions &options) const;
    [[nodiscard]] virtual QString closingTag() const;

private:
    QString name_;
    CLVXMLElement *parent_ = nullptr;
    std::vector<std::shared_ptr<CLVXMLElement>> children_;
    std::vector<Attribute> attributes_;
    // The children by hashExcludingID, for hRefCheckForDuplicateAddChild; made at its first call.
    struct ContentIndex;
    struct ContentIndexDeleter {
        void operator()(ContentIndex *index) const;
    };
    std::unique_ptr<ContentIndex, ContentIndexDeleter> contentIndex_;
    bool useNewlines_ = false;
    bool requiredID_ = false;
};

// A definitions element: with DOM identifiers off every child still writes its id, since the
// definitions are referred to by it.
class CLVXMLDefElement : public CLVXMLElement {
public:
    using CLVXMLElement::CLVXMLElement;
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::Definitions; }
    [[nodiscard]] XmlElementKind elementKind() const override { return XmlElementKind::Definitions; }
    void writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options = {}) const override;
};

// The XML declaration, written "<?xml version="1.0" encoding="UTF-8"?>".
class CLVXMLProcessingElement : public CLVXMLElement {
public:
    using CLVXMLElement::CLVXMLElement;
    [[nodiscard]] static std::shared_ptr<CLVXMLProcessingElement> processingInstructionVersion1_UTF8();

protected:
    void writeEmptyElement(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const override;
};

// An element with text content, written as stored: callers escape it (xmlEscapedText). Its
// children are indented one step deeper whatever the formatting says.
class CLVXMLTextElement : public CLVXMLElement {
public:
    using CLVXMLElement::CLVXMLElement;
    [[nodiscard]] const std::optional<QString> &text() const { return text_; }
    void setText(std::optional<QString> text) { text_ = std::move(text); }
    [[nodiscard]] const CLVXMLTextElement *asTextElement() const override { return this; }
    void writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options = {}) const override;

protected:
    void writeEmptyElement(QByteArray &data, const QString &indent, const XmlWriteOptions &options) const override;

private:
    std::optional<QString> text_;
};

// A comment: "<!-- " + text + " -->".
class CLVXMLComment : public CLVXMLTextElement {
public:
    using CLVXMLTextElement::CLVXMLTextElement;

protected:
    [[nodiscard]] QString openingTagWithIndent(const QString &indent, const XmlWriteOptions &options) const override;
    [[nodiscard]] QString closingTag() const override;
};

// The text made safe as XML character data: "<", "&", ">", both quotes as entities, and a blank
// at either end as "&#x20;" (kept from trimming). A text needing none of it is answered as it is.
[[nodiscard]] QString xmlEscapedText(const QString &text);

// The indent of a plain element's children: one step past the element's, none without tidy
// formatting.
[[nodiscard]] QString xmlChildIndent(const QString &indent, const XmlWriteOptions &options);

// The element as T when there is one and it is a T; none otherwise.
template <class T>
[[nodiscard]] T *xmlElementAs(CLVXMLElement *element)
{
    return element ? element->as<T>() : nullptr;
}
template <class T>
[[nodiscard]] const T *xmlElementAs(const CLVXMLElement *element)
{
    return element ? element->as<T>() : nullptr;
}

// "defs_" and the number's eight upper-case hexadecimal digits, least significant first.
[[nodiscard]] QString svgDefsIdentifier(std::uint32_t number);
// A "defs" element carrying the identifier as its "id", written with new lines.
[[nodiscard]] std::shared_ptr<CLVXMLDefElement> makeSvgDefElement(const QString &identifier);

} // namespace velloran
