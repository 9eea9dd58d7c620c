// The answer envelope every operation shares: data members on success, "Error_Code" with "Error_Msg" on a
// refusal, "Ok_Code" for operations that answer with a number. Answers are compact UTF-8 JSON (Chinese
// texts as UTF-8 bytes, not \u escapes).
#pragma once

#include <json/json.h>

#include <string>

namespace kavo::server {

// Refusal reasons, one code each; the client shows Error_Msg and does not read the code.
enum class Refusal {
    // Unknown user and wrong password share one answer, so that a refusal does not tell which names exist.
    BadCredentials = 1002,
    AccountExpired = 1003,
    BadLoginData = 1004,
    TooManyAttempts = 1005,
    BadAccessKey = 1101,
    SessionLimit = 1102,
    UnknownSession = 1103,
    MissingNode = 1104,
    UnknownOperation = 1201,
    RequestTooLarge = 1202,
    Injected = 1301,
    Internal = 1500,
};

Json::Value RefusalEnvelope(Refusal reason);
Json::Value OkCodeEnvelope(long long code);
std::string ToJsonText(const Json::Value& value);

// False when the text is not exactly one JSON value.
bool ParseJson(const std::string& text, Json::Value& out);

} // namespace kavo::server
