// Writing a property list that is made while it is written. A large document dictionary holds
// one big array (its layers, each holding its graphics); building that array whole before the
// first byte goes out costs as much memory again as the drawing. Here the array is made element
// by element by a source as the writer reaches it, and an element may itself be a dictionary
// with one array made the same way, so a drawing is written a graphic at a time.
//
// The bytes are exactly those plistWrite makes for the same value built whole: the streamed
// array takes the place in its dictionary that its key sorts to, and an array without elements
// is written as an empty array.
#pragma once

#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace velloran {

class ByteSink;
class PlistElementSource;

// A value, or a dictionary one of whose entries is an array made by a source. Without a source
// the value is written as it stands. With one, value must be a dictionary that does not hold
// streamedKey.
struct PlistStreamedValue {
    PlistValue value;
    QString streamedKey;
    std::shared_ptr<PlistElementSource> source;
};

class PlistElementSource {
public:
    virtual ~PlistElementSource() = default;
    [[nodiscard]] virtual Index count() const = 0;
    // Element index (0 to count - 1). A writer asks for each element once per pass, in order, and
    // may make more than one pass (each asks again from the first element), so an element must
    // come out the same every time it is asked for.
    [[nodiscard]] virtual PlistStreamedValue element(Index index) = 0;
    // The objects the binary form needs for all the elements, before equal ones are shared: what
    // plistBinaryObjectCount answers for each, summed. The binary form sizes its object
    // references by the total before it writes the first one.
    [[nodiscard]] virtual std::uint64_t binaryObjectCount() const = 0;
};

// The binary form's count for one value: one object for each value in it and one for each
// dictionary key. With a source, its elements' count plus the streamed key and its array.
[[nodiscard]] std::uint64_t plistBinaryObjectCount(const PlistValue &value);
[[nodiscard]] std::uint64_t plistBinaryObjectCount(const PlistStreamedValue &value);

// Writes as plistWrite does, making streamed arrays while it writes. False with a message in
// *error when the value cannot be written or the sink refuses bytes; what the sink took by then
// is no property list. Nested deeper than the forms allow fails as the element that is too deep
// is reached, not before the first byte.
bool plistWriteStreamed(const PlistStreamedValue &root, PlistFormat format, ByteSink &sink, QString *error = nullptr);

} // namespace velloran
