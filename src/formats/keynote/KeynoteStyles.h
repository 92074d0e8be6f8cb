// The "styles" element every Keynote shape and line carries (its fill, shadow and dash), and the
// one a text box carries for its text shadow; and the colour text of every Keynote element. Plain
// colours and two-colour linear gradients are written as attributes; other gradients and pattern
// fills are rendered to PNG pictures that travel in the package. A pattern colour is written as
// its base colour (the mean colour of its tile), so that no colour attribute is left empty.
#pragma once

#include "attributes/Color.h"
#include "foundation/CLVXMLElement.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVDashPattern;
class CLVGradientFill;
class CLVGraphic;
class CLVGraphicStyle;
class CLVShadow;
class KeynoteImageCollection;

// "g%f" for grey, "%f %f %f" for RGB, "c%f m%f y%f k%f" for CMYK; *alpha gets the colour's alpha.
[[nodiscard]] QString keynoteColorText(const Color &color, double *alpha = nullptr);
// "%f" (six decimals).
[[nodiscard]] QString keynoteNumber(double value);
// A gradient Keynote draws itself: vertical, horizontal, shade or the linear bitmap kinds, two
// colours and no PDF shading function, linear convergence, running from 0 to 100.
[[nodiscard]] bool keynoteGradientSupported(const CLVGradientFill &gradient);

class KeynoteStyles {
public:
    KeynoteStyles();
    [[nodiscard]] std::shared_ptr<CLVXMLElement> element() const { return element_; }

    // The fill (pattern picture, gradient, colour or none), then the shadow.
    void loadGraphic(CLVGraphic &graphic, KeynoteImageCollection &images);
    void loadGraphicStyle(const CLVGraphicStyle *style);
    void loadGradientFill(CLVGraphic &graphic, KeynoteImageCollection &images);
    void loadPattern(CLVGraphic &graphic, KeynoteImageCollection &images);
    void loadShadow(const CLVShadow *shadow);
    // The shadow of a text run.
    void loadTextShadow(const CLVShadow &shadow);
    void loadDashStyle(const CLVDashPattern *dash, const CLVGraphicStyle *style);

private:
    void addFillImage(const QImage &image, const QString &base, const QString &tag, KeynoteImageCollection &images);
    std::shared_ptr<CLVXMLElement> element_;
};

} // namespace velloran
