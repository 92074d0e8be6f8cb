// What the window program shows of a library opened in the background: progress once its read
// has run past a second, and why a library did not read once it has finished. The program's
// library documents implement it (src/app/); without one a library is read whole before its
// palette shows. Main thread only.
#pragma once

namespace velloran {

class CLVError;
class CLVLibDocument;

class LibraryReadHost {
public:
    virtual ~LibraryReadHost() = default;

    // The read of the document still runs after the delay: show that it goes on, with a way to
    // cancel it (CLVAppDocController::cancelLibraryRead).
    virtual void libraryReadRunsLong(const CLVLibDocument &document) = 0;
    // The read shown as running long has ended, finished or cancelled.
    virtual void libraryReadEnded(const CLVLibDocument &document) = 0;
    // The library read in the background did not give a library: it opens empty, and this is why.
    virtual void libraryReadFailed(const CLVLibDocument &document, const CLVError &error) = 0;
};

} // namespace velloran
