// Work that the tunnel manager's threads hand to the user-interface thread, applied there one piece at a
// time in the order it arrived. A piece may open a modal message box (the certificate question), whose
// message loop would otherwise run later pieces before the question is answered: a drain that starts
// inside another drain returns at once, and the outer drain goes on in order afterwards.
//
// Push is safe from any thread. Drain, Close and IsClosed belong to the user-interface thread. After Close
// (the window's end) queued and later work is dropped unrun, so nothing reaches controls that are gone.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

class OrderedWorkQueue
{
public:
    using Work = std::function<void()>;

    // False (work dropped) once the queue is closed.
    bool Push(Work work);
    void Drain();
    void Close();
    bool IsClosed() const;

private:
    bool PopNext(Work& work);

    mutable std::mutex mutex_;
    std::deque<Work> queue_;
    bool closed_ = false;
    bool draining_ = false; // the user-interface thread's own flag
};
