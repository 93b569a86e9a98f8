// Theseus on a real room: his step rules, his aim, which beats he throws and steps on,
// and his two leaps with what each one changes.
#include <gtest/gtest.h>

#include <map>

#include "content/thread/HiloBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/IATeseo.h"
#include "game/enemies/IABala.h"
#include "game/rhythm/AudioControl.h"
#include "game/thread/HiloGenerator.h"
#include "tests/helpers/EnemyTestScene.h"

namespace {

using enemytest::Escena;
using enemytest::Sala;
using eng::Vec3;
using game::IATeseo;
using game::TipoSonido;

// A walled hall of 13 × 11 tiles (x 0..12, y 0..10) centred on (6, 5), the player's
// spawn at (2, 2), Theseus ('t', slot 0) where asked; `marcas` adds walls.
std::string Salon(Vec3 teseo, const std::map<std::pair<int, int>, char>& marcas = {},
                  const std::string& cabecera = "") {
  std::vector<std::string> plano;
  // Rows go from y 10 down, since the plan lists the top row first.
  for (int y = 10; y >= 0; --y) {
    std::string fila;
    for (int x = 0; x <= 12; ++x) {
      char c = (x == 0 || x == 12 || y == 0 || y == 10) ? '#' : '.';
      if (x == 2 && y == 2) c = 'S';
      if (x == static_cast<int>(teseo.x) && y == static_cast<int>(teseo.y)) c = 't';
      // Marks are applied last, so one placed on the spawn or on his tile replaces it.
      if (auto it = marcas.find({x, y}); it != marcas.end()) c = it->second;
      fila += c;
    }
    plano.push_back(fila);
  }
  return Sala("Sala_0", "origen: 0 10\ncentroSala: 6 5\nestrofasParaRespawn: 0\nenemigo t: Teseo 0\n" + cabecera, plano,
              0);
}

// Callers assert that the result is not null before they use it.
IATeseo* ElTeseo(Escena& s) { return s.Primera<IATeseo>(s.tm->listaEnemigos); }

// The rune track's manager, so his rhythm and his runes reach the track.
void ConPista(Escena& s) {
  auto* audio = s.e.CreateObject("AudioControl")->AddComponent<game::AudioControl>();
  // Call this before Pista, which hands the runes to the manager only if the registry already has
  // one.
  audio->GORitmo = s.e.CreateObject("Ritmo");
  s.driver.RunFrames(1);
}

// The track: through the rune track's manager when there is one (the registry's list
// follows it on every beat).
void Pista(Escena& s, const std::vector<std::pair<int, TipoSonido>>& runas) {
  s.Pista(runas);
  // The registry's list is filled first because that same list is then passed on to the manager.
  if (game::AudioControl* a = s.tm->audioControl.get()) a->PonerRitmoPropio(*s.tm->tipoTurno);
}

TEST(IATeseo, StepRulesTryTheirDirectionsInOrder) {
  struct Caso {
    Vec3 player, teseo;
    std::vector<int> dirs;  // 0 up, 1 right, 2 down, 3 left
    const char* que;
  };
  // Rule 3 adds down when |player y| - |his y| < |player x| - |his x|. For (9, 5) against (6, 5)
  // that is 0 < 3, so down is tried; for (2, 5) it is 0 < -4, so it is not. Rule 4 comes last and
  // goes toward the player's side, or right when both share a column.
  const Caso casos[] = {
      {{4, 8, 0}, {4, 5, 0}, {2, 1}, "same column, the player above: down, away from him"},
      {{4, 2, 0}, {4, 5, 0}, {0, 2, 1}, "same column, the player below: up, then rule 3 down"},
      {{2, 5, 0}, {6, 5, 0}, {1, 3}, "same row, the player left: right, then rule 4 left"},
      {{9, 5, 0}, {6, 5, 0}, {3, 2, 1}, "same row, the player right: left, rule 3 down, rule 4 right"},
      {{0, 0, 0}, {1, 5, 0}, {2, 3}, "|0| - |5| < |0| - |1|: down first, not left"},
      {{8, 9, 0}, {2, 3, 0}, {1}, "the absolute values grow the other way: rule 4 alone"},
      {{-5, 1, 0}, {2, 3, 0}, {2, 3}, "negative coordinates count by their absolute value"},
  };
  for (const Caso& c : casos) EXPECT_EQ(IATeseo::DireccionesDePaso(c.player, c.teseo), c.dirs) << c.que;
}

TEST(IATeseo, AimTakesTheFartherAxisAndTiesGoHorizontal) {
  struct Caso {
    Vec3 player;
    Vec3 delta;
    float grados;
    const char* que;
  };
  const Vec3 t{6, 5, 0};
  // The angles turn counter-clockwise from a spear that points left: 0 left, 90 down, 180 right,
  // 270 up. For (9, 6) the distances are 3 across and 1 up, so it goes right; (8, 7) ties at 2 and
  // 2.
  const Caso casos[] = {
      {{9, 6, 0}, {1, 0, 0}, 180, "right"},
      {{1, 4, 0}, {-1, 0, 0}, 0, "left"},
      {{7, 9, 0}, {0, 1, 0}, 270, "up"},
      {{5, 1, 0}, {0, -1, 0}, 90, "down"},
      {{8, 7, 0}, {1, 0, 0}, 180, "a diagonal goes horizontal"},
      {{6, 5, 0}, {1, 0, 0}, 180, "on his tile: right"},
  };
  for (const Caso& c : casos) {
    Vec3 d;
    // No case expects -1, so an angle that was never written shows up as a failure.
    float g = -1;
    IATeseo::ApuntarLanza(t, c.player, &d, &g);
    EXPECT_TRUE(d.ExactlyEqual(c.delta)) << c.que;
    EXPECT_EQ(g, c.grados) << c.que;
  }
}

TEST(IATeseo, ThreeBeatsOfHisRuneGiveOneThrowAndTwoStepsAwayFromThePlayer) {
  Escena s({Salon({6, 5, 0})});
  IATeseo* t = ElTeseo(s);
  ASSERT_NE(t, nullptr);
  s.Pisar({2, 5, 0});  // in his row, to his left
  // Three runes in one stanza separate the two uses of a rune: the first is spent on the throw,
  // the later ones on steps.
  Pista(s, {{2, TipoSonido::Teseo}, {6, TipoSonido::Teseo}, {10, TipoSonido::Teseo}});
  s.BeatHasta(0);  // stanza 1
  s.BeatHasta(2);
  ASSERT_EQ(s.Activas<game::IABala>(s.tm->listaBalas).size(), 1u) << "a throw on the first";
  game::IABala* lanza = s.Activas<game::IABala>(s.tm->listaBalas)[0];
  EXPECT_EQ(lanza->idEnemigo, "Teseo") << "the death key names him";
  EXPECT_TRUE(lanza->gameObject().position().ExactlyEqual(Vec3(5, 5, 0))) << "from the tile toward the player";
  EXPECT_TRUE(t->pos.ExactlyEqual(Vec3(6, 5, 0)));
  EXPECT_EQ(t->spr->sprite, t->sprites[1]) << "the throwing picture";
  s.BeatHasta(6);
  EXPECT_TRUE(t->pos.ExactlyEqual(Vec3(7, 5, 0))) << "a step away along the row";
  EXPECT_EQ(t->spr->sprite, t->sprites[0]) << "idle again four beats after the throw";
  s.BeatHasta(10);
  EXPECT_TRUE(t->pos.ExactlyEqual(Vec3(8, 5, 0))) << "and another";
  EXPECT_EQ(s.Activas<game::IABala>(s.tm->listaBalas).size(), 1u) << "no second throw in the stanza";
  EXPECT_EQ(t->lanzasDeTeseo.size(), 1u);
}

TEST(IATeseo, ActiveStanzasFollowTheStanzasBetweenThrows) {
  struct Caso {
    int entre;
    std::vector<int> activas;
  };
  // The first throw falls in stanza 1 and the next ones follow at the given distance: with 3 that
  // is 1, 1 + 3 = 4 and 4 + 3 = 7.
  const Caso casos[] = {{3, {1, 4, 7}}, {2, {1, 3, 5, 7}}, {1, {1, 2, 3, 4, 5, 6, 7}}};
  for (const Caso& c : casos) {
    Escena s({Salon({6, 5, 0})});
    IATeseo* t = ElTeseo(s);
    ASSERT_NE(t, nullptr);
    t->estrofasEntreDisparos = c.entre;
    s.Pisar({2, 2, 0});
    Pista(s, {{4, TipoSonido::Teseo}});
    std::vector<int> activas;
    for (int estrofa = 1; estrofa <= 7; ++estrofa) {
      s.BeatHasta(0);
      // Read after beat 0 and compared after beat 4, the only beat with a rune, so a change means
      // he threw in this stanza.
      const int antes = t->ultimaEstrofaDisparo;
      s.BeatHasta(4);
      if (t->ultimaEstrofaDisparo != antes) activas.push_back(t->estrofaActual);
    }
    EXPECT_EQ(activas, c.activas) << "estrofasEntreDisparos " << c.entre;
  }
}

TEST(IATeseo, ABlockedStepFallsThroughAndHeNeverStepsOntoThePlayer) {
  // In the player's column with the tile below him walled: rule 1 fails, rule 2 does
  // not apply, rule 3 (|8| - |5| < |6| - |6| is false) neither, rule 4 goes right.
  Escena s({Salon({6, 5, 0}, {{{6, 4}, '#'}})});
  IATeseo* t = ElTeseo(s);
  ASSERT_NE(t, nullptr);
  s.Pisar({6, 8, 0});
  // The step is called directly, so neither the stanza nor the runes decide whether he moves.
  t->BuscarMovimientoTeseo();
  EXPECT_TRUE(t->pos.ExactlyEqual(Vec3(7, 5, 0)));
  // The player on the only tile he would take: he stays.
  s.Pisar({8, 5, 0});
  t->MoverATeseo(1);
  EXPECT_TRUE(t->pos.ExactlyEqual(Vec3(7, 5, 0)));
  EXPECT_FALSE(s.Muerto());
}

// Frames until his leap ends (at most three seconds).
void Aterrizar(Escena& s, IATeseo* t) {
  // The bound keeps a leap that never ends from hanging the test; the checks that follow then fail
  // instead.
  for (int i = 0; i < 90 && t->saltando; ++i) s.driver.RunFrames(1);
}

TEST(IATeseo, TheFirstHitLeapsToTheMirroredTileAndSwitchesToTheSecondRhythm) {
  struct Caso {
    Vec3 teseo;
    std::map<std::pair<int, int>, char> muros;
    Vec3 destino;
    const char* que;
  };
  // The mirrored tile is twice the centre minus his own: (12 - 9, 10 - 7) = (3, 3). From the
  // centre itself the mirror is his own tile, where the player now stands, so the search moves up
  // to (6, 6).
  const Caso casos[] = {
      {{9, 7, 0}, {}, {3, 3, 0}, "the tile mirrored through the centre"},
      {{9, 7, 0}, {{{3, 3}, '#'}}, {3, 4, 0}, "walled: the search tries up first"},
      {{9, 7, 0}, {{{3, 3}, '#'}, {{3, 4}, '#'}}, {4, 3, 0}, "then right"},
      {{6, 5, 0}, {}, {6, 6, 0}, "on the centre: never onto the player who stomped him"},
  };
  for (const Caso& c : casos) {
    Escena s({Salon(c.teseo, c.muros)});
    IATeseo* t = ElTeseo(s);
    ASSERT_NE(t, nullptr);
    ConPista(s);
    Pista(s, {{2, TipoSonido::Teseo}});
    // The hit comes in the middle of a stanza, so the counter found at 15 after the landing must
    // have been set by the leap.
    s.BeatHasta(5);
    // Putting the player on his tile is what counts as a hit.
    s.Pisar(c.teseo);
    EXPECT_TRUE(t->saltando) << c.que;
    EXPECT_TRUE(t->intocable);
    EXPECT_EQ(t->saltosTeseo, 1);
    EXPECT_EQ(s.tm->tempoPausado, -8) << "the world waits";
    EXPECT_EQ(s.tm->tempoPlayerPausado, -10) << "the player is held";
    s.Pisar(c.teseo);
    EXPECT_EQ(t->saltosTeseo, 1) << "a touch in the air is ignored";
    // Fifteen frames reach mid-leap, so a whole leap takes about thirty, well within the limit of
    // Aterrizar. The tolerance allows for a frame or so beside the peak.
    s.driver.RunFrames(15);
    EXPECT_NEAR(t->gameObject().localScale().x, 3, 0.35) << "three times his size at mid-leap";
    Aterrizar(s, t);
    EXPECT_TRUE(t->gameObject().position().ExactlyEqual(c.destino)) << c.que;
    EXPECT_TRUE(t->pos.ExactlyEqual(c.destino));
    EXPECT_EQ(t->gameObject().localScale().x, 1);
    EXPECT_FALSE(t->intocable);
    EXPECT_TRUE(t->enRitmoTeseo2);
    // A stanza has beats 0 to 15, so from 15 the count wraps to 0.
    EXPECT_EQ(s.tm->contTempo, 15) << "the next beat is beat 0";
    EXPECT_EQ(s.tm->tempoPausado, -8);
    EXPECT_EQ(*s.tm->tipoTurno, t->ritmosTeseo.ritmoTeseo2) << "his second rhythm on the track";
  }
}

TEST(IATeseo, TheLastHitLeapsRightOfTheCentreClearsHisRunesAndSpearsAndDropsTheThread) {
  Escena s({Salon({3, 5, 0})});
  game::HiloGenerator* hilo = content::BuildHilo(s.e);
  ConPista(s);
  IATeseo* t = ElTeseo(s);
  ASSERT_NE(t, nullptr);
  t->saltosTeseo = 1;  // the scene may make the first hit the last
  s.Pisar({8, 5, 0});
  // Beat 2 gives him a spear to lose, his rune on 9 is still to come when he is hit, and the Fire
  // rune shows that only his own are removed.
  Pista(s, {{2, TipoSonido::Teseo}, {9, TipoSonido::Teseo}, {12, TipoSonido::Fire}});
  s.BeatHasta(0);
  s.BeatHasta(2);
  ASSERT_EQ(t->lanzasDeTeseo.size(), 1u);
  // The pointer is taken before the hit because the leap empties the list; the spear itself is
  // switched off, not destroyed, and can still be read afterwards.
  game::EntidadEnemiga* lanza = t->lanzasDeTeseo[0].get();
  s.Pisar({3, 5, 0});
  EXPECT_TRUE(t->saltando);
  EXPECT_EQ(t->spr->sortingLayerName, IATeseo::kCapaSaltoFinal) << "over the black bands";
  EXPECT_EQ(s.tm->tempoPausado, -4);
  EXPECT_FALSE(lanza->activada) << "his spears vanish";
  EXPECT_TRUE(t->lanzasDeTeseo.empty());
  for (int i = 0; i < 16; ++i) EXPECT_NE((*s.tm->tipoTurno)[static_cast<size_t>(i)], TipoSonido::Teseo);
  EXPECT_EQ((*s.tm->tipoTurno)[12], TipoSonido::Fire) << "the other runes stay";
  Aterrizar(s, t);
  // 6 + 9 = 15, beyond the hall's right wall at x 12.
  EXPECT_TRUE(t->gameObject().position().ExactlyEqual(Vec3(15, 5, 0))) << "nine tiles right of the centre";
  EXPECT_FALSE(t->gameObject().activeSelf()) << "he falls";
  // The layer used for the leap is put back even though he is now switched off.
  EXPECT_EQ(t->spr->sortingLayerName, "Default");
  EXPECT_TRUE(hilo->hiloActivado) << "the thread is dropped";
  EXPECT_TRUE(hilo->modoPathFinding);
  EXPECT_TRUE(hilo->mostrandoFlechaDireccional);
  EXPECT_TRUE(s.spawner->listaRespawneo.empty()) << "Theseus never comes back";
}

// The values fit 3 - 4 × |t - 0.5|, with t running from 0 at take-off to 1 at landing.
TEST(IATeseo, LeapScaleGrowsToThreeAtMidLeap) {
  EXPECT_FLOAT_EQ(IATeseo::EscalaSalto(0), 1);
  EXPECT_FLOAT_EQ(IATeseo::EscalaSalto(0.25f), 2);
  EXPECT_FLOAT_EQ(IATeseo::EscalaSalto(0.5f), 3);
  EXPECT_FLOAT_EQ(IATeseo::EscalaSalto(0.75f), 2);
  EXPECT_FLOAT_EQ(IATeseo::EscalaSalto(1), 1);
}

}  // namespace
