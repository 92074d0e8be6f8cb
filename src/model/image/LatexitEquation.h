// The record of one typeset LaTeX equation: its PDF and the source that made it, so that the
// equation can be edited again. Equation editors keep the source inside the PDF they produce, in
// a marked block of text (the annotation) in front of the PDF's last cross-reference table:
// reading the record out of such a PDF and writing the block into one are here, as is the
// record's stored form, which the placed PDF image writes under "LatexitEquation".
//
// The annotation is Mac OS Roman text. Every field but the title is ASCII except the preamble
// and source, which come twice: once with backslash, braces and dollar written as "ESslash",
// "ESleftbrack", "ESrightbrack" and "ESdollar" (characters Mac OS Roman lacks written as '?'),
// and once exactly, as percent-encoded UTF-8. Colours are written in the application's working
// colour space (Display P3 or sRGB) and always read back as sRGB.
//
// Preamble and source are kept as plain text; the stored form holds them as strings, and reads
// keyed archives of styled strings too.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace velloran {

// The text that marks PDF data as an equation's: the annotation's first field.
inline constexpr char kLatexPreambleMarker[] = "/Preamble (ESannop";

class LatexitEquation {
public:
    LatexitEquation() = default;

    // The record read from the annotation in the data; none when the data holds no field of it.
    // The PDF data is not set: the caller sets it.
    [[nodiscard]] static std::optional<LatexitEquation> withAnnotatedPDFData(const QByteArray &data);

    // The PDF with the annotation: data already holding one as it is, other data annotated (and
    // kept as the PDF). Empty without PDF data.
    [[nodiscard]] QByteArray annotatedPDFData();

    [[nodiscard]] const QByteArray &pdfData() const { return pdfData_; }
    void setPDFData(QByteArray data) { pdfData_ = std::move(data); }
    [[nodiscard]] const std::optional<QString> &preamble() const { return preamble_; }
    void setPreamble(std::optional<QString> text) { preamble_ = std::move(text); }
    [[nodiscard]] const std::optional<QString> &sourceText() const { return sourceText_; }
    void setSourceText(std::optional<QString> text) { sourceText_ = std::move(text); }
    [[nodiscard]] const std::optional<Color> &color() const { return color_; }
    void setColor(std::optional<Color> color) { color_ = std::move(color); }
    [[nodiscard]] const std::optional<Color> &backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color) { backgroundColor_ = std::move(color); }
    [[nodiscard]] double pointSize() const { return pointSize_; }
    void setPointSize(double size) { pointSize_ = size; }
    [[nodiscard]] double baseline() const { return baseline_; }
    void setBaseline(double baseline) { baseline_ = baseline; }
    [[nodiscard]] int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    [[nodiscard]] const QDateTime &date() const { return date_; }
    void setDate(QDateTime date) { date_ = std::move(date); }
    [[nodiscard]] const std::optional<QString> &title() const { return title_; }
    void setTitle(std::optional<QString> title) { title_ = std::move(title); }

    // "pdfData" only when there is PDF data; "pointSize", "baseline" and "mode" always.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Each key present replaces its field; missing keys leave their fields alone.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    [[nodiscard]] QByteArray annotationBlock() const;

    QByteArray pdfData_;
    std::optional<QString> preamble_;
    std::optional<QString> sourceText_;
    std::optional<Color> color_;
    double pointSize_ = 0;
    QDateTime date_;
    int mode_ = 0;
    double baseline_ = 0;
    std::optional<Color> backgroundColor_;
    std::optional<QString> title_;
};

// Whether the data carries an equation's annotation.
[[nodiscard]] bool dataHasLatexAnnotation(const QByteArray &data);

} // namespace velloran
