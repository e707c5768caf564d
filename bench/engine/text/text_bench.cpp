// What text costs: a warm layout of a screenful of mixed English and Chinese text, the check that lets
// an unchanged label skip its layout, best fit, and the cold cost of rasterising a glyph.
//
//   build/default/bench/engine/text/text_bench
//
// "allocs" is the number of heap allocations per layout; a warm layout should make none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/text/cached_text_layout.h"
#include "engine/text/game_font.h"
#include "engine/text/text_layout.h"

namespace {

std::atomic<std::size_t> gAllocations{0};

}  // namespace

// The replaced operators pair malloc with free; GCC cannot see that through inlining and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

engine::Font& GameFont() {
    static std::unique_ptr<engine::Font> font = engine::LoadGameFont();
    if (!font) {
        std::fprintf(stderr, "text_bench: no font installed (run scripts/setup)\n");
        std::exit(1);
    }
    return *font;
}

engine::TextSettings ScreenBox() {
    engine::TextSettings settings;
    settings.fontSize = 28;
    settings.box = {0, 0, 1000, 1800};
    settings.horizontalAlignment = engine::HorizontalAlignment::Center;
    return settings;
}

// Text of the kind the game shows, English and Chinese mixed, with a few tags, long enough to draw
// at least the given number of glyphs in the screen box.
std::string MixedText(std::size_t glyphs) {
    const std::string pieces[] = {
        "Tap and hold to charge your launcher, then let go to fire. ",
        "点击并按住天空为烟花充能，松开即可发射！",
        "<b>Combo x3</b> pays <color=#FFD700>1.25M</color> per burst. ",
        "离线收益：<color=#FFD700>356.7B</color>，观看视频可获得三倍奖励。",
        "Your letter has arrived: a postcard for the collection.\n",
        "云层散去之后，新的信件就会到来。\n",
    };
    engine::GlyphAtlas atlas;
    engine::TextLayouter layouter(atlas);
    std::vector<engine::GlyphQuad> quads;
    std::string text;
    for (std::size_t i = 0; quads.size() < glyphs; ++i) {
        text += pieces[i % std::size(pieces)];
        layouter.Layout(GameFont(), text, ScreenBox(), quads);
    }
    return text;
}

void WarmLayoutMixed2000Glyphs(benchmark::State& state) {
    engine::GlyphAtlas atlas;
    engine::TextLayouter layouter(atlas);
    const std::string text = MixedText(2000);
    const engine::TextSettings settings = ScreenBox();
    std::vector<engine::GlyphQuad> quads;
    layouter.Layout(GameFont(), text, settings, quads);  // warm: glyphs cached, buffers grown
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = gAllocations.load(std::memory_order_relaxed);
        layouter.Layout(GameFont(), text, settings, quads);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["glyphs"] = static_cast<double>(quads.size());
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * quads.size()));
}
BENCHMARK(WarmLayoutMixed2000Glyphs)->Unit(benchmark::kMicrosecond);

void WarmBestFitParagraph(benchmark::State& state) {
    engine::GlyphAtlas atlas;
    engine::TextLayouter layouter(atlas);
    const std::string text = MixedText(200);
    engine::TextSettings settings = ScreenBox();
    settings.box = {0, 0, 600, 300};
    settings.bestFit = true;
    settings.bestFitMinSize = 12;
    settings.bestFitMaxSize = 60;
    std::vector<engine::GlyphQuad> quads;
    const int size = layouter.Layout(GameFont(), text, settings, quads).fontSize;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = gAllocations.load(std::memory_order_relaxed);
        layouter.Layout(GameFont(), text, settings, quads);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["size"] = size;
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WarmBestFitParagraph)->Unit(benchmark::kMicrosecond);

// A score label set to the same string every frame.
void UnchangedLabelSkipsLayout(benchmark::State& state) {
    engine::GlyphAtlas atlas;
    engine::TextLayouter layouter(atlas);
    engine::CachedTextLayout label;
    engine::TextSettings settings = ScreenBox();
    settings.box = {0, 0, 400, 80};
    const std::string score = "1,234,567,890 金币";
    label.Update(layouter, GameFont(), score, settings);
    for (auto _ : state) {
        benchmark::DoNotOptimize(label.Update(layouter, GameFont(), score, settings));
    }
}
BENCHMARK(UnchangedLabelSkipsLayout);

// Finding and rasterising glyphs never seen before, into a fresh atlas: per glyph.
void ColdRasterise(benchmark::State& state, char32_t first, int pixelSize, engine::GlyphStyle style) {
    constexpr int kGlyphs = 200;
    for (auto _ : state) {
        engine::GlyphAtlas atlas;
        for (int i = 0; i < kGlyphs; ++i) {
            const auto id = atlas.Find(GameFont(), first + static_cast<char32_t>(i), pixelSize, style);
            benchmark::DoNotOptimize(atlas.Rasterise(GameFont(), id).page);
        }
    }
    state.SetItemsProcessed(state.iterations() * kGlyphs);
    state.counters["us/glyph"] = benchmark::Counter(static_cast<double>(state.iterations() * kGlyphs),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                    benchmark::Counter::kIs1000);
}
BENCHMARK_CAPTURE(ColdRasterise, Cjk28px, U'\u4E00', 28, engine::GlyphStyle::Regular)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColdRasterise, Cjk28pxBold, U'\u4E00', 28, engine::GlyphStyle::Bold)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColdRasterise, Cjk64px, U'\u4E00', 64, engine::GlyphStyle::Regular)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColdRasterise, Latin28px, U'\u0021', 28, engine::GlyphStyle::Regular)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
