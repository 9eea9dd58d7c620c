// Answers built from the catalogue ("vpnlist", "routelist", "pc_Get_FuZai"), kept per catalogue version:
// each is built and serialized once, together with its gzip form, and served from memory until the
// store's catalogue version changes (an import, a load change, from this instance or any other). A
// request then costs one read of the version instead of reading and serializing every node.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace kavo::server {

struct CachedAnswer
{
    std::string text;
    std::string gzipped;
};

class CatalogueAnswers
{
public:
    // The answer named key at this catalogue version; build() makes its text when it is not kept yet.
    std::shared_ptr<const CachedAnswer> Get(std::int64_t version, const std::string& key,
                                            const std::function<std::string()>& build);
    // Distinct keys kept per version: region names come from clients, so their number is bounded.
    static constexpr size_t kMaxKeys = 256;

private:
    std::mutex mutex_;
    std::int64_t version_ = -1;
    std::map<std::string, std::shared_ptr<const CachedAnswer>> answers_;
};

// The gzip form (RFC 1952) of text.
std::string Gzip(const std::string& text);

} // namespace kavo::server
