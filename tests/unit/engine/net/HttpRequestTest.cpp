// The scripted client of headless game tests, and the request handle that timed
// sequences wait on.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Sequence.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/ScriptedHttpClient.h"
#include "tests/helpers/TestHttpServer.h"

using eng::HttpResponse;

// The scripted client that game tests use keeps the real client's promises.

namespace {

TEST(NetScripted, AnswersOnlyInsideUpdate) {
  eng::ScriptedHttpClient c;
  c.answer = [](const std::string& url) -> std::optional<HttpResponse> {
    if (url.find("/pipe/") != std::string::npos) return eng::ScriptedHttpClient::Success("Ariadna|120\n");
    return std::nullopt;
  };
  std::vector<std::string> got;
  int list = c.Get("https://example.org/lb/code/pipe/", [&](const HttpResponse& r) { got.push_back(r.body); });
  int add = c.Get("https://example.org/lb/code/add/x/1", [&](const HttpResponse& r) { got.push_back(r.error); });
  int gone = c.Get("https://example.org/other", [&](const HttpResponse&) { got.push_back("cancelled one ran"); });
  EXPECT_TRUE(got.empty());
  EXPECT_GT(list, 0);
  c.Cancel(gone);
  EXPECT_TRUE(c.Complete(add, eng::ScriptedHttpClient::HttpError(500, "HTTP/1.1 500 Internal Server Error")));
  EXPECT_FALSE(c.Complete(gone, eng::ScriptedHttpClient::Success("")));
  c.Update();
  EXPECT_EQ(got, (std::vector<std::string>{"Ariadna|120\n", "HTTP/1.1 500 Internal Server Error"}));
  EXPECT_EQ(c.inFlight(), 0u);
  ASSERT_EQ(c.requests().size(), 3u);
  EXPECT_EQ(c.requests()[1].url, "https://example.org/lb/code/add/x/1");
}

}  // namespace

namespace {

// A component that fetches in a timed sequence, as the leaderboard does.
class Fetcher : public eng::Behaviour {
 public:
  std::string url;
  std::vector<std::string>* log = nullptr;
  void Start() override { StartSequence(Fetch()); }
  eng::Sequence Fetch() {
    auto req = eng::HttpRequest::Start(*engine().services.http, url);
    co_await eng::WaitUntil{[&] { return req.done(); }};
    log->push_back(req.response().ok() ? "ok " + req.response().body : "error " + req.response().error);
  }
};

TEST(NetRequest, SequencesWaitForAnswersAndDroppedWaitersCancel) {
  eng::Engine engine;
  eng::ScriptedHttpClient http;
  http.AttachTo(engine);
  engine.services.http = &http;
  std::vector<std::string> log;
  auto make = [&](const char* name, const char* url) {
    auto* f = engine.CreateObject(name)->AddComponent<Fetcher>();
    f->url = url;
    f->log = &log;
    return f;
  };
  make("kept", "https://example.org/lb/pub/pipe/");
  eng::GameObject* gone = &make("gone", "https://example.org/lb/pub/pipe/?2")->gameObject();
  eng::HeadlessDriver driver(engine);
  driver.RunFrames(2);
  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(http.inFlight(), 2u);
  engine.Destroy(gone);  // its sequence ends: the request is cancelled
  driver.RunFrames(1);
  EXPECT_EQ(http.inFlight(), 1u);
  EXPECT_FALSE(http.Complete(http.requests()[1].id, eng::ScriptedHttpClient::Success("late")));
  EXPECT_TRUE(http.Complete(http.requests()[0].id, eng::ScriptedHttpClient::Success("Ariadna|120")));
  driver.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"ok Ariadna|120"}));

  // Handles move, and a finished request is not cancelled by its handle.
  eng::HttpRequest a = eng::HttpRequest::Start(http, "https://example.org/a");
  eng::HttpRequest b = std::move(a);
  EXPECT_FALSE(a.started());
  EXPECT_TRUE(b.started());
  http.Complete(http.requests().back().id, eng::ScriptedHttpClient::NetworkError("refused"));
  http.Update();
  EXPECT_TRUE(b.done());
  EXPECT_EQ(b.response().error, "refused");
  http.Detach();
}

}  // namespace

namespace {

// A counted run: Start returns with the answer in, for both clients; a real request that
// gets no answer ends at its time-out, a scripted one without an answer at once.
TEST(NetRequest, InACountedRunStartReturnsWithTheAnswer) {
  eng::ScriptedHttpClient scripted;
  scripted.SetCompletesInFrame(true);
  scripted.answer = [](const std::string& url) -> std::optional<HttpResponse> {
    if (url == "x://answered") return eng::ScriptedHttpClient::Success("yes");
    return std::nullopt;
  };
  eng::HttpRequest a = eng::HttpRequest::Start(scripted, "x://answered");
  ASSERT_TRUE(a.done());
  EXPECT_EQ(a.response().body, "yes");
  eng::HttpRequest b = eng::HttpRequest::Start(scripted, "x://silent");
  ASSERT_TRUE(b.done());
  EXPECT_EQ(b.response().result, HttpResponse::Result::NetworkError);
  EXPECT_EQ(scripted.inFlight(), 0u);

  eng::CurlHttpClient curl;
  curl.SetCompletesInFrame(true);
  TestHttpServer server;
  eng::HttpRequest ok = eng::HttpRequest::Start(curl, server.Url("/ok"));
  ASSERT_TRUE(ok.done());
  EXPECT_EQ(ok.response().body, "laberinto ok");
  eng::HttpRequest stalled = eng::HttpRequest::Start(curl, server.Url("/stall"), {300, 500, 1024});
  ASSERT_TRUE(stalled.done());
  EXPECT_EQ(stalled.response().result, HttpResponse::Result::NetworkError);
  EXPECT_EQ(curl.inFlight(), 0u);
}

}  // namespace
