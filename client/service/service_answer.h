// Reading the service's JSON answers. Every answer is one JSON object; members are read leniently: a
// missing member, or one of the wrong JSON type, reads as its type's default (0 or ""), never as an
// error. An answer that does not parse counts as a network failure; one with both "Error_Code" and
// "Error_Msg" present and not null is a refusal.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

// Parses a whole answer body. Nesting is limited so that hostile answers cannot exhaust the stack; an
// answer nested deeper than any real one counts as not parsing. Returns false when it does not parse.
bool ParseServiceAnswer(std::string_view body, Json::Value& root);

bool IsRefusal(const Json::Value& root);

// A member's value as a 32-bit integer: a number is truncated toward zero and clamped to the int range;
// anything else (missing, text, object, ...) is 0.
int ReadInt(const Json::Value& object, const char* name);
// A member's text exactly as sent (UTF-8); "" when missing or not a string.
std::string ReadUtf8(const Json::Value& object, const char* name);
// A member's text converted to the ANSI code page, as records keep it.
std::string ReadAnsi(const Json::Value& object, const char* name);
// A member that holds a version figure, as text or as a number; "1.5" and 1.5 both read 1.5, anything
// else 0 (as atof would give it).
double ReadVersion(const Json::Value& object, const char* name);
// The elements of a member that should be an array; an empty array value when it is anything else.
const Json::Value& ReadArray(const Json::Value& object, const char* name);
