/*
 * Get first looks, under the mutex, for the key at the current version. On a miss it builds the
 * text and gzip outside the lock, then keeps the result only if that version is still the newest.
 * Gzip compresses in a single deflate call.
 */
#include "catalogue_answers.h"

#include <zlib.h>

#include <stdexcept>

namespace kavo::server {

std::shared_ptr<const CachedAnswer> CatalogueAnswers::Get(std::int64_t version, const std::string& key,
                                                          const std::function<std::string()>& build)
{
    {
        std::lock_guard lock(mutex_);
        if (version_ == version) {
            const auto found = answers_.find(key);
            if (found != answers_.end()) return found->second;
        }
    }
    // Built outside the lock: two threads may build the same answer once, but none waits for another.
    auto answer = std::make_shared<CachedAnswer>();
    answer->text = build();
    answer->gzipped = Gzip(answer->text);
    std::lock_guard lock(mutex_);
    // A newer version drops every kept answer. An answer built for an older version is still
    // returned to its caller but not kept.
    if (version > version_) {
        version_ = version;
        answers_.clear();
    }
    if (version == version_ && answers_.size() < kMaxKeys) answers_[key] = answer;
    return answer;
}

std::string Gzip(const std::string& text)
{
    z_stream stream{};
    // 15 window bits plus 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound sizes the buffer for the whole input, so one Z_FINISH call can finish the
    // stream. total_out then trims the unused space.
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

} // namespace kavo::server
