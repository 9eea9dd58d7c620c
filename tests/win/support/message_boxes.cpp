/*
 * Finds message boxes by walking every top-level window and keeping the visible "#32770" windows
 * of one process, then reads a box's caption and the text of its static child. MessageBoxAnswerer
 * polls on its own thread: each round of Watch drops the handles of boxes that have closed, then
 * hands each box not yet answered to Answer. Answer records the box under the mutex, optionally
 * pictures the whole screen, runs the hook and posts the scripted button click. Seen copies the
 * record under the same lock, so a test may read it while the thread is still adding to it.
 */
#include "message_boxes.h"

#include <algorithm>

#include "screenshot.h"

namespace {

struct Search
{
    DWORD process;
    std::vector<HWND> boxes;
};

// EnumWindows calls this once for each top-level window; returning TRUE keeps the walk going, so
// every matching box is collected. Thirty-two characters are enough to compare against "#32770".
BOOL CALLBACK CollectBox(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    if (process == search->process && std::wstring(className) == L"#32770" && ::IsWindowVisible(window))
        search->boxes.push_back(window);
    return TRUE;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

// The static control that holds a message box's text.
constexpr int kMessageTextId = 0xFFFF;

} // namespace

std::vector<HWND> VisibleMessageBoxes(DWORD processId)
{
    Search search{processId, {}};
    ::EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&search));
    return search.boxes;
}

// The caption is the box's own window text; the message lives in the child whose id is 0xFFFF.
SeenMessageBox ReadMessageBox(HWND box) { return {WindowText(box), WindowText(::GetDlgItem(box, kMessageTextId))}; }

// thread_ is the last member declared, so every other member is built before Watch starts reading
// them.
MessageBoxAnswerer::MessageBoxAnswerer(std::vector<int> answers, std::wstring screenshotPrefix,
                                       std::function<void()> beforeAnswer)
    : answers_(std::move(answers)), screenshotPrefix_(std::move(screenshotPrefix)),
      beforeAnswer_(std::move(beforeAnswer)), thread_([this] { Watch(); })
{}

// stop_ is checked only between rounds, so join can wait out a round that is still answering,
// including its 150 ms pause.
MessageBoxAnswerer::~MessageBoxAnswerer()
{
    stop_ = true;
    thread_.join();
}

std::vector<SeenMessageBox> MessageBoxAnswerer::Seen() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

std::vector<std::wstring> MessageBoxAnswerer::Texts() const
{
    std::vector<std::wstring> texts;
    for (const auto& box : Seen()) texts.push_back(box.text);
    return texts;
}

void MessageBoxAnswerer::Watch()
{
    while (!stop_) {
        const std::vector<HWND> boxes = VisibleMessageBoxes(::GetCurrentProcessId());
        // A box that is gone frees its handle, which a later box may be given.
        answered_.erase(std::remove_if(answered_.begin(), answered_.end(), [](HWND box) { return !::IsWindow(box); }),
                        answered_.end());
        for (HWND box : boxes) {
            // A box stays visible until the posted click is handled, so without this list it would
            // be read and answered again on the next round.
            if (std::find(answered_.begin(), answered_.end(), box) != answered_.end()) continue;
            Answer(box);
        }
        ::Sleep(30);
    }
}

void MessageBoxAnswerer::Answer(HWND box)
{
    ::Sleep(150); // let the box finish painting before it is read and pictured
    const SeenMessageBox seen = ReadMessageBox(box);
    size_t index;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(seen);
        // Boxes are numbered in the order they are seen: the third box gets index 2, answer
        // answers_[2] and the screenshot suffix "_3".
        index = seen_.size() - 1;
    }
    if (!screenshotPrefix_.empty()) SaveScreenScreenshot(screenshotPrefix_ + L"_" + std::to_wstring(index + 1));
    const int answer = index < answers_.size() ? answers_[index] : IDOK;
    if (beforeAnswer_) beforeAnswer_();
    answered_.push_back(box);
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
}
