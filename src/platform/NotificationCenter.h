// Notifications named by string, posted to observers that registered for a name, a sender, or
// both. Panels and views learn of model changes this way instead of being called by the model.
//
// Posting is synchronous: postNotification() returns after every matching observer has run,
// in the order the observers were added. Observers may add and remove observers (themselves
// included) and post further notifications while a post runs: a removed observer is not called
// again, not even later in the same post, and an added one is first called by the next post.
//
// Observers run on the main thread only (the thread of the application object, or the thread
// that made the centre when there is no application object). A post made on any other thread is
// queued to the main thread and delivered from its event loop; the post returns at once. Adding
// and removing observers is for the main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace velloran {

struct Notification {
    QString name;
    const void *object = nullptr; // the sender; may be null
    PlistDictionary userInfo;
};

// Names one observation for removeObserver; the default value names none.
enum class ObserverToken : std::uint64_t { None = 0 };

class NotificationCenter {
public:
    using Callback = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // Calls callback for each notification called name (every name when empty) posted by sender
    // (any sender when null). An owner lets removeObserver(owner) remove every observation it
    // made at once, as an object does when it goes away.
    ObserverToken addObserver(Callback callback, const QString &name = {}, const void *sender = nullptr,
                              const void *owner = nullptr);
    void removeObserver(ObserverToken token);
    // Removes every observation added with this owner; nothing for a null owner.
    void removeObserver(const void *owner);

    void postNotification(Notification notification);
    void postNotificationName(const QString &name, const void *object = nullptr, const PlistDictionary &userInfo = {});

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace velloran
