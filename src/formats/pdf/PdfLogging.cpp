/*
 * Defines the PDF import log category, enabled from warnings upward.
 */
#include "formats/pdf/PdfLogging.h"

namespace velloran {

Q_LOGGING_CATEGORY(lcPdfImport, "velloran.pdf", QtWarningMsg)

} // namespace velloran
