// The software renderer drawing a 720 x 1280 frame of a play screen: a
// background, a few hundred bubble sprites from an atlas (some turned and
// scaled), a translucent layer, labels and a progress bar.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/images/ProgressTimer.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/TextureCache.h"
#include "engine/labels/Label.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/PngFixtures.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kBubbles = 300;
constexpr int kBubbleSize = 64;

engine::Scene* playScreen() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Blue runs from 160 to 223 in diagonal stripes, so the background is not one flat colour and
    // the sum stays within a byte.
    engine::Texture2D* background = cache->addImageFromBytes(
        fixtures::pngOf(kWidth, kHeight,
                        [](int x, int row) { return engine::Color4B(40, 90, 160 + (x + row) % 64, 255); }),
        "bench background");
    // eight round bubbles side by side
    engine::Texture2D* atlas = cache->addImageFromBytes(
        fixtures::pngOf(kBubbleSize * 8, kBubbleSize,
                        [](int x, int row) {
                            // The half moves the measure to pixel centres: column 0 of a bubble
                            // gives -31.5 and column 63 gives 31.5, so the disc is symmetric.
                            const float dx = static_cast<float>(x % kBubbleSize) - kBubbleSize / 2.0f + 0.5f;
                            const float dy = static_cast<float>(row) - kBubbleSize / 2.0f + 0.5f;
                            // The radius is 31, one less than half the cell, which leaves a clear
                            // rim between neighbouring bubbles in the atlas.
                            const bool inside = std::sqrt(dx * dx + dy * dy) < kBubbleSize / 2.0f - 1;
                            // The cell number picks the colour: cell 0 gives 0 and cell 7 gives
                            // 210, so neither hue nor 255 - hue leaves the byte range.
                            const auto hue = static_cast<uint8_t>(30 * (x / kBubbleSize));
                            return inside ? engine::Color4B(hue, 255 - hue, 128, 255) : engine::Color4B(0, 0, 0, 0);
                        }),
        "bench bubbles");

    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* back = engine::Sprite::createWithTexture(background);
    back->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(back);
    for (int i = 0; i < kBubbles; ++i) {
        const engine::Rect frame(static_cast<float>(kBubbleSize * (i % 8)), 0, kBubbleSize, kBubbleSize);
        engine::Sprite* bubble = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(atlas, frame));
        // a honeycomb of 11 columns, rows 56 points apart
        const int row = i / 11;
        const int column = i % 11;
        // Odd rows shift by half a bubble. The remainder applies to row * 56, so row 19 sits at y
        // 156, while row 20 (1120 % 1100 = 20) starts again at the top at y 1200 and overlaps the
        // first rows.
        bubble->setPosition(static_cast<float>(40 + column * 64 + (row % 2) * 32),
                            static_cast<float>(kHeight - 60 - row * 56 % 1100));
        // Every tenth bubble turns by 0 to 80 degrees; numbers 0, 90, 180 and 270 get an angle of
        // 0.
        if (i % 10 == 0) bubble->setRotation(static_cast<float>(i % 90));
        if (i % 7 == 0) bubble->setScale(1.2f);
        scene->addChild(bubble);
    }
    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 96), kWidth, kHeight));
    engine::Label* score = engine::Label::createWithTTF("Score 123456", "", 40);
    score->setPosition(kWidth / 2.0f, 80);
    scene->addChild(score);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::createWithTexture(atlas));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // With the midpoint on the left edge and change along x only, 60 percent shows about 307 of
    // the atlas's 512 pixels.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(60);
    bar->setPosition(kWidth / 2.0f, 150);
    scene->addChild(bar);
    return scene;
}

void BM_RenderPlayScreenFrame(benchmark::State& state) {
    engine::Scene* scene = playScreen();
    // playScreen() keeps no reference of its own, so this one holds the scene until the loop is
    // over.
    scene->retain();
    engine::SceneRenderer renderer;
    renderer.render(*scene, kWidth, kHeight);  // textures decoded and glyphs made once, as after the first picture
    for (auto _ : state) {
        // The image is made and freed within the pass, so its memory handling is part of the
        // measured time.
        engine::RgbaImage image = renderer.render(*scene, kWidth, kHeight);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    scene->release();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_RenderPlayScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
