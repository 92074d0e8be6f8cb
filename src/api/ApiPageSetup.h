// A drawing's page set-up over the automation interface: the page object, and the checked
// reading of the page set-up keys of a request body into changed copies of the drawing's print
// settings and page tiling. Main thread; the document itself is never touched here.
#pragma once

#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/PropertyList.h"

#include <QJsonObject>

namespace velloran {

class CLVDocument;

// "paperName", "paperSize", "orientation", "margins", "pagesAcross", "pagesDown",
// "numberAcrossFirst".
[[nodiscard]] const QStringList &apiPageSetupKeys();
[[nodiscard]] bool apiBodyHasPageSetupKeys(const QJsonObject &body);
// Every key checked before anything is set; on failure false with the status and message, and
// the copies left as they were.
[[nodiscard]] bool apiPageSetupFromBody(const QJsonObject &body, CLVDocument &document, CLVPrintInfo &printInfo,
                                        CLVPagesSpec &pagesSpec, int &status, QString &message);
[[nodiscard]] PlistDictionary apiPageDict(CLVDocument &document);

} // namespace velloran
