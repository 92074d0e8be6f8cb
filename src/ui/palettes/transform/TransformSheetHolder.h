// A host palette's one transform sheet: made on first use, attached to the host's window when it
// runs, and deleted with the host. The sheet is a child of the host's window while it shows, so
// either may go first: the holder lets go of a sheet its window already deleted, and deletes a
// sheet that outlives its host before it can call the host back.
#pragma once

#include <QPointer>

#include <functional>

namespace velloran {

class CLVTransformPanel;
class TransformSheetHost;

class TransformSheetHolder {
public:
    TransformSheetHolder() = default;
    TransformSheetHolder(const TransformSheetHolder &) = delete;
    TransformSheetHolder &operator=(const TransformSheetHolder &) = delete;
    ~TransformSheetHolder();

    // The sheet, made with this host on first use.
    // Made on first use with the beep of its refusals (empty: the desktop's).
    [[nodiscard]] CLVTransformPanel &sheet(TransformSheetHost &host, const std::function<void()> &beep = {});
    // The sheet when it was made and still exists.
    [[nodiscard]] CLVTransformPanel *existingSheet() const;

private:
    QPointer<CLVTransformPanel> sheet_;
};

} // namespace velloran
