// Printing at launch (--print): each drawing read without a window and printed with its own
// print settings through Qt Print Support.
#pragma once

#include "application/AppLaunchHosts.h"

namespace velloran {

class AppDrawingPrinter final : public DocumentPrintHost {
public:
    void openAndPrintWithoutDisplay(const QString &path, const PlistDictionary &settings,
                                    std::function<void(bool printed)> done) override;
};

} // namespace velloran
