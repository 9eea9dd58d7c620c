// The host build's stand-in for the Windows ANSI code page: iconv with a configurable code page.
//
// Unconvertible input is handled the way the Windows converters handle it, so host tests see what the
// client sees on a Chinese Windows:
//  - a character the code page lacks becomes "?", one per UTF-16 unit it would take on Windows;
//  - a lead byte followed by a byte that makes no character takes that byte with it and becomes "?";
//  - a lead byte at the very end, or a byte that is no character at all, becomes "?".
// Bulk conversion runs through iconv; only the failing positions are handled one by one.
#include "text_convert.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <cstring>
#include <string>

namespace {

std::mutex g_codePageLock;
std::string g_codePage = "GBK";
std::atomic<unsigned> g_codePageGeneration{0};

std::string CurrentCodePage()
{
    std::lock_guard<std::mutex> lock(g_codePageLock);
    return g_codePage;
}

// iconv descriptors are not shareable between threads; each thread keeps its own pair.
struct ThreadConverters
{
    unsigned generation = ~0u;
    iconv_t toAnsi = reinterpret_cast<iconv_t>(-1);
    iconv_t fromAnsi = reinterpret_cast<iconv_t>(-1);

    ~ThreadConverters() { Close(); }

    void Close()
    {
        if (toAnsi != reinterpret_cast<iconv_t>(-1)) iconv_close(toAnsi);
        if (fromAnsi != reinterpret_cast<iconv_t>(-1)) iconv_close(fromAnsi);
        toAnsi = fromAnsi = reinterpret_cast<iconv_t>(-1);
    }

    void Refresh()
    {
        const unsigned current = g_codePageGeneration.load();
        if (current == generation) return;
        Close();
        const std::string codePage = CurrentCodePage();
        toAnsi = iconv_open(codePage.c_str(), "WCHAR_T");
        fromAnsi = iconv_open("WCHAR_T", codePage.c_str());
        generation = current;
    }
};

ThreadConverters& Converters()
{
    thread_local ThreadConverters converters;
    converters.Refresh();
    return converters;
}

// Runs iconv over [in, in + inBytes) appending to out; stops at the first position it cannot convert and
// returns the number of input bytes consumed.
size_t ConvertBulk(iconv_t cd, const char* in, size_t inBytes, std::string& out)
{
    char buffer[4096];
    const size_t start = inBytes;
    char* inPtr = const_cast<char*>(in);
    while (inBytes > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &inPtr, &inBytes, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) break;
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, outPtr - buffer);
    return start - inBytes;
}

} // namespace

bool SetAnsiCodePage(const char* iconvName)
{
    iconv_t probe = iconv_open(iconvName, "WCHAR_T");
    if (probe == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(probe);
    {
        std::lock_guard<std::mutex> lock(g_codePageLock);
        g_codePage = iconvName;
    }
    ++g_codePageGeneration;
    return true;
}

std::string WideToAnsi(std::wstring_view text)
{
    ThreadConverters& cv = Converters();
    std::string out;
    out.reserve(text.size());
    const char* bytes = reinterpret_cast<const char*>(text.data());
    size_t pos = 0;
    while (pos < text.size()) {
        pos += ConvertBulk(cv.toAnsi, bytes + pos * sizeof(wchar_t), (text.size() - pos) * sizeof(wchar_t), out) /
               sizeof(wchar_t);
        if (pos >= text.size()) break;
        out += static_cast<char32_t>(text[pos]) > 0xFFFF && static_cast<char32_t>(text[pos]) <= 0x10FFFF ? "??" : "?";
        ++pos;
    }
    return out;
}

std::wstring AnsiToWide(std::string_view text)
{
    ThreadConverters& cv = Converters();
    std::string wideBytes;
    wideBytes.reserve(text.size() * sizeof(wchar_t));
    size_t pos = 0;
    while (pos < text.size()) {
        pos += ConvertBulk(cv.fromAnsi, text.data() + pos, text.size() - pos, wideBytes);
        if (pos >= text.size()) break;
        // iconv stopped at pos: a lead byte whose pair makes no character, a lead byte at the end, or a byte
        // that is no character. A lead byte takes its follower with it, as the Windows converter does.
        char* in = const_cast<char*>(text.data() + pos);
        size_t inLeft = 1;
        char outBuf[16];
        char* out = outBuf;
        size_t outLeft = sizeof outBuf;
        iconv(cv.fromAnsi, nullptr, nullptr, nullptr, nullptr);
        const bool isLeadByte =
            iconv(cv.fromAnsi, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && errno == EINVAL;
        iconv(cv.fromAnsi, nullptr, nullptr, nullptr, nullptr);
        pos += (isLeadByte && pos + 1 < text.size()) ? 2 : 1;
        const wchar_t question = L'?';
        wideBytes.append(reinterpret_cast<const char*>(&question), sizeof question);
    }
    std::wstring out(wideBytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(out.data(), wideBytes.data(), out.size() * sizeof(wchar_t));
    return out;
}
