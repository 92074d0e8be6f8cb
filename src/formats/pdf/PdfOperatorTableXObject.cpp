// XObject, inline image, shading and marked-content operators. A form is scanned at once where it is used, with
// the same table, in the coordinates in effect at "Do" (its matrix and box are not applied and no
// state is pushed around it); the scanner refuses a form already being scanned and stops nesting
// at its depth limit.
#include "formats/pdf/PdfOperatorTable.h"

#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfLogging.h"
#include "formats/pdf/PdfShadings.h"

namespace velloran {

namespace {

void drawXObject(PdfCaptureContext &context, const QByteArray &name)
{
    const PdfObject xobject = context.currentResources().resourcesDict().value("XObject").value(name.constData());
    if (!xobject.isStream())
        return;
    const PdfObject dictionary = xobject.streamDictionary();
    const PdfObject subtype = dictionary.value("Subtype");
    if (subtype.isNamed("Form")) {
        if (context.scanStream(xobject, context.nestedResources(dictionary)) == PdfContentScanner::ScanResult::Refused)
            qCDebug(lcPdfImport) << "form" << name << "not drawn: it draws itself or nests too deep";
    } else if (subtype.isNamed("Image")) {
        context.currentState().paintImageWithStream(xobject, &context.capturedGraphics(), context.captureDocument(),
                                                    &context.currentResources());
    }
}

const char *unpaintedShadingKind(double type)
{
    if (type == 1)
        return "Function based shading";
    if (type == 4)
        return "Free-form Gouraud-shaded triangle mesh";
    if (type == 5)
        return "Lattice-form Gouraud-shaded triangle mesh";
    if (type == 6)
        return "Coons patch mesh";
    if (type == 7)
        return "Tensor-product patch mesh";
    return "pdf error";
}

void paintShading(PdfCaptureContext &context, const QByteArray &name)
{
    const PdfObject shading = context.currentResources().shadingDict().value(name.constData());
    const PdfObject dictionary = shading.isStream() ? shading.streamDictionary() : shading;
    const PdfObject type = dictionary.value("ShadingType");
    if (type.type() != PdfObject::Type::Integer)
        return;
    if (*type.number() >= 1 && *type.number() <= 7)
        paintPdfShadingNamed(context, name);
    else
        qCDebug(lcPdfImport) << unpaintedShadingKind(*type.number());
}

} // namespace

void installPdfXObjectOperators(PdfCaptureContext &context)
{
    PdfContentScanner &scanner = context.scanner();
    PdfCaptureContext *c = &context;

    scanner.setOperator("Do", [c](PdfContentScanner &s) {
        if (const auto name = s.popName())
            drawXObject(*c, *name);
    });
    // An inline image comes as an image stream the scanner made of its entries and data.
    scanner.setOperator(PdfContentScanner::kInlineImageOperator, [c](PdfContentScanner &s) {
        const PdfObject image = s.popObject();
        if (image.isStream())
            c->currentState().paintImageWithStream(image, &c->capturedGraphics(), c->captureDocument(),
                                                   &c->currentResources());
    });
    // Operands left over are dropped by the scanner after every operator.
    scanner.setOperator("sh", [c](PdfContentScanner &s) {
        if (const auto name = s.popName())
            paintShading(*c, *name);
    });
    scanner.setOperator("MP", [](PdfContentScanner &s) {
        if (const auto tag = s.popName())
            qCDebug(lcPdfImport, "MP /%s", tag->constData());
    });
}

} // namespace velloran
