// Assembles binary property lists object by object, for tests that need files no writer of
// ours would produce: wrong counts, bad offsets, loops, deep nesting.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace velloran::test {

// References and offsets one byte wide unless told otherwise, the first object on top.
struct BinaryPlist {
    std::vector<QByteArray> objects;
    int refSize = 1;
    int offsetSize = 1;
    std::optional<std::uint64_t> objectCount = std::nullopt;
    std::uint64_t top = 0;

    QByteArray bytes() const
    {
        QByteArray out("bplist00");
        std::vector<std::uint64_t> offsets;
        for (const QByteArray &object : objects) {
            offsets.push_back(std::uint64_t(out.size()));
            out += object;
        }
        const std::uint64_t table = std::uint64_t(out.size());
        for (std::uint64_t offset : offsets)
            out += bigEndian(offset, offsetSize);
        out += QByteArray(6, '\0');
        out += char(offsetSize);
        out += char(refSize);
        out += bigEndian(objectCount.value_or(objects.size()), 8);
        out += bigEndian(top, 8);
        out += bigEndian(table, 8);
        return out;
    }

    static QByteArray bigEndian(std::uint64_t value, int size)
    {
        QByteArray out(size, '\0');
        for (int i = size - 1; i >= 0; --i, value >>= 8)
            out[i] = char(value & 0xFF);
        return out;
    }
    static QByteArray array(const std::vector<std::uint64_t> &refs, int refSize = 1)
    {
        QByteArray out;
        if (refs.size() < 15)
            out += char(0xA0 | refs.size());
        else
            out += QByteArray("\xAF\x13", 2) + bigEndian(refs.size(), 8);
        for (std::uint64_t ref : refs)
            out += bigEndian(ref, refSize);
        return out;
    }
};

} // namespace velloran::test
