// The proxy guard's decisions against the recording proxy: what it records before the first change,
// and whether the next start puts the user's settings back after a crash.
#include "proxy_guard.h"

#include "recording_system_proxy.h"
#include "scratch_folder.h"
#include "transcript.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

ProxySettings UsersOwnProxy()
{
    ProxySettings own;
    own.flags = 3;
    own.server = L"proxy.example:3128";
    own.bypass = L"*.lan";
    return own;
}

const ProxySettings kLocalHttp = HttpProxyForm(1082);
const ProxySettings kLocalPac = PacForm(L"http://127.0.0.1:1081/pac/2.pac");

TEST(ProxyGuard, RecordsTheUsersSettingsOnceAndNeverTheLocalClients)
{
    struct Case
    {
        const char* name;
        ProxySettings before; // the system's settings when the dialer applies its form
        std::optional<ProxySettings> recordedAlready;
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
        EXPECT_TRUE(guard.Apply(kLocalHttp));
        EXPECT_EQ(guard.Recorded(), c.recordAfter);
        guard.Off();
        EXPECT_EQ(transcript.Lines(), (Lines{"proxy: http 127.0.0.1:1082 bypass <local>", "proxy: direct"}));
        EXPECT_FALSE(ScratchFolder::Exists(record));
    }
}

TEST(ProxyGuard, PutsTheUsersSettingsBackOnlyWhenACrashLeftTheProxyOnTheLocalClient)
{
    struct Case
    {
        const char* name;
        std::string record;
        ProxySettings current;
        bool restored;
    };
    const std::string userRecord = SerializeProxyRecord(UsersOwnProxy());
    const Case cases[] = {
        {"crash while on http", userRecord, kLocalHttp, true},
        {"crash while on pac", userRecord, kLocalPac, true},
        {"user changed the proxy since", userRecord, DirectForm(), false},
        {"no record", "", kLocalHttp, false},
        {"damaged record", userRecord.substr(0, 10), kLocalHttp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("proxy_guard");
        const std::wstring record = folder.Folder() + L"proxy.record";
        if (!c.record.empty()) ScratchFolder::Write(record, c.record);
        Transcript transcript;
        RecordingSystemProxy proxy(transcript, c.current);
        EXPECT_EQ(ProxyGuard(proxy, record).RestoreAfterCrash(), c.restored);
        EXPECT_EQ(proxy.Current(), c.restored ? UsersOwnProxy() : c.current);
        EXPECT_FALSE(ScratchFolder::Exists(record)) << "the record is used once";
    }
}

} // namespace
