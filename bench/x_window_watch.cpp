// SPDX-License-Identifier: GPL-3.0-or-later
// The watch of the X server's view of a start-up: a thread reads the events of a
// connection of its own as they come, so that each is timed when the server sent it.
#include "x_window_watch.h"

#include "widgets/startup_probe.h"

#include <QtGlobal>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace {

// A watched window may be gone before a request about it arrives (a process that ends
// right after its first frame); the request then does nothing, which is all we need.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

struct MapOf {
    ::Window window;
    bool found;
};
// Notes whether the queue holds the map of a window; takes no event out of it.
Bool noteMap(Display*, XEvent* event, XPointer arg) {
    auto* map = reinterpret_cast<MapOf*>(arg);
    map->found = map->found || (event->type == MapNotify && event->xmap.window == map->window);
    return False;
}

} // namespace

XServerHold::XServerHold() : display_(XOpenDisplay(nullptr)) {
    if (!display_) qFatal("cannot connect to the X display");
}

XServerHold::~XServerHold() {
    XCloseDisplay(display_);
}

XWindowWatch::XWindowWatch() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) qFatal("the window watch cannot connect to the X display");
    XSetErrorHandler(ignoreError);
    int damageError = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &damageError))
        qFatal("the X server has no Damage extension");
    root_ = DefaultRootWindow(display_);
    pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // Every window created after this returns is reported to us.
    XSync(display_, False);
    if (pipe(wake_) != 0) qFatal("the window watch cannot make its pipe");
    thread_ = std::thread([this] { watch(); });
    // Ahead of any ordinary process, so that each event is taken as it comes.
    sched_param priority{};
    priority.sched_priority = sched_get_priority_min(SCHED_FIFO);
    realTime_ = pthread_setschedparam(thread_.native_handle(), SCHED_FIFO, &priority) == 0;
}

XWindowWatch::~XWindowWatch() {
    const char stop = 0;
    if (write(wake_[1], &stop, 1) != 1) qFatal("the window watch cannot be stopped");
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
    XCloseDisplay(display_);
}

XWindowWatch::Seen XWindowWatch::waitFor(long long pid, int timeoutMs) {
    std::unique_lock lock(mutex_);
    const TopLevel* first = nullptr;
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        first = nullptr;
        for (const TopLevel& window : windows_)
            if (window.pid == pid && window.seen.mapped != 0 &&
                (!first || window.seen.mapped < first->seen.mapped))
                first = &window;
        return first && (first->seen.damaged != 0 || first->seen.late || first->destroyed);
    });
    return first ? first->seen : Seen{};
}

void XWindowWatch::watch() {
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (;;) {
        handleEvents();
        if (poll(fds, 2, -1) < 0 && errno != EINTR) qFatal("the window watch cannot wait");
        if (fds[1].revents != 0) return;
    }
}

void XWindowWatch::handleEvents() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        const long long now = Common::monotonicNs();
        if (event.type == CreateNotify) {
            const XCreateWindowEvent& created = event.xcreatewindow;
            // Menus and tooltips are not what a start-up shows.
            if (created.parent != root_ || created.override_redirect) continue;
            // Watched from its creation, before it can be drawn into: its own map is
            // reported even when a window manager has moved it into a frame of its own.
            XSelectInput(display_, created.window, StructureNotifyMask);
            XDamageCreate(display_, created.window, XDamageReportNonEmpty);
            // Once the server has answered, its map (if it came first) is in the queue.
            XSync(display_, False);
            MapOf map{created.window, false};
            XEvent unused;
            XCheckIfEvent(display_, &unused, noteMap, reinterpret_cast<XPointer>(&map));
            const std::lock_guard lock(mutex_);
            live_[created.window] = windows_.size();
            windows_.emplace_back().seen.late = map.found;
        } else if (event.type == DestroyNotify) {
            // The server gives its id to windows of later clients.
            const std::lock_guard lock(mutex_);
            const auto it = live_.find(event.xdestroywindow.window);
            if (it == live_.end()) continue;
            windows_[it->second].destroyed = true;
            live_.erase(it);
            changed_.notify_all();
        } else if (event.type == MapNotify) {
            const unsigned long id = event.xmap.window;
            std::size_t index = 0;
            {
                const std::lock_guard lock(mutex_);
                const auto it = live_.find(id);
                if (it == live_.end() || windows_[it->second].seen.mapped != 0) continue;
                index = it->second;
                windows_[index].seen.mapped = now;
            }
            // Whose window it is (a client on the same machine names its process).
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            long long pid = 0;
            if (XGetWindowProperty(display_, id, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &data) == Success &&
                type == XA_CARDINAL && format == 32 && items == 1)
                pid = static_cast<long long>(*reinterpret_cast<unsigned long*>(data));
            if (data) XFree(data);
            const std::lock_guard lock(mutex_);
            windows_[index].pid = pid;
        } else if (event.type == damageEvent_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const std::lock_guard lock(mutex_);
            const auto it = live_.find(damage.drawable);
            if (it == live_.end() || windows_[it->second].seen.damaged != 0) continue;
            windows_[it->second].seen.damaged = now;
            changed_.notify_all();
        }
    }
}
