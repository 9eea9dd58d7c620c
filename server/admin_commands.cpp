// The admin commands: create a demo database, add or change accounts, import and export the catalogue,
// set versions and loads, list and end online sessions, bring the schema up to date. They work on the
// database (an SQLite file or a PostgreSQL URI) directly and are safe beside running services (every
// change is one transaction; the service reads every value per request or per catalogue version).
#include "api_operations.h"
#include "catalogue_json.h"
#include "command_line.h"
#include "commands.h"
#include "demo_data.h"
#include "digest.h"
#include "json_answer.h"
#include "local_time.h"
#include "store.h"
#include "text_convert.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace kavo::server {
namespace {

// Prints "command: message" to standard error and returns 2, the exit status every admin command
// uses for bad usage or failure, so callers can return its value directly.
int Fail(const std::string& command, const std::string& message)
{
    std::cerr << command << ": " << message << "\n";
    return 2;
}

// Accepts an optional leading minus and then digits only: no plus sign, blanks or fraction. The
// 18-character cap keeps every accepted value below the int64 limit, so atoll cannot overflow. For
// example, "-42" gives -42, while "-", "4.2" and "12a" are refused. On refusal, value is left as
// it was.
bool ParseInteger(const std::string& text, std::int64_t& value)
{
    if (text.empty() || text.size() > 18) return false;
    const size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos) return false;
    value = std::atoll(text.c_str());
    return true;
}

// The client reads versions with atof, so anything else would silently count as 0 there.
bool IsDecimalNumber(const std::string& text)
{
    // strtod must consume the whole text. Blanks are refused separately because strtod skips
    // leading whitespace, so " 1.5" would otherwise pass. For example, "2.10" passes and "2.1x"
    // stops at 'x'.
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0' && text.find_first_of(" \t") == std::string::npos;
}

// "YYYY-MM-DD HH:MM:SS", or a date alone meaning the end of that day.
bool NormaliseEndTime(std::string& text)
{
    // A 10-character date gets " 23:59:59" appended first. Then exactly 19 characters are checked
    // position by position: '-' at 4 and 7, a space at 10, ':' at 13 and 16, and digits everywhere
    // else. The text is changed in place, so the caller stores the completed form.
    if (text.size() == 10) text += " 23:59:59";
    if (text.size() != 19) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char want = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '0';
        if (want == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != want) return false;
    }
    return true;
}

// Any failure of stat, not only a missing file, counts as not existing.
bool FileExists(const std::string& path)
{
    struct stat info
    {};
    return stat(path.c_str(), &info) == 0;
}

// Parses the options common to every admin command; "db" is always accepted and required.
bool ParseAdmin(const char* command, const Arguments& arguments, std::vector<AcceptedOption> accepted,
                CommandOptions& options)
{
    // The accepted list is taken by value, so adding "db" does not touch the caller's list. Each
    // command passes only its own options.
    accepted.push_back({"db", true});
    std::string error;
    if (!options.Parse(arguments, accepted, error)) {
        Fail(command, error);
        return false;
    }
    // Both a parse error and a missing --db are reported here, so callers only need to return 2 on
    // false.
    if (!options.Has("db")) {
        Fail(command, "--db is required");
        return false;
    }
    return true;
}

// Pairs an option name with the place its parsed value goes, so ReadIntegers can read several
// options in one pass.
struct IntegerOption
{
    const char* name;
    std::int64_t* target;
};

// An absent option leaves its target untouched, so defaults and values loaded from the store
// survive. The first bad value stops the loop, and targets read before it may already have been
// written.
bool ReadIntegers(const char* command, const CommandOptions& options, const std::vector<IntegerOption>& wanted)
{
    for (const IntegerOption& option : wanted) {
        const auto text = options.Get(option.name);
        if (!text) continue;
        if (!ParseInteger(*text, *option.target)) {
            Fail(command, std::string("--") + option.name + " must be an integer");
            return false;
        }
    }
    return true;
}

// Prints one key=value per line, with keys named like the versions options, so the output shows
// exactly what was saved.
void PrintSettings(const ServiceSettings& s)
{
    std::cout << "softver=" << s.softver << "\notherver=" << s.otherver << "\ndbver=" << s.dbver
              << "\ndomain=" << s.domain << "\nmsg=" << s.msg << "\nsoft-package=" << s.softPackage
              << "\nother-package=" << s.otherPackage << "\npackage-redirects=" << s.packageRedirects
              << "\npackage-no-length=" << s.packageNoLength << "\n";
}

} // namespace

// Has two paths. For PostgreSQL, existing accounts need --force and everything is cleared before
// seeding. For a file, an existing file needs --force and is deleted along with its -wal and -shm
// companions, so no leftover write-ahead log of the old database is applied to the new one.
int InitDemoCommand(const Arguments& arguments)
{
    CommandOptions options;
    if (!ParseAdmin("init-demo", arguments, {{"force", false}}, options)) return 2;
    const std::string path = *options.Get("db");
    if (IsPostgresLocation(path)) {
        Store store(path);
        if (store.HasAccounts()) {
            if (!options.Has("force"))
                return Fail("init-demo", "the database has accounts (use --force to replace them)");
            store.ClearAll();
        }
        SeedDemoData(store);
        std::cout << "created demo data in the PostgreSQL database\n";
        return 0;
    }
    if (FileExists(path)) {
        if (!options.Has("force")) return Fail("init-demo", path + " exists (use --force to replace it)");
        // The results of remove are ignored, since missing companion files are normal.
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    }
    Store store(path, true);
    SeedDemoData(store);
    std::cout << "created " << path << " with demo data\n";
    return 0;
}

// Opens the store and prints the schema version it reports.
int MigrateCommand(const Arguments& arguments)
{
    CommandOptions options;
    if (!ParseAdmin("migrate", arguments, {}, options)) return 2;
    const Store store(*options.Get("db"));
    std::cout << "schema version " << store.SchemaVersion() << "\n";
    return 0;
}

// One command both adds and changes an account. It looks the account up by name, starts from the
// stored account or a default Account, and overwrites only the fields whose options were given.
int AccountCommand(const Arguments& arguments)
{
    CommandOptions options;
    if (!ParseAdmin("account", arguments,
                    {{"name", true},
                     {"password", true},
                     {"password-md5", true},
                     {"group-name", true},
                     {"group-id", true},
                     {"end-time", true},
                     {"radiusids", true},
                     {"usecount", true},
                     {"mobile", true},
                     {"conn-md5", true}},
                    options))
        return 2;
    const auto name = options.Get("name");
    if (!name || name->empty()) return Fail("account", "--name is required");
    Store store(*options.Get("db"));
    const std::optional<Account> existing = store.FindAccountByName(*name);
    Account account = existing.value_or(Account());
    account.name = *name;
    // The client hashes the typed password's bytes in its ANSI code page, so a password with Chinese
    // characters is hashed here the same way.
    if (const auto password = options.Get("password")) account.passwordMd5 = Md5Hex(Utf8ToAnsi(*password));
    // Read after --password, so when both options are given the digest wins. It is stored exactly
    // as typed; PcLogin compares digests without regard to case.
    if (const auto digest = options.Get("password-md5")) {
        if (digest->size() != 32 || digest->find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return Fail("account", "--password-md5 must be 32 hexadecimal digits");
        account.passwordMd5 = *digest;
    }
    // An existing account given no password option keeps its stored digest and passes this check.
    // Only a new account can fail here.
    if (account.passwordMd5.empty()) return Fail("account", "a new account needs --password or --password-md5");
    if (const auto group = options.Get("group-name")) account.groupName = *group;
    if (const auto ids = options.Get("radiusids")) account.radiusids = *ids;
    if (const auto mobile = options.Get("mobile")) account.mobile = *mobile;
    if (auto endTime = options.Get("end-time")) {
        if (!NormaliseEndTime(*endTime)) return Fail("account", "--end-time must be YYYY-MM-DD [HH:MM:SS]");
        account.endTime = *endTime;
    } else if (!existing) {
        // 30 × 24 × 3600 = 2,592,000 seconds from now. An existing account without --end-time
        // keeps its old end time.
        account.endTime = LocalTimeText(30 * 24 * 3600); // a new account runs for a month
    }
    // Integers are read last, but a bad one still returns before SaveAccount, so nothing is saved.
    if (!ReadIntegers(
            "account", options,
            {{"group-id", &account.groupId}, {"usecount", &account.usecount}, {"conn-md5", &account.connMd5}}))
        return 2;
    store.SaveAccount(account);
    std::cout << (existing ? "changed" : "added") << " account " << account.name << "\n";
    return 0;
}

// Lists one account per line, with tab-separated fields. Password digests are not printed.
int AccountsCommand(const Arguments& arguments)
{
    CommandOptions options;
    if (!ParseAdmin("accounts", arguments, {}, options)) return 2;
    Store store(*options.Get("db"));
    for (const Account& a : store.ListAccounts())
        std::cout << a.id << "\t" << a.name << "\t" << a.groupName << "(" << a.groupId << ")\t" << a.endTime
                  << "\tradiusids=" << a.radiusids << "\tusecount=" << a.usecount << "\tmobile=" << a.mobile
                  << "\tconn_md5=" << a.connMd5 << "\n";
    return 0;
}

// Without --out, the JSON goes to standard output. With --out, the file is written in binary mode
// so line ends are not translated, and a failed write is reported.
int ExportCommand(const Arguments& arguments)
{
    CommandOptions options;
    if (!ParseAdmin("export", arguments, {{"out", true}}, options)) return 2;
    Store store(*options.Get("db"));
    const std::string text = ToJsonText(CatalogueToJson(store.LoadCatalogue())) + "\n";
    const auto out = options.Get("out");
    if (!out) {
        std::cout << text;
        return 0;
    }
    std::ofstream file(*out, std::ios::binary);
    if (!(file << text)) return Fail("export", "cannot write " + *out);
    return 0;
}

// The file is read, parsed and checked in full before the store is opened, so malformed input
// never touches the database. A store error during the replacement is reported as nothing
// imported.
int ImportCommand(const Arguments& arguments)
{
    CommandOptions options;
    if (!ParseAdmin("import", arguments, {{"in", true}}, options)) return 2;
    const auto in = options.Get("in");
    if (!in) return Fail("import", "--in is required");
    std::ifstream file(*in, std::ios::binary);
    if (!file) return Fail("import", "cannot read " + *in);
    std::ostringstream text;
    text << file.rdbuf();
    Json::Value json;
    Catalogue catalogue;
    std::string error;
    if (!ParseJson(text.str(), json)) return Fail("import", *in + " is not JSON");
    if (!CatalogueFromJson(json, catalogue, error)) return Fail("import", error);
    Store store(*options.Get("db"));
    try {
        store.ReplaceCatalogue(catalogue);
    } catch (const SqlError& e) {
        return Fail("import", std::string("nothing imported: ") + e.what());
    }
    std::cout << "imported " << catalogue.nodes.size() << " nodes, " << catalogue.regions.size() << " regions, "
              << catalogue.routeSets.size() << " route sets, " << catalogue.routeRanges.size() << " routes\n";
    return 0;
}

// Loads the current settings, overrides only the options given, then saves and prints them all.
// Every check comes before SaveSettings, so one invalid option leaves the stored settings
// unchanged.
int VersionsCommand(const Arguments& arguments)
{
    CommandOptions options;
    if (!ParseAdmin("versions", arguments,
                    {{"softver", true},
                     {"otherver", true},
                     {"dbver", true},
                     {"domain", true},
                     {"msg", true},
                     {"soft-package", true},
                     {"other-package", true},
                     {"package-redirects", true},
                     {"package-no-length", true}},
                    options))
        return 2;
    Store store(*options.Get("db"));
    ServiceSettings settings = store.LoadSettings();
    const std::pair<const char*, std::string*> versions[] = {
        {"softver", &settings.softver}, {"otherver", &settings.otherver}, {"dbver", &settings.dbver}};
    for (const auto& [name, target] : versions)
        if (const auto value = options.Get(name)) {
            // The version is kept as the text given, so "2.10" stays "2.10" and is not rewritten
            // as 2.1.
            if (!IsDecimalNumber(*value)) return Fail("versions", std::string("--") + name + " must be a number");
            *target = *value;
        }
    if (const auto domain = options.Get("domain")) {
        // The domain is refused if it contains blanks, slashes, backslashes, quotes or angle
        // brackets. It is sent to clients as the "domain" that SoftInfo answers.
        if (domain->find_first_of(" \t/\\\"'<>") != std::string::npos)
            return Fail("versions", "--domain must be a host name with an optional port");
        settings.domain = *domain;
    }
    if (const auto msg = options.Get("msg")) settings.msg = *msg;
    if (const auto package = options.Get("soft-package")) settings.softPackage = *package;
    if (const auto package = options.Get("other-package")) settings.otherPackage = *package;
    if (!ReadIntegers(
            "versions", options,
            {{"package-redirects", &settings.packageRedirects}, {"package-no-length", &settings.packageNoLength}}))
        return 2;
    store.SaveSettings(settings);
    PrintSettings(settings);
    return 0;
}

int LoadCommand(const Arguments& arguments)
{
    CommandOptions options;
    if (!ParseAdmin("load", arguments, {{"jieid", true}, {"fuzai", true}, {"all", true}}, options)) return 2;
    // fuzai and all default to -1 so their range checks fail when the option is absent. jieid's
    // default does not matter, because Has("jieid") is tested before it is used.
    std::int64_t jieid = 0, fuzai = -1, all = -1;
    if (!ReadIntegers("load", options, {{"jieid", &jieid}, {"fuzai", &fuzai}, {"all", &all}})) return 2;
    Store store(*options.Get("db"));
    // --all applies only when its value is within 0..100. Otherwise the command falls through to
    // the per-node form, so "--all 150" without --jieid ends in the usage message.
    if (options.Has("all") && all >= 0 && all <= 100) {
        store.SetAllLoads(all);
        return 0;
    }
    if (!options.Has("jieid") || fuzai < 0 || fuzai > 100)
        return Fail("load", "give --jieid N --fuzai 0..100, or --all 0..100");
    // False from SetLoad is reported as no node with that jieid.
    if (!store.SetLoad(jieid, fuzai)) return Fail("load", "no node " + std::to_string(jieid));
    return 0;
}

int SessionsCommand(const Arguments& arguments)
{
    CommandOptions options;
    if (!ParseAdmin("sessions", arguments, {{"end", true}}, options)) return 2;
    Store store(*options.Get("db"));
    // With --end, one session is ended by its id, and a missing or already closed session is
    // reported. Without it, the open sessions are listed.
    if (options.Has("end")) {
        std::int64_t id = 0;
        if (!ReadIntegers("sessions", options, {{"end", &id}})) return 2;
        if (!store.EndSession(std::nullopt, id, "admin"))
            return Fail("sessions", "no open session " + std::to_string(id));
        std::cout << "ended session " << id << "\n";
        return 0;
    }
    // Sessions not kept alive within kSessionStaleSeconds (300) are left out of the list.
    for (const Session& s : store.ListLiveSessions(std::nullopt, kSessionStaleSeconds))
        std::cout << s.id << "\t" << s.accountName << "\t" << s.jdip << "\t" << s.started << "\t" << s.lastSeen << "\n";
    return 0;
}

} // namespace kavo::server
