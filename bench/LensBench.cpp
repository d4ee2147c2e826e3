// Speed of the table and the lensed-image pass, against the literal computation (in long double
// and in plain double) and against a pure gather of the same pixels on the same single thread
// (the limit that memory traffic sets), all in one run.
#include <benchmark/benchmark.h>

#include <vector>

#include "LiteralDoublePass.h"
#include "RatioReporter.h"
#include "lens/DeflectionTable.h"
#include "oracle/LiteralLensModel.h"
#include "render/LensedImagePass.h"
#include "render/SourceOffsetMap.h"

namespace {

using render::kViewHeight;
using render::kViewWidth;
using render::Rgb32;

// The centred lens: its window covers the whole view, the most pixels a pass writes.
constexpr lens::LensOffsets kCentred{0, 0};

struct Pictures {
    std::vector<Rgb32> source = std::vector<Rgb32>(kViewWidth * kViewHeight);
    std::vector<Rgb32> result = std::vector<Rgb32>(kViewWidth * kViewHeight);
    Pictures() {
        for (std::size_t n = 0; n < source.size(); ++n) {
            source[n] = 0xff000000u | static_cast<Rgb32>(n * 2654435761u >> 8);
        }
    }
    render::PixelSource Source() const {
        return {source.data(), kViewWidth, kViewHeight, kViewWidth};
    }
    render::PixelSink Result() { return {result.data(), kViewWidth, kViewHeight, kViewWidth}; }
};

lens::LensModel ComputedModel(lens::LensOffsets offsets) {
    lens::LensModel model;
    lens::ComputeDeflectionTable(lens::kModelConstants, model.deflectionTable, nullptr);
    model.constants = lens::kModelConstants;
    model.offsets = offsets;
    return model;
}

void Table(benchmark::State& state) {
    lens::DeflectionTable table;
    int lastProgress = 0;
    for (auto _ : state) {
        table.Clear();
        lens::ComputeDeflectionTable(lens::kModelConstants, table,
                                     [&](int r) { lastProgress = r; });
        benchmark::DoNotOptimize(table);
    }
    benchmark::DoNotOptimize(lastProgress);
}
BENCHMARK(Table);

void Pass(benchmark::State& state) {
    Pictures pictures;
    const lens::LensModel model = ComputedModel(kCentred);
    render::LensedImagePass pass;
    // The first pass gets ready itself, as the window has the pass do once it is shown.
    pass.RenderLensedImage(model, pictures.Source(), pictures.Result(), nullptr);
    int lastProgress = 0;
    for (auto _ : state) {
        pass.RenderLensedImage(model, pictures.Source(), pictures.Result(),
                               [&](int p) { lastProgress = p; });
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(lastProgress);
}
BENCHMARK(Pass);

void LiteralPass(benchmark::State& state) {
    Pictures pictures;
    const lens::LensModel model = ComputedModel(kCentred);
    for (auto _ : state) {
        oracle::LiteralRenderLensedImage(model.deflectionTable, 0, 0, pictures.Source(),
                                         pictures.Result());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LiteralPass)->Unit(benchmark::kMillisecond);

void LiteralDoublePass(benchmark::State& state) {
    Pictures pictures;
    const lens::LensModel model = ComputedModel(kCentred);
    for (auto _ : state) {
        bench::LiteralRenderLensedImageInDouble(model.deflectionTable, 0, 0, pictures.Source(),
                                                pictures.Result());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LiteralDoublePass)->Unit(benchmark::kMillisecond);

// The same 280,000 writes through an index built beforehand for this lens position, with
// black as one extra source pixel: nothing left to compute, only memory to move.
void PureGather(benchmark::State& state) {
    Pictures pictures;
    std::vector<Rgb32> source = pictures.source;
    const std::uint32_t blackIndex = static_cast<std::uint32_t>(source.size());
    source.push_back(render::kBlack);

    const lens::LensModel model = ComputedModel(kCentred);
    const render::SourceOffsetMap offsets(model.deflectionTable);
    std::vector<std::uint32_t> index(kViewWidth * kViewHeight);
    for (int y = 0; y < kViewHeight; ++y) {
        for (int x = 0; x < kViewWidth; ++x) {
            const auto offset = offsets.At(x - 350, y - 200);
            const int sx = 350 + offset.dx;
            const int sy = 200 + offset.dy;
            const bool inside = sx >= 0 && sx < kViewWidth && sy >= 0 && sy < kViewHeight;
            index[y * kViewWidth + x] = inside ? sy * kViewWidth + sx : blackIndex;
        }
    }
    for (auto _ : state) {
        for (std::size_t n = 0; n < index.size(); ++n) {
            pictures.result[n] = source[index[n]];
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PureGather);

// A pass with nothing worked out beforehand: the source offsets and steps of every window
// pixel, which the program works out once per table on a thread of its own once its window is
// on screen, and the pass itself.
void FirstPass(benchmark::State& state) {
    Pictures pictures;
    const lens::LensModel model = ComputedModel(kCentred);
    for (auto _ : state) {
        render::LensedImagePass pass;
        pass.RenderLensedImage(model, pictures.Source(), pictures.Result(), nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FirstPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(
        {{"LiteralPass", "Pass", "times faster than the literal pass in long double"},
         {"LiteralDoublePass", "Pass", "times faster than the literal pass in double"},
         {"Pass", "PureGather", "times the pure gather on the same single thread"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
}
