// The local leaderboard server: its wire format, the rows it keeps (best score per
// name, best first, in its file across restarts), what it refuses, and its faults.
#include <gtest/gtest.h>

#include <fstream>

#include "../../helpers/TempFolder.h"
#include "LeaderboardServer.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpClient.h"

namespace {

using lbserver::LeaderboardServer;

// Every test gets a server that is already running on a port chosen by the system, because Start
// leaves the port option at 0.
class LeaderboardServerTest : public ::testing::Test {
 protected:
  void Start() {
    LeaderboardServer::Options o;
    o.privateCode = "Priv1";
    o.publicCode = "abc";
    o.file = folder.path() + "/board.txt";
    // 2u << 20 is 2097152 bytes, twice the 1 << 20 that Get hands to the client, so the "huge"
    // body goes past it.
    o.hugeBytes = 2u << 20;
    std::string error;
    ASSERT_TRUE(server.Start(o, &error)) << error;
  }
  void SetUp() override { Start(); }
  // One GET, waited for (bounded by the client's own time-outs).
  eng::HttpResponse Get(const std::string& path) {
    eng::CurlHttpClient http;
    eng::HttpResponse out;
    bool done = false;
    http.Get("http://127.0.0.1:" + std::to_string(server.port()) + path,
             [&](const eng::HttpResponse& r) {
               out = r;
               done = true;
             },
             {1000, 1500, 1 << 20});
    // At most 400 rounds, so a request that never completes ends the loop and Get returns the
    // untouched default response.
    for (int i = 0; i < 400 && !done; ++i) {
      http.Update();
      if (!done) http.WaitForActivity(10);
    }
    return out;
  }

  // Declared before the server, so it is destroyed after it: the server's threads have ended by
  // the time the folder goes.
  TempFolder folder;
  LeaderboardServer server;
};

TEST_F(LeaderboardServerTest, KeepsTheBestScorePerNameBestFirstInItsFile) {
  EXPECT_TRUE(Get("/lb/Priv1/add/Ariadna/40/240305/TotMinJugados1-MaxSesion1").ok());
  // %C3%8D is the UTF-8 form of "Í" and %20 a space; the rows must hold the decoded name.
  EXPECT_TRUE(Get("/lb/Priv1/add/%C3%8Dcaro%20alado/90/240306/s").ok());
  EXPECT_TRUE(Get("/lb/Priv1/add/Ariadna/30/240307/s2").ok());  // lower: the 40 stays
  EXPECT_TRUE(Get("/lb/Priv1/add/Teseo/40/240308/s").ok());     // a tie goes after
  // Ariadna's lower 30 leaves the score at 40 but still replaces the date and statistics, hence
  // 240307 and s2.
  EXPECT_EQ(Get("/lb/abc/pipe/").body, "Ícaro alado|90|240306|s\nAriadna|40|240307|s2\nTeseo|40|240308|s\n");
  server.Stop();
  // A second server has only the file to learn the rows from.
  LeaderboardServer again;
  LeaderboardServer::Options o;
  o.privateCode = "Priv1";
  o.publicCode = "abc";
  o.file = folder.path() + "/board.txt";
  std::string error;
  ASSERT_TRUE(again.Start(o, &error));
  ASSERT_EQ(again.Rows().size(), 3u);
  EXPECT_EQ(again.Rows()[0].name, "Ícaro alado");
}

TEST_F(LeaderboardServerTest, RefusesWrongCodesAndMalformedRows) {
  struct Case {
    const char* path;
    long status;
  };
  // The public code cannot add and the private one cannot read. %7C and %0A decode to '|' and a
  // line break, which would break a stored row, and "/A/1/d" lacks its statistics.
  for (Case c : {Case{"/lb/abc/add/A/1/d/s", 403}, Case{"/lb/Priv1/pipe/", 403}, Case{"/lb/Priv1/add/A/uno/d/s", 400},
                 Case{"/lb/Priv1/add/A%7CB/1/d/s", 400}, Case{"/lb/Priv1/add/A%0AB/1/d/s", 400},
                 Case{"/lb/Priv1/add/A/1/d", 400}, Case{"/lb/Priv1/add/A%zz/1/d/s", 400}, Case{"/other", 404}}) {
    EXPECT_EQ(Get(c.path).status, c.status) << c.path;
  }
  EXPECT_TRUE(server.Rows().empty());
}

TEST_F(LeaderboardServerTest, FailsOnDemandAndRecovers) {
  using lbserver::Fault;
  struct Case {
    Fault fault;
    eng::HttpResponse::Result result;
  };
  // Garbage is still a Success: the HTTP exchange is whole, and judging the body is left to the
  // caller.
  for (Case c : {Case{Fault::Refuse, eng::HttpResponse::Result::NetworkError},
                 Case{Fault::Stall, eng::HttpResponse::Result::NetworkError},
                 Case{Fault::Error500, eng::HttpResponse::Result::HttpError},
                 Case{Fault::Huge, eng::HttpResponse::Result::NetworkError},
                 Case{Fault::Garbage, eng::HttpResponse::Result::Success}}) {
    SCOPED_TRACE(lbserver::FaultName(c.fault));
    server.SetFault(c.fault);
    eng::HttpResponse r = Get("/lb/abc/pipe/");
    EXPECT_EQ(r.result, c.result) << r.error;
    if (c.fault == Fault::Garbage) {
      EXPECT_NE(r.body.find("not|a|row"), std::string::npos);
    }
    // After Refuse this reopens the listener on the same port before returning, so the next Get
    // can connect at once.
    server.SetFault(Fault::None);
    EXPECT_TRUE(Get("/lb/abc/pipe/").ok());
  }
}

TEST(LeaderboardServerRows, ABadLineOfTheFileIsSkippedAndNamed) {
  std::vector<std::string> warnings;
  // Lines are counted from 1, so the warnings name 2 and 4; B with 9 sorts before A with 5.
  auto rows = LeaderboardServer::ParseRows("A|5|d|s\nbroken\nB|9|d|s\nC|x|d|s\n", &warnings, "board.txt");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "B");
  EXPECT_EQ(warnings, (std::vector<std::string>{"board.txt:2: not a name|score|date|stats row",
                                                "board.txt:4: not a name|score|date|stats row"}));
}

}  // namespace
