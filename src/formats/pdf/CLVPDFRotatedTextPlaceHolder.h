// Stands in the capture's graphics for text that is rotated, sheared or stretched: following runs
// with the same transforms that continue its line, or start the next line, are appended to it,
// and when the captured graphics are promoted it closes out into one turned (and where needed
// stretched) text area whose first glyph stays where the PDF put it.
//
// It is a graphic only so that it can hold its place in the graphics list; it is never drawn,
// stored or put in a drawing (promotion replaces it with closeOutGraphic()).
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/AffineTransform.h"

namespace velloran {

class CLVDocument;
class CLVTextArea;

class CLVPDFRotatedTextPlaceHolder : public CLVGraphic {
public:
    // Transforms within this of each other are the same.
    static constexpr double kTransformTolerance = 0.01;
    // A run continues the line when it starts within this of the line's end (x) ...
    static constexpr double kLineEndTolerance = 5.0;
    // ... and its baseline within this of the line's (y).
    static constexpr double kBaselineTolerance = 2.0;

    // The capture transform, the text transform (already translated by the text position) and the
    // text of the first run.
    CLVPDFRotatedTextPlaceHolder(const AffineTransform &userTransform, const AffineTransform &textTransform,
                                 const AttributedText &text);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // True when the run was appended: the same turn, scale and shear, and it continues the line or
    // starts the next one (measured along the text's baseline and down its lines from the first
    // run's start). A new line is set after a line feed.
    bool acceptAppendWithUserTransform(const AffineTransform &userTransform, const AffineTransform &textTransform,
                                       const AttributedText &text);
    // The text area the placeholder stands for.
    [[nodiscard]] std::shared_ptr<CLVTextArea> closeOutGraphic() const;

    // The text appended so far. The area closed out takes the placeholder's document
    // (setGraphicDocument).
    [[nodiscard]] const AttributedText &attributedString() const { return m_built; }
    [[nodiscard]] bool multiLine() const { return m_multiLine; }

private:
    AffineTransform m_userTransform;
    AffineTransform m_textTransform;
    AttributedText m_built;
    bool m_multiLine = false;
    double m_longestLineSeen = 0;
    double m_yCurrentLine = 0;
    double m_currentBaseHeight = 0;
    double m_currentLineStart = 0;  // where the current line starts along the baseline
    AttributedText m_currentLine;
};

} // namespace velloran
