// Answers kept per catalogue version: every change of the catalogue or of a load, made by the admin
// command line in another process, reaches the next answer; gzip is sent to clients that ask for it and
// holds the same text.
#include "catalogue_answers.h"
#include "demo_service_test.h"
#include "json_answer.h"

#include <zlib.h>

#include <fstream>

namespace kavo::server::test {
namespace {

// windowBits 15 + 16 makes zlib expect a gzip header. The loop inflates in 16 KiB pieces while
// inflate returns Z_OK. Anything other than a clean stream end, such as truncated or non-gzip
// input, returns the marker text, so a comparison with the plain body fails visibly.
std::string Gunzip(const std::string& data)
{
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    std::string out;
    char buffer[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        // avail_out is what inflate left unused, so a piece that filled 16000 of the 16384 bytes
        // appends 16000.
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : "(not gzip)";
}

class CatalogueAnswersTest : public DemoServiceTest
{
protected:
    // The load percentage of node `jieid` in the 香港 answer, or -1 when the node is not in that
    // answer.
    int LoadOf(int jieid)
    {
        const Json::Value answer = ApiJson("pc_Get_FuZai", "like=香港");
        for (const Json::Value& entry : answer["list"])
            if (entry["jieid"].asInt() == jieid) return entry["fuzai"].asInt();
        return -1;
    }
};

TEST_F(CatalogueAnswersTest, ChangesFromAnotherProcessReachTheNextAnswer)
{
    // Each Admin call is a separate process writing to the database. Each new value must show up
    // in the very next answer, so the service cannot keep serving a kept answer after a change.
    for (int percent : {10, 95, 40}) {
        ASSERT_EQ(Admin({"load", "--jieid", "107", "--fuzai", std::to_string(percent)}).exitCode, 0);
        EXPECT_EQ(LoadOf(107), percent);
    }
    ASSERT_EQ(Admin({"load", "--all", "7"}).exitCode, 0);
    EXPECT_EQ(LoadOf(108), 7);

    const std::string exported = Admin({"export"}).output;
    Json::Value catalogue;
    ASSERT_TRUE(ParseJson(exported, catalogue));
    // The catalogue is cut to a single node before it is imported again.
    catalogue["nodes"].resize(1);
    std::ofstream(folder_.File("one.json")) << ToJsonText(catalogue);
    ASSERT_EQ(Admin({"import", "--in", folder_.File("one.json")}).exitCode, 0);
    EXPECT_EQ(ApiJson("vpnlist")["vpnlist"].size(), 1u) << "an import replaces the kept answer";
}

TEST_F(CatalogueAnswersTest, GzipOnlyWhenAskedAndTheSameText)
{
    for (const char* operation : {"vpnlist", "routelist", "pc_Get_FuZai"}) {
        // The same operation is asked for without and with Accept-Encoding. The zipped body must
        // inflate to exactly the plain body, and Vary tells caches to keep the two answers apart.
        const HttpResult plain = Api(operation, "like=香港");
        const HttpResult zipped = HttpPost(ApiUrl(Base(), operation), "like=香港",
                                           std::vector<std::string>{"Accept-Encoding: gzip, deflate"});
        EXPECT_FALSE(plain.Has("content-encoding")) << operation;
        EXPECT_EQ(zipped.Header("content-encoding"), "gzip") << operation;
        EXPECT_EQ(Gunzip(zipped.body), plain.body) << operation;
        EXPECT_EQ(zipped.Header("vary"), "Accept-Encoding") << operation;
    }
}

TEST(CatalogueAnswers, BuiltOncePerVersionAndKey)
{
    CatalogueAnswers answers;
    int builds = 0;
    // Each build returns a new text with a counter, so a test can tell a kept answer from a fresh
    // build.
    auto build = [&builds] { return "answer " + std::to_string(++builds); };
    EXPECT_EQ(answers.Get(1, "a", build)->text, "answer 1");
    EXPECT_EQ(answers.Get(1, "a", build)->text, "answer 1");
    EXPECT_EQ(answers.Get(1, "b", build)->text, "answer 2");
    EXPECT_EQ(answers.Get(2, "a", build)->text, "answer 3") << "a new version builds again";
    // Asking for version 1 after version 2 builds again, yet the next line shows that version 2's
    // "a" is still kept as "answer 3".
    EXPECT_EQ(answers.Get(1, "a", build)->text, "answer 4") << "an older version is never served from memory";
    EXPECT_EQ(answers.Get(2, "a", build)->text, "answer 3");
    EXPECT_EQ(Gunzip(answers.Get(2, "a", build)->gzipped), "answer 3");

    // Fills version 3 with twice kMaxKeys keys. Asking for the last key again calls build once
    // more, so keys past the bound are not stored.
    for (size_t i = 0; i < CatalogueAnswers::kMaxKeys * 2; ++i) answers.Get(3, "region " + std::to_string(i), build);
    const int before = builds;
    answers.Get(3, "region " + std::to_string(CatalogueAnswers::kMaxKeys * 2 - 1), build);
    EXPECT_EQ(builds, before + 1) << "keys past the bound are built but not kept";
}

} // namespace
} // namespace kavo::server::test
