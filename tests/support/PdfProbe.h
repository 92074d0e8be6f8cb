// Reads PDF data back with poppler's command-line tools: the document's page count, creator and
// title and each page's size (pdfinfo), and a page rendered at 72 dots per inch (pdftoppm), so
// that one point is one pixel. Tests skip when the tools are missing; scripts/install-deps
// installs them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace velloran::test {

struct PdfFacts {
    int pages = 0;
    QString creator;
    QString title;
    std::vector<QSizeF> pageSizes; // points, one per page
};

[[nodiscard]] bool pdfToolsAvailable();
// None when pdfinfo rejects the data.
[[nodiscard]] std::optional<PdfFacts> pdfFacts(const QByteArray &pdf);
// The page (from 1) at 72 dpi; a null image when it cannot be rendered.
[[nodiscard]] QImage pdfPageImage(const QByteArray &pdf, int page);
// The file's bytes followed by every deflated stream inflated, the object streams that hold
// its dictionaries among them: what to search for a key or an operator.
[[nodiscard]] QByteArray pdfReadableText(const QByteArray &pdf);

} // namespace velloran::test
