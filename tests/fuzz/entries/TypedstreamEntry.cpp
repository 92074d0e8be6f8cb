// The legacy archive reader (typedstream, and the binary property lists it also accepts) on
// arbitrary bytes: the root value, read once, and the stand-alone reading of the same data.
#include "FuzzEntries.h"

#include "foundation/NSRUnarchiver.h"

namespace velloran::fuzz {

int fuzzTypedstream(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (std::unique_ptr<NSRUnarchiver> reader = NSRUnarchiver::makeForReadingWithData(bytes)) {
        const NSRValue root = reader->decodeRootObject();
        (void)root;
    }
    (void)NSRUnarchiver::unarchiveObjectWithData(bytes);
    return 0;
}

} // namespace velloran::fuzz
