/*
 * Holds the process's one application host as a plain pointer, null until set.
 */
#include "model/hosts/DocumentApplicationHost.h"

namespace velloran {

namespace {

DocumentApplicationHost *gDocumentApplicationHost = nullptr;

} // namespace

DocumentApplicationHost *documentApplicationHost()
{
    return gDocumentApplicationHost;
}

void setDocumentApplicationHost(DocumentApplicationHost *host)
{
    // The host replaced is not deleted; its owner must do that.
    gDocumentApplicationHost = host;
}

} // namespace velloran
