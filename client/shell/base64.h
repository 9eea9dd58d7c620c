// Base64 with the standard alphabet and "=" padding, and the lenient decoding the saved password uses.
#pragma once

#include <string>
#include <string_view>

std::string EncodeBase64(std::string_view bytes);
// Reads groups of four characters until "=", a character outside the alphabet or the end; see
// DecodeSavedPassword in saved_password.h for the rule on a short final group.
std::string DecodeBase64Leniently(std::string_view text);
