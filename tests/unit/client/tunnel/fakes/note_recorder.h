// Receives a dialer's notifications (from the dialing thread and whichever thread hangs up) through
// the plain notification function, with the recorder as context.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <vector>

#include "dial_types.h"

struct Note
{
    int32_t code;
    int32_t value;
    // Equality and printing let tests compare note lists and show them on failure.
    bool operator==(const Note& other) const { return code == other.code && value == other.value; }
    friend std::ostream& operator<<(std::ostream& out, const Note& note)
    {
        return out << "{" << note.code << ", " << note.value << "}";
    }
};

class NoteRecorder
{
public:
    // context must be the NoteRecorder itself, passed as the plain notification function's
    // context.
    static void Receive(void* context, int32_t code, int32_t value)
    {
        auto* self = static_cast<NoteRecorder*>(context);
        std::function<void(int32_t, int32_t)> hook;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->notes_.push_back({code, value});
            // The hook is copied under the lock and run after it is released, so a hook may call
            // Notes or Has without deadlocking; notes are stored before the hook sees them.
            hook = self->hook_;
        }
        if (hook) hook(code, value);
    }
    void OnNote(std::function<void(int32_t, int32_t)> hook) { hook_ = std::move(hook); }
    std::vector<Note> Notes() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return notes_;
    }
    bool Has(int32_t code) const
    {
        for (const Note& note : Notes())
            if (note.code == code) return true;
        return false;
    }
    // Every note except DIAL_PROGRESS, in arrival order.
    std::vector<Note> Ends() const
    {
        std::vector<Note> ends;
        for (const Note& note : Notes()) {
            if (note.code != DIAL_PROGRESS) ends.push_back(note);
        }
        return ends;
    }
    // Only the values of DIAL_PROGRESS notes, in arrival order.
    std::vector<int32_t> Progress() const
    {
        std::vector<int32_t> values;
        for (const Note& note : Notes()) {
            if (note.code == DIAL_PROGRESS) values.push_back(note.value);
        }
        return values;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Note> notes_;
    std::function<void(int32_t, int32_t)> hook_;
};
