// The proxy guard's decisions against the recording proxy: what it records before the first change,
// what it puts back at the end of a connection, and whether the next start puts the user's settings back
// after a crash.
#include "proxy_guard.h"

#include "log_recorder.h"

#include "recording_system_proxy.h"
#include "text_convert.h"
#include "scratch_folder.h"
#include "transcript.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Both forms count as pointing at the local client, so in every case below the guard applies
// kLocalHttp and must never keep either form as the user's settings.
const ProxySettings kLocalHttp = HttpProxyForm(1082);
const ProxySettings kLocalPac = PacForm(L"http://127.0.0.1:1081/pac/2.pac");

// Apply records what the system had only when no record file exists and those settings do not
// point at the local client; an existing record file always wins over the current settings.
TEST(ProxyGuard, RecordsTheUsersSettingsOnceAndNeverTheLocalClients)
{
    struct Case
    {
        const char* name;
        // Used by the fake proxy as its starting state.
        ProxySettings before; // the system's settings when the dialer applies its form
        // Record file written before the guard is built, as an earlier run would leave it; nullopt
        // means no file.
        std::optional<ProxySettings> recordedAlready;
        // Expected Recorded() after Apply; nullopt means nothing is recorded.
        std::optional<ProxySettings> recordAfter;
    };
    const Case cases[] = {
        {"user's proxy", UsersOwnProxy(), std::nullopt, UsersOwnProxy()},
        {"direct", DirectForm(), std::nullopt, DirectForm()},
        {"left pointing at us", kLocalPac, std::nullopt, std::nullopt},
        {"record from an earlier connection", kLocalHttp, UsersOwnProxy(), UsersOwnProxy()},
        {"record kept over a new proxy", DirectForm(), UsersOwnProxy(), UsersOwnProxy()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("proxy_guard");
        const std::wstring record = folder.Folder() + L"proxy.record";
        if (c.recordedAlready) ScratchFolder::Write(record, SerializeProxyRecord(*c.recordedAlready));
        Transcript transcript;
        RecordingSystemProxy proxy(transcript, c.before);
        ProxyGuard guard(proxy, record);
        // Apply returns true in all five cases, including the one where nothing is recorded.
        EXPECT_TRUE(guard.Apply(kLocalHttp));
        EXPECT_EQ(guard.Recorded(), c.recordAfter);
        // PutBack writes back the recorded settings, or direct when there is no record, and
        // deletes the record file.
        guard.PutBack();
        // What the user had comes back; direct only when nothing was recorded.
        const ProxySettings putBack = c.recordAfter.value_or(DirectForm());
        // Exactly two system changes are made. For example, in "left pointing at us" nothing is
        // recorded, so putBack is DirectForm and the second line describes direct, not the PAC
        // form that was there before.
        EXPECT_EQ(transcript.Lines(), (Lines{"proxy: http 127.0.0.1:1082 bypass <local>",
                                             "proxy: " + WideToUtf8(RecordingSystemProxy::Describe(putBack))}));
        EXPECT_EQ(proxy.Current(), putBack);
        // The record is consumed by PutBack whether it came from this Apply or from an earlier
        // run.
        EXPECT_FALSE(ScratchFolder::Exists(record));
    }
}

// A restore happens only when the record parses and the current settings point at the local
// client. An unreadable record with a local proxy falls back to direct and logs; an unreadable
// record with any other proxy is left alone silently.
TEST(ProxyGuard, PutsTheUsersSettingsBackOnlyWhenACrashLeftTheProxyOnTheLocalClient)
{
    struct Case
    {
        const char* name;
        // Raw file contents; an empty string means no file is written at all.
        std::string record;
        ProxySettings current;
        // Expected return value of RestoreAfterCrash.
        bool restored;
        ProxySettings after;
        bool logged; // the damage is said in the log
    };
    // Serialized once, and also cut down to build the damaged case.
    const std::string userRecord = SerializeProxyRecord(UsersOwnProxy());
    const Case cases[] = {
        {"crash while on http", userRecord, kLocalHttp, true, UsersOwnProxy(), false},
        {"crash while on pac", userRecord, kLocalPac, true, UsersOwnProxy(), false},
        {"user changed the proxy since", userRecord, DirectForm(), false, DirectForm(), false},
        {"no record", "", kLocalHttp, false, kLocalHttp, false},
        {"damaged record", userRecord.substr(0, 10), kLocalHttp, false, DirectForm(), true},
        {"garbage record", std::string("\xff\x00garbage", 9), kLocalPac, false, DirectForm(), true},
        {"damaged record, proxy changed since", "junk", UsersOwnProxy(), false, UsersOwnProxy(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("proxy_guard");
        const std::wstring record = folder.Folder() + L"proxy.record";
        if (!c.record.empty()) ScratchFolder::Write(record, c.record);
        Transcript transcript;
        RecordingSystemProxy proxy(transcript, c.current);
        LogRecorder log;
        // A temporary guard is enough here, because RestoreAfterCrash is called without any Apply.
        EXPECT_EQ(ProxyGuard(proxy, record, log.Sink()).RestoreAfterCrash(), c.restored);
        EXPECT_EQ(proxy.Current(), c.after);
        EXPECT_EQ(!log.Lines().empty(), c.logged);
        EXPECT_FALSE(ScratchFolder::Exists(record)) << "the record is used once";
    }
}

// The record is written only after the guard exists and no Apply is made, so PutBack has to go by
// what it reads from the file.
TEST(ProxyGuard, AnUnreadableRecordAtTheEndOfAConnectionLeavesDirectAndSaysSo)
{
    struct Case
    {
        const char* name;
        std::string record;
    };
    // Cut short, malformed, and 1 << 20 = 1,048,576 bytes of 'x'.
    const Case cases[] = {
        {"truncated", SerializeProxyRecord(UsersOwnProxy()).substr(0, 12)},
        {"garbage", "\x01\x02 not a record"},
        {"huge", std::string(1 << 20, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("proxy_guard");
        const std::wstring record = folder.Folder() + L"proxy.record";
        Transcript transcript;
        RecordingSystemProxy proxy(transcript, kLocalHttp);
        LogRecorder log;
        ProxyGuard guard(proxy, record, log.Sink());
        ScratchFolder::Write(record, c.record);
        guard.PutBack();
        // The system started on kLocalHttp; an unreadable record leaves direct rather than the
        // local proxy.
        EXPECT_EQ(proxy.Current(), DirectForm());
        // Exactly one log line, the same text for all three kinds of damage.
        EXPECT_EQ(log.Lines(), (std::vector<std::wstring>{L"代理设置记录已损坏，已改为直接连接。"}));
        EXPECT_FALSE(ScratchFolder::Exists(record));
    }
}

} // namespace
