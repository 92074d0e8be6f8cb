// The live objects of one of the program's classes, found by the key each was entered under:
// by default the Qt object each is. The program's Qt classes declare no meta-object of their
// own, so Qt cannot tell whether a parent, a child or a sender is one of them, and code holding
// an interface cannot tell which object stands behind it; a class that needs it holds an Entry,
// which enters the object as it is made and takes it out as it goes:
//
//     LiveObjects<CLVToolbar>::Entry live_{this};
//     LiveObjects<CLVDocumentController, DocumentControllerHost>::Entry live_{this};
//
// and callers ask LiveObjects<CLVToolbar>::find(object): the toolbar, or none for any other
// object. A later entry under the same key replaces an earlier one, which then takes nothing
// out as it goes. Main thread only.
#pragma once

#include <QObject>

#include <unordered_map>

namespace velloran {

template <class T, class Key = QObject>
class LiveObjects {
public:
    class Entry {
    public:
        explicit Entry(T *object) : Entry(object, object) {}
        Entry(const Key *key, T *object) : key_(key), object_(object) { objects()[key_] = object; }
        ~Entry()
        {
            auto &live = objects();
            if (const auto found = live.find(key_); found != live.end() && found->second == object_)
                live.erase(found);
        }
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;

    private:
        const Key *key_;
        T *object_;
    };

    // The live object entered under the key; none for none or a key nothing was entered under.
    [[nodiscard]] static T *find(const Key *key)
    {
        if (!key)
            return nullptr;
        const auto &live = objects();
        const auto found = live.find(key);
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
    static std::unordered_map<const Key *, T *> &objects()
    {
        static std::unordered_map<const Key *, T *> live;
        return live;
    }
};

} // namespace velloran
