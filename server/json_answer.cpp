/*
 * Builds the shared answer envelopes: a refusal with its code and message, or an Ok_Code number.
 * It also turns JSON values into compact UTF-8 text and back.
 */
#include "json_answer.h"

#include <memory>

namespace kavo::server {
namespace {

// Each Refusal has its own message. The final return is only for a value outside the enum.
const char* RefusalText(Refusal reason)
{
    switch (reason) {
    case Refusal::BadCredentials:
        return "用户名或密码错误，请重新输入！";
    case Refusal::TooManyAttempts:
        return "登录尝试过于频繁，请稍后再试！";
    case Refusal::AccountExpired:
        return "您的账号已到期，请续费后再登录！";
    case Refusal::BadLoginData:
        return "登录数据格式错误！";
    case Refusal::BadAccessKey:
        return "登录已失效，请重新登录！";
    case Refusal::SessionLimit:
        return "同时在线数已达上限，请先踢下线！";
    case Refusal::UnknownSession:
        return "在线记录不存在或已结束！";
    case Refusal::MissingNode:
        return "缺少节点地址！";
    case Refusal::UnknownOperation:
        return "未知的操作！";
    case Refusal::RequestTooLarge:
        return "请求数据过大！";
    case Refusal::Injected:
        return "服务暂时不可用，请稍后再试！";
    case Refusal::Internal:
        return "服务器内部错误，请稍后再试！";
    }
    return "请求被拒绝！";
}

} // namespace

Json::Value RefusalEnvelope(Refusal reason)
{
    Json::Value envelope(Json::objectValue);
    // The code is the enum's number, e.g. BadCredentials gives 1002.
    envelope["Error_Code"] = static_cast<int>(reason);
    envelope["Error_Msg"] = RefusalText(reason);
    return envelope;
}

Json::Value OkCodeEnvelope(long long code)
{
    Json::Value envelope(Json::objectValue);
    envelope["Ok_Code"] = static_cast<Json::Int64>(code);
    return envelope;
}

std::string ToJsonText(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

bool ParseJson(const std::string& text, Json::Value& out)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // failIfExtra rejects trailing text after the value, e.g. "{} x".
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

} // namespace kavo::server
