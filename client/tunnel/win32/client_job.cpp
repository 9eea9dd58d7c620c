#include "client_job.h"

namespace {

HANDLE MakeClientJob()
{
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

} // namespace

bool PlaceInClientJob(HANDLE process)
{
    // Made once and kept open on purpose: its closing is what ends the helpers with the client.
    static const HANDLE job = MakeClientJob();
    return job && AssignProcessToJobObject(job, process);
}

DWORD SuspendedCreationFlags(DWORD flags) { return flags | CREATE_SUSPENDED; }

void PlaceInClientJobAndResume(const PROCESS_INFORMATION& process)
{
    PlaceInClientJob(process.hProcess);
    ResumeThread(process.hThread);
}
