// The rhythm bar stays whole in the picture and clear of the room: its slide along a
// room wider than the view, and the assembled game scene in every room on a phone, a
// portrait desktop window and a landscape one, with the minotaur at both ends of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EnumNombres.h"
#include "game/rhythm/BarraEnVista.h"
#include "game/world/CrearInfoNiveles.h"
#include "tests/helpers/GameSceneFixture.h"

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

struct Mundo : GameSceneFixture {
  explicit Mundo(const Pantalla& p) : GameSceneFixture(7) {
    platform.runtimePlatform = p.plataforma;
    renderer.screen.width = p.ancho;
    renderer.screen.height = p.alto;
    conAnuncios = false;
    Load(game::SalaActual::Sala_1, 5);
  }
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
