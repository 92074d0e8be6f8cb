/*
 * Chooses the reader for a file-type code: the built-in codes are matched by a switch, and the
 * others are looked up in a map filled by registration. The built-in codes are listed both in that
 * switch and in isBuiltInReaderCode(), and the two lists must stay in step.
 */
#include "model/document/DocReaderRegistry.h"

#include <map>

namespace velloran {

namespace {

// Made on the first call, so a registration during static initialization also finds a constructed
// map. It has no lock.
std::map<FileTypeCode, DocReaderFactory> &foreignReaderFactories()
{
    static std::map<FileTypeCode, DocReaderFactory> factories;
    return factories;
}

bool isBuiltInReaderCode(FileTypeCode code)
{
    switch (code) {
    case FileTypeCode::NativeXML:
    case FileTypeCode::NativeBinary:
    case FileTypeCode::NativeJSON:
    case FileTypeCode::LibraryBinary:
    case FileTypeCode::LibraryText:
    case FileTypeCode::LibraryJSON:
        return true;
    default:
        return false;
    }
}

} // namespace

void registerDocReaderFactory(FileTypeCode fileType, DocReaderFactory factory)
{
    // Ignored without a report: makeDocReaderOperation() never consults the map for these codes.
    if (isBuiltInReaderCode(fileType))
        return;
    // A second registration for the same code replaces the first.
    if (factory)
        foreignReaderFactories()[fileType] = std::move(factory);
    else
        foreignReaderFactories().erase(fileType);
}

std::shared_ptr<CLVDocDictOperation> makeDocReaderOperation(const DocReaderRequest &request)
{
    switch (request.fileType) {
    case FileTypeCode::NativeXML:
    case FileTypeCode::NativeBinary:
    case FileTypeCode::NativeJSON:
        return std::make_shared<CLVDocDictOperation>(request.fileType, request.fileWrapper, request.fileURL,
                                                     request.applicationPresentationOptions);
    case FileTypeCode::LibraryBinary:
    case FileTypeCode::LibraryText:
    case FileTypeCode::LibraryJSON:
        return std::make_shared<CLVLibOperation>(request.fileType, request.fileWrapper, request.fileURL,
                                                 request.applicationPresentationOptions);
    default:
        break;
    }
    const auto found = foreignReaderFactories().find(request.fileType);
    // Callers must check for null.
    if (found == foreignReaderFactories().end())
        return nullptr;
    return found->second(request);
}

} // namespace velloran
