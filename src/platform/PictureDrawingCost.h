// What replaying a recorded picture (a placed PDF page's drawing) costs, read from its records
// rather than by replaying it: one for each drawing command and one for each path element, point,
// line or character it draws. Images count one: their cost is in the picture's bytes, which have a
// budget of their own.
//
// A replay decodes every record (its paths, its images from PNG) and Qt checksums the whole
// picture before the first one; this reads each record's command and length, and the count at the
// start of those that draw many things, and steps over the rest. It counts what a replay hands
// its engine, a text taken as one run of its characters (a replay that lays a text out in runs
// of several scripts counts one more for each further run), and a curved shape that older
// formats kept as a command of its own as many elements as it could take.
#pragma once

#include <cstdint>
#include <optional>

class QPicture;

namespace velloran {

// None for bytes that are not a picture Qt writes (a record running past the end, a count larger
// than its record): a drawing that cannot be counted is not one to hand over.
[[nodiscard]] std::optional<std::uint64_t> pictureDrawingCost(const QPicture &picture);

} // namespace velloran
