// Printing at launch (--print): each drawing read without a window and printed with its own
// print settings through Qt Print Support.
#pragma once

#include "application/AppLaunchHosts.h"

namespace velloran {

struct DocumentServices;

class AppDrawingPrinter final : public DocumentPrintHost {
public:
    // The drawings printed are handed the services (not owned).
    explicit AppDrawingPrinter(const DocumentServices &services) : services_(services) {}
    void openAndPrintWithoutDisplay(const QString &path, const PlistDictionary &settings,
                                    std::function<void(bool printed)> done) override;

private:
    const DocumentServices &services_;
};

} // namespace velloran
