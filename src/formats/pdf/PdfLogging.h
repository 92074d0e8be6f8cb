// The diagnostics of PDF import ("velloran.pdf"): what a conversion met and left out (marked-
// content points, shading kinds it does not paint, why a page was not converted). Never shown to
// the user; QT_LOGGING_RULES="velloran.pdf.debug=true" shows them.
#pragma once

#include <QLoggingCategory>

namespace velloran {

Q_DECLARE_LOGGING_CATEGORY(lcPdfImport)

} // namespace velloran
