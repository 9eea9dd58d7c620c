/*
 * Wraps jsoncpp for the service's answers. ParseServiceAnswer turns a body into a Json::Value, and
 * the readers look members up through Member. Member answers a shared null value for anything
 * missing and for a non-object, so each reader only has to test the JSON type of what it gets. The
 * fallback values are statics, so the references returned stay valid after the call.
 */
#include "service_answer.h"

#include "text_convert.h"

#include <json/reader.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// Real answers nest three levels deep; a few more leave room for growth.
constexpr int kMaxNesting = 64;

const Json::Value& Member(const Json::Value& object, const char* name)
{
    static const Json::Value null;
    if (!object.isObject()) return null;
    const Json::Value* member = object.find(name, name + std::char_traits<char>::length(name));
    return member ? *member : null;
}

} // namespace

bool ParseServiceAnswer(std::string_view body, Json::Value& root)
{
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kMaxNesting;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Cleared first so that a failed parse never leaves an earlier answer in root.
    root = Json::Value();
    std::string errors;
    try {
        return reader->parse(body.data(), body.data() + body.size(), &root, &errors);
    } catch (const std::exception&) {
        // jsoncpp throws when the nesting limit is passed.
        root = Json::Value();
        return false;
    }
}

bool IsRefusal(const Json::Value& root)
{
    return !Member(root, "Error_Code").isNull() && !Member(root, "Error_Msg").isNull();
}

int ReadInt(const Json::Value& object, const char* name)
{
    const Json::Value& value = Member(object, name);
    // true and false read 1 and 0 instead of the default.
    if (value.isBool()) return value.asBool() ? 1 : 0;
    if (!value.isNumeric()) return 0;
    const double number = value.asDouble();
    // NaN would fail both range tests below and reach the cast.
    if (std::isnan(number)) return 0;
    if (number >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (number <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    // Example: 3e9 reads 2147483647, and -2.7 reads -2.
    return static_cast<int>(number);
}

std::string ReadUtf8(const Json::Value& object, const char* name)
{
    const Json::Value& value = Member(object, name);
    return value.isString() ? value.asString() : std::string();
}

std::string ReadAnsi(const Json::Value& object, const char* name) { return Utf8ToAnsi(ReadUtf8(object, name)); }

double ReadVersion(const Json::Value& object, const char* name)
{
    const Json::Value& value = Member(object, name);
    // atof takes the leading figure: "1.5beta" reads 1.5, and "beta" reads 0.
    if (value.isString()) return std::atof(value.asCString());
    if (value.isNumeric()) return value.asDouble();
    return 0;
}

const Json::Value& ReadArray(const Json::Value& object, const char* name)
{
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& value = Member(object, name);
    return value.isArray() ? value : empty;
}
