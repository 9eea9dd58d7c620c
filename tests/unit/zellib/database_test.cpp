// The encrypted catalogue file through the wrapper: real SQLCipher files in a scratch folder.
#include "cpp_sqlite3.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every catalogue file in these tests uses this key; "lunepare" differs in its last letter and
// serves as the wrong key.
const char* const kKey = "lunepard";

std::string ReadFile(const std::string& utf8Path)
{
    // u8path makes the narrow path count as UTF-8, which the non-ASCII path test relies on.
    std::ifstream in(std::filesystem::u8path(utf8Path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& utf8Path, const std::string& bytes)
{
    std::ofstream(std::filesystem::u8path(utf8Path), std::ios::binary) << bytes;
}

// Creates the file the way the catalogue does: open without a key, rekey, create, fill.
void CreateCatalogue(const std::string& path, const char* key)
{
    CppSQLite3DB db;
    // Opening without a key and then rekeying encrypts the still-empty file before any table
    // exists.
    ASSERT_TRUE(db.open(path.c_str())) << db.errorMessage();
    ASSERT_TRUE(db.rekey(key)) << db.errorMessage();
    ASSERT_EQ(db.execDML("Create  TABLE diqulist([id] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,[name] char(255));"),
              0)
        << db.errorMessage();
    // Both INSERTs go in one execDML text, and the result counts the changed rows of both, hence
    // 2; the CREATE before it changes none.
    ASSERT_EQ(db.execDML("INSERT INTO diqulist(name) VALUES('marker-region-one');"
                         "INSERT INTO diqulist(name) VALUES('marker-region-two')"),
              2)
        << db.errorMessage();
    db.close();
}

std::vector<std::string> RegionNames(CppSQLite3DB& db)
{
    std::vector<std::string> names;
    // Reads the name column of every row, in the order the query returns them.
    for (CppSQLite3Query q = db.execQuery("select * from diqulist"); !q.eof(); q.nextRow())
        names.push_back(q.fieldValue("name"));
    return names;
}

// The file's bytes must contain neither the plain SQLite header nor the inserted text. Only the
// right key opens it. Each refusal leaves the object closed with an error text, and writes through
// it return -1.
TEST(CppSQLite3DB, EncryptedFileOpensOnlyWithItsKey)
{
    ScratchFolder folder;
    const std::string path = folder.File("info.db");
    CreateCatalogue(path, kKey);

    const std::string bytes = ReadFile(path);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
    EXPECT_EQ(bytes.find("marker-region"), std::string::npos);

    CppSQLite3DB db;
    ASSERT_TRUE(db.open(path.c_str(), kKey)) << db.errorMessage();
    EXPECT_EQ(RegionNames(db), (std::vector<std::string>{"marker-region-one", "marker-region-two"}));
    db.close();

    struct Refusal
    {
        const char* what;
        const char* key;
    };
    for (const Refusal& r : {Refusal{"no key", nullptr}, Refusal{"wrong key", "lunepare"}, Refusal{"empty key", ""}}) {
        EXPECT_FALSE(db.open(path.c_str(), r.key)) << r.what;
        EXPECT_FALSE(db.isOpen()) << r.what;
        EXPECT_STRNE(db.errorMessage(), "") << r.what;
        EXPECT_EQ(db.execDML("DELETE FROM diqulist"), -1) << r.what;
    }
    EXPECT_TRUE(db.open(path.c_str(), kKey)) << "refusals leave the file intact";
    EXPECT_EQ(RegionNames(db).size(), 2u);
}

TEST(CppSQLite3DB, EqualFilesUnderOneKeyDifferInEveryByteRange)
{
    // The cipher's salt and page IVs come from its random source; files with the same content and key
    // that came out alike would mean that source is not running.
    ScratchFolder folder;
    const std::string first = folder.File("first.db"), second = folder.File("second.db");
    CreateCatalogue(first, kKey);
    CreateCatalogue(second, kKey);
    const std::string a = ReadFile(first), b = ReadFile(second);
    // Equal sizes let the ranges compare like for like, and 2048 bytes guarantee that a second
    // page exists.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GE(a.size(), 2048u);
    EXPECT_NE(a.substr(0, 16), b.substr(0, 16)) << "salt";
    // The offsets assume 1024-byte pages with a 16-byte IV at the start of a 48-byte reserve at
    // each page's end: 976 for page 1 and 2000 for page 2.
    EXPECT_NE(a.substr(1024 - 48, 16), b.substr(1024 - 48, 16)) << "IV of page 1";
    EXPECT_NE(a.substr(2048 - 48, 16), b.substr(2048 - 48, 16)) << "IV of page 2";
}

// Rekeying is run from an encrypted start and from a plain one. The connection keeps writing
// afterwards, the old key (or no key) is refused, the new key sees both rows, and the row text
// never appears in the raw bytes.
TEST(CppSQLite3DB, RekeyMovesTheFileToTheNewKey)
{
    ScratchFolder folder;
    struct Start
    {
        const char* what;
        const char* oldKey; // null: a plain file with data in it
    };
    for (const Start& s : {Start{"encrypted file", "first-key"}, Start{"plain file with data", nullptr}}) {
        const std::string path = folder.File(std::string(s.what) + ".db");
        {
            CppSQLite3DB db;
            ASSERT_TRUE(s.oldKey ? db.open(path.c_str(), s.oldKey) : db.open(path.c_str())) << s.what;
            // CREATE changes no rows and the INSERT one, so the combined result is 1.
            ASSERT_EQ(db.execDML("CREATE TABLE t(v); INSERT INTO t VALUES('kept-row')"), 1) << s.what;
            ASSERT_TRUE(db.rekey("second-key")) << s.what << ": " << db.errorMessage();
            EXPECT_EQ(db.execDML("INSERT INTO t VALUES('after-rekey')"), 1) << s.what << ": " << db.errorMessage();
        }
        CppSQLite3DB db;
        EXPECT_FALSE(db.open(path.c_str(), s.oldKey)) << s.what;
        ASSERT_TRUE(db.open(path.c_str(), "second-key")) << s.what << ": " << db.errorMessage();
        CppSQLite3Query q = db.execQuery("SELECT count(*) AS n FROM t");
        EXPECT_STREQ(q.fieldValue("n"), "2") << s.what;
        EXPECT_EQ(ReadFile(path).find("kept-row"), std::string::npos) << s.what;
    }
}

// Values are bound through placeholders, so quotes, percent signs, statement-like text, a
// 10000-character text and bytes above 0x7F all read back unchanged. One braced list mixes text,
// integer, null and double values.
TEST(CppSQLite3DB, BoundValuesKeepHostileTextsIntact)
{
    ScratchFolder folder;
    CppSQLite3DB db;
    ASSERT_TRUE(db.open(folder.File("bound.db").c_str(), kKey));
    ASSERT_EQ(db.execDML("CREATE TABLE vpnlist(jiename, jieid, intro, dbver)"), 0);

    const std::vector<std::string> names = {"it's", "100% \"quoted\"", "'); DROP TABLE vpnlist; --",
                                            std::string(10000, 'x'), "\xCF\xE3\xB8\xDB-01"};
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(db.execDML("INSERT INTO vpnlist VALUES(?,?,?,?)", {names[i], i, nullptr, 1.5}), 1)
            << db.errorMessage();

    // jieid equals each name's index, so ordering by it returns the rows in the order of names.
    CppSQLite3Query q = db.execQuery("SELECT * FROM vpnlist WHERE jieid >= ? ORDER BY jieid", {0});
    for (const std::string& name : names) {
        ASSERT_FALSE(q.eof()) << q.errorMessage();
        EXPECT_EQ(q.fieldValue("jiename"), name);
        EXPECT_STREQ(q.fieldValue("intro"), "") << "NULL reads as empty text";
        EXPECT_TRUE(q.fieldIsNull("intro"));
        EXPECT_STREQ(q.fieldValue("dbver"), "1.5");
        // An unknown column name reads as empty text instead of failing the query.
        EXPECT_STREQ(q.fieldValue("no_such_column"), "");
        q.nextRow();
    }
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.failed());
    // Past the last row the query is at eof without having failed, and every field reads as empty.
    EXPECT_STREQ(q.fieldValue("jiename"), "") << "no current row";

    CppSQLite3Query like = db.execQuery("SELECT jieid FROM vpnlist WHERE jiename LIKE ?", {"%\"quoted\"%"});
    EXPECT_STREQ(like.fieldValue(0), "1");
    // Rows with jieid 0, 1 and 2 go, leaving 2.
    EXPECT_EQ(db.execDML("DELETE FROM vpnlist WHERE jieid < ?", {3}), 3);
    EXPECT_STREQ(db.execQuery("SELECT count(*) FROM vpnlist; -- what is left\n").fieldValue(0), "2")
        << "a trailing comment is no second statement";
}

TEST(CppSQLite3DB, ErrorsAreReportedAndTheObjectStaysUsable)
{
    ScratchFolder folder;
    CppSQLite3DB db;
    // Before open, writes return -1 with this exact message, queries yield no row and rekey fails.
    EXPECT_EQ(db.execDML("CREATE TABLE t(a)"), -1) << "not open";
    EXPECT_STREQ(db.errorMessage(), "database not open");
    EXPECT_TRUE(db.execQuery("SELECT 1").eof());
    EXPECT_FALSE(db.rekey(kKey));

    ASSERT_TRUE(db.open(folder.File("errors.db").c_str(), kKey));
    ASSERT_EQ(db.execDML("CREATE TABLE t(a)"), 0);

    for (const char* sql : {"INSERT INTO t VALUES('a'", "INSERT INTO missing VALUES(1)", "CREATE TABLE t(a)"}) {
        EXPECT_EQ(db.execDML(sql), -1) << sql;
        EXPECT_STRNE(db.errorMessage(), "") << sql;
    }
    struct BadBinding
    {
        const char* sql;
        std::vector<CppSQLite3Value> values;
    };
    // Too few values, too many values, a two-statement text and empty SQL must each be refused.
    const std::vector<BadBinding> bindings = {
        {"INSERT INTO t VALUES(?)", {}},
        {"INSERT INTO t VALUES(?)", {1, 2}},
        {"INSERT INTO t VALUES(?); INSERT INTO t VALUES(?)", {1}},
        {"", {}},
    };
    for (const BadBinding& bad : bindings) {
        // This is the pointer-and-count form; for the empty list the count is 0.
        EXPECT_EQ(db.execDML(bad.sql, bad.values.data(), static_cast<int>(bad.values.size())), -1) << bad.sql;
        EXPECT_STRNE(db.errorMessage(), "") << bad.sql;
    }
    // A missing table, a syntax error, two statements and an unbound parameter must each fail the
    // query, with the error text on both the query and the database.
    for (const char* sql : {"SELECT * FROM missing", "SELEC 1", "SELECT 1; SELECT 2", "SELECT ?"}) {
        CppSQLite3Query q = db.execQuery(sql);
        EXPECT_TRUE(q.eof()) << sql;
        EXPECT_TRUE(q.failed()) << sql;
        EXPECT_STRNE(q.errorMessage(), "") << sql;
        EXPECT_STRNE(db.errorMessage(), "") << sql;
    }
    EXPECT_EQ(db.execDML("INSERT INTO t VALUES(1)"), 1);
    // A successful write clears the previous error text.
    EXPECT_STREQ(db.errorMessage(), "");
}

// Plain text, a truncated file, a zeroed first 512 bytes and an unencrypted database must all
// refuse the key. Each time, the same object then opens the good file.
TEST(CppSQLite3DB, FilesThatAreNoDatabaseOfTheKeyAreRefused)
{
    ScratchFolder folder;
    const std::string good = folder.File("good.db");
    CreateCatalogue(good, kKey);
    const std::string encrypted = ReadFile(good);

    struct BadFile
    {
        const char* what;
        std::string bytes;
    };
    const std::vector<BadFile> files = {
        {"text file", std::string(3000, 'x')},
        {"truncated encrypted file", encrypted.substr(0, 100)},
        {"page one damaged", std::string(512, '\0') + encrypted.substr(512)},
        {"plain database", ""}, // filled below
    };
    for (const BadFile& f : files) {
        const std::string path = folder.File(std::string(f.what) + ".db");
        if (f.bytes.empty()) {
            CppSQLite3DB plain;
            ASSERT_TRUE(plain.open(path.c_str()));
            ASSERT_EQ(plain.execDML("CREATE TABLE t(a)"), 0);
        } else {
            WriteFile(path, f.bytes);
        }
        CppSQLite3DB db;
        EXPECT_FALSE(db.open(path.c_str(), kKey)) << f.what;
        EXPECT_STRNE(db.errorMessage(), "") << f.what;
        EXPECT_TRUE(db.execQuery("SELECT * FROM diqulist").eof()) << f.what;
        EXPECT_TRUE(db.open(good.c_str(), kKey)) << f.what << ": the same object opens a good file afterwards";
    }

    CppSQLite3DB db;
    // The parent folder does not exist, so the open must fail with an error text.
    EXPECT_FALSE(db.open(folder.File("missing-folder/info.db").c_str(), kKey));
    EXPECT_STRNE(db.errorMessage(), "");
}

// Rows stay readable after close and after the database object is destroyed, until finalize ends
// the query.
TEST(CppSQLite3DB, QueriesOutliveTheDatabaseObjectsClose)
{
    ScratchFolder folder;
    const std::string path = folder.File("outlive.db");
    CreateCatalogue(path, kKey);
    CppSQLite3Query q;
    {
        CppSQLite3DB db;
        ASSERT_TRUE(db.open(path.c_str(), kKey)) << db.errorMessage();
        q = db.execQuery("SELECT name FROM diqulist ORDER BY id");
        db.close();
    }
    ASSERT_FALSE(q.eof());
    EXPECT_STREQ(q.fieldValue("name"), "marker-region-one");
    q.nextRow();
    EXPECT_STREQ(q.fieldValue(0), "marker-region-two");
    q.finalize();
    EXPECT_TRUE(q.eof());
}

TEST(CppSQLite3DB, ConnectionsOfSeveralThreadsWaitForEachOther)
{
    // The catalogue is saved from worker threads while the window thread loads from it, each operation
    // on its own connection: a lock held by one must make the others wait, not fail.
    ScratchFolder folder;
    const std::string path = folder.File("shared.db");
    CreateCatalogue(path, kKey);
    constexpr int kThreads = 4;
    constexpr int kSavesEach = 25;
    // Each thread writes only its own slot, and the slots are read only after every thread has
    // joined.
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // A thread stops at its first failure, so the recorded message stays the first one.
            for (int i = 0; i < kSavesEach && failures[t].empty(); ++i) {
                CppSQLite3DB db;
                // The && chain stops at the first failing step, leaving that step's error in
                // db.errorMessage.
                const bool saved = db.open(path.c_str(), kKey) && db.execDML("BEGIN TRANSACTION;") == 0 &&
                                   db.execDML("INSERT INTO diqulist(name) VALUES(?)", {"thread row"}) == 1 &&
                                   db.execDML("INSERT INTO diqulist(name) VALUES(?)", {"thread row"}) == 1 &&
                                   db.execDML("COMMIT TRANSACTION;") == 0;
                if (!saved) failures[t] = db.errorMessage();
                CppSQLite3DB reader;
                // A second connection reading right after the commit must wait for other writers'
                // locks rather than fail.
                if (!reader.open(path.c_str(), kKey) || reader.execQuery("select * from diqulist").failed())
                    failures[t] = reader.errorMessage();
            }
        });
    for (auto& t : threads) t.join();
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");

    CppSQLite3DB db;
    ASSERT_TRUE(db.open(path.c_str(), kKey));
    // 4 threads times 25 saves times 2 rows gives 200 rows, proving that no save was lost.
    EXPECT_STREQ(db.execQuery("SELECT count(*) FROM diqulist WHERE name = ?", {"thread row"}).fieldValue(0),
                 std::to_string(kThreads * kSavesEach * 2).c_str());
}

TEST(CppSQLite3DB, NonAsciiPathsAreTakenAsUtf8)
{
    ScratchFolder folder;
    const std::string path = folder.File("数据/info.db");
    std::error_code error;
    // The error_code form turns a failure into a skip rather than an exception.
    std::filesystem::create_directories(std::filesystem::u8path(path).parent_path(), error);
    if (error) GTEST_SKIP() << "this file system cannot hold non-ASCII names here (Wine without a UTF-8 locale)";
    CreateCatalogue(path, kKey);
    CppSQLite3DB db;
    ASSERT_TRUE(db.open(path.c_str(), kKey)) << db.errorMessage();
    EXPECT_EQ(RegionNames(db).size(), 2u);
}

} // namespace
