// The leaderboard's client and display on a scripted network: the throttle, what is
// posted and how, the list's parse rules, the lines of the panel, the log lines, and
// the client surviving reloads.
#include <gtest/gtest.h>

#include "../../../helpers/LeaderboardScene.h"
#include "engine/core/Log.h"
#include "engine/net/ScriptedHttpClient.h"
#include "game/services/HighScores.h"
#include "game/thread/HiloGenerator.h"

namespace {

using eng::ScriptedHttpClient;
using lbtest::kSinConexion;

class HighScoresTest : public ::testing::Test {
 protected:
  // Requests whose address contains `part`.
  int Requests(const std::string& part) const {
    int n = 0;
    for (const auto& r : http.requests())
      if (r.url.find(part) != std::string::npos) ++n;
    return n;
  }
  void AnswerLists(std::string body) {
    http.answer = [body](const std::string& url) -> std::optional<eng::HttpResponse> {
      if (url.find("/pipe/") != std::string::npos) return ScriptedHttpClient::Success(body);
      return ScriptedHttpClient::Success("OK");
    };
  }
  void FailEverything() {
    http.answer = [](const std::string&) -> std::optional<eng::HttpResponse> {
      return ScriptedHttpClient::NetworkError("Failed to connect to 127.0.0.1 port 9: Connection refused");
    };
  }
  // Frames covering `s` seconds of game time.
  void Seconds(double s) { scene.driver.RunSeconds(s); }

  eng::LogCapture log;
  ScriptedHttpClient http;
  lbtest::LeaderboardScene scene{&http, {}};
};

TEST_F(HighScoresTest, TheSceneAsksForTheListOnceAndShowsRanksAndHidesTheRest) {
  AnswerLists("");  // the first request went out at the scene's start, unanswered
  ASSERT_EQ(Requests("/pipe/"), 1);
  EXPECT_EQ(http.requests()[0].url, "http://127.0.0.1:9/lb/0123456789abcdef01234567/pipe/");
  http.Complete(1, ScriptedHttpClient::Success("Ariadna|120|a|b\n\nDédalo|75\nÍcaro|3|x\n"));
  scene.driver.RunFrames(2);
  EXPECT_TRUE(log.Contains("SCORES DESCARGADAS"));
  EXPECT_EQ(scene.Line(0), "1. Ariadna - 120m");
  EXPECT_EQ(scene.Line(1), "2. Dédalo - 75m");
  EXPECT_EQ(scene.Line(2), "3. Ícaro - 3m");
  for (size_t i = 3; i < 10; ++i) EXPECT_EQ(scene.Line(i), "-") << i;
}

TEST_F(HighScoresTest, TwoOpeningsWithinTheThrottleMakeOneRequestAndShowTheKeptRows) {
  http.Complete(1, ScriptedHttpClient::Success("Ariadna|120\n"));
  scene.driver.RunFrames(2);
  scene.display().CannotConnect();  // wipe the panel, to see the kept rows come back
  Seconds(10);
  scene.display().Abrir();
  scene.driver.RunFrames(1);
  EXPECT_EQ(Requests("/pipe/"), 1);
  EXPECT_EQ(scene.Line(0), "1. Ariadna - 120m");
  EXPECT_GT(scene.client().timerAntiAbusoDeRefresh, 15);
  // Once the 30 s since the request are over, the next opening asks again.
  Seconds(21);
  scene.display().Abrir();
  EXPECT_EQ(Requests("/pipe/"), 2);
}

TEST_F(HighScoresTest, AfterAFailureTheThrottleStillHoldsAndTheFailureTextStays) {
  http.Complete(1, ScriptedHttpClient::HttpError(500, "HTTP/1.1 500 Internal Server Error"));
  scene.driver.RunFrames(2);
  EXPECT_TRUE(log.Contains("Error: HTTP/1.1 500 Internal Server Error"));
  EXPECT_EQ(scene.Line(0), kSinConexion);
  scene.Reload();  // a fresh panel inside the throttle: no request, the failure shown
  scene.display().Abrir();
  EXPECT_EQ(Requests("/pipe/"), 1);
  EXPECT_EQ(scene.Line(0), kSinConexion);
  EXPECT_FALSE(scene.client().highscoresDescargadas);
  Seconds(31);
  scene.display().Abrir();
  EXPECT_EQ(Requests("/pipe/"), 2);
}

TEST_F(HighScoresTest, TheThrottleStopsWithTheGameClock) {
  float left = scene.client().timerAntiAbusoDeRefresh;
  scene.engine.time.timeScale = 0;
  Seconds(40);
  EXPECT_FLOAT_EQ(scene.client().timerAntiAbusoDeRefresh, left);
}

TEST_F(HighScoresTest, ARecordIsPostedEscapedWithDateAndStatisticsAndTheListFollowsAtOnce) {
  AnswerLists("Ícaro alado|50\n");
  scene.driver.RunFrames(1);  // the start's list is answered
  scene.store.SetInt("TiempoJugado", 125);
  scene.store.SetInt("MaxTiempoSesion", 40);
  scene.store.SetString("FechaInicio", "240305");
  scene.Reload();  // a fresh SaveManager reads them
  scene.save().SetName("Ícaro alado");
  scene.client().AddNewHighscore(50);
  ASSERT_EQ(Requests("/add/"), 1);
  EXPECT_EQ(http.requests().back().url,
            "http://127.0.0.1:9/lb/PrivadoDePrueba0123456789/add/%C3%8Dcaro%20alado/50/240305/"
            "TotMinJugados125-MaxSesion40");
  scene.driver.RunFrames(2);
  EXPECT_TRUE(log.Contains("Subida completada: Ícaro alado / 50/240305/TotMinJugados125-MaxSesion40"));
  // Inside the throttle, yet the list goes out right after the post.
  EXPECT_EQ(Requests("/pipe/"), 2);
  EXPECT_EQ(scene.client().subidasCompletadas, 1);
}

TEST_F(HighScoresTest, NothingIsPostedForNoScoreNoNameAFlaggedRunOrNoSettings) {
  scene.save().SetName("Ariadna");
  for (int score : {0, -5}) scene.client().AddNewHighscore(score);
  EXPECT_EQ(Requests("/add/"), 0);

  scene.store.SetString("nickname", "");
  scene.Reload();  // a fresh SaveManager reads the empty name
  scene.client().AddNewHighscore(10);
  EXPECT_EQ(Requests("/add/"), 0);

  scene.save().SetName("Ariadna");
  auto* hilo = scene.engine.CreateObject("HiloGenerator")->AddComponent<game::HiloGenerator>();
  hilo->haHackeado = true;  // a run whose count was tampered with
  scene.client().AddNewHighscore(10);
  EXPECT_EQ(Requests("/add/"), 0);
  hilo->haHackeado = false;

  scene.client().privateCode.clear();  // leaderboard off
  scene.client().AddNewHighscore(10);
  scene.display().Abrir();
  EXPECT_EQ(Requests("/add/"), 0);
  EXPECT_EQ(Requests("/pipe/"), 1);  // only the one from before the codes went
  EXPECT_EQ(scene.Line(0), kSinConexion);
}

TEST_F(HighScoresTest, AFailedPostIsLoggedWithoutTheCodeAndChangesNothing) {
  http.Complete(1, ScriptedHttpClient::Success("Ariadna|120\n"));
  scene.driver.RunFrames(2);
  scene.save().SetName("Ariadna");
  http.answer = [](const std::string& url) -> std::optional<eng::HttpResponse> {
    // A network error that repeats the address, code and all.
    return ScriptedHttpClient::NetworkError("could not fetch " + url);
  };
  scene.client().AddNewHighscore(130);
  scene.driver.RunFrames(2);
  EXPECT_TRUE(log.Contains(
      "Error de subidacould not fetch http://127.0.0.1:9/lb/***/add/Ariadna/130/20240305/TotMinJugados0-MaxSesion0"));
  for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find("PrivadoDePrueba0123456789"), std::string::npos) << l.text;
  EXPECT_EQ(scene.Line(0), "1. Ariadna - 120m");
  EXPECT_EQ(Requests("/pipe/"), 1);
}

struct ParseCase {
  const char* body;
  bool entera;
  std::vector<std::pair<std::string, int>> filas;  // name "" = a row left without a name
};

TEST(HighScoresParse, ABadLineEndsTheParseAndKeepsTheRowsBeforeIt) {
  const ParseCase casos[] = {
      {"", true, {}},
      {"\n\n", true, {}},
      {"A|1\r\nB|2|x|y|z\n", true, {{"A", 1}, {"B", 2}}},
      {"A|1\nB\nC|3\n", false, {{"A", 1}, {"", 0}, {"", 0}}},
      {"A|1\nB|dos\n", false, {{"A", 1}, {"", 0}}},
      {"A|1\nB|12x\n", false, {{"A", 1}, {"", 0}}},
      {"A|99999999999\n", false, {{"", 0}}},
      {"A||3\n", false, {{"", 0}}},
  };
  for (const auto& c : casos) {
    std::vector<game::Highscore> filas;
    std::string error;
    EXPECT_EQ(game::HighScores::FormatHightscores(c.body, &filas, &error), c.entera) << c.body;
    ASSERT_EQ(filas.size(), c.filas.size()) << c.body;
    for (size_t i = 0; i < filas.size(); ++i) {
      EXPECT_EQ(filas[i].username, c.filas[i].first) << c.body;
      if (!c.filas[i].first.empty()) {
        EXPECT_EQ(filas[i].score, c.filas[i].second) << c.body;
      }
    }
    EXPECT_EQ(error.empty(), c.entera) << c.body;
  }
}

TEST_F(HighScoresTest, ABrokenListIsKeptAsFarAsItGoesButDoesNotRefreshThePanel) {
  http.Complete(1, ScriptedHttpClient::Success("Ariadna|120\n"));
  scene.driver.RunFrames(2);
  scene.client().timerAntiAbusoDeRefresh = 0;
  AnswerLists("Teseo|200\n<html>\nMinos|5\n");
  scene.display().Abrir();
  scene.driver.RunFrames(2);
  EXPECT_EQ(scene.Line(0), "1. Ariadna - 120m");  // not refreshed by the broken answer
  ASSERT_EQ(scene.client().highscoresList.size(), 3u);
  EXPECT_EQ(scene.client().highscoresList[0].username, "Teseo");
  EXPECT_EQ(scene.client().highscoresList[2].username, "");
  // The kept list, shown inside the throttle, hides the rows without a name.
  scene.display().Abrir();
  EXPECT_EQ(scene.Line(0), "1. Teseo - 200m");
  EXPECT_EQ(scene.Line(1), "-");
  EXPECT_EQ(scene.Line(2), "-");
}

TEST_F(HighScoresTest, OneClientPerProcessKeepsItsListAndThrottleAcrossReloads) {
  http.Complete(1, ScriptedHttpClient::Success("Ariadna|120\n"));
  scene.driver.RunFrames(2);
  game::HighScores* first = &scene.client();
  scene.Reload();
  scene.driver.RunFrames(1);
  EXPECT_EQ(&scene.client(), first);
  int clients = 0;
  for (eng::GameObject* root : scene.engine.roots())
    if (root->GetComponent<game::HighScores>()) ++clients;
  EXPECT_EQ(clients, 1);
  // The new scene's panel asked inside the throttle: the kept rows, no request.
  EXPECT_EQ(Requests("/pipe/"), 1);
  EXPECT_EQ(scene.Line(0), "1. Ariadna - 120m");
}

TEST_F(HighScoresTest, TheFailureTextGoesOnTheFirstLineAndEmptiesTheOthers) {
  http.Complete(1, ScriptedHttpClient::Success(""));  // an empty board hides every line
  scene.driver.RunFrames(2);
  EXPECT_EQ(scene.Line(0), "-");
  scene.display().CannotConnect();
  EXPECT_EQ(scene.Line(0), kSinConexion);
  for (size_t i = 1; i < 10; ++i) EXPECT_EQ(scene.lines()[i]->text, "") << i;
}

}  // namespace
