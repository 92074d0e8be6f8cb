/*
 * Reads the toolbar's gradients out of a drawing shipped as a resource and keeps them for the run.
 * The drawing's archive store is loaded first, since a graphic refers to its gradient by an index
 * into that store; then the first layer's graphics are walked in order and each gradient found is
 * added as a property list. The list is read on first demand, and again on later calls until a
 * drawing with graphics has been found. A window's services can supply their own list instead.
 */
#include "ui/toolbar/picks/ToolbarGradients.h"

#include "attributes/CLVGradientFill.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "platform/Bundle.h"
#include "ui/WindowServices.h"
#include "ui/toolbar/ToolbarChoiceHost.h"

#include <QFile>

#include <optional>

namespace velloran {

namespace {

// The resource is a small drawing; anything far larger is not ours.
constexpr qint64 kToolbarGradientsMaxBytes = 16 * 1024 * 1024;

// The list of this run, and whether it is final (a first layer with graphics was read).
std::vector<PlistDictionary> &toolbarGradientsStorage()
{
    static std::vector<PlistDictionary> gradients;
    return gradients;
}

bool toolbarGradientsFinal = false;

// The stored gradient of one graphic's "GradinetFill" value; none when it is not found.
std::shared_ptr<const CLVGradientFill> toolbarGradientOfValue(const PlistValue &value, const CLVArchiveStore &store)
{
    const QString className = QString::fromLatin1(kCLVGradientFillClassName);
    std::shared_ptr<const ArchivableAttribute> found;
    if (value.isString()) {
        // A string is itself the index in the store.
        found = store.objectWithClass(className, value);
    } else if (value.isDictionary()) {
        const PlistDictionary &stored = value.toDictionary();
        const PlistValue &index = stored.value(QString::fromLatin1(kGradientStoreIndexKey));
        // A dictionary holds the index under a key; if the plain lookup fails, the class name
        // stored beside it is passed along for a second try.
        found = store.objectWithClass(className, index);
        const PlistValue &versionFiveClass = stored.value(QString::fromLatin1(kGraphicClassKey));
        if (!found && versionFiveClass.isString())
            found = store.objectWithClass(className, index, versionFiveClass.toString());
    }
    // An object of another class becomes null here, and the caller then skips the graphic.
    return std::dynamic_pointer_cast<const CLVGradientFill>(found);
}

} // namespace

ToolbarGradientsRead toolbarGradientsFromDrawing(const QByteArray &drawing)
{
    ToolbarGradientsRead read;
    const PlistValue root = plistFromData(drawing);
    if (!root.isDictionary())
        return read;
    const PlistDictionary &document = root.toDictionary();
    CLVArchiveStore store;
    if (const PlistValue &stored = document.value(QString::fromLatin1(kArchiveMatchStoreKey)); stored.isDictionary())
        store.loadPropertyListRepresentation(stored.toDictionary());
    const PlistValue &layers = document.value(QString::fromLatin1(kLayersListKey));
    if (!layers.isArray() || !layers.toArray().at(0).isDictionary())
        return read;
    const PlistValue &graphics = layers.toArray().at(0).toDictionary().value(QString::fromLatin1(kGraphicsListKey));
    if (!graphics.isArray() || graphics.toArray().isEmpty())
        return read;
    // Set before any gradient is looked for, so graphics without gradients still count as a
    // finished read.
    read.graphicsFound = true;
    for (const PlistValue &graphic : graphics.toArray()) {
        if (!graphic.isDictionary())
            continue;
        const PlistValue &value = graphic.toDictionary().value(QString::fromLatin1(kGradinetFillKey));
        if (const std::shared_ptr<const CLVGradientFill> gradient = toolbarGradientOfValue(value, store))
            read.gradients.push_back(gradient->immutablePropertyList());
    }
    return read;
}

const std::vector<PlistDictionary> &shippedToolbarGradients()
{
    std::vector<PlistDictionary> &gradients = toolbarGradientsStorage();
    // The flag matters when the final list is empty: without it the resource would be read on each
    // call.
    if (toolbarGradientsFinal || !gradients.empty())
        return gradients;
    const QString path = Bundle::main().pathForResource(QString::fromLatin1(kToolbarGradientsResourceName),
                                                        QString::fromLatin1(kToolbarGradientsResourceType));
    QFile file(path);
    // A missing, unopenable or oversized resource leaves the flag unset, so the next call tries
    // again.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kToolbarGradientsMaxBytes)
        return gradients;
    ToolbarGradientsRead read = toolbarGradientsFromDrawing(file.readAll());
    toolbarGradientsFinal = read.graphicsFound;
    gradients = std::move(read.gradients);
    return gradients;
}

const std::vector<PlistDictionary> &gradientsForGradientPick(const ToolbarChoiceHost *host)
{
    const WindowServices *services = host ? host->windowServices() : nullptr;
    return services && services->toolbarGradients ? services->toolbarGradients() : shippedToolbarGradients();
}

} // namespace velloran
