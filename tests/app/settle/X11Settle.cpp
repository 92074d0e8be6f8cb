// x11_settle: waits until every program on the display that answers pings has handled what was
// sent to it before. The window scripts call it (through `settle` in x11-driving.sh) after a key,
// a click or a drag, in place of a pause of a guessed length.
//
// The X server delivers a client's events in order, so a ping sent to a window after the input
// is answered only once the program has read that input. Qt answers a ping from its event loop;
// the first answer says the input was read, the next ones that the event-loop turns it queued
// (delivery to the widgets, the repaint they asked for, the flush of the picture to the server)
// have run. Each round waits for the answer of the round before.
//
//   x11_settle [ROUNDS [TIMEOUT_SECONDS]]     (3 rounds, 30 s unless given)
//
// Exits 0 when every program answered every round, 1 when one did not answer in time, 2 when the
// display cannot be opened. A display on which no program asks for pings settles at once.

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <memory>

namespace {

struct Atoms {
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t ping = XCB_ATOM_NONE;
    xcb_atom_t pid = XCB_ATOM_NONE;
};

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> own(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool asksForPings(xcb_connection_t *connection, const Atoms &atoms, xcb_window_t window)
{
    auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atoms.protocols, XCB_ATOM_ATOM, 0, 32), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *listed = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int index = 0; index < count; ++index) {
        if (listed[index] == atoms.ping)
            return true;
    }
    return false;
}

uint32_t processOf(xcb_connection_t *connection, const Atoms &atoms, xcb_window_t window)
{
    auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atoms.pid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

bool viewable(xcb_connection_t *connection, xcb_window_t window)
{
    auto reply = own(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// One shown window that asks for pings per program: an answer from it covers all of that
// program's input, which comes on one connection. A hidden window may belong to nothing in its
// program any more, and a ping to it would go unanswered. Window managers frame the clients, so
// the search goes two levels below the root.
void collectPingedWindows(xcb_connection_t *connection, const Atoms &atoms, xcb_window_t parent, int depth,
                          std::map<uint32_t, xcb_window_t> &byProcess)
{
    auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr));
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int index = 0; index < count; ++index) {
        const xcb_window_t child = children[index];
        if (asksForPings(connection, atoms, child)) {
            const uint32_t process = processOf(connection, atoms, child);
            if (process != 0 && viewable(connection, child))
                byProcess.emplace(process, child);
        } else if (depth > 0) {
            collectPingedWindows(connection, atoms, child, depth - 1, byProcess);
        }
    }
}

std::set<xcb_window_t> pingedWindows(xcb_connection_t *connection, const Atoms &atoms, xcb_window_t root)
{
    std::map<uint32_t, xcb_window_t> byProcess;
    collectPingedWindows(connection, atoms, root, 2, byProcess);
    std::set<xcb_window_t> windows;
    for (const auto &[process, window] : byProcess)
        windows.insert(window);
    return windows;
}

// False when the window went away since it was found (its program closed it or ended).
bool sendPing(xcb_connection_t *connection, const Atoms &atoms, xcb_window_t window, uint32_t stamp)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms.protocols;
    message.data.data32[0] = atoms.ping;
    message.data.data32[1] = stamp;
    message.data.data32[2] = window;
    auto error = own(xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char *>(&message))));
    return !error;
}

// Waits for the answers to STAMP from every window in PENDING, noting each in ANSWERED; false
// when the deadline passes first.
bool awaitAnswers(xcb_connection_t *connection, const Atoms &atoms, uint32_t stamp, std::set<xcb_window_t> pending,
                  std::chrono::steady_clock::time_point deadline, std::set<xcb_window_t> &answered)
{
    while (!pending.empty()) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            auto owned = own(event);
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto *answer = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (answer->data.data32[0] != atoms.ping || answer->data.data32[1] != stamp)
                continue;
            pending.erase(answer->data.data32[2]);
            answered.insert(answer->data.data32[2]);
        }
        if (pending.empty())
            return true;
        if (xcb_connection_has_error(connection))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x11_settle: cannot open the display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; index < screenNumber && screens.rem; ++index)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const Atoms atoms{atomNamed(connection, "WM_PROTOCOLS"), atomNamed(connection, "_NET_WM_PING"),
                      atomNamed(connection, "_NET_WM_PID")};

    // Answers go to the root window for its structure listeners.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);

    // A round ends when every program has answered its ping. A window that has not answered
    // within a second may have been hidden or gone since it was found: the round asks for the
    // programs' shown windows again and pings those that have not answered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (int round = 0; round < rounds && status == 0; ++round) {
        const uint32_t stamp = 0x5e771e00u + static_cast<uint32_t>(round);
        std::set<xcb_window_t> answered;
        for (;;) {
            std::set<xcb_window_t> windows;
            for (xcb_window_t window : pingedWindows(connection, atoms, root)) {
                if (!answered.contains(window) && sendPing(connection, atoms, window, stamp))
                    windows.insert(window);
            }
            xcb_flush(connection);
            if (windows.empty())
                break;
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline) {
                std::fprintf(stderr, "x11_settle: a program did not answer within %d s\n", seconds);
                status = 1;
                break;
            }
            if (awaitAnswers(connection, atoms, stamp, windows, std::min(deadline, now + std::chrono::seconds(1)), answered))
                break;
        }
    }
    xcb_disconnect(connection);
    return status;
}
