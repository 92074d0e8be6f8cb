// The colour lists of one run of the program: the lists registered this run (made or read, by
// name), the built-in plain and pattern lists made this run, and the lists a colour picker page
// built or adopted.
// A run starts from the saved files alone; what it registers lasts as long as the run object.
//
// Each program makes one in its composition root and installs it as the process's colour
// catalog (setColorCatalog): catalog colours name these lists, and the colour-list functions
// (CLVColorList.h) find the run's lists there. A test makes its own for a case, and another one
// where a case means the next run. Without a run installed the functions read and write the saved
// files and keep nothing between calls.
#pragma once

#include "attributes/ColorCatalog.h"

#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace velloran {

class CLVColorList;

using ColorListsByName = std::map<QString, std::shared_ptr<const CLVColorList>>;

// Lists kept by name behind their own lock: catalog colours of documents read on loading threads
// look lists up too. The lock is recursive, since a lookup registers what it reads and a
// built-in list's builder looks up and registers under the lock it holds.
struct GuardedColorLists {
    std::recursive_mutex mutex;
    ColorListsByName lists;
};

class ColorListsOfTheRun final : public ColorCatalog {
public:
    ColorListsOfTheRun() = default;
    ColorListsOfTheRun(const ColorListsOfTheRun &) = delete;
    ColorListsOfTheRun &operator=(const ColorListsOfTheRun &) = delete;

    // A catalog names a list (savedColorListNamed, or one of the built-in lists, which answer
    // before anything asked for them this run), the colour a key of it, as a plain colour.
    [[nodiscard]] std::optional<Color> catalogColor(const QString &catalogName, const QString &colorName) const override;

    // The lists registered this run. The built-in lists' lock is always taken before this one.
    [[nodiscard]] GuardedColorLists &registered() { return registered_; }
    // The built-in lists made this run, each on its first request.
    [[nodiscard]] GuardedColorLists &builtIns() { return builtIns_; }
    // The built-in pattern lists made or read this run (main thread only).
    [[nodiscard]] ColorListsByName &builtInPatternLists() { return builtInPatternLists_; }
    // The lists the picker pages built or adopted this run (main thread only).
    [[nodiscard]] ColorListsByName &pickerPageLists() { return pickerPageLists_; }

private:
    GuardedColorLists registered_;
    GuardedColorLists builtIns_;
    ColorListsByName builtInPatternLists_;
    ColorListsByName pickerPageLists_;
};

// The run's colour lists that the process installed as its colour catalog; none when it installed
// none, or another catalog (the attributes' own tests).
[[nodiscard]] std::shared_ptr<ColorListsOfTheRun> installedColorListsOfTheRun();

// The run's registered lists, built-in lists and picker pages' lists; without a run, lists of the
// caller's own, empty, which last as long as the caller keeps them.
[[nodiscard]] std::shared_ptr<GuardedColorLists> registeredColorListsOfTheRun();
[[nodiscard]] std::shared_ptr<GuardedColorLists> builtInColorListsOfTheRun();
[[nodiscard]] std::shared_ptr<ColorListsByName> builtInPatternColorListsOfTheRun();
[[nodiscard]] std::shared_ptr<ColorListsByName> pickerPageColorListsOfTheRun();

} // namespace velloran
