// The live objects of one of the program's Qt classes, found by the Qt object each is. The
// program's Qt classes declare no meta-object of their own, so Qt cannot tell whether a parent,
// a child or a sender is one of them; a class that needs it holds an Entry, which enters the
// object as it is made and takes it out as it goes:
//
//     LiveObjects<CLVToolbar>::Entry live_{this};
//
// and callers holding a plain QObject ask LiveObjects<CLVToolbar>::find(object): the toolbar,
// or none for any other object. Main thread only.
#pragma once

#include <QObject>

#include <unordered_map>

namespace velloran {

template <class T>
class LiveObjects {
public:
    class Entry {
    public:
        explicit Entry(T *object) : key_(object) { objects()[key_] = object; }
        ~Entry() { objects().erase(key_); }
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;

    private:
        const QObject *key_;
    };

    // The live object of the class that the Qt object is; none for none or any other object.
    [[nodiscard]] static T *find(const QObject *object)
    {
        if (!object)
            return nullptr;
        const auto &live = objects();
        const auto found = live.find(object);
        return found == live.end() ? nullptr : found->second;
    }

    // The first of the parent's children that is one; none without one.
    [[nodiscard]] static T *firstChildOf(const QObject &parent)
    {
        for (QObject *child : parent.children()) {
            if (T *object = find(child))
                return object;
        }
        return nullptr;
    }

private:
    static std::unordered_map<const QObject *, T *> &objects()
    {
        static std::unordered_map<const QObject *, T *> live;
        return live;
    }
};

} // namespace velloran
