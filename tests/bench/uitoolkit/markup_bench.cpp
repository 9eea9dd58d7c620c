// Markup parse throughput on a skin of about 1 MB (a list page repeated): the in-place parse of the wide
// text, and the whole load from UTF-8 bytes including decoding. Bytes processed are the UTF-8 bytes. When
// pugixml is installed, the same skin loaded by it runs in the same process as the yardstick.
#include "markup.h"
#include "text_convert.h"

#include <benchmark/benchmark.h>
#ifdef KAVO_HAVE_PUGIXML
#include <pugixml.hpp>
#endif

#include <string>

using namespace ZelUI;

namespace {

std::string SkinOfAboutOneMegabyte()
{
    std::string skin =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window size=\"800,600\" caption=\"0,0,0,32\">\n"
        "<Font name=\"微软雅黑\" size=\"12\" default=\"true\"/>\n<VerticalLayout bkcolor=\"#FFFFFFFF\">\n";
    for (int i = 0; skin.size() < (1u << 20) - 200; ++i) {
        skin += "  <!-- row " + std::to_string(i) + " -->\n";
        skin += "  <HorizontalLayout height=\"30\" padding=\"4,2,4,2\">\n"
                "    <Label name=\"name" +
                std::to_string(i) +
                "\" text=\"香港-高速节点 &amp; 备用\" width=\"160\" "
                "textcolor=\"#FF333333\" align=\"left\"/>\n"
                "    <Button name=\"go" +
                std::to_string(i) +
                "\" text=\"连接\" normalimage=\"file='btn.png' "
                "corner='4,4,4,4'\" hotimage=\"btn_hot.png\"/>\n  </HorizontalLayout>\n";
    }
    return skin + "</VerticalLayout>\n</Window>\n";
}

void BM_ParseWideText(benchmark::State& state)
{
    const std::string skin = SkinOfAboutOneMegabyte();
    // Re-parse the same wide text each round; Load copies it into the document buffer first.
    const std::wstring wide = Utf8ToWide(skin);
    CMarkup markup;
    for (auto _ : state) benchmark::DoNotOptimize(markup.Load(wide.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * skin.size());
}
BENCHMARK(BM_ParseWideText)->Unit(benchmark::kMillisecond);

void BM_LoadFromUtf8Bytes(benchmark::State& state)
{
    const std::string skin = SkinOfAboutOneMegabyte();
    CMarkup markup;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            markup.LoadFromMem(reinterpret_cast<const unsigned char*>(skin.data()), skin.size(), 0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * skin.size());
}
BENCHMARK(BM_LoadFromUtf8Bytes)->Unit(benchmark::kMillisecond);

#ifdef KAVO_HAVE_PUGIXML
// pugixml's load of the same bytes into its own tree (its default parse options, which like ours read
// attributes, entities and character references), copying the buffer each round as ours does.
void BM_PugixmlLoadFromUtf8Bytes(benchmark::State& state)
{
    const std::string skin = SkinOfAboutOneMegabyte();
    pugi::xml_document document;
    for (auto _ : state) benchmark::DoNotOptimize(document.load_buffer(skin.data(), skin.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * skin.size());
}
BENCHMARK(BM_PugixmlLoadFromUtf8Bytes)->Unit(benchmark::kMillisecond);
#endif

} // namespace
