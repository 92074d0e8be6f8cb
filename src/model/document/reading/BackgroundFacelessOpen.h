// Opening a drawing without a window and without holding up the GUI thread: the file is read
// and its layers built on a worker thread (the layers themselves on as many threads as the
// window's background load uses); the windowless document is then made and handed over on the
// thread that asked, where documents live.
#pragma once

#include "foundation/CLVError.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace velloran {

class CLVDocument;

// The document, or none with the error of the failed read.
using FacelessOpenDone = std::function<void(std::shared_ptr<CLVDocument> document, CLVError error)>;

// Call on the GUI thread (the application object's, which must run its event loop), with a
// receiver that lives there; done runs there later, never before this returns. When the
// receiver is gone by then, done is not called and the read is dropped.
void openFacelessDocumentInBackground(const QString &path, const QString &type, QObject *receiver,
                                      FacelessOpenDone done);

} // namespace velloran
