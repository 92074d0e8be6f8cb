// The stand-in for a stored graphic whose class this program does not know (a kind of a newer
// version, or another program's): it keeps the graphic's whole dictionary and writes it back
// unchanged when the drawing is saved, even after it was moved or edited, so nothing is lost; in
// the meantime it shows a message that says what it is, at least 200 points wide. The text
// library installs it as the reader's placeholder (unknownGraphicClass).
#pragma once

#include "text/area/CLVTextArea.h"

#include <optional>

namespace velloran {

class CLVUnknownGraphic : public CLVTextArea {
public:
    // The least width of the message's box.
    static constexpr double kUnknownGraphicMinimumWidth = 200;
    static constexpr double kUnknownGraphicFontSize = 11;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] const std::optional<PlistDictionary> &sourceDict() const { return sourceDict_; }
    void setSourceDict(std::optional<PlistDictionary> dictionary) { sourceDict_ = std::move(dictionary); }
    // What the message says for a stored dictionary: its class unsupported, or not understood; in
    // the base font of these services' application when read on the main thread.
    [[nodiscard]] static AttributedText unknownDescriptionWithDictionary(const DocumentServices &services,
                                                                         const PlistDictionary &dictionary);

    // Exactly the dictionary read; an empty one when none was.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;
    Rect generateVisibleBounds() override;

    [[nodiscard]] bool acceptsHatch() const override { return false; }
    [[nodiscard]] bool acceptsFlowAround() const override { return false; }
    [[nodiscard]] bool acceptsTextLink() const override { return false; }
    [[nodiscard]] bool acceptsParagraph() const override { return false; }
    void fitTextBox() override {}

private:
    std::optional<PlistDictionary> sourceDict_;
    bool firstDraw_ = true;
};

} // namespace velloran
