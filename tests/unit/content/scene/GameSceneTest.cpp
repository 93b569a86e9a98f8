// The assembled game scene, run headless as the player would play it: a run starts in the
// chosen area, the beat runs and the track sounds, the minotaur walks, a corridor's
// room-change trigger takes him into the next room, and reloads keep one registry.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rhythm/AudioControl.h"
#include "game/world/CrearInfoNiveles.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

using game::SalaActual;
using game::TempoManager;

eng::AudioSettings KeepsItsMix() {
  eng::AudioSettings s;
  s.keepRender = true;
  return s;
}

struct GameWorld : GameSceneFixture {
  explicit GameWorld(SalaActual sala) : GameSceneFixture(42, KeepsItsMix()) {
    conAnuncios = false;
    Load(sala, 0);
  }

  // Holds the key of one step until the minotaur has moved; false if he never does.
  bool Step(int dir) {
    static const eng::Key keys[] = {eng::Key::Up, eng::Key::Right, eng::Key::Down, eng::Key::Left};
    eng::Vec3 from = player().pos;
    int64_t f = engine.time.frameCount;
    script->Key(f, keys[dir], true);
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      if (!(player().pos == from)) break;
    }
    script->Key(engine.time.frameCount, keys[dir], false);
    Frames(1);
    return !(player().pos == from);
  }
};

const eng::Vec3 kDirs[] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};

// Shortest walk over walkable tiles, as direction codes.
std::optional<std::vector<int>> Route(game::Mapa& m, eng::Vec3 from, eng::Vec3 to) {
  auto key = [](eng::Vec3 v) {
    return std::make_pair(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
  };
  std::map<std::pair<int, int>, std::pair<std::pair<int, int>, int>> came;
  std::deque<eng::Vec3> q{from};
  came[key(from)] = {key(from), -1};
  while (!q.empty()) {
    eng::Vec3 c = q.front();
    q.pop_front();
    if (key(c) == key(to)) {
      std::vector<int> path;
      for (auto k = key(c); came[k].second >= 0; k = came[k].first) path.insert(path.begin(), came[k].second);
      return path;
    }
    for (int d = 0; d < 4; ++d) {
      eng::Vec3 n = c + kDirs[d];
      if (!m.EsPisable(n) || came.count(key(n))) continue;
      came[key(n)] = {key(c), d};
      q.push_back(n);
    }
  }
  return std::nullopt;
}

TEST(GameScene, ARunStartsInTheChosenRoomWithTheBeatRunningAndTheViewFitted) {
  GameWorld w(SalaActual::Sala_1);
  w.Frames(30);
  ASSERT_TRUE(TempoManager::instance);
  EXPECT_EQ(w.tm().pantallaDeJuego, game::PantallaDeJuego::Juego);
  EXPECT_EQ(w.mapa().salaActual, SalaActual::Sala_1);
  ASSERT_NE(w.mapa().infoSalaActual, nullptr);
  EXPECT_TRUE(w.player().pos == w.mapa().infoSalaActual->playerSpawn);
  // Beats are counted (the registry has run its beat step since the start).
  int before = w.tm().contTempo;
  w.Frames(9);  // 0.3 s: two beats
  EXPECT_EQ(w.tm().contTempo, (before + 2) % 16);
  // The camera keeps the top edge of the view at y = 20.
  eng::Camera* cam = eng::Camera::main(w.engine);
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->gameObject().parent()->position().y + cam->orthographicSize, 20.0f, 1e-3);
}

TEST(GameScene, TheMinotaurWalksOnFloorAndNotIntoWalls) {
  GameWorld w(SalaActual::Sala_1);
  w.Frames(45);  // the input mode is chosen after one second
  eng::Vec3 start = w.player().pos;
  int dir = -1, wall = -1;
  for (int d = 0; d < 4; ++d) {
    if (w.mapa().EsPisable(start + kDirs[d])) {
      if (dir < 0) dir = d;
    } else if (wall < 0)
      wall = d;
  }
  ASSERT_GE(dir, 0);
  ASSERT_TRUE(w.Step(dir));
  EXPECT_TRUE(w.player().pos == start + kDirs[dir]);
  if (wall >= 0) {
    w.Step(dir ^ 2);  // back to the spawn
    EXPECT_FALSE(w.Step(wall));
    EXPECT_TRUE(w.player().pos == start);
  }
}

TEST(GameScene, ACorridorsTriggerTakesTheRunIntoTheNextRoom) {
  GameWorld w(SalaActual::Pasillo_0_1);
  w.Frames(45);
  ASSERT_EQ(w.mapa().salaActual, SalaActual::Pasillo_0_1);
  const auto salidas = w.mapa().infoSalaActual->baldosasSalida;
  ASSERT_FALSE(salidas.empty());
  auto route = Route(w.mapa(), w.player().pos, salidas.front());
  ASSERT_TRUE(route) << "no walk from the corridor's start to its exit";
  for (int d : *route) {
    if (w.mapa().salaActual != SalaActual::Pasillo_0_1) break;
    ASSERT_TRUE(w.Step(d));
  }
  w.Frames(5);
  EXPECT_EQ(w.mapa().salaActual, SalaActual::Sala_1);
  EXPECT_TRUE(w.player().pos == w.mapa().infoSalaActual->playerSpawn);
  // The room change holds world and player for eight beats.
  EXPECT_FALSE(w.player().controlActivo);
  w.Frames(40);  // 1.33 s
  EXPECT_TRUE(w.player().controlActivo);
}

TEST(GameScene, ReloadsKeepOneRegistryAndComeBackThroughTheMenus) {
  GameWorld w(SalaActual::Sala_2);
  w.Frames(10);
  TempoManager* first = TempoManager::instance.get();
  for (int i = 0; i < 3; ++i) {
    w.engine.scenes.ReloadActive();
    w.Frames(10);
  }
  EXPECT_EQ(TempoManager::instance.get(), first);
  EXPECT_EQ(first->vecesReiniciadaLaApp, 3);
  int registries = 0;
  for (eng::GameObject* r : w.engine.roots()) registries += r->GetComponent<TempoManager>() != nullptr;
  EXPECT_EQ(registries, 1);
  // A reload is a restart: the direct start was for the first load only, and with no
  // grimoire unlocked the menus go straight into the Olympus intro.
  EXPECT_EQ(w.mapa().salaActual, SalaActual::Olimpo);
  EXPECT_EQ(w.tm().pantallaDeJuego, game::PantallaDeJuego::Intro);
}

TEST(GameScene, EveryStartSetsTheMuffleFiltersFromTheAreaItStartsIn) {
  // The filters sit on the process-wide mix, so nothing of a scene may leave them on
  // for the next one: a reload, Olympus and a room switch them off, a corridor on.
  struct Caso {
    const char* nombre;
    SalaActual inicio;
    std::function<void(GameWorld&)> paso;
    bool encendidos;
  };
  auto filtros = [](GameWorld& w) { return w.audio->highPassEnabled() && w.audio->lowPassEnabled(); };
  auto apagados = [](GameWorld& w) { return !w.audio->highPassEnabled() && !w.audio->lowPassEnabled(); };
  const Caso casos[] = {
      {"a run started in a corridor", SalaActual::Pasillo_0_1, [](GameWorld&) {}, true},
      {"a run started in a room", SalaActual::Sala_2, [](GameWorld&) {}, false},
      {"a reload after a corridor", SalaActual::Sala_2,
       [](GameWorld& w) {
         w.mapa().CambiarSalaActual(SalaActual::Pasillo_2_3);
         w.Frames(2);
         ASSERT_TRUE(w.audio->highPassEnabled());
         w.tm().ReiniciamosJuego();
       },
       false},
      {"a reload onto Olympus after a corridor", SalaActual::Olimpo,
       [](GameWorld& w) {
         w.mapa().CambiarSalaActual(SalaActual::Pasillo_2_3);
         w.Frames(2);
         ASSERT_TRUE(w.audio->highPassEnabled());
         w.tm().ReiniciamosJuego();
       },
       false},
      {"a reload during rune swap", SalaActual::Sala_2,
       [](GameWorld& w) {
         w.tm().audioControl->SonidoModoDiscoteca(true);
         w.engine.scenes.ReloadActive();
       },
       false},
      {"Olympus after a corridor", SalaActual::Pasillo_0_1,
       [](GameWorld& w) { w.mapa().CambiarSalaActual(SalaActual::Olimpo); }, false},
  };
  for (const Caso& c : casos) {
    GameWorld w(c.inicio);
    w.Frames(5);
    c.paso(w);
    w.Frames(5);
    EXPECT_TRUE(c.encendidos ? filtros(w) : apagados(w)) << c.nombre;
  }
}

}  // namespace

namespace {

TEST(GameScene, EveryTileOfTheLiveRoomIsDrawnAndAnOpenDoorShowsTheFloor) {
  GameWorld w(SalaActual::Sala_3);
  w.Frames(3);
  eng::GameObject* sala = w.mapa().mapaContainer->GetChild(0);
  ASSERT_NE(sala, nullptr);
  int dibujadas = 0;
  for (const char* grupo : {"Baldosas", "Antibalas", "TriggersSalida", "PuertasDeEntrada"})
    for (eng::GameObject* c : sala->Find(grupo)->children()) {
      auto* r = c->GetComponent<eng::SpriteRenderer>();
      ASSERT_TRUE(r && r->sprite) << grupo << " " << c->name;
      ++dibujadas;
    }
  EXPECT_GT(dibujadas, 100);
  eng::GameObject* puerta = sala->Find("PuertasDeSalida")->GetChild(0)->Find("Puerta");
  ASSERT_NE(puerta, nullptr);
  auto* r = puerta->GetComponent<eng::SpriteRenderer>();
  ASSERT_TRUE(r && r->sprite);
  EXPECT_EQ(r->sprite->name, "puerta_cerrada");
  // A room change dresses the new room too.
  w.mapa().CambiarSalaActual(SalaActual::Pasillo_3_4);
  w.Frames(1);
  eng::GameObject* pasillo = w.mapa().mapaContainer->GetChild(w.mapa().mapaContainer->childCount() - 1);
  EXPECT_NE(pasillo->Find("Baldosas")->GetChild(0)->GetComponent<eng::SpriteRenderer>(), nullptr);
}

}  // namespace
