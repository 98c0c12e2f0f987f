// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up as the X server sees it: when a process's first top-level window is mapped
// and when the process first draws into it, watched from a connection of our own.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class XWindowWatch {
  public:
    // Monotonic nanoseconds; 0 where it was not seen.
    struct Seen {
        long long mapped = 0;
        long long damaged = 0;
    };

    // Watches the windows created from now on (connects to $DISPLAY and ends the program
    // when it cannot, or when the server lacks the Damage extension).
    XWindowWatch();
    ~XWindowWatch();
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;

    // The first top-level window that process `pid` mapped since the watch began, once it
    // has been drawn into or `timeoutMs` have passed.
    Seen waitFor(long long pid, int timeoutMs);

  private:
    struct Window {
        long long pid = 0;
        Seen seen;
    };

    void watch();
    void handleEvents();

    struct _XDisplay* display_ = nullptr;
    unsigned long root_ = 0;
    unsigned long pidAtom_ = 0;
    int damageEvent_ = 0;
    int wake_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Window> windows_;               // The top-levels created so far.
    std::map<unsigned long, std::size_t> live_; // Of those that still exist, by id.
    std::thread thread_;
};
