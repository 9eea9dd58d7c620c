// The record of running helpers: kept while the client's children live, and what the next start ends
// after a run that was killed. Only a helper that is still the same process is ended.
#include "helper_record.h"

#include <gtest/gtest.h>

#include "log_recorder.h"
#include "recording_process_runner.h"
#include "scratch_folder.h"
#include "transcript.h"

namespace {

ProcessStart Helper(const wchar_t* executable)
{
    ProcessStart start;
    start.executable = executable;
    return start;
}

TEST(HelperRecord, NamesTheRunningChildrenAndForgetsEachOneThatGoes)
{
    ScratchFolder folder("helper_record");
    const std::wstring record = folder.Folder() + L"helpers.record";
    Transcript transcript;
    RecordingProcessRunner system(transcript);
    TrackedProcessRunner runner(system, record);
    auto openVpn = runner.Start(Helper(L"C:\\kavo\\omode\\omode.exe"));
    auto shadowsocks = runner.Start(Helper(L"C:\\kavo\\ssmode\\sshelp.exe"));
    EXPECT_EQ(ScratchFolder::Read(record), "1000 5000 omode.exe\n1001 5001 sshelp.exe\n");
    openVpn->Terminate();
    openVpn.reset();
    EXPECT_EQ(ScratchFolder::Read(record), "1001 5001 sshelp.exe\n");
    shadowsocks.reset(); // dropped while running: ended, so the record never loses a live child
    EXPECT_TRUE(system.LastChild()->ExitCode());
    EXPECT_FALSE(ScratchFolder::Exists(record));
}

TEST(HelperRecord, TheNextStartEndsOnlyRecordedHelpersThatAreStillTheSameProcess)
{
    struct Case
    {
        const char* name;
        std::string record;
        size_t ended;
    };
    // The running children below are 1000/5000 omode.exe and 1001/5001 sshelp.exe.
    const Case cases[] = {
        {"both left over", "1000 5000 omode.exe\n1001 5001 sshelp.exe\n", 2},
        {"id reused by another start", "1000 4999 omode.exe\n", 0},
        {"id of another program", "1000 5000 sshelp.exe\n", 0},
        {"not one of our helpers", "1000 5000 notepad.exe\n", 0},
        {"garbage and a good line", "x y z\n\xff\xfe\n-1 5000 omode.exe\n1001 5001 sshelp.exe\n", 1},
        {"cut short", "1000 50", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("helper_record");
        const std::wstring record = folder.Folder() + L"helpers.record";
        Transcript transcript;
        RecordingProcessRunner system(transcript);
        // Children of the "earlier run", started without a record.
        auto omode = system.Start(Helper(L"C:\\kavo\\omode\\omode.exe"));
        auto sshelp = system.Start(Helper(L"C:\\kavo\\ssmode\\sshelp.exe"));
        ScratchFolder::Write(record, c.record);
        LogRecorder log;
        EXPECT_EQ(EndRecordedHelpers(record, system, {L"omode.exe", L"sshelp.exe"}, log.Sink()), c.ended);
        EXPECT_EQ(omode->ExitCode().has_value() + sshelp->ExitCode().has_value(), static_cast<int>(c.ended));
        EXPECT_EQ(log.Lines().size(), c.ended > 0 ? 1u : 0u);
        EXPECT_FALSE(ScratchFolder::Exists(record));
        omode->Terminate();
        sshelp->Terminate();
    }
}

} // namespace
