// The beat step: which screens let the beat run, the pause counters, the order in
// which the lists are handed the beat, entities added during a pass, the shared rune
// track and the clean-up of destroyed entities.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/TempoManager.h"
#include "tests/helpers/BeatTestDoubles.h"

namespace {

using beattest::Diario;
using beattest::EntidadDoble;
using game::PantallaDeJuego;
using game::TempoManager;
using game::TipoEntidadEnemiga;
using game::TipoSonido;

// Loads a scene of test doubles around the real registry and plays the beat by hand. The doubles
// write what they are asked to do into one shared diary, so a test can compare both which calls
// were made and their order.
class BeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.scenes.Add({"Juego", beattest::EscenaDeBeat(&diario), {}});
    e.scenes.LoadNow(0);
    tm = TempoManager::instance.get();
    ASSERT_NE(tm, nullptr);
    // The tests hand out the beats themselves: the registry never starts its timer.
    tm->SetEnabled(false);
    // The registry wakes on the initial menu, a screen on which no beat runs, so the tests must
    // switch to the game screen first.
    tm->pantallaDeJuego = PantallaDeJuego::Juego;
    // Starting from 5, the first tick that counts lands on beat 6, which is why so many expected
    // lines carry a 6.
    tm->contTempo = 5;
  }

  // Puts the entity straight into the registry's list for its kind, without a spawner. Entities of
  // one kind therefore act in the order in which a test creates them.
  EntidadDoble* Entidad(const std::string& nombre, TipoEntidadEnemiga tipo) {
    auto* ent = e.CreateObject(nombre)->AddComponent<EntidadDoble>();
    ent->diario = &diario;
    ent->tipoEntidadEnemiga = tipo;
    tm->ListaDe(tipo)->push_back(ent);
    return ent;
  }

  // One tick of the beat timer; returns what it did.
  Diario Tick() {
    // Emptied first, so the returned copy holds this tick's lines alone. Lines written by calls
    // made between ticks must be checked before the next tick.
    diario.clear();
    tm->FakeUpdate();
    return diario;
  }

  // The lines of the entities and the player only.
  static Diario Actuaron(const Diario& d) {
    // Drops the managers' lines by prefix: rfind with position 0 can match only at the start of
    // the string. What stays are the entities' and the player's lines, in their original order.
    Diario out;
    for (const auto& l : d)
      if (l.rfind("audio.", 0) != 0 && l.rfind("spawn.", 0) != 0 && l.rfind("cam.", 0) != 0) out.push_back(l);
    return out;
  }
  static bool Tiene(const Diario& d, const std::string& linea) {
    return std::find(d.begin(), d.end(), linea) != d.end();
  }

  eng::Engine e;
  Diario diario;
  TempoManager* tm = nullptr;
};

TEST_F(BeatTest, AfterReiniciarTempoAPosInicialTheNextBeatIsZeroAndStartsAStanza) {
  tm->ReiniciarTempoAPosInicial();
  // The counter is parked one step before the wrap: the next tick makes it 16, which becomes beat
  // 0.
  EXPECT_EQ(tm->contTempo, 15);
  EXPECT_EQ(beattest::Audio()->contTempo, 15);  // the beat marker went back too
  Entidad("Enemigo", TipoEntidadEnemiga::Enemigo);
  Diario d = Tick();
  EXPECT_EQ(tm->contTempo, 0);
  EXPECT_EQ(beattest::Spawn()->contEstrofas, 1);
  // The stanza is counted and the respawns checked before any entity acts.
  auto comprobar = std::find(d.begin(), d.end(), "spawn.Comprobar 1");
  // An entity's line reads name, beat, and the number of the rune sound found on the track at that
  // beat. Here the beat is 0 and the rune is Empty, also 0.
  auto enemigo = std::find(d.begin(), d.end(), "Enemigo 0 0");
  ASSERT_NE(comprobar, d.end());
  ASSERT_NE(enemigo, d.end());
  EXPECT_LT(comprobar, enemigo);
  // Fifteen ticks go from beat 0 to beat 15 without a new stanza. The sixteenth wraps to 0 and
  // counts the second one.
  for (int i = 0; i < 15; ++i) Tick();
  EXPECT_EQ(beattest::Spawn()->contEstrofas, 1);
  Tick();
  EXPECT_EQ(tm->contTempo, 0);
  EXPECT_EQ(beattest::Spawn()->contEstrofas, 2);
}

// The tick that brings the pause counter to zero already runs the beat, so a pause of 4 holds
// three ticks and the fourth counts. Lengths 1 and 0 therefore hold nothing, and the sign of the
// length makes no difference.
TEST_F(BeatTest, AWorldPauseOfNBeatsHoldsNMinusOneTicks) {
  struct Caso {
    const char* nombre;
    std::function<void(TempoManager&)> pausa;
    int ticksRetenidos;
  };
  const std::vector<Caso> casos = {
      {"PausarTempo(4)", [](TempoManager& t) { t.PausarTempo(4); }, 3},
      {"PausarTempo(8)", [](TempoManager& t) { t.PausarTempo(8); }, 7},
      {"PausarTempo(1)", [](TempoManager& t) { t.PausarTempo(1); }, 0},
      {"PausarTempo(0)", [](TempoManager& t) { t.PausarTempo(0); }, 0},
      {"MatarEnemigo(4)", [](TempoManager& t) { t.MatarEnemigo(4); }, 3},
      {"MatarEnemigo(-4)", [](TempoManager& t) { t.MatarEnemigo(-4); }, 3},
      // A length given with the wrong sign still ends instead of holding for ever.
      {"PausarTempo(-3)", [](TempoManager& t) { t.PausarTempo(-3); }, 2},
      {"tempoPausado = 5", [](TempoManager& t) { t.tempoPausado = 5; }, 4},
  };
  Entidad("Enemigo", TipoEntidadEnemiga::Enemigo);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    tm->contTempo = 5;
    c.pausa(*tm);
    for (int k = 0; k < c.ticksRetenidos; ++k) {
      Diario d = Tick();
      EXPECT_EQ(tm->contTempo, 5);
      // A held tick must hand the enemy neither the old beat nor the next one.
      EXPECT_FALSE(Tiene(d, "Enemigo 5 0") || Tiene(d, "Enemigo 6 0"));
    }
    Diario d = Tick();
    EXPECT_EQ(tm->contTempo, 6);
    EXPECT_TRUE(Tiene(d, "Enemigo 6 0"));
    // The counter has to end at exactly zero, or the rest of this pause would leak into the next
    // row of the table.
    EXPECT_EQ(tm->tempoPausado, 0);
  }
}

TEST_F(BeatTest, TheBeatCounterAlwaysLandsIn0To15) {
  // The counter is raised by one and then brought into the range by a modulo that never goes
  // negative: -5 becomes -4, which is 12, and 20 becomes 21, which is 5.
  for (auto [antes, despues] : std::vector<std::pair<int, int>>{{15, 0}, {-1, 0}, {-5, 12}, {20, 5}}) {
    tm->contTempo = antes;
    Tick();
    EXPECT_EQ(tm->contTempo, despues) << antes;
  }
}

TEST_F(BeatTest, KillingAnEnemyPlaysItsSoundAndTheCameraEffect) {
  tm->MatarEnemigo(4);
  // The pause is stored as a negative count although the length was given as a positive one.
  EXPECT_EQ(tm->tempoPausado, -4);
  EXPECT_EQ(diario, (Diario{"audio.EnemigoMuerto", "cam.MatarEnemigo"}));
}

TEST_F(BeatTest, DuringAWorldPauseThePlayerStillTakesHisBeatOnTheSameCount) {
  Entidad("Bala", TipoEntidadEnemiga::Bala);
  // The track begins as already prepared, and the three held ticks together may log just one stop.
  beattest::Audio()->rondaPreparada = true;
  tm->PausarTempo(4);
  for (int k = 0; k < 3; ++k) {
    Diario d = Tick();
    // The player is handed 5 on each held tick because the counter does not move, while the bullet
    // gets nothing.
    EXPECT_EQ(Actuaron(d), Diario{"player 5"});
    // The scheduled beat sounds stop on the first held beat only.
    EXPECT_EQ(std::count(d.begin(), d.end(), "audio.Pausar"), k == 0 ? 1 : 0);
  }
  Diario d = Tick();
  EXPECT_EQ(Actuaron(d), (Diario{"Bala 6 0", "player 6"}));
  EXPECT_TRUE(Tiene(d, "audio.Reanudar"));  // the first counted beat schedules the track again
}

// Unlike a plain world pause, this one silences the player as well. Both are held for seven ticks
// and come back together on the eighth, which is the first to advance the counter.
TEST_F(BeatTest, CompletarSalaFXHoldsWorldAndPlayerForSevenTicks) {
  Entidad("Trampa", TipoEntidadEnemiga::Trampa);
  tm->CompletarSalaFX();
  EXPECT_FALSE(beattest::Player()->controlActivo);
  EXPECT_TRUE(Tiene(diario, "audio.Puerta"));
  // std::to_string writes a float with six decimals, so the expected line ends in 0.075000.
  EXPECT_TRUE(Tiene(diario, "cam.Shake " + std::to_string(0.075f)));
  for (int k = 0; k < 7; ++k) {
    Diario d = Tick();
    EXPECT_TRUE(Actuaron(d).empty()) << "tick " << k + 1;
    EXPECT_EQ(tm->contTempo, 5);
  }
  // Seven held ticks are not enough to give control back; that comes with the player's own beat on
  // the eighth.
  EXPECT_FALSE(beattest::Player()->controlActivo);
  Diario d = Tick();
  EXPECT_EQ(Actuaron(d), (Diario{"Trampa 6 0", "player 6"}));
  EXPECT_TRUE(beattest::Player()->controlActivo);  // the player's beat hands control back
}

// The player's pause follows the same rule as the world's: a length of 3 skips him on two ticks
// and the third reaches him. The world's count goes on meanwhile, so he rejoins at beat 8 and does
// not receive 6 and 7 later.
TEST_F(BeatTest, PausarTempoPlayerHoldsOnlyThePlayer) {
  Entidad("Enemigo", TipoEntidadEnemiga::Enemigo);
  tm->PausarTempoPlayer(3);
  EXPECT_FALSE(beattest::Player()->controlActivo);
  EXPECT_EQ(Actuaron(Tick()), Diario{"Enemigo 6 0"});
  EXPECT_EQ(Actuaron(Tick()), Diario{"Enemigo 7 0"});
  EXPECT_EQ(Actuaron(Tick()), (Diario{"Enemigo 8 0", "player 8"}));
  // A length of zero hands control back within the call itself, without waiting for a tick.
  tm->PausarTempoPlayer(0);
  EXPECT_TRUE(beattest::Player()->controlActivo);
  EXPECT_EQ(tm->tempoPlayerPausado, 0);
}

// Advancing the beat and letting entities act are separate decisions: Intro and RuneSwap move the
// counter and play the track, yet neither the bat nor the player is called. Being a menu is a
// third, independent property, since RuneSwap is a menu where the beat runs.
TEST_F(BeatTest, EachScreenDecidesWhatATickDoes) {
  struct Fila {
    PantallaDeJuego pantalla;
    bool avanza, actuan, menu;
  };
  const std::vector<Fila> tabla = {
      {PantallaDeJuego::Juego, true, true, false},
      {PantallaDeJuego::Intro, true, false, false},
      {PantallaDeJuego::MenuInicial, false, false, true},
      {PantallaDeJuego::PopUpObjeto, false, false, true},
      {PantallaDeJuego::Pausa, false, false, true},
      {PantallaDeJuego::RuneSwap, true, false, true},
      {PantallaDeJuego::GameOver, false, false, true},
      {PantallaDeJuego::Cinematica, false, false, false},
      {PantallaDeJuego::ConfirmarSalir, false, false, false},
  };
  // A screen added to the enumeration without a row here fails at this point.
  ASSERT_EQ(tabla.size(), static_cast<size_t>(game::CantidadDe<PantallaDeJuego>()));
  Entidad("Bat", TipoEntidadEnemiga::Bat);
  for (const auto& f : tabla) {
    SCOPED_TRACE(std::string(game::Nombre(f.pantalla)));
    EXPECT_EQ(TempoManager::HayMovimientoRitmico(f.pantalla), f.avanza);
    EXPECT_EQ(TempoManager::EsPantallaDeMenu(f.pantalla), f.menu);
    // A bullet destroyed at once leaves a dead reference in its list. Whether that entry is gone
    // after the tick shows if the clean-up ran on this screen.
    auto* muerta = Entidad("Muerta", TipoEntidadEnemiga::Bala);
    e.DestroyImmediate(&muerta->gameObject());
    tm->pantallaDeJuego = f.pantalla;
    tm->contTempo = 5;
    beattest::Audio()->rondaPreparada = true;
    Diario d = Tick();
    EXPECT_EQ(tm->contTempo, f.avanza ? 6 : 5);
    EXPECT_EQ(Tiene(d, "audio.FakeUpdate 6"), f.avanza);  // the track plays
    EXPECT_EQ(Actuaron(d), f.actuan ? (Diario{"Bat 6 0", "player 6"}) : Diario{});
    EXPECT_EQ(tm->listaBalas.empty(), f.avanza);  // cleaned only where the beat runs
    EXPECT_EQ(Tiene(d, "audio.Pausar"), !f.avanza);
    // The tick above has already stopped the track, so a further one must write nothing at all.
    // The counters are set to values that a running beat would have changed.
    if (!f.avanza) {
      // Once stopped, later ticks change nothing, the pause counters included.
      tm->tempoPausado = -3;
      tm->tempoPlayerPausado = -2;
      EXPECT_TRUE(Tick().empty());
      EXPECT_EQ(tm->tempoPausado, -3);
      EXPECT_EQ(tm->tempoPlayerPausado, -2);
      EXPECT_EQ(tm->contTempo, 5);
      tm->tempoPausado = tm->tempoPlayerPausado = 0;
    }
    // On screens without beat the dead bullet is still listed, and it would spoil the check of the
    // next row.
    tm->listaBalas.clear();
  }
}

// The lists are walked as bullets, bats, traps, enemies, and the player comes last. An entity
// added to a list still being walked acts in the same pass, and one added to a list already
// finished waits for the next beat.
TEST_F(BeatTest, ListsAreWalkedInOrderAndEntitiesAddedDuringThePassWaitOrNot) {
  Entidad("Bala", TipoEntidadEnemiga::Bala);
  Entidad("Bat", TipoEntidadEnemiga::Bat);
  Entidad("Trampa", TipoEntidadEnemiga::Trampa);
  auto* tirador = Entidad("Tirador", TipoEntidadEnemiga::Enemigo);
  // On its first beat the shooter fires a bullet (bullets were walked already) and
  // brings in a new enemy (the enemies' list is being walked).
  tirador->alRecibirBeat = [&] {
    tirador->alRecibirBeat = nullptr;
    Entidad("BalaNueva", TipoEntidadEnemiga::Bala);
    Entidad("EnemigoNuevo", TipoEntidadEnemiga::Enemigo);
  };
  EXPECT_EQ(Actuaron(Tick()),
            (Diario{"Bala 6 0", "Bat 6 0", "Trampa 6 0", "Tirador 6 0", "EnemigoNuevo 6 0", "player 6"}));
  // The new bullet missed beat 6 and now acts right after the old one, because it was appended to
  // the same list.
  EXPECT_EQ(Actuaron(Tick()), (Diario{"Bala 7 0", "BalaNueva 7 0", "Bat 7 0", "Trampa 7 0", "Tirador 7 0",
                                      "EnemigoNuevo 7 0", "player 7"}));
}

TEST_F(BeatTest, PooledEntitiesAreHandedTheBeatToo) {
  auto* dormida = Entidad("Dormida", TipoEntidadEnemiga::Enemigo);
  // Being in the list is what counts for the beat; switching the object off does not take it out.
  dormida->gameObject().SetActive(false);
  EXPECT_TRUE(Tiene(Tick(), "Dormida 6 0"));
}

TEST_F(BeatTest, EntitiesReadTheRuneTrackItselfSoAChangeDuringThePassIsSeen) {
  // A reference to the audio manager's own track, not a copy, so that writes made here reach the
  // entities.
  auto& pista = *beattest::Audio()->tipoTurno;
  pista[6] = TipoSonido::Fire;
  auto* teseo = Entidad("Teseo", TipoEntidadEnemiga::Enemigo);
  Entidad("Otro", TipoEntidadEnemiga::Enemigo);
  teseo->alRecibirBeat = [&] { pista[6] = TipoSonido::Laser; };
  Diario d = Tick();
  // The registry and the audio manager hold the same track object. With a copy, the change made
  // halfway through the pass would not be seen.
  EXPECT_EQ(tm->tipoTurno.get(), beattest::Audio()->tipoTurno.get());
  // Fire is number 1 and Laser number 3. The first enemy reads beat 6 before its own hook changes
  // the rune, the second one after it.
  EXPECT_TRUE(Tiene(d, "Teseo 6 1"));
  EXPECT_TRUE(Tiene(d, "Otro 6 3"));
}

TEST_F(BeatTest, TheTrackIsToldToPrepareEachQuarterAndToResumeWhenStopped) {
  tm->ReiniciarTempoAPosInicial();
  // With no round prepared, the first tick has to start the track again, hence the single Reanudar
  // at the head of the expected list.
  beattest::Audio()->rondaPreparada = false;
  Diario todo;
  for (int i = 0; i < 16; ++i) {
    Diario d = Tick();
    // Each tick empties the diary, so the lines of the whole stanza are gathered here. The track
    // is told to prepare on the last beat of each quarter: 3, 7, 11 and 15.
    todo.insert(todo.end(), d.begin(), d.end());
  }
  Diario audio;
  for (const auto& l : todo)
    if (l.rfind("audio.Preparar", 0) == 0 || l == "audio.Reanudar") audio.push_back(l);
  EXPECT_EQ(audio, (Diario{"audio.Reanudar", "audio.Preparar 3", "audio.Preparar 7", "audio.Preparar 11",
                           "audio.Preparar 15"}));
}

TEST_F(BeatTest, WithoutManagersTheBeatStillRunsAndCallsNothing) {
  // Removes each of the managers that the registry calls. The calls below must then do their own
  // work and skip the missing ones.
  e.DestroyImmediate(e.FindRoot("AudioControl"));
  e.DestroyImmediate(e.FindRoot("Player"));
  e.DestroyImmediate(e.FindRoot("SpawnController"));
  e.DestroyImmediate(e.FindRoot("Camara"));
  Entidad("Enemigo", TipoEntidadEnemiga::Enemigo);
  tm->MatarEnemigo(1);
  tm->CompletarSalaFX();
  tm->PausarTempoPlayer(0);
  tm->ReiniciarTempoAPosInicial();
  // The kill and the finished room left pauses behind, which would hold the first ticks of the
  // loop.
  tm->tempoPausado = tm->tempoPlayerPausado = 0;
  // From 15, the first tick lands on 0 and the seventeenth lands on 0 again, so a full stanza and
  // its wrap run without managers.
  for (int i = 0; i < 17; ++i) {
    Diario d = Tick();
    EXPECT_EQ(d, Diario{"Enemigo " + std::to_string(tm->contTempo) + " 0"});
  }
  EXPECT_EQ(tm->contTempo, 0);
}

TEST_F(BeatTest, DestroyedEntitiesLeaveTheirListAtTheEndOfTheNextCleaningTick) {
  auto* a = Entidad("A", TipoEntidadEnemiga::Enemigo);
  Entidad("B", TipoEntidadEnemiga::Enemigo);
  // A destroy waits for the end of the frame: until then A is present and acts.
  e.Destroy(&a->gameObject());
  EXPECT_TRUE(Tiene(Tick(), "A 6 0"));
  EXPECT_EQ(tm->listaEnemigos.size(), 2u);
  // The end of this frame carries out the destroy. A's entry stays in the list but now refers to
  // nothing.
  e.Frame(1.0 / 30);
  // Not on a screen without beat...
  tm->pantallaDeJuego = PantallaDeJuego::Pausa;
  Tick();
  EXPECT_EQ(tm->listaEnemigos.size(), 2u);
  // ...but at the end of the next tick that runs, without being called.
  tm->pantallaDeJuego = PantallaDeJuego::Juego;
  Diario d = Tick();
  EXPECT_EQ(Actuaron(d), (Diario{"B 7 0", "player 7"}));
  ASSERT_EQ(tm->listaEnemigos.size(), 1u);
  EXPECT_EQ(tm->listaEnemigos[0]->gameObject().name, "B");
}

TEST_F(BeatTest, BorrarNulosDeListasKeepsTheOrderOfWhatIsLeft) {
  std::vector<EntidadDoble*> trampas;
  for (int i = 0; i < 6; ++i) trampas.push_back(Entidad("T" + std::to_string(i), TipoEntidadEnemiga::Trampa));
  // The list becomes T0, T1, empty, T2, T3, T4, T5. With the three destroyed traps, the entries to
  // drop lie at the start, in the middle and at the end, and include a reference that was never
  // set.
  tm->listaTrampas.insert(tm->listaTrampas.begin() + 2, eng::Ref<game::EntidadEnemiga>());
  e.DestroyImmediate(&trampas[0]->gameObject());
  e.DestroyImmediate(&trampas[3]->gameObject());
  e.DestroyImmediate(&trampas[5]->gameObject());
  tm->BorrarNulosDeListas();
  std::vector<std::string> quedan;
  for (auto& r : tm->listaTrampas) quedan.push_back(r->gameObject().name);
  EXPECT_EQ(quedan, (std::vector<std::string>{"T1", "T2", "T4"}));
}

TEST_F(BeatTest, AlgunBatEnCasillaLooksForActiveBatsOnTheTile) {
  auto* bat = Entidad("Bat", TipoEntidadEnemiga::Bat);
  bat->pos = {2, 3, 0};
  auto* enemigo = Entidad("Enemigo", TipoEntidadEnemiga::Enemigo);
  enemigo->pos = {4, 4, 0};
  // An empty reference can stay in the list until the next clean-up, so the search has to step
  // over it.
  tm->listaBats.push_back(eng::Ref<game::EntidadEnemiga>());
  EXPECT_TRUE(tm->AlgunBatEnCasilla({2, 3, 0}));
  // Positions are compared with a small tolerance: a difference of about 0.000001 is the same
  // tile, 0.0001 is not.
  EXPECT_TRUE(tm->AlgunBatEnCasilla({2, 3.000001f, 0}));  // the engine's "stands on"
  EXPECT_FALSE(tm->AlgunBatEnCasilla({2, 3.0001f, 0}));
  EXPECT_FALSE(tm->AlgunBatEnCasilla({4, 4, 0}));  // not a bat
  // A bat that is switched off stays in the list and still gets the beat, but it no longer
  // occupies its tile.
  bat->gameObject().SetActive(false);
  EXPECT_FALSE(tm->AlgunBatEnCasilla({2, 3, 0}));
}

TEST_F(BeatTest, RestartingTheRunAndTheStanzaResetTheirCounters) {
  Entidad("Enemigo", TipoEntidadEnemiga::Enemigo);
  Entidad("Bala", TipoEntidadEnemiga::Bala);
  Tick();
  tm->tempoPausado = -3;
  tm->ReiniciarEstrofa();
  EXPECT_EQ(tm->tempoPausado, 0);
  EXPECT_EQ(tm->SyncTempo(), 0);
  tm->tempoPausado = -2;
  tm->tempoPlayerPausado = -2;
  tm->contTempo = 9;
  // Goes further than the stanza's reset: it also clears the player's pause, empties the lists and
  // returns to the initial menu.
  tm->ReiniciamosVariables();
  EXPECT_EQ(tm->pantallaDeJuego, PantallaDeJuego::MenuInicial);
  EXPECT_EQ(tm->tempoPausado, 0);
  EXPECT_EQ(tm->tempoPlayerPausado, 0);
  EXPECT_EQ(tm->contTempo, 0);
  EXPECT_TRUE(tm->listaEnemigos.empty() && tm->listaBalas.empty());
  // The registry must let go of the shared track and take an empty one. Clearing it through the
  // shared pointer would wipe the audio manager's 16 beats too.
  EXPECT_TRUE(tm->tipoTurno->empty());
  EXPECT_EQ(beattest::Audio()->tipoTurno->size(), 16u);  // the track itself is left alone
}

}  // namespace
