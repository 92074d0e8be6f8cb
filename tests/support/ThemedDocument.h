// A drawing whose services hand a fake theme: a graphic put in it (setGraphicDocument, or a
// controller over it) draws its handles and marks with the theme's colours.
#pragma once

#include "model/document/CLVDocument.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeUserInterfaceTheme.h"

namespace velloran::test {

struct ThemedDocument {
    ThemedDocument() { services.theme = theme.handle(); }
    ThemedDocument(const ThemedDocument &) = delete;
    ThemedDocument &operator=(const ThemedDocument &) = delete;

    FakeUserInterfaceTheme theme;
    FakeDocumentServices services;
    CLVDocument document{services};
};

} // namespace velloran::test
