// Pattern tiles far larger decoded than stored, for the tests of the read budget: PNG bytes whose
// header alone says how large the picture is, with only a token of pixel data, and the pattern
// dictionaries and archive store that hold them. Header-only: only executables that link zlib
// (through the foundation library) include it.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

#include <zlib.h>

namespace velloran::test {

inline void appendBigEndian(QByteArray &bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

inline QByteArray pngChunk(const char *kind, const QByteArray &body)
{
    const QByteArray typed = QByteArray(kind) + body;
    QByteArray chunk;
    appendBigEndian(chunk, std::uint32_t(body.size()));
    chunk.append(typed);
    appendBigEndian(chunk, std::uint32_t(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
    return chunk;
}

// PNG bytes whose header says side x side RGBA (side * side * 4 bytes decoded), of about 100
// bytes: the pixel data is a token that does not decode.
inline QByteArray largeTileHeaderPng(std::uint32_t side)
{
    QByteArray header;
    appendBigEndian(header, side);
    appendBigEndian(header, side);
    header.append("\x08\x06\x00\x00\x00", 5);
    const QByteArray pixels(64, '\0');
    QByteArray packed(128, '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize, reinterpret_cast<const Bytef *>(pixels.constData()),
             uLong(pixels.size()));
    packed.truncate(qsizetype(packedSize));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", packed) + pngChunk("IEND", {});
}

// A pattern that fills with the tile stored under key ("PNG_ImagePattern" or "ImagePattern").
inline PlistDictionary patternWithTile(const char *key, const QByteArray &tile)
{
    PlistDictionary pattern;
    pattern.insert(QString::fromLatin1(key), PlistValue::data(tile));
    pattern.insert(QStringLiteral("PatternFill"), PlistValue::string(QStringLiteral("YES")));
    return pattern;
}

// An "ArchiveMatchStore" whose pattern store holds count copies of the pattern (in bin 1, so
// that the first is index "1").
inline PlistDictionary archiveStoreOfPatterns(const PlistDictionary &pattern, int count)
{
    PlistArray matches;
    for (int i = 0; i < count; ++i)
        matches.append(PlistValue(pattern));
    PlistDictionary bin;
    bin.insert(QStringLiteral("BinIndex"), PlistValue::string(QStringLiteral("1")));
    bin.insert(QStringLiteral("BinMatches"), PlistValue(matches));
    PlistDictionary matchStore;
    matchStore.insert(QStringLiteral("Class_Store"), PlistValue::string(QStringLiteral("CLVPattern")));
    matchStore.insert(QStringLiteral("NHashBins"), PlistValue::string(QStringLiteral("16")));
    PlistArray bins;
    bins.append(PlistValue(bin));
    matchStore.insert(QStringLiteral("Match_Hashes"), PlistValue(bins));
    PlistDictionary store;
    PlistArray stores;
    stores.append(PlistValue(matchStore));
    store.insert(QStringLiteral("Archive_Stores"), PlistValue(stores));
    return store;
}

} // namespace velloran::test
