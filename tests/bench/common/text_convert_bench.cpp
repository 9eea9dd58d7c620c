// Conversion throughput on catalogue-like text (node names, mostly CJK with some ASCII).
#include "text_convert.h"

#include <benchmark/benchmark.h>

namespace {

std::string CatalogueText()
{
    std::string text;
    while (text.size() < 1 << 20) text += "香港-高速节点-03 HK 负载 42%；";
    return text;
}

void BM_Utf8ToAnsi(benchmark::State& state)
{
    const std::string text = CatalogueText();
    for (auto _ : state) benchmark::DoNotOptimize(Utf8ToAnsi(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Utf8ToAnsi);

void BM_AnsiToWide(benchmark::State& state)
{
    // Converted once outside the loop so only AnsiToWide is timed; bytes processed count this ANSI
    // text, not the UTF-8 source.
    const std::string text = Utf8ToAnsi(CatalogueText());
    for (auto _ : state) benchmark::DoNotOptimize(AnsiToWide(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_AnsiToWide);

} // namespace
