// What a placed PDF picture gives the canvas's Services requestor (canvas/clipboard/
// CanvasServicesRequestor.h): its PDF, and the LaTeX equation it may show. Taken by CLVPDFImage
// (model/image) beside CLVGraphic and answered from its roleFor (RoleId::PdfImageServices).
#pragma once

#include "model/graphic/GraphicRole.h"
#include <QByteArray>
#include <QString>

#include <optional>

namespace velloran {

class PdfImageServicesRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::PdfImageServices;
    // The placed PDF's bytes; empty when it keeps none.
    [[nodiscard]] virtual QByteArray pdfImageData() const = 0;
    // The LaTeX source of the equation it shows; none for a PDF without an equation.
    [[nodiscard]] virtual std::optional<QString> latexEquationSourceText() const = 0;
    // The equation's PDF with its source annotated in it; empty without an equation or when the
    // equation keeps none.
    [[nodiscard]] virtual QByteArray latexEquationAnnotatedPDFData() const = 0;
    // Hands the equation the picture's own PDF, from which it makes its annotated PDF.
    virtual void setLatexEquationPDFData(const QByteArray &data) = 0;

protected:
    ~PdfImageServicesRole() = default;
};

} // namespace velloran
