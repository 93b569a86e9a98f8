// The rhythm bar stays whole in the picture and clear of the room: its slide along a
// room wider than the view, and the assembled game scene in every room on a phone, a
// portrait desktop window and a landscape one, with the minotaur at both ends of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/scene/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EnumNombres.h"
#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/BarraEnVista.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace {

using game::BarraEnVista;

TEST(BarraEnVista, SlidesOnlyAsFarAsTheViewNeeds) {
  struct Caso {
    const char* que;
    float centro, camara, medioVista, medioBarra, esperado;
  } casos[] = {
      {"room centre in view: the bar rests there", 100, 104, 19, 8.5f, 100},
      {"camera far right: the bar's left end meets the view's", 100, 130, 19, 8.5f, 130 - 10.4f},
      {"camera far left", 100, 60, 19, 8.5f, 60 + 10.4f},
      {"a bar as wide as the view follows the camera", 100, 107, 9.6f, 9.5f, 107},
      {"a bar wider than the view is centred on it", 100, 93, 8, 9.5f, 93},
  };
  for (const Caso& c : casos)
    EXPECT_NEAR(BarraEnVista::X(c.centro, c.camara, c.medioVista, c.medioBarra, 0.1f), c.esperado, 1e-4f) << c.que;
  // Under the lowest row: the row's tiles end half a tile below their centre.
  EXPECT_FLOAT_EQ(BarraEnVista::Altura(3, 0.875f, 0.25f), 3 - 0.5f - 0.25f - 0.875f);
}

struct Pantalla {
  const char* nombre;
  eng::RuntimePlatform plataforma;
  int ancho, alto;
};

struct Mundo {
  eng::MemoryKeyValueStore store;
  eng::HeadlessPlatform platform;
  eng::Engine engine{7};
  eng::Input input;
  eng::UiSystem ui;
  eng::HeadlessRenderer renderer;
  std::unique_ptr<eng::Audio> audio;
  eng::Assets assets{LAB_SOURCE_ASSETS};

  explicit Mundo(const Pantalla& p) {
    platform.runtimePlatform = p.plataforma;
    renderer.screen.width = p.ancho;
    renderer.screen.height = p.alto;
    input.Attach(engine);
    ui.Attach(engine);
    renderer.Attach(engine);
    audio = eng::Audio::OpenHeadless();
    audio->Attach(engine);
    engine.services.store = &store;
    engine.services.platform = &platform;
    engine.services.assets = &assets;
    std::string error;
    EXPECT_TRUE(content::GameScene::LoadAssets(engine, &error)) << error;
    content::GameSceneOptions options;
    options.sala = game::SalaActual::Sala_1;
    content::GameScene::Register(engine, options);
    engine.scenes.LoadNow(0);
    Frames(5);
  }
  ~Mundo() {
    std::vector<eng::GameObject*> roots = engine.roots();
    for (eng::GameObject* r : roots) engine.DestroyImmediate(r);
    audio->Detach();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 30);
  }
  game::TempoManager& tm() { return *game::TempoManager::instance.get(); }
};

class BarraEnLaPartida : public ::testing::TestWithParam<Pantalla> {};

TEST_P(BarraEnLaPartida, WholeInThePictureAndClearOfEveryTileAtBothEndsOfEveryRoom) {
  Mundo m(GetParam());
  game::Mapa& mapa = *m.tm().mapa.get();
  eng::GameObject* barra = mapa.barraRitmica.get();
  ASSERT_NE(barra, nullptr);
  const BarraEnVista* enVista = barra->GetComponent<BarraEnVista>();
  ASSERT_NE(enVista, nullptr);
  int salas = 0;
  for (const auto& info : mapa.listaSalas) {
    // Corridors hide the bar; Olympus lives in the scene itself.
    if (info->tipoSala != game::CrearInfoNiveles::TipoSala::Sala || info->idSala == game::SalaActual::Olimpo) continue;
    ++salas;
    const std::string nombre(game::Nombre(info->idSala));
    mapa.CambiarSalaActual(info->idSala);
    m.Frames(2);
    // What the room draws: every picture under the room's container.
    float izquierda = 1e9f, derecha = -1e9f;
    std::vector<eng::Vec3> dibujos;
    for (auto* s : mapa.mapaContainer->GetComponentsInChildren<eng::SpriteRenderer>(false)) {
      eng::Vec3 p = s->gameObject().position();
      dibujos.push_back(p);
      izquierda = std::min(izquierda, p.x);
      derecha = std::max(derecha, p.x);
    }
    ASSERT_FALSE(dibujos.empty()) << nombre;
    for (float x : {izquierda, derecha}) {
      eng::GameObject& minotauro = m.tm().player->gameObject();
      minotauro.SetPosition({x, minotauro.position().y, minotauro.position().z});
      m.Frames(1);
      ASSERT_TRUE(barra->activeInHierarchy()) << nombre;
      eng::Camera* cam = eng::Camera::main(m.engine);
      ASSERT_NE(cam, nullptr);
      eng::Rect vista = cam->WorldRect();
      eng::Vec3 b = barra->position();
      const std::string donde = nombre + " with the minotaur at x = " + std::to_string(x);
      EXPECT_GE(b.x - enVista->medioAncho, vista.x) << donde;
      EXPECT_LE(b.x + enVista->medioAncho, vista.xMax()) << donde;
      EXPECT_GE(b.y - enVista->medioAlto, vista.y) << donde;
      for (const eng::Vec3& p : dibujos)
        if (p.y - 0.5f < b.y + enVista->medioAlto) {
          ADD_FAILURE() << donde << ": the bar (top edge at y = " << b.y + enVista->medioAlto
                        << ") covers the picture at (" << p.x << ", " << p.y << ")";
          break;
        }
    }
  }
  EXPECT_GE(salas, 10);
}

INSTANTIATE_TEST_SUITE_P(Pantallas, BarraEnLaPartida,
                         ::testing::Values(Pantalla{"phone", eng::RuntimePlatform::Android, 1080, 1920},
                                           Pantalla{"landscape", eng::RuntimePlatform::LinuxPlayer, 1280, 720},
                                           Pantalla{"portrait", eng::RuntimePlatform::LinuxPlayer, 540, 960}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
