// Any bytes as a login answer must be read without fault; any bytes as a typed user name must come back
// unchanged when the service reads the request text.
#include "login_exchange.h"

#include <json/reader.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)ReadLoginAnswer(bytes, bytes);

    const std::string request = BuildLoginRequest(bytes, "kavo123");
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    if (!reader->parse(request.data(), request.data() + request.size(), &parsed, &errors)) std::abort();
    if (parsed["username"].asString() != bytes) std::abort();
    return 0;
}
