// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up as the X server sees it: when a process's first top-level window is mapped
// and when the process first draws into it, watched from a connection of our own.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Keeps the X server from resetting while it lives: a server resets when its last client
// leaves (between two programs started in turn) and refuses connections meanwhile.
class XServerHold {
  public:
    XServerHold();
    ~XServerHold();
    XServerHold(const XServerHold&) = delete;
    XServerHold& operator=(const XServerHold&) = delete;

  private:
    struct _XDisplay* display_ = nullptr;
};

class XWindowWatch {
  public:
    // Monotonic nanoseconds; 0 where it was not seen (a window mapped and never drawn
    // into went with its process before anything it drew reached the server).
    struct Seen {
        long long mapped = 0;
        long long damaged = 0;
        // The window was mapped before the watch could follow its drawing (the watch was
        // kept from running): its first drawing may have gone unseen.
        bool late = false;
    };

    // Watches the windows created from now on (connects to $DISPLAY and ends the program
    // when it cannot, or when the server lacks the Damage extension).
    XWindowWatch();
    ~XWindowWatch();
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;

    // The first top-level window that process `pid` mapped since the watch began, once it
    // has been drawn into or destroyed, or `timeoutMs` have passed.
    Seen waitFor(long long pid, int timeoutMs);
    // Whether the watch runs ahead of the programs it watches; when the system refuses,
    // the times it takes on a busy machine come late.
    bool realTime() const { return realTime_; }

  private:
    struct TopLevel {
        long long pid = 0;
        Seen seen;
        bool destroyed = false;
    };

    void watch();
    void handleEvents();

    struct _XDisplay* display_ = nullptr;
    unsigned long root_ = 0;
    unsigned long pidAtom_ = 0;
    int damageEvent_ = 0;
    int wake_[2] = {-1, -1};
    bool realTime_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<TopLevel> windows_;             // The top-levels created so far.
    std::map<unsigned long, std::size_t> live_; // Of those that still exist, by id.
    std::thread thread_;
};
