#include "content/thread/HiloBuilder.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/thread/DisplayBannerSuperior.h"
#include "game/thread/HiloGenerator.h"

namespace content {

namespace {

// The thread's look. The floor is pale sandstone, so the gold core carries a light edge
// and, outside it, a thin dark rim that keeps it readable on a phone.
game::AspectoHilo Aspecto() {
  game::AspectoHilo a;
  a.frente = eng::Color::FromBytes(232, 164, 36);
  // Once the way out is shown the front turns a brighter, whiter gold and the rest of the
  // route to the exit shows as a fainter trail.
  a.frenteRuta = eng::Color::FromBytes(255, 212, 84);
  a.rastroRuta = eng::Color::FromBytes(240, 180, 56, 200);
  return a;
}

eng::LineRenderer* Linea(eng::GameObject* o, float ancho, eng::Color color) {
  auto* l = o->AddComponent<eng::LineRenderer>();
  l->width = ancho;
  l->color = color;
  l->sortingOrder = kOrdenHilo;
  l->roundCaps = true;
  l->SetEnabled(false);  // switched on when the thread is laid
  return l;
}

const eng::Color kBordeClaro = eng::Color::FromBytes(255, 246, 214);
const eng::Color kRimOscuro = eng::Color::FromBytes(52, 30, 10, 230);

}  // namespace

game::HiloGenerator* BuildHilo(eng::Engine& engine) {
  eng::GameObject* hilo = engine.CreateObject(game::HiloGenerator::kHilo);
  auto* gen = hilo->AddComponent<game::HiloGenerator>();
  gen->aspecto = Aspecto();

  // The whole line: invisible while it wanders, the trail of the route once shown.
  eng::LineRenderer* linea = Linea(hilo, 0.16f, gen->aspecto.rastroRuta);
  linea->color.a = 0;
  linea->edges = {{0.04f, eng::Color::FromBytes(255, 246, 214, 120)}};
  linea->sortingOrder = kOrdenHilo - 1;

  eng::LineRenderer* visual =
      Linea(engine.CreateObject(game::HiloGenerator::kHiloVisual, hilo), 0.2f, gen->aspecto.frente);
  visual->edges = {{0.06f, kBordeClaro}, {0.04f, kRimOscuro}};
  eng::LineRenderer* raiz =
      Linea(engine.CreateObject(game::HiloGenerator::kHiloVisualRaiz, hilo), 0.22f, gen->aspecto.frente);
  raiz->edges = visual->edges;

  eng::GameObject* flecha = engine.CreateObject("FlechaDireccional");
  auto* spr = flecha->AddComponent<eng::SpriteRenderer>();
  if (eng::Assets* assets = engine.services.assets) spr->sprite = assets->GetSprite("flecha_hilo");
  spr->sortingOrder = kOrdenFlecha;
  flecha->SetActive(false);
  gen->flechaDireccional = flecha;
  return gen;
}

game::DisplayBannerSuperior* BuildBannerSuperior(eng::Engine& engine, eng::GameObject* canvas) {
  // A dark plate across the top of the screen, its label in gold with a bold face; the
  // longest goals (the intro's) take two lines.
  eng::RectTransform* plate = eng::UiBuilder::Pinned(engine, canvas, "BannerSuperior", {0.5f, 1}, {0, -4}, {520, 60});
  eng::UiBuilder::AddImage(plate, nullptr, eng::Color::FromBytes(28, 18, 12, 200));
  auto* banner = plate->gameObject().AddComponent<game::DisplayBannerSuperior>();
  eng::RectTransform* texto =
      eng::UiBuilder::Stretched(engine, &plate->gameObject(), "TextoBannerSuperior", 10, 2, 10, 2);
  eng::Label* label =
      eng::UiBuilder::AddLabel(texto, "", 24, eng::Color::FromBytes(255, 214, 96), eng::TextAlign::Center, true);
  label->wordWrap = true;
  label->lineSpacing = 0.95f;
  // Whatever still does not fit shrinks to stay on the plate.
  label->bestFit = true;
  label->minFontSize = 12;
  banner->textoBannerSuperior = label;
  return banner;
}

}  // namespace content
