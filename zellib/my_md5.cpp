// MD5 from the crypto library the build carries (libtomcrypt in ZelLib.dll, OpenSSL natively).
#include "my_md5.h"

#include "crypto.h"
#include "hex_text.h"

#include <cstring>

void MyMD5::MD5Bytes(const void* data, size_t size, char* out)
{
    const std::string text =
        HexText(Digest(HashKind::Md5, std::string_view(static_cast<const char*>(data), data ? size : 0)));
    std::memcpy(out, text.c_str(), text.size() + 1);
}

void MyMD5::MD5String(const char* in, char* out) { MD5Bytes(in, in ? std::strlen(in) : 0, out); }
