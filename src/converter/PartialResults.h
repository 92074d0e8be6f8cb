// What a conversion wrote from an input it could not read or draw whole: a placed PDF page that
// could not be drawn (a frame stands in its place), a file cut short. The output is still
// written, with what could be read; the run says so in one line for the input and exits 1, as
// gzip does for a truncated file, so that a script never takes a partial output for a whole one.
//
// Noted by whatever finds the gap, from any thread (the band threads of a picture draw pages);
// taken by the run after each input.
#pragma once

#include <QString>

#include <mutex>
#include <optional>

namespace velloran {

class PartialResults {
public:
    // The reason the output lacks something; the first one noted since the last take is kept.
    void note(const QString &reason);
    // The reason noted since the last take, if any; nothing is noted after it.
    [[nodiscard]] std::optional<QString> take();

private:
    std::mutex lock_;
    std::optional<QString> first_;
};

} // namespace velloran
