/*
 * Builds the intro's Olympus stage in code and returns the manager that runs it. Small helpers
 * create objects, sprites and animation clips; three controller builders describe how Hercules,
 * his cage and the fallen bull move. The main builder lays out the scenery, adds the cast as
 * children of it, gives the manager pointers to the parts and finally hides them. Animation tracks
 * find their targets by child name, so the names given to objects must match the paths in the
 * controllers.
 */
#include "content/story/OlimpoBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "content/player/PlayerAnimations.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/story/AnimCieloOlimpo.h"
#include "game/story/ControlJaulaIzada.h"
#include "game/story/ControlToro.h"
#include "game/story/IntroManager.h"

namespace content {

namespace {

using eng::AnimProperty;

// Drawing order on Olympus, back to front.
enum Orden : int {
  kCielo = -300,
  kPuente = -200,
  kTerraza = -120,
  kColumna = -115,
  // The base rows under the terrace use `kSuelo - 1`, which is -111: above terrace and column,
  // still below the floor.
  kSuelo = -110,
  kPersonajes = 10,
  kJaula = 12,
  kToro = 20,
  kBordes = 1000,
};

// Without an asset service the sprites are null, yet the whole object tree is still built.
const eng::Sprite* Pic(eng::Engine& e, const char* nombre) {
  return e.services.assets ? e.services.assets->GetSprite(nombre) : nullptr;
}

eng::SpriteRenderer* Dibujo(eng::Engine& e, eng::GameObject* obj, const char* pic, int orden) {
  auto* r = obj->AddComponent<eng::SpriteRenderer>();
  r->sprite = Pic(e, pic);
  r->sortingOrder = orden;
  return r;
}

eng::GameObject* Objeto(eng::Engine& e, const std::string& nombre, eng::GameObject* padre, float x, float y) {
  eng::GameObject* g = e.CreateObject(nombre, padre);
  g->SetLocalPosition({x, y, 0});
  return g;
}

std::shared_ptr<eng::AnimationClip> Clip(const char* nombre, float largo, bool bucle) {
  auto c = std::make_shared<eng::AnimationClip>();
  c->name = nombre;
  c->length = largo;
  c->loop = bucle;
  return c;
}

// Hercules: a two-frame walk; a shake leans him into it for a moment.
eng::ControllerPtr ControladorHercules(const eng::Sprite* a, const eng::Sprite* b) {
  auto c = std::make_shared<eng::AnimatorController>();
  auto andar = Clip("Andar", 0.5f, true);
  // Picture keys are indexes into `sprites`: 0 shows `a` and, from 0.25 s, 1 shows `b`.
  andar->Track("Cuerpo", AnimProperty::Picture, {{0, 0}, {0.25f, 1}}).sprites = {a, b};
  // Two bobs of 0.06 per loop, one for each frame of the walk. The height is back at 0 at 0.5 s,
  // so the loop joins without a jump.
  andar->Track("Cuerpo", AnimProperty::PositionY, {{0, 0}, {0.12f, 0.06f}, {0.25f, 0}, {0.37f, 0.06f}, {0.5f, 0}});
  // `giro` is the lean in degrees, reached at 0.07 s and undone by 0.2 s; the two directions
  // differ only in its sign. Frame `b` is held meanwhile.
  auto paso = [&](const char* n, float giro) {
    auto p = Clip(n, 0.2f, false);
    p->Track("Cuerpo", AnimProperty::Rotation, {{0, 0}, {0.07f, giro}, {0.2f, 0}});
    p->Track("Cuerpo", AnimProperty::Picture, {{0, 1}}).sprites = {a, b};
    return p;
  };
  auto quieto = Clip("Detenerse", 0.1f, false);
  quieto->Track("Cuerpo", AnimProperty::Picture, {{0, 0}}).sprites = {a, b};
  // Brings the body back to the deck when the stop comes in mid-bob.
  quieto->Track("Cuerpo", AnimProperty::PositionY, {{0, 0}});
  c->State("Andar", andar).State("PasoDer", paso("PasoDer", -6)).State("PasoIzq", paso("PasoIzq", 6));
  c->State("Detenerse", quieto);
  c->defaultState = "Andar";
  c->triggers = {"PasoDer", "PasoIzq", "Detenerse"};
  for (const char* t : {"PasoDer", "PasoIzq"}) {
    eng::AnimTransition tr;
    tr.to = t;
    tr.conditions = {{eng::AnimCondition::Kind::Trigger, t}};
    // Lets a second shake the same way restart the lean before the first has finished.
    tr.canTransitionToSelf = true;
    c->transitions.push_back(tr);
    c->AfterExit(t, "Andar");
  }
  // No exit follows this state, unlike the two leans, so he stays standing until another trigger
  // comes.
  c->OnTrigger("", "Detenerse", "Detenerse");
  return c;
}

// The cage swings on its ring; a shake throws it one way and lets it settle.
eng::ControllerPtr ControladorJaula() {
  auto c = std::make_shared<eng::AnimatorController>();
  auto balanceo = Clip("Balanceo", 1.6f, true);
  balanceo->Track("", AnimProperty::Rotation, {{0, 0}, {0.4f, 3}, {1.2f, -3}, {1.6f, 0}});
  // `s` is 1 or -1 and mirrors the whole throw. With 1 the angles run -20, 12, -5 and 0: each
  // swing reverses the last and is smaller, which reads as settling.
  auto sacudida = [](const char* n, float s) {
    auto k = Clip(n, 0.5f, false);
    k->Track("", AnimProperty::Rotation, {{0, 0}, {0.08f, -20 * s}, {0.2f, 12 * s}, {0.34f, -5 * s}, {0.5f, 0}});
    k->Track("", AnimProperty::PositionX, {{0, 0}, {0.08f, 0.08f * s}, {0.2f, -0.04f * s}, {0.5f, 0}});
    return k;
  };
  c->State("Balanceo", balanceo).State("ShakeDer", sacudida("ShakeDer", 1)).State("ShakeIzq", sacudida("ShakeIzq", -1));
  c->defaultState = "Balanceo";
  c->triggers = {"ShakeDer", "ShakeIzq"};
  for (const char* t : {"ShakeDer", "ShakeIzq"}) {
    eng::AnimTransition tr;
    tr.to = t;
    tr.conditions = {{eng::AnimCondition::Kind::Trigger, t}};
    tr.canTransitionToSelf = true;
    c->transitions.push_back(tr);
    c->AfterExit(t, "Balanceo");
  }
  return c;
}

// The bull lying before Hera breathes; "Levantarse" gets it up on its hooves.
eng::ControllerPtr ControladorToroTumbado(const eng::Sprite* tumbado, const eng::Sprite* pie) {
  auto c = std::make_shared<eng::AnimatorController>();
  auto respira = Clip("Tumbado", 1.2f, true);
  respira->Track("Sprite", AnimProperty::Picture, {{0, 0}}).sprites = {tumbado, pie};
  respira->Track("Sprite", AnimProperty::ScaleY, {{0, 1}, {0.6f, 1.06f}, {1.2f, 1}});
  auto arriba = Clip("Levantandose", 0.8f, false);
  // The standing picture appears at 0.35 s, just as the hop below begins; it peaks at 0.5 s and
  // lands at 0.65 s.
  arriba->Track("Sprite", AnimProperty::Picture, {{0, 0}, {0.35f, 1}}).sprites = {tumbado, pie};
  // Breathing may have stretched the sprite to as much as 1.06, so the height is set back to 1
  // here.
  arriba->Track("Sprite", AnimProperty::ScaleY, {{0, 1}});
  arriba->Track("Sprite", AnimProperty::PositionY, {{0, 0}, {0.35f, 0}, {0.5f, 0.3f}, {0.65f, 0}});
  c->State("Tumbado", respira).State("Levantandose", arriba);
  c->defaultState = "Tumbado";
  c->triggers = {"Levantarse"};
  // Accepted only while lying down, and nothing leads back: once up, the bull stays up.
  c->OnTrigger("Tumbado", "Levantarse", "Levantandose");
  return c;
}

// A black band across the whole stage, from y0 to y1.
void Banda(eng::Engine& e, eng::GameObject* padre, const char* nombre, float y0, float y1) {
  // The band is placed by its centre and scaled to its height: 16.6 to 40 gives centre 28.3 and
  // height 23.4.
  eng::GameObject* b = Objeto(e, nombre, padre, -130, (y0 + y1) / 2);
  b->SetLocalScale({400, y1 - y0, 1});
  auto* r = b->AddComponent<eng::SpriteRenderer>();
  r->sprite = e.services.assets ? e.services.assets->white() : nullptr;
  r->color = eng::Color::FromBytes(8, 6, 12);
  r->sortingOrder = kBordes;
}

}  // namespace

game::IntroManager* BuildOlimpo(eng::Engine& engine) {
  eng::ConstructionScope scope(engine);
  eng::GameObject* raiz = engine.CreateObject("Olimpo");

  // The scenery: sky, bridge, column, terrace, floor and Hera.
  eng::GameObject* escena = Objeto(engine, "EscenaOlimpo", raiz, 0, 0);
  eng::GameObject* cieloHolder = Objeto(engine, "Cielo", escena, 0, 0);
  cieloHolder->AddComponent<game::AnimCieloOlimpo>();
  eng::GameObject* cielo = Objeto(engine, "CieloImagen", cieloHolder, -192, -1.4f);
  // Fourteen pieces 16 units apart, placed from x = -192 to x = 16.
  for (int i = 0; i < 14; ++i) Dibujo(engine, Objeto(engine, "Tramo", cielo, 16.0f * i, 0), "olimpo_cielo", kCielo);

  // The deck begins 48 units behind Hercules's start, so there is bridge at his back too. Pieces
  // run from x = -188 to -100, stopping short of the column.
  for (float x = kInicioPuenteOlimpo - 48; x < -98; x += 4)
    Dibujo(engine, Objeto(engine, "Puente", escena, x, kAlturaPuenteOlimpo), "olimpo_puente", kPuente);
  Dibujo(engine, Objeto(engine, "Columna", escena, -96.5f, -1.0f), "olimpo_columna", kColumna);
  for (float x = -98; x <= -84; x += 1) {
    Dibujo(engine, Objeto(engine, "Terraza", escena, x, 8), "olimpo_terraza", kTerraza);
    Dibujo(engine, Objeto(engine, "Borde", escena, x, 2), "olimpo_borde", kSuelo);
    for (int y = 3; y <= 7; ++y) {
      // The marble area, with plain terrace around it. These bounds must agree with the `Baldosa`
      // loop further down, which marks the same tiles.
      const bool dentro = x >= -95 && x <= -88;
      // Chequered by the parity of x + y. x is negative, so the remainder can be -1; testing for
      // non-zero handles that: -95 + 4 = -91 gives tile b, -95 + 3 = -92 gives tile a.
      const char* pic =
          dentro ? (((static_cast<int>(x) + y) % 2) ? "olimpo_baldosa_b" : "olimpo_baldosa_a") : "olimpo_terraza";
      Dibujo(engine, Objeto(engine, "Suelo", escena, x, static_cast<float>(y)), pic, dentro ? kSuelo : kTerraza);
    }
  }
  for (float y = 1; y > -2; y -= 1)
    for (float x = -98; x <= -84; x += 1)
      Dibujo(engine, Objeto(engine, "Base", escena, x, y), "olimpo_terraza", kSuelo - 1);
  Dibujo(engine, Objeto(engine, "Hera", escena, -90.5f, 8.5f), "olimpo_hera", kPersonajes);

  // Hercules with the cage, walking the bridge.
  eng::GameObject* herc = Objeto(engine, "HerculesConJaula", escena, kInicioPuenteOlimpo, kAlturaPuenteOlimpo);
  // The walk moves this child and not its parent, which leaves the parent's own position free for
  // the journey along the bridge.
  eng::GameObject* cuerpo = Objeto(engine, "Cuerpo", herc, 0, 0);
  Dibujo(engine, cuerpo, "olimpo_hercules_a", kPersonajes);
  // Hung from the body, the cage follows its bob and lean, while its own Animator adds the swing.
  eng::GameObject* jaula = Objeto(engine, "Jaula", cuerpo, 1.69f, 1.56f);
  Dibujo(engine, jaula, "olimpo_jaula", kJaula);
  jaula->AddComponent<eng::Animator>()->controller = ControladorJaula();
  // A child of the parent object and not of the body, so this point, 2 units ahead, does not shake
  // with the steps.
  Objeto(engine, "FocoCam", herc, 2, 0);
  herc->AddComponent<eng::Animator>()->controller =
      ControladorHercules(Pic(engine, "olimpo_hercules_a"), Pic(engine, "olimpo_hercules_b"));
  auto* jaulaIzada = herc->AddComponent<game::ControlJaulaIzada>();
  jaulaIzada->posInicioLoopHerculesAndando = kInicioPuenteOlimpo;

  // The standing Hercules is a separate object, at y = 8.5, level with Hera.
  eng::GameObject* drop = Objeto(engine, "HerculesDrop", escena, -93, kAlturaPuenteOlimpo - 1.5f);
  Dibujo(engine, drop, "olimpo_hercules_quieto", kPersonajes);

  // The bull: lying where it fell, then the one the player walks.
  const eng::Sprite* tumbado = Pic(engine, "olimpo_toro_tumbado");
  const eng::Sprite* pie = Pic(engine, "olimpo_toro_pie");
  eng::GameObject* minoHera = Objeto(engine, "MinoHera", escena, kPosToroCaido[0], kPosToroCaido[1]);
  Dibujo(engine, Objeto(engine, "Sprite", minoHera, 0, 0), "olimpo_toro_tumbado", kToro);
  minoHera->AddComponent<eng::Animator>()->controller = ControladorToroTumbado(tumbado, pie);

  // Same spot as `MinoHera`, so one bull can take the other's place without a jump.
  eng::GameObject* toro = Objeto(engine, "ToroJugable", escena, kPosToroCaido[0], kPosToroCaido[1]);
  Dibujo(engine, Objeto(engine, "Sprite", toro, 0, 0), "olimpo_toro_pie", kToro);
  toro->AddComponent<eng::Animator>()->controller = ControladorPasosMinotauro(Pic(engine, "olimpo_toro_paso"), pie);
  toro->AddComponent<game::ControlToro>();
  // Markers with no renderer, one for each of the 8 by 5 marble tiles.
  eng::GameObject* baldosas = Objeto(engine, "BaldosasOlimpo", escena, 0, 0);
  for (int y = 3; y <= 7; ++y)
    for (int x = -95; x <= -88; ++x) Objeto(engine, "Baldosa", baldosas, static_cast<float>(x), static_cast<float>(y));

  // Kept outside `EscenaOlimpo`, so the borders can be shown or hidden apart from the scenery.
  eng::GameObject* bordes = Objeto(engine, "BordesNegrosIntro", raiz, 0, 0);
  Banda(engine, bordes, "Arriba", 16.6f, 40);
  Banda(engine, bordes, "Abajo", -40, -1.4f);

  // The manager has its own object, which is not among those hidden below.
  auto* intro = engine.CreateObject("IntroManager")->AddComponent<game::IntroManager>();
  intro->bordesNegrosIntro = bordes;
  intro->escenaOlimpo = escena;
  intro->herculesConJaula = herc;
  intro->herculesDrop = drop;
  intro->minoHera = minoHera;
  intro->toroJugable = toro;
  // The cast lives in the scenery, so hiding it at the intro's end hides them all.
  for (eng::GameObject* g : {bordes, escena, herc, drop, minoHera, toro}) g->SetActive(false);
  return intro;
}

}  // namespace content
