// A PDF whose page tree leads to no page although its page objects are there (a file cut short
// where its page tree stood, a catalog naming a tree that is missing), written again with a tree
// of those pages, so that the pages can be shown. See PdfReaderLibrary::repairedPageTree.
#pragma once

#include <QByteArray>

namespace velloran::pdfreader {

// The bytes written again with a new page tree; empty when the tree already leads to pages, no
// page object is found, or the bytes are no PDF qpdf reads. needsPassword is set when qpdf
// refused them for a password.
[[nodiscard]] QByteArray repairedPageTree(const QByteArray &bytes, bool *needsPassword);

} // namespace velloran::pdfreader
