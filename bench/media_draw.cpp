// What drawing costs the frame: turning a room-sized scene (tiles, entities, the
// thread) and a panel of widgets into the frame's draw list, and laying out labels.
#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeasurer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace {

// Members are destroyed in reverse order, so the engine, declared first, outlives the UI system,
// renderer and assets hooked to it.
struct Scene {
  eng::Engine engine;
  eng::UiSystem ui;
  eng::HeadlessRenderer renderer;
  eng::Assets assets{"."};
  Scene(int tilesPerSide, int widgets) {
    ui.Attach(engine);
    renderer.Attach(engine);
    engine.services.assets = &assets;
    auto* cam = engine.CreateObject("Cam")->AddComponent<eng::Camera>();
    cam->orthographicSize = tilesPerSide / 2.0f;
    for (int y = 0; y < tilesPerSide; ++y)
      for (int x = 0; x < tilesPerSide; ++x) {
        auto* g = engine.CreateObject("Tile");
        // Centres the grid on the origin: with 4 tiles a side, x and y run from -2 to 1.
        g->SetLocalPosition({x - tilesPerSide / 2.0f, y - tilesPerSide / 2.0f, 0});
        g->AddComponent<eng::SpriteRenderer>()->sprite = assets.white();
      }
    auto* line = engine.CreateObject("Hilo")->AddComponent<eng::LineRenderer>();
    line->SetPositionCount(50);
    // Seven points to a row, the integer division giving the row: point 6 is (6, 0), point 7 is
    // (0, 1) and the last, 49, is (0, 7).
    for (int i = 0; i < 50; ++i) line->SetPosition(i, {float(i % 7), float(i / 7), 0});
    auto* canvas = eng::UiBuilder::MakeCanvas(engine, "C", {540, 960}, 0);
    for (int i = 0; i < widgets; ++i) {
      // Ten widgets to a row, in steps of 50 by 40: widget 15 goes to (250, 40).
      auto* rt = eng::UiBuilder::Pinned(engine, &canvas->gameObject(), "W", {0, 0},
                                        {float(i % 10) * 50, float(i / 10) * 40}, {48, 38});
      eng::UiBuilder::AddImage(rt, nullptr);
      eng::UiBuilder::AddLabel(eng::UiBuilder::Stretched(engine, &rt->gameObject(), "T"), "¡Hola, Teseo! <b>16</b>", 14,
                               eng::Color::White());
    }
  }
};

void BM_BuildDrawList(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    s.renderer.Draw(s.engine);
    benchmark::DoNotOptimize(s.renderer.lastFrame().commands.size());
  }
  state.counters["commands"] = static_cast<double>(s.renderer.lastFrame().commands.size());
  // Counts the room's tiles only, 400 for a side of 20; the line and the widgets' images are left
  // out.
  state.counters["sprites"] = static_cast<double>(state.range(0) * state.range(0));
}
// Each pair is tiles a side, then widgets. Against {20, 16}, the second run quadruples the tiles
// and the third raises only the widgets, so the two costs can be told apart.
BENCHMARK(BM_BuildDrawList)->Args({20, 16})->Args({40, 16})->Args({20, 100})->Unit(benchmark::kMicrosecond);

// The room stays at 4 by 4 tiles, so between runs only the widget count changes.
void BM_HitTest(benchmark::State& state) {
  Scene s(4, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(s.ui.RaycastAll({100, 100}).size());
}
BENCHMARK(BM_HitTest)->Arg(16)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
