#include "update_files.h"

#include "digest.h"
#include "form_fields.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace kavo::server {
namespace {

// Example: (2, true) gives "?redirects=2&nolength=1", and (0, false) gives "", so the URL then has
// no query at all. A redirects value of zero or below is left out.
std::string PackageQuery(long long redirects, bool noLength)
{
    std::string query;
    if (redirects > 0) query += "redirects=" + std::to_string(redirects);
    if (noLength) query += std::string(query.empty() ? "" : "&") + "nolength=1";
    return query.empty() ? query : "?" + query;
}

// Only a regular file counts: a directory or device at the path is refused the same way as a
// missing file.
bool RegularFileSize(const std::string& path, size_t& size)
{
    struct stat info
    {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = static_cast<size_t>(info.st_size);
    return true;
}

// Streams the file in blocks so that a large package never sits in memory whole.
bool SendFileRange(std::ifstream& file, size_t offset, size_t length, httplib::DataSink& sink)
{
    char block[16384];
    // Clears the eof or fail flags left by an earlier read, because the one stream is reused
    // across provider calls and seekg would not work with those flags set.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    while (length > 0) {
        const size_t want = std::min(length, sizeof block);
        // If the file is shorter than the announced range, the transfer fails rather than sending
        // fewer bytes than promised.
        if (!file.read(block, static_cast<std::streamsize>(want))) return false;
        if (!sink.write(block, want)) return false;
        length -= want;
    }
    return true;
}

} // namespace

// The three-character string constructor is needed so the NUL byte is part of the rejected set
// instead of ending the literal.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string UpdateDescription(const ServiceSettings& settings, UpdateKind kind, const std::string& host,
                              const std::string& packageDir)
{
    const bool program = kind == UpdateKind::Program;
    const std::string& package = program ? settings.softPackage : settings.otherPackage;
    std::string text = "[SoftMain]\r\n";
    text += "VERSION=" + (program ? settings.softver : settings.otherver) + "\r\n";
    // A package name containing a slash is treated like no package at all.
    if (package.empty() || !IsPlainFileName(package)) {
        text += "ZIPURL=\r\n"; // no package offered: the updater's download then fails visibly
        return text;
    }
    // host comes from the request, so the package URL uses the same host the client used to ask.
    text += "ZIPURL=http://" + host + "/packages/" + package +
            PackageQuery(settings.packageRedirects, settings.packageNoLength != 0) + "\r\n";
    // A package that is missing gets no digest: the description stays readable, the download fails.
    if (const std::optional<std::string> digest = Sha256FileHex(packageDir + "/" + package))
        text += "SHA256=" + *digest + "\r\n";
    return text;
}

void ServePackage(const httplib::Request& request, httplib::Response& response, const std::string& name,
                  const std::string& packageDir)
{
    const FormFields query = FormFields::Parse(QueryOf(request.target));
    const std::string path = packageDir + "/" + name;
    size_t size = 0;
    if (packageDir.empty() || !IsPlainFileName(name) || !RegularFileSize(path, size)) {
        response.status = 404;
        response.set_content("no such package\n", "text/plain");
        return;
    }
    // atoll gives 0 for a missing or non-numeric value, which means no redirect.
    const long long redirects = std::atoll(query.GetOr("redirects", "0").c_str());
    const bool noLength = query.GetOr("nolength") == "1";
    if (redirects > 0) {
        // Each hop subtracts one and carries noLength along. For example, redirects=2 leads to
        // redirects=1, then to the plain path, and then to the file.
        response.set_redirect("http://" + request.get_header_value("Host") + "/packages/" + name +
                                  PackageQuery(redirects - 1, noLength),
                              302);
        return;
    }
    // Held by a shared_ptr because the providers are copied and called after ServePackage returns,
    // and the stream must live as long as they do.
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (!*file) {
        response.status = 500;
        response.set_content("package unreadable\n", "text/plain");
        return;
    }
    if (noLength) {
        response.set_chunked_content_provider("application/zip", [file, size](size_t offset, httplib::DataSink& sink) {
            // offset is the number of bytes sent so far, and at most 64 KiB go per call. Example
            // with size 100000: the first call sends 65536, and the second sends 34464 and calls
            // done. An empty file calls done at once.
            const size_t length = std::min<size_t>(size - offset, 65536);
            if (length > 0 && !SendFileRange(*file, offset, length, sink)) return false;
            if (offset + length >= size) sink.done();
            return true;
        });
    } else {
        // httplib asks for ranges of the announced size, and each range is read straight from the
        // file.
        response.set_content_provider(size, "application/zip",
                                      [file](size_t offset, size_t length, httplib::DataSink& sink) {
                                          return SendFileRange(*file, offset, length, sink);
                                      });
    }
}

} // namespace kavo::server
