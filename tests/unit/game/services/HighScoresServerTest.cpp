// The leaderboard's client against a real server on 127.0.0.1 (the local leaderboard
// server): a record posted and the list shown with it, each way the server can fail
// (failure text, nothing lost, no secret in the log) and the recovery afterwards; the
// asynchronous client in play and the in-frame answers of a counted run.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../../helpers/LeaderboardScene.h"
#include "LeaderboardServer.h"
#include "engine/core/Log.h"
#include "engine/net/CurlHttpClient.h"

namespace {

using lbserver::Fault;
using lbtest::kSinConexion;

constexpr const char* kSecreto = "SecretoReconocible7Q2Z";

lbtest::Cuenta CuentaDe(const lbserver::LeaderboardServer& server) {
  return {server.Url(), kSecreto, "00aa11bb22cc33dd44ee55ff"};
}

class ServerFixture {
 public:
  ServerFixture() {
    lbserver::LeaderboardServer::Options o;
    o.privateCode = kSecreto;
    o.publicCode = "00aa11bb22cc33dd44ee55ff";
    o.hugeBytes = 4u << 20;
    std::string error;
    started = server.Start(o, &error);
  }
  lbserver::LeaderboardServer server;
  bool started = false;
};

class HighScoresServerTest : public ::testing::Test, public ServerFixture {
 protected:
  HighScoresServerTest() { http.SetCompletesInFrame(true); }
  void SetUp() override {
    ASSERT_TRUE(started);
    scene = std::make_unique<lbtest::LeaderboardScene>(&http, CuentaDe(server));
    scene->save().SetName("Ariadna");
  }
  void TearDown() override { scene.reset(); }
  // The panel opened again once the throttle is over.
  void Reabrir() {
    scene->client().timerAntiAbusoDeRefresh = 0;
    scene->display().Abrir();
  }
  void SinSecretoEnElLog() {
    for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find(kSecreto), std::string::npos) << l.text;
  }

  eng::LogCapture log;
  eng::CurlHttpClient http;
  std::unique_ptr<lbtest::LeaderboardScene> scene;
};

TEST_F(HighScoresServerTest, ARecordIsStoredAndTheListComesBackWithIt) {
  scene->client().AddNewHighscore(42);  // answered in this frame, list included
  ASSERT_EQ(server.Rows().size(), 1u);
  EXPECT_EQ(server.Rows()[0].name, "Ariadna");
  EXPECT_EQ(server.Rows()[0].stats, "TotMinJugados0-MaxSesion0");
  EXPECT_EQ(scene->Line(0), "1. Ariadna - 42m");

  scene->save().SetName("Ícaro alado");
  scene->client().AddNewHighscore(77);
  EXPECT_EQ(scene->Line(0), "1. Ícaro alado - 77m");
  EXPECT_EQ(scene->Line(1), "2. Ariadna - 42m");
  EXPECT_EQ(scene->Line(2), "-");
  EXPECT_EQ(scene->client().subidasCompletadas, 2);
}

TEST_F(HighScoresServerTest, EveryFailureShowsTheFailureTextLosesNothingAndRecovers) {
  scene->client().AddNewHighscore(42);
  ASSERT_EQ(scene->Line(0), "1. Ariadna - 42m");
  struct Case {
    Fault fault;
    bool listaFalla;  // the list request fails (else: an answer that is no list)
  };
  for (Case c : {Case{Fault::Refuse, true}, Case{Fault::Stall, true}, Case{Fault::Error500, true},
                 Case{Fault::Huge, true}, Case{Fault::Garbage, false}}) {
    SCOPED_TRACE(lbserver::FaultName(c.fault));
    server.SetFault(c.fault);
    log.Clear();
    Reabrir();
    if (c.listaFalla) {
      EXPECT_EQ(scene->Line(0), kSinConexion);
      EXPECT_EQ(scene->client().ultimoResultado, "descarga fallida");
    } else {
      EXPECT_EQ(scene->Line(0), "1. Ariadna - 42m");  // not refreshed by the junk
      EXPECT_EQ(scene->client().ultimoResultado, "lista rota");
    }
    scene->client().AddNewHighscore(50);  // a new record that does not get through
    if (c.fault != Fault::Garbage) {
      bool logged = false;
      for (const auto& l : log.Lines()) logged = logged || l.text.rfind("Error de subida", 0) == 0;
      EXPECT_TRUE(logged);
    }
    SinSecretoEnElLog();

    server.SetFault(Fault::None);
    Reabrir();
    EXPECT_EQ(scene->Line(0), "1. Ariadna - 42m");
    ASSERT_EQ(server.Rows().size(), 1u);
    EXPECT_EQ(server.Rows()[0].score, 42);
    EXPECT_EQ(scene->store.GetInt("record", 0), 0);  // the client stores nothing of its own
  }
}

TEST(HighScoresServerPlay, InPlayNoFrameWaitsForTheServer) {
  ServerFixture f;
  ASSERT_TRUE(f.started);
  f.server.SetFault(Fault::Stall);
  eng::CurlHttpClient http;  // asynchronous, as in play
  lbtest::LeaderboardScene scene(&http, CuentaDe(f.server));
  // The start's request is out and held; frames go on without it.
  scene.driver.RunFrames(30);
  EXPECT_EQ(scene.client().peticionesEnviadas, 1);
  EXPECT_FALSE(scene.client().highscoresDescargadas);
  EXPECT_EQ(scene.Line(0), "");
  // Once the server answers again, the next request's answer arrives a few frames later.
  f.server.SetFault(Fault::None);
  scene.client().timerAntiAbusoDeRefresh = 0;
  scene.display().Abrir();
  bool llego = scene.driver.RunUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return scene.client().highscoresDescargadas;
      },
      2000);
  EXPECT_TRUE(llego);
  EXPECT_EQ(scene.client().ultimoResultado, "lista descargada");
}

}  // namespace
