// The registry: one per process across scene reloads, filled by the managers in their
// creation step, with one beat timer.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "game/core/TempoManager.h"
#include "tests/helpers/BeatTestDoubles.h"

namespace {

using game::TempoManager;

// Made right after the registry, so its Start is the first of the scene's: notes
// whether the registry already pointed at this scene's rune track by then.
class Sonda : public eng::Behaviour {
 public:
  bool* audioDeEstaEscena = nullptr;
  void Start() override {
    auto* tm = TempoManager::instance.get();
    eng::GameObject* audio = engine().FindRoot("AudioControl");
    *audioDeEstaEscena = tm && audio && tm->audioControl.get() == audio->GetComponent<game::AudioControl>() &&
                         !tm->audioControl->started();
  }
};

int RegistrosEnEscena(const eng::Engine& e) {
  int n = 0;
  for (eng::GameObject* r : e.roots())
    if (r->GetComponent<TempoManager>() && !r->pendingDestroy()) ++n;
  return n;
}

TEST(TempoManagerRegistroTest, FirstCopyBecomesTheInstanceAndTheManagersRegisterIntoIt) {
  eng::Engine e;
  e.time.targetFrameRate = 60;
  beattest::Diario diario;
  e.scenes.Add({"Juego", beattest::EscenaDeBeat{&diario}, {}});
  e.scenes.LoadNow(0);
  TempoManager* tm = TempoManager::instance.get();
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(e.time.targetFrameRate, 30);
  EXPECT_TRUE(tm->gameObject().survivesLoads());
  EXPECT_EQ(tm->pantallaDeJuego, game::PantallaDeJuego::MenuInicial);
  EXPECT_EQ(tm->vecesReiniciadaLaApp, 0);
  EXPECT_TRUE(tm->audioControl);
  EXPECT_TRUE(tm->player);
  EXPECT_TRUE(tm->spawnController);
  EXPECT_TRUE(tm->camEffects);
  EXPECT_FALSE(tm->mapa);
  EXPECT_EQ(e.time.sleepTimeout, 0);  // not before the first frame
  e.Frame(1.0 / 30);
  EXPECT_EQ(e.time.sleepTimeout, eng::Time::NeverSleep);
  EXPECT_TRUE(tm->IsInvoking("FakeUpdate"));
  EXPECT_EQ(tm->beatsEjecutados, 1);  // the first tick comes at once
}

TEST(TempoManagerRegistroTest, ReloadingThreeTimesKeepsOneRegistryWithOneBeatTimer) {
  eng::Engine e;
  beattest::Diario diario;
  bool audioNuevoAntesDeLosStart = false;
  e.scenes.Add({"Juego",
                [&](eng::Engine& en) {
                  beattest::EscenaDeBeat escena{&diario};
                  escena.despuesDelRegistro = [&](eng::Engine& en2) {
                    en2.CreateObject("Sonda")->AddComponent<Sonda>()->audioDeEstaEscena = &audioNuevoAntesDeLosStart;
                  };
                  escena(en);
                },
                {}});
  e.scenes.LoadNow(0);
  TempoManager* tm = TempoManager::instance.get();
  ASSERT_NE(tm, nullptr);
  eng::HeadlessDriver d(e);
  d.RunFrames(1);
  const double inicio = tm->momentoBeat;  // the first tick's due time
  d.RunFrames(9);
  for (int recarga = 1; recarga <= 3; ++recarga) {
    eng::Ref<game::AudioControl> audioViejo = tm->audioControl;
    e.time.sleepTimeout = 0;  // a second start would set it again
    e.scenes.ReloadActive();
    audioNuevoAntesDeLosStart = false;
    d.RunFrames(7);
    EXPECT_EQ(TempoManager::instance.get(), tm);
    EXPECT_EQ(tm->vecesReiniciadaLaApp, recarga);
    EXPECT_EQ(RegistrosEnEscena(e), 1);
    EXPECT_FALSE(audioViejo);
    EXPECT_TRUE(tm->audioControl);
    EXPECT_TRUE(audioNuevoAntesDeLosStart) << "reload " << recarga;
    EXPECT_EQ(e.time.sleepTimeout, 0);
  }
  // Only the registry's timer is pending, and it has kept its cadence: one tick per
  // 0.15 s since the first, on the grid of the first tick.
  EXPECT_EQ(e.scheduler.PendingCalls(), 1u);
  const double periodo = static_cast<double>(0.15f);
  const double transcurrido = e.time.time - inicio;
  EXPECT_EQ(tm->beatsEjecutados, static_cast<int64_t>(transcurrido / periodo + 1e-9) + 1);
  EXPECT_NEAR(tm->momentoBeat, inicio + periodo * static_cast<double>(tm->beatsEjecutados - 1), 1e-9);
}

TEST(TempoManagerRegistroTest, ACopyLoadedOutsideAFrameIsGoneBeforeItCouldStart) {
  eng::Engine e;
  beattest::Diario diario;
  e.scenes.Add({"Juego", beattest::EscenaDeBeat(&diario), {}});
  e.scenes.LoadNow(0);
  eng::HeadlessDriver d(e);
  d.RunFrames(3);
  e.time.sleepTimeout = 0;
  e.scenes.LoadNow(0);  // the copy's end now waits for the end of the next frame
  d.RunFrames(3);
  EXPECT_EQ(TempoManager::instance->vecesReiniciadaLaApp, 1);
  EXPECT_EQ(RegistrosEnEscena(e), 1);
  EXPECT_EQ(e.scheduler.PendingCalls(), 1u);
  EXPECT_EQ(e.time.sleepTimeout, 0);
}

TEST(TempoManagerRegistroTest, TheBeatTimerReadsItsPeriodOnceAndStopsWithTheGameClock) {
  eng::Engine e;
  beattest::Diario diario;
  e.scenes.Add({"Juego", beattest::EscenaDeBeat(&diario), {}});
  e.scenes.LoadNow(0);
  TempoManager* tm = TempoManager::instance.get();
  eng::HeadlessDriver d(e);  // 30 frames per second
  d.RunFrames(1);
  EXPECT_EQ(tm->beatsEjecutados, 1);
  tm->tiempoEntreBeats = 1.0f;  // too late: the timer keeps 0.15 s
  d.RunFrames(46);              // 1.53 s more
  EXPECT_EQ(tm->beatsEjecutados, 11);
  e.time.timeScale = 0;
  d.RunFrames(60);
  EXPECT_EQ(tm->beatsEjecutados, 11);
  e.time.timeScale = 1;
  d.RunFrames(9);  // 0.3 s
  EXPECT_EQ(tm->beatsEjecutados, 13);
}

TEST(TempoManagerRegistroTest, ABeatPeriodThatIsNotAboveZeroFallsBackToTheDefault) {
  for (float periodo : {0.0f, -1.0f}) {
    eng::Engine e;
    beattest::Diario diario;
    beattest::EscenaDeBeat escena(&diario);
    escena.tiempoEntreBeats = periodo;
    e.scenes.Add({"Juego", escena, {}});
    e.scenes.LoadNow(0);
    eng::Log::SetStderr(false);
    eng::LogCapture log;
    eng::HeadlessDriver d(e);
    d.RunFrames(1);
    eng::Log::SetStderr(true);
    EXPECT_TRUE(log.Contains("TempoManager: tiempoEntreBeats debe ser mayor que 0; se usan 0.15 s."));
    d.RunFrames(46);
    EXPECT_EQ(TempoManager::instance->beatsEjecutados, 11);
  }
}

TEST(TempoManagerRegistroTest, ManagerWithoutRegistryIsNotRegisteredAndSaysSo) {
  eng::Engine e;
  eng::Log::SetStderr(false);
  eng::LogCapture log;
  e.CreateObject("AudioSuelto")->AddComponent<game::AudioControl>();
  eng::Log::SetStderr(true);
  EXPECT_TRUE(log.Contains("AudioSuelto: no hay TempoManager en la escena; el manager no queda registrado."));
  EXPECT_FALSE(TempoManager::instance);
}

}  // namespace
