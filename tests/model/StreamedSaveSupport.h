// A drawing written two ways, its dictionary built whole and its layers streamed a graphic at a
// time, with the stamps that change from run to run (save time, system and program versions)
// set to fixed values in both, so that the bytes can be compared.
#pragma once

#include "foundation/JsonWriter.h"
#include "model/archive/ArchivedText.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "platform/ByteSink.h"
#include "platform/PlistStream.h"

#include <QDateTime>

#include <utility>

namespace velloran::test {

inline void fixStreamedSaveStamps(PlistDictionary &dictionary)
{
    const QDateTime fixed(QDate(2024, 2, 29), QTime(12, 34, 56), Qt::UTC);
    for (const char *key : {kSaveTimeStampKey, kCreateTimeStampKey, kChangeTimeStampKey}) {
        if (dictionary.contains(QString::fromLatin1(key)))
            dictionary.insert(QString::fromLatin1(key), PlistValue::date(fixed));
    }
    for (const char *key : {kCurrentOSVersionKey, kVelloranVersionKey, kBuildVersionKey}) {
        if (dictionary.contains(QString::fromLatin1(key)))
            dictionary.insert(QString::fromLatin1(key), PlistValue::string(QStringLiteral("fixed for the test")));
    }
}

// The streamed root with fixed stamps.
inline PlistStreamedValue streamedSaveRoot(CLVDocument &document, FileTypeCode type)
{
    PlistStreamedValue root = document.streamedDocumentDictionary(type);
    PlistDictionary fixed = root.value.toDictionary();
    fixStreamedSaveStamps(fixed);
    root.value = PlistValue(fixed);
    return root;
}

inline PlistDictionary wholeSaveDictionary(CLVDocument &document, FileTypeCode type)
{
    PlistDictionary dictionary = document.documentDictionaryForDocumentIncludeLayers(true, type);
    fixStreamedSaveStamps(dictionary);
    return dictionary;
}

// Whole, then streamed, in the form of the type; NUL characters are removed from XML as a save
// removes them.
inline std::pair<QByteArray, QByteArray> wholeAndStreamedBytes(CLVDocument &document, FileTypeCode type)
{
    const PlistValue dictionary(wholeSaveDictionary(document, type));
    const PlistStreamedValue root = streamedSaveRoot(document, type);
    ByteArraySink whole;
    ByteArraySink streamed;
    switch (type) {
    case FileTypeCode::NativeXML:
        writeXmlPropertyListRemovingNulls(dictionary, whole);
        writeXmlPropertyListRemovingNulls(root, streamed);
        break;
    case FileTypeCode::NativeBinary:
        plistWrite(dictionary, PlistFormat::Binary, whole);
        plistWriteStreamed(root, PlistFormat::Binary, streamed);
        break;
    default: {
        QByteArray text(qsizetype(jsonBufferSizeForFileSize(0)), '\0');
        if (jsonDataWithDictionary(dictionary.toDictionary(), text))
            whole.write(text.constData(), std::size_t(text.size()));
        jsonWriteStreamed(root, streamed);
        break;
    }
    }
    return {whole.takeBytes(), streamed.takeBytes()};
}

} // namespace velloran::test
