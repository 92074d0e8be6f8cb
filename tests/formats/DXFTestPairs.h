// Pairs for the DXF record tests: a fixture file of tests/formats/data/dxf cut into read pairs
// (LF or CR LF lines, each pair read as the reader reads it), and the index of a pair in it.
#pragma once

#include "formats/dxf/DXFLinePair.h"
#include "formats/dxf/DXFOutputBuffer.h"
#include "formats/dxf/DXFPairArena.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran::test {

inline DXFPairList dxfFixturePairs(DXFPairArena &arena, const char *name)
{
    QFile file(testDataPath(QStringLiteral("dxf/") + QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QList<QByteArray> lines = file.readAll().split('\n');
    DXFPairList pairs;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        QByteArray code = lines[i];
        QByteArray value = lines[i + 1];
        if (value.endsWith('\r'))
            value.chop(1);
        const auto length = std::uint32_t(code.size() + 1 + value.size() + 1);
        pairs.push_back(arena.add(DXFLinePair::readPair(code.trimmed().toInt(), QString::fromLatin1(value), length,
                                                        value)));
    }
    return pairs;
}

// The index of the first pair of the code and text at or after `from`; the list's size if none.
inline std::size_t dxfPairIndex(const DXFPairList &pairs, int code, const char *text, std::size_t from = 0)
{
    for (std::size_t i = from; i < pairs.size(); ++i) {
        if (pairs[i]->codeLinePair() == code && pairs[i]->stringLinePair() == QLatin1String(text))
            return i;
    }
    return pairs.size();
}

// The pairs as a file writes them.
inline QByteArray dxfWrittenPairs(const DXFPairList &pairs)
{
    std::uint64_t length = 0;
    addLinePairsExportLength(pairs, &length);
    DXFOutputBuffer buffer(length);
    exportLinePairs(pairs, buffer);
    EXPECT_FALSE(buffer.failed());
    return buffer.takeBytes();
}

// Written pairs read back, each its own pair again.
inline DXFPairList dxfPairsOfBytes(DXFPairArena &arena, const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    DXFPairList pairs;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        pairs.push_back(arena.add(DXFLinePair::readPair(lines[i].trimmed().toInt(), QString::fromLatin1(lines[i + 1]),
                                                        std::uint32_t(lines[i].size() + lines[i + 1].size() + 2),
                                                        lines[i + 1])));
    return pairs;
}

} // namespace velloran::test
