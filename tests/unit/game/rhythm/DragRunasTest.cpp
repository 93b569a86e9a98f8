// Rune swap mode on the built panel: dragging a rune between cards, drops that change
// nothing, leaving the screen with a rune held, the tile that opens the panel, and the
// watch and exit steps with the muffle filters.
#include <gtest/gtest.h>

#include "content/rhythm/RitmoBuilder.h"
#include "content/sounds/PacksDeSonido.h"
#include "engine/assets/Assets.h"
#include "engine/core/Physics.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/BaldosaCambiarRunas.h"
#include "game/rhythm/DragRunas.h"
#include "game/world/Mapa.h"
#include "tests/helpers/PistaDePrueba.h"

namespace {

using game::PantallaDeJuego;
using game::TipoSonido;

// The built rune track and bar, a camera over them, pointer and keys, a map with one
// rune swap tile at (2, 3) and the player's placement.
struct Panel {
  eng::MemoryKeyValueStore store;
  eng::HeadlessPlatform plataforma;
  eng::Assets assets{LAB_SOURCE_ASSETS};
  eng::Input input;
  eng::Engine e;
  std::unique_ptr<eng::Audio> audio;
  game::TempoManager* tm = nullptr;
  content::Ritmo ritmo;
  game::BaldosaCambiarRunas* baldosa = nullptr;
  eng::GameObject* jugador = nullptr;
  eng::Camera* cam = nullptr;

  Panel() {
    std::vector<std::string> errores;
    EXPECT_TRUE(assets.LoadPictureFolder("sprites/runes", &errores));
    e.services.assets = &assets;
    e.services.store = &store;
    e.services.platform = &plataforma;
    input.Attach(e);
    audio = eng::Audio::OpenHeadless();
    audio->Attach(e);
    eng::ConstructionScope obra(e);
    tm = e.CreateObject("TempoManager")->AddComponent<game::TempoManager>();
    e.CreateObject("Mapa")->AddComponent<game::Mapa>();
    eng::GameObject* camObj = e.CreateObject("Camara");
    camObj->tag = "MainCamera";
    camObj->SetLocalPosition({0, -4, -10});
    cam = camObj->AddComponent<eng::Camera>();
    cam->orthographicSize = 12;
    ritmo = content::BuildRitmo(e, nullptr, {rhythmtest::PackDePrueba(game::PackSonidos::PackRetro, 1)});
    std::vector<TipoSonido> patron(16, TipoSonido::Empty);
    patron[3] = TipoSonido::Fire;
    patron[5] = TipoSonido::Slime;
    *ritmo.audioControl->tipoTurno = patron;
    eng::GameObject* b = e.CreateObject("Baldosa");
    b->SetLocalPosition({2, 3, 0});
    b->AddComponent<eng::Collider>();
    baldosa = b->AddComponent<game::BaldosaCambiarRunas>();
    jugador = e.CreateObject("Player");
    jugador->tag = "Player";
    jugador->AddComponent<eng::Collider>()->size = {0.8f, 0.8f, 0};
    jugador->AddComponent<game::PlayerControl>();
    jugador->SetLocalPosition({-5, -5, 0});
  }
  ~Panel() {
    std::vector<eng::GameObject*> raices = e.roots();
    for (eng::GameObject* r : raices) e.DestroyImmediate(r);
    audio->Detach();
    input.Detach();
  }
  void Frame() { e.Frame(1.0 / 30); }
  game::AudioControl& ac() { return *ritmo.audioControl; }
  eng::Vec2 PantallaDeCarta(int slot) {
    eng::Vec3 p = cam->WorldToScreenPoint(
        ritmo.audioControl->cartas.sprCartas[static_cast<size_t>(slot)]->gameObject().position());
    return {p.x, p.y};
  }
  // Presses on one point, drags to another, lets go: one frame each.
  void Arrastrar(eng::Vec2 desde, eng::Vec2 hasta) {
    input.PushMouseMove(desde);
    input.PushMouseButton(0, true);
    Frame();
    input.PushMouseMove(hasta);
    Frame();
    input.PushMouseButton(0, false);
    Frame();
  }
  // What a rune swap tile does: the panel shows and the screen changes.
  void AbrirPanel() {
    ritmo.menuCambioRuna->SetActive(true);
    tm->pantallaDeJuego = PantallaDeJuego::RuneSwap;
  }
  TipoSonido Slot(int i) { return (*ac().tipoTurno)[static_cast<size_t>(i)]; }
};

TEST(RuneSwap, DraggingAFireRuneOntoAnEmptyCardMovesIt) {
  Panel p;
  p.Frame();
  p.AbrirPanel();
  bool disponibleAntes = p.baldosa->baldosaDisponible;
  p.input.PushMouseMove(p.PantallaDeCarta(3));
  p.input.PushMouseButton(0, true);
  p.Frame();
  ASSERT_TRUE(p.ritmo.dragRunas->runaAgarrada);
  EXPECT_EQ(p.ritmo.dragRunas->indexRuna, 3);
  EXPECT_FLOAT_EQ(p.ac().cartas.sprCartas[3]->color.a, 0.5f);
  auto* movil = p.ritmo.dragRunas->runaMovil.get();
  EXPECT_TRUE(movil->gameObject().activeSelf());
  EXPECT_EQ(movil->sprite, p.assets.GetSprite("runa_fuego"));
  p.input.PushMouseMove(p.PantallaDeCarta(9));
  p.Frame();
  EXPECT_NEAR(movil->gameObject().position().x, p.ac().cartas.sprCartas[9]->gameObject().position().x, 1e-3);
  p.input.PushMouseButton(0, false);
  p.Frame();
  EXPECT_EQ(p.Slot(3), TipoSonido::Empty);
  EXPECT_EQ(p.Slot(9), TipoSonido::Fire);
  EXPECT_EQ(p.ac().cartas.sprCartas[9]->sprite, p.assets.GetSprite("runa_fuego"));
  EXPECT_EQ(p.ac().cartas.sprCartas[3]->sprite, nullptr);
  EXPECT_FLOAT_EQ(p.ac().cartas.sprCartas[3]->color.a, 1.0f);
  EXPECT_FALSE(movil->gameObject().activeSelf());
  EXPECT_EQ(p.ritmo.dragRunas->indexRuna, -1);
  EXPECT_EQ(p.baldosa->baldosaDisponible, disponibleAntes);  // still two runes
  // Two runes swap places.
  p.Arrastrar(p.PantallaDeCarta(5), p.PantallaDeCarta(9));
  EXPECT_EQ(p.Slot(5), TipoSonido::Fire);
  EXPECT_EQ(p.Slot(9), TipoSonido::Slime);
}

TEST(RuneSwap, DropsThatChangeNothing) {
  Panel p;
  p.Frame();
  p.AbrirPanel();
  auto antes = *p.ac().tipoTurno;
  p.Arrastrar(p.PantallaDeCarta(3), p.PantallaDeCarta(3));  // onto its own card
  p.Arrastrar(p.PantallaDeCarta(3), {270, 900});            // far from every card
  p.Arrastrar(p.PantallaDeCarta(7), p.PantallaDeCarta(3));  // from an empty card
  EXPECT_EQ(*p.ac().tipoTurno, antes);
  EXPECT_FALSE(p.ritmo.dragRunas->runaAgarrada);
  // Off the rune swap screen a press picks nothing up.
  p.tm->pantallaDeJuego = PantallaDeJuego::Juego;
  p.Arrastrar(p.PantallaDeCarta(3), p.PantallaDeCarta(9));
  EXPECT_EQ(*p.ac().tipoTurno, antes);
}

TEST(RuneSwap, LeavingTheScreenWithARuneHeldPutsItBack) {
  Panel p;
  p.Frame();
  p.AbrirPanel();
  p.input.PushMouseMove(p.PantallaDeCarta(3));
  p.input.PushMouseButton(0, true);
  p.Frame();
  ASSERT_TRUE(p.ritmo.dragRunas->runaAgarrada);
  p.tm->pantallaDeJuego = PantallaDeJuego::Pausa;
  p.input.PushMouseMove(p.PantallaDeCarta(9));
  p.Frame();
  EXPECT_FALSE(p.ritmo.dragRunas->runaAgarrada);
  EXPECT_FLOAT_EQ(p.ac().cartas.sprCartas[3]->color.a, 1.0f);
  p.input.PushMouseButton(0, false);
  p.Frame();
  EXPECT_EQ(p.Slot(3), TipoSonido::Fire);
  EXPECT_EQ(p.Slot(9), TipoSonido::Empty);
}

TEST(RuneSwap, TheTileOpensThePanelOnlyForThePlayerStandingOnItDuringPlay) {
  Panel p;
  p.Frame();
  p.baldosa->ActivarBaldosa(true);
  p.tm->pantallaDeJuego = PantallaDeJuego::Juego;
  auto pulsarEspacio = [&] {
    p.input.PushKey(eng::Key::Space, true);
    p.Frame();
    p.input.PushKey(eng::Key::Space, false);
    p.Frame();
  };
  // Far away: nothing.
  pulsarEspacio();
  EXPECT_EQ(p.tm->pantallaDeJuego, PantallaDeJuego::Juego);
  // Next to the tile, the volumes overlapping: still nothing.
  p.jugador->SetLocalPosition({2.5f, 3, 0});
  p.Frame();
  EXPECT_TRUE(p.baldosa->permiteAbrirModoRuna);
  pulsarEspacio();
  EXPECT_EQ(p.tm->pantallaDeJuego, PantallaDeJuego::Juego);
  EXPECT_FALSE(p.ritmo.menuCambioRuna->activeSelf());
  // On another screen: nothing.
  p.jugador->SetLocalPosition({2, 3, 0});
  p.tm->pantallaDeJuego = PantallaDeJuego::Cinematica;
  pulsarEspacio();
  EXPECT_EQ(p.tm->pantallaDeJuego, PantallaDeJuego::Cinematica);
  // Unavailable: nothing.
  p.tm->pantallaDeJuego = PantallaDeJuego::Juego;
  p.baldosa->ActivarBaldosa(false);
  pulsarEspacio();
  EXPECT_EQ(p.tm->pantallaDeJuego, PantallaDeJuego::Juego);
  // Available, standing on it, playing: the panel opens (taken from the drag handler).
  p.baldosa->ActivarBaldosa(true);
  p.jugador->SetLocalPosition({-5, -5, 0});
  p.Frame();
  p.jugador->SetLocalPosition({2, 3, 0});
  p.Frame();
  pulsarEspacio();
  EXPECT_EQ(p.tm->pantallaDeJuego, PantallaDeJuego::RuneSwap);
  EXPECT_TRUE(p.ritmo.menuCambioRuna->activeSelf());
  EXPECT_EQ(p.baldosa->menuCambioRuna, p.ritmo.menuCambioRuna);
  // The first frame of the panel muffles the music...
  EXPECT_TRUE(p.audio->highPassEnabled() && p.audio->lowPassEnabled());
  EXPECT_TRUE(p.ac().pulsoMenuCambiarRuna);
  // ...and Escape closes it and lifts the muffle in the same frame.
  p.input.PushKey(eng::Key::Escape, true);
  p.Frame();
  EXPECT_EQ(p.tm->pantallaDeJuego, PantallaDeJuego::Juego);
  EXPECT_FALSE(p.ritmo.menuCambioRuna->activeSelf());
  EXPECT_FALSE(p.audio->highPassEnabled() || p.audio->lowPassEnabled());
  EXPECT_FALSE(p.ac().pulsoMenuCambiarRuna);
}

TEST(RuneSwap, TheBuiltPanelHasSixteenCardVolumesInSlotOrderOverTheCards) {
  Panel p;
  p.Frame();
  eng::GameObject* runas = p.ritmo.menuCambioRuna->Find("Runas");
  ASSERT_NE(runas, nullptr);
  ASSERT_EQ(runas->childCount(), 16);
  for (int i = 0; i < 16; ++i) {
    eng::GameObject* r = runas->GetChild(i);
    EXPECT_TRUE(r->CompareTag("Runa"));
    EXPECT_EQ(r->GetSiblingIndex(), i);
    EXPECT_TRUE(r->GetComponent<eng::Collider>());
    EXPECT_NEAR(r->position().x, p.ac().cartas.sprCartas[static_cast<size_t>(i)]->gameObject().position().x, 1e-4);
  }
  // Eight pictures found, and the cards show the first pattern's runes.
  for (const eng::Sprite* s : p.ac().cartas.spriteCartas) EXPECT_NE(s, nullptr);
  EXPECT_EQ(p.ac().cartas.sprCartas[3]->sprite, p.assets.GetSprite("runa_fuego"));
}

}  // namespace

namespace {

TEST(PacksDeSonido, FivePacksInSelectorOrderWithEveryClipAndTheirNameKeys) {
  const auto& packs = content::PacksDeSonido();
  ASSERT_EQ(packs.size(), 5u);
  const char* claves[] = {"Pack_Retro", "Pack_Bongo", "Pack_Beatbox", "Pack_ChillHouse", "Pack_Jazz"};
  for (size_t i = 0; i < packs.size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(packs[i]->tipoPackSonidos), i);
    EXPECT_EQ(packs[i]->idLangPackSonidos, claves[i]);
    for (int r = 1; r <= 8; ++r)
      EXPECT_TRUE(packs[i]->ClipDeRuna(static_cast<game::TipoSonido>(r))) << claves[i] << " rune " << r;
    EXPECT_TRUE(packs[i]->clickSFX && packs[i]->morirSFX && packs[i]->puertaSFX && packs[i]->enemigoMuertoSFX &&
                packs[i]->objetoNuevoSFX);
  }
  EXPECT_EQ(&content::PacksDeSonido(), &packs);  // rendered once, shared
}

}  // namespace
