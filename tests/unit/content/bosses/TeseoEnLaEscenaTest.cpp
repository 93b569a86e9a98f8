// Theseus' arena in the assembled game scene, played with keys from the minotaur's
// spawn as a careful player would: walk to Theseus keeping off his spears, stomp on
// him twice, take the thread he drops (the arrow and the new-item panel come with it),
// and follow the route it lays out of the arena into the corridor.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "game/bosses/IATeseo.h"
#include "game/enemies/IAProyectil.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/thread/DisplayBannerSuperior.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/PopUpNuevoObjeto.h"
#include "game/world/CrearInfoNiveles.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

using eng::Vec3;
using game::TipoSonido;

const Vec3 kPasos[4] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
const eng::Key kTeclas[4] = {eng::Key::Up, eng::Key::Right, eng::Key::Down, eng::Key::Left};

struct Clave {
  float x, y;
  bool operator<(const Clave& o) const { return x < o.x || (x == o.x && y < o.y); }
};
Clave K(const Vec3& v) { return {v.x, v.y}; }

struct Arena : GameSceneFixture {
  game::IATeseo* teseo = nullptr;
  int saltosVistos = 0;
  bool ritmo2Visto = false;
  bool panelVisto = false;
  bool flechaVista = false;

  void Empezar() {
    Load(game::SalaActual::Sala_0);
    for (auto& r : tm().listaEnemigos)
      if (auto* t = dynamic_cast<game::IATeseo*>(r.get())) teseo = t;
  }
  game::HiloGenerator& hilo() { return *tm().hiloGenerator.get(); }

  // Tiles a spear stands on or flies into on its next beat.
  std::set<Clave> Peligro() {
    std::set<Clave> p;
    for (auto& r : tm().listaBalas) {
      auto* b = r.get();
      if (!b || !b->activada || !b->gameObject().activeInHierarchy()) continue;
      const Vec3 t = b->gameObject().position();
      const Vec3 d = game::IAProyectil::DireccionDeAvance(b->gameObject().rotation());
      p.insert(K(t));
      p.insert(K(t + d));
      p.insert(K(t + d + d));
    }
    return p;
  }
  // The first step of a shortest walk to `meta` over free tiles, or none.
  std::optional<int> PasoHacia(const Vec3& meta, const std::set<Clave>& evitar) {
    const Vec3 inicio = player().pos;
    std::map<Clave, int> primerPaso;
    std::deque<Vec3> cola{inicio};
    primerPaso[K(inicio)] = -1;
    while (!cola.empty()) {
      const Vec3 t = cola.front();
      cola.pop_front();
      if (t == meta) return primerPaso[K(t)];
      for (int d = 0; d < 4; ++d) {
        const Vec3 v = t + kPasos[d];
        if (primerPaso.count(K(v)) || !mapa().EsPisable(v)) continue;
        if (evitar.count(K(v)) && !(v == meta)) continue;
        primerPaso[K(v)] = primerPaso[K(t)] == -1 ? d : primerPaso[K(t)];
        cola.push_back(v);
      }
    }
    return std::nullopt;
  }
  // One frame of play, keeping an eye on what the fight shows.
  void Frame() {
    Frames(1);
    if (teseo && teseo->saltando && saltosVistos < 2 - teseo->saltosTeseo) saltosVistos = 2 - teseo->saltosTeseo;
    if (teseo && teseo->enRitmoTeseo2) ritmo2Visto = true;
    if (tm().popUpNuevoObjeto && tm().popUpNuevoObjeto->panelAbierto) panelVisto = true;
    if (hilo().mostrandoFlechaDireccional) flechaVista = true;
  }
  // Taps `tecla` and lets the step settle (at most six steps a second).
  void Paso(eng::Key tecla) {
    script->Tap(engine.time.frameCount, tecla);
    for (int i = 0; i < 6; ++i) Frame();
  }
};

TEST(TeseoEnLaEscena, TwoStompsFromTheSpawnHandOverTheThreadAndItsRouteLeadsOutOfTheArena) {
  Arena a;
  a.Empezar();
  ASSERT_NE(a.teseo, nullptr) << "the arena places Theseus";
  EXPECT_FALSE(a.hilo().hiloActivado) << "the run enters the arena without thread";
  const Vec3 centro = a.mapa().infoSalaActual->centroSala;

  // The fight: walk onto him, off his spears' lines, until he falls.
  bool golpeado = false;
  for (int f = 0; f < 30 * 90 && a.teseo->gameObject().activeSelf(); ++f) {
    ASSERT_NE(a.pantalla(), game::PantallaDeJuego::GameOver) << "a spear ran the minotaur through";
    if (a.teseo->saltando || !a.player().controlActivo || a.pantalla() != game::PantallaDeJuego::Juego) {
      a.Frame();
      continue;
    }
    const auto paso = a.PasoHacia(a.teseo->pos, a.Peligro());
    if (!paso) {
      a.Frame();
      continue;
    }
    const int saltosAntes = a.teseo->saltosTeseo;
    a.Paso(kTeclas[*paso]);
    if (a.teseo->saltosTeseo == saltosAntes - 1 && saltosAntes == 2) {
      golpeado = true;
      // The first leap: to his tile mirrored through the centre (or the nearest free
      // one), growing on the way, then the second rhythm from the next beat 0.
      EXPECT_TRUE(a.teseo->saltando);
      EXPECT_TRUE(a.teseo->intocable) << "untouchable in the air";
      EXPECT_FALSE(a.player().controlActivo) << "the minotaur is held while he leaps";
      for (int i = 0; i < 60 && a.teseo->saltando; ++i) a.Frame();
      EXPECT_FALSE(a.teseo->saltando);
      EXPECT_TRUE(a.teseo->enRitmoTeseo2);
      EXPECT_EQ(a.tm().contTempo, 15) << "the next beat is a stanza's beat 0";
      const auto pista = a.tm().audioControl->tipoTurno;
      int runas = 0;
      for (int i = 0; i < 16; ++i) runas += game::TurnoEn(pista, i) == TipoSonido::Teseo;
      EXPECT_EQ(runas, 8) << "his second rhythm: eight beats a stanza";
    }
  }
  EXPECT_TRUE(golpeado);
  ASSERT_FALSE(a.teseo->gameObject().activeSelf()) << "two stomps and he is gone";
  EXPECT_EQ(a.teseo->saltosTeseo, 0);
  EXPECT_TRUE(a.teseo->gameObject().position() == centro + Vec3(9, 0, 0)) << "his last leap ends right of the centre";
  EXPECT_TRUE(a.mapa().EsPisable(centro + Vec3(9, 0, 0)));

  // The hand-over: his runes and spears gone, the thread a direct route, the arrow and
  // the new-item panel.
  for (int i = 0; i < 16; ++i) EXPECT_NE(game::TurnoEn(a.tm().audioControl->tipoTurno, i), TipoSonido::Teseo);
  for (auto& r : a.tm().listaBalas) EXPECT_FALSE(r && r->activada && r->tipoSonido == TipoSonido::Teseo);
  EXPECT_TRUE(a.hilo().hiloActivado);
  EXPECT_TRUE(a.hilo().modoPathFinding) << "a direct route to the exit";
  for (int i = 0; i < 45; ++i) a.Frame();
  EXPECT_TRUE(a.panelVisto || a.pantalla() == game::PantallaDeJuego::PopUpObjeto) << "the new-item panel";
  EXPECT_TRUE(a.flechaVista) << "the direction arrow";
  EXPECT_EQ(a.tm().displayBannerSuperior ? a.tm().displayBannerSuperior->hiloConseguido : false, true);

  // Close the panel and follow the route out.
  for (int i = 0; i < 30 * 5 && a.pantalla() != game::PantallaDeJuego::Juego; ++i) {
    if (a.tm().popUpNuevoObjeto && a.tm().popUpNuevoObjeto->panelDisponibleParaCerrar) a.Tap(eng::Key::Space);
    a.Frame();
  }
  ASSERT_EQ(a.pantalla(), game::PantallaDeJuego::Juego);
  const int antes = a.hilo().hiloRecorrido;
  int pasos = 0;
  for (; pasos < 60 && a.mapa().salaActual == game::SalaActual::Sala_0; ++pasos) {
    while (!a.player().controlActivo) a.Frame();
    const auto linea = a.hilo().Linea();
    ASSERT_GE(linea.size(), 2u);
    const Vec3 d = linea[1] - linea[0];
    int dir = -1;
    for (int k = 0; k < 4; ++k)
      if (d == kPasos[k]) dir = k;
    ASSERT_GE(dir, 0);
    a.Paso(kTeclas[dir]);
  }
  EXPECT_EQ(a.mapa().salaActual, game::SalaActual::Pasillo_0_1) << "the route leads into the corridor";
  EXPECT_GT(a.hilo().hiloRecorrido, antes) << "every step along the route collects a metre";
}

}  // namespace
