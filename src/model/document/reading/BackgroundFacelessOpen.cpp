#include "model/document/reading/BackgroundFacelessOpen.h"

#include "model/document/CLVDocument.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

namespace velloran {

void openFacelessDocumentInBackground(const QString &path, const QString &type, QObject *receiver,
                                      FacelessOpenDone done)
{
    // Everything the GUI thread alone may ask is gathered here, before the worker starts.
    auto prepared = std::make_shared<CLVDocument::PreparedLayerRead>(CLVDocument::prepareLayerRead(path, type));
    QPointer<QObject> guard(receiver);
    QThreadPool::globalInstance()->start([prepared, guard, path, type, done = std::move(done)]() mutable {
        auto read = std::make_shared<CLVDocument::ReadLayersResult>(CLVDocument::readPreparedLayers(*prepared));
        // The reading document and the layers go back with the result: they are finished and
        // released on the GUI thread. The application object outlives the thread pool; the
        // receiver is looked at only there, where it may be deleted.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, prepared = std::move(prepared), read = std::move(read), path, type, done = std::move(done)]() mutable {
                if (!guard)
                    return;
                CLVError error;
                std::shared_ptr<CLVDocument> document =
                    CLVDocument::facelessDocumentWithReadLayers(path, type, std::move(*read), &error);
                prepared.reset();
                done(std::move(document), error);
            },
            Qt::QueuedConnection);
    });
}

} // namespace velloran
