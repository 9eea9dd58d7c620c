// Message boxes are plain system dialogs ("#32770"), not skinned windows: tests find them by the process
// that shows them and read their caption and text.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SeenMessageBox
{
    std::wstring caption;
    std::wstring text;
};

// The visible message boxes of a process, in window order.
std::vector<HWND> VisibleMessageBoxes(DWORD processId);
SeenMessageBox ReadMessageBox(HWND box);

// Answers the message boxes of this process from a thread of its own while the window's thread sits in a
// box's modal loop: notes each box's caption and text, saves a screenshot of it when asked, and presses
// the next button of the script (IDOK when the script has run out). `beforeAnswer` runs on the answering
// thread just before each button press, while the box still holds the window's thread.
class MessageBoxAnswerer
{
public:
    explicit MessageBoxAnswerer(std::vector<int> answers = {}, std::wstring screenshotPrefix = L"",
                                std::function<void()> beforeAnswer = nullptr);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    std::vector<SeenMessageBox> Seen() const;
    std::vector<std::wstring> Texts() const;

private:
    void Watch();
    void Answer(HWND box);

    std::vector<int> answers_;
    std::wstring screenshotPrefix_;
    std::function<void()> beforeAnswer_;
    mutable std::mutex mutex_;
    std::vector<SeenMessageBox> seen_;
    std::vector<HWND> answered_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
