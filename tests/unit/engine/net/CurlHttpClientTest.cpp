// The HTTP client against a server the test starts on 127.0.0.1. Every wait is a
// bounded loop of Update calls.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/net/CurlHttpClient.h"
#include "tests/helpers/TestHttpServer.h"

namespace {

using eng::CurlHttpClient;
using eng::HttpResponse;
using Result = eng::HttpResponse::Result;

// Calls Update until `done` holds, at most `maxMs` of wall time.
bool Pump(eng::HttpClient& c, const std::function<bool()>& done, int maxMs = 15000) {
  // The steady clock is used because a change of the system time cannot move the deadline.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  // The condition is tested before the first Update, so one that already holds costs no call. The
  // deadline is checked only between Updates, so a wait can overrun by one Update and one sleep.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    c.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Runs one request to its end and returns a copy of the response, which outlives the callback's
// reference. An empty optional means no callback came within Pump's default 15 seconds; a failed
// request still returns a response, with its error inside.
std::optional<HttpResponse> Fetch(CurlHttpClient& c, const std::string& url, eng::HttpRequestOptions o = {}) {
  std::optional<HttpResponse> got;
  c.Get(
      url, [&](const HttpResponse& r) { got = r; }, o);
  if (!Pump(c, [&] { return got.has_value(); })) return std::nullopt;
  return got;
}

// Undoes percent escapes without using the client's own code, so a mistake in EscapeUrl cannot
// cancel itself out. A plus sign stays a plus sign.
std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A percent sign needs two characters after it, otherwise it is copied as it is. In "a%2Fb"
    // the sign is at index 1, "2F" becomes '/', and i moves to 3 so that the loop goes on at 'b'.
    // Those two characters are expected to be hex digits.
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

TEST(NetHttp, AnswersAndFailuresAreToldApart) {
  TestHttpServer server;
  ASSERT_GT(server.port(), 0);
  // A port that is bound but not listening refuses connections (kept bound so no one
  // else can take it during the test).
  int closed = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, which makes bind pick a free one; getsockname then reads back which it was.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  ::getsockname(closed, reinterpret_cast<sockaddr*>(&a), &len);
  std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/ok";

  eng::HttpRequestOptions quick;
  // The total limit is shorter than the connect limit, so it is the one that ends the stalled
  // request.
  quick.connectTimeoutMs = 2000;
  quick.totalTimeoutMs = 600;
  eng::HttpRequestOptions small;
  small.maxBodyBytes = 1000;
  struct Case {
    const char* name;
    std::string url;
    eng::HttpRequestOptions options;
    Result result;
    long status;
    const char* body;   // checked when not null
    const char* error;  // a part of the error text
  };
  // A NetworkError row expects status 0 and an empty body. That includes the oversized answers,
  // where the server did reply but no partial data may reach the caller. The limit itself is
  // allowed: 1000 bytes pass with maxBodyBytes at 1000.
  Case cases[] = {
      {"good answer", server.Url("/ok"), {}, Result::Success, 200, "laberinto ok", ""},
      {"not found", server.Url("/status/404"), {}, Result::HttpError, 404, "status 404", "404 Not Found"},
      {"server error", server.Url("/status/500"), {}, Result::HttpError, 500, nullptr, "500 Internal Server Error"},
      {"refused", refused, {}, Result::NetworkError, 0, "", "127.0.0.1"},
      {"stalled past the time-out", server.Url("/stall"), quick, Result::NetworkError, 0, "", "timed out"},
      {"oversized with a length", server.Url("/big/5000000"), small, Result::NetworkError, 0, "",
       "larger than the limit of 1000 bytes"},
      {"oversized without a length", server.Url("/big-unsized/5000000"), small, Result::NetworkError, 0, "",
       "larger than the limit of 1000 bytes"},
      {"exactly at the limit", server.Url("/big/1000"), small, Result::Success, 200, nullptr, ""},
      {"not a web address", "file:///etc/passwd", {}, Result::NetworkError, 0, "", "not an http:// or https://"},
      {"other scheme", "ftp://127.0.0.1/x", {}, Result::NetworkError, 0, "", "not an http:// or https://"},
      {"unescaped space", server.Url("/echo/a b"), {}, Result::NetworkError, 0, "", "spaces or line breaks"},
  };
  // One client serves all the rows, so a failed request must not disturb the next one.
  CurlHttpClient client;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Fetch(client, c.url, c.options);
    ASSERT_TRUE(r.has_value()) << "no answer in time";
    EXPECT_EQ(r->result, c.result);
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->ok(), c.result == Result::Success);
    if (c.body) {
      EXPECT_EQ(r->body, c.body);
    }
    if (c.result == Result::Success) {
      EXPECT_TRUE(r->error.empty()) << r->error;
    } else {
      EXPECT_NE(r->error.find(c.error), std::string::npos) << "error: " << r->error;
      // The path (where access codes travel) never appears in an error text.
      EXPECT_EQ(r->error.find(c.url.substr(c.url.find('/', 8))), std::string::npos) << r->error;
    }
  }
  EXPECT_EQ(client.inFlight(), 0u);
  ::close(closed);
}

TEST(NetHttp, EscapedNamesArriveIntact) {
  struct Case {
    const char* raw;
    const char* escaped;
  };
  // Letters and -._~ pass unchanged, and other characters are escaped byte by byte in UTF-8, so
  // "λ" becomes two escapes. A space becomes %20, not a plus sign.
  Case cases[] = {
      {"Ariadna", "Ariadna"},
      {"Teseo de Atenas", "Teseo%20de%20Atenas"},
      {"Ñandú", "%C3%91and%C3%BA"},
      {"a/b?c=d&e#f%g+h", "a%2Fb%3Fc%3Dd%26e%23f%25g%2Bh"},
      {"-._~", "-._~"},
      {"λ", "%CE%BB"},
      {"", ""},
  };
  TestHttpServer server;
  CurlHttpClient client;
  for (auto& c : cases) {
    std::string e = eng::HttpClient::EscapeUrl(c.raw);
    EXPECT_EQ(e, c.escaped);
    // The "/120" is added after escaping, so its slash separates path segments while a slash
    // inside the name travels as %2F. The empty name gives "/echo//120".
    auto r = Fetch(client, server.Url("/echo/" + e + "/120"));
    ASSERT_TRUE(r && r->ok()) << c.raw;
    // The server echoes the path still escaped, which shows that the client sent it without
    // decoding or escaping it again.
    EXPECT_EQ(r->body, e + "/120");
    EXPECT_EQ(PercentDecode(r->body), std::string(c.raw) + "/120");
  }
}

TEST(NetHttp, SeveralInFlightCompleteOnTheMainThreadInTheirOwnTime) {
  TestHttpServer server;
  CurlHttpClient client;
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  // Builds a callback that notes its name and thread. The name is captured by value because the
  // parameter is gone once record returns, long before the callback runs.
  auto record = [&](std::string name) {
    return [&, name](const HttpResponse& r) {
      EXPECT_TRUE(r.ok()) << name << ": " << r.error;
      order.push_back(name);
      threads.push_back(std::this_thread::get_id());
    };
  };
  // The slowest request starts first, so the expected order can only come from finishing times,
  // not from the order of the Get calls.
  client.Get(server.Url("/delay/700"), record("slow"));
  client.Get(server.Url("/delay/250"), record("medium"));
  client.Get(server.Url("/ok"), record("fast"));
  EXPECT_EQ(client.inFlight(), 3u);
  EXPECT_TRUE(order.empty());  // never from inside Get
  ASSERT_TRUE(Pump(client, [&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "medium", "slow"}));
  for (auto& t : threads) EXPECT_EQ(t, std::this_thread::get_id());
}

TEST(NetHttp, CancelledRequestsStaySilentAndCallbacksMayChain) {
  TestHttpServer server;
  CurlHttpClient client;
  int stalledCalls = 0;
  int stalled = client.Get(server.Url("/stall"), [&](const HttpResponse&) { ++stalledCalls; });
  // A callback that starts the next request and cancels one finished in the same Update.
  std::vector<std::string> bodies;
  // Captured by reference and filled in after the first Get. The callback still sees the real id,
  // because callbacks run from Update and not from inside Get.
  int sibling = 0;
  client.Get(server.Url("/ok"), [&](const HttpResponse& r) {
    bodies.push_back(r.body);
    client.Cancel(sibling);
    client.Get(server.Url("/echo/second"), [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
  });
  sibling = client.Get(server.Url("/ok"), [&](const HttpResponse& r) { bodies.push_back("sibling " + r.body); });
  ASSERT_TRUE(Pump(client, [&] { return !bodies.empty() && bodies.back() == "second"; }));
  // No Update runs between these cancels and the count, so Cancel must drop the request at once.
  client.Cancel(stalled);
  client.Cancel(12345);  // unknown: ignored
  EXPECT_EQ(client.inFlight(), 0u);
  // These extra Updates give a cancelled request the chance to call back wrongly.
  for (int i = 0; i < 20; ++i) client.Update();
  EXPECT_EQ(stalledCalls, 0);
  // The sibling was either handed over in an earlier Update than the first request
  // (before the cancel) or cancelled unseen; never after the first one's callback.
  std::vector<std::string> expect{"laberinto ok", "second"};
  if (bodies.size() == 3) expect.insert(expect.begin(), "sibling laberinto ok");
  EXPECT_EQ(bodies, expect);
}

TEST(NetHttp, FramesRunWhileTheNetworkStalls) {
  TestHttpServer server;
  eng::Engine engine;
  CurlHttpClient client;
  // From here the engine's frames call the client's Update, so the test never does so itself.
  client.AttachTo(engine);
  eng::HeadlessDriver driver(engine);
  std::optional<HttpResponse> stalled, good;
  eng::HttpRequestOptions o;
  o.totalTimeoutMs = 800;
  client.Get(
      server.Url("/stall"), [&](const HttpResponse& r) { stalled = r; }, o);
  client.Get(server.Url("/ok"), [&](const HttpResponse& r) { good = r; });
  // Each frame takes at least 2 ms of real time, so the server can answer while frames run.
  driver.beforeFrame = [](int64_t) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
  // The good answer comes while the stalled one is still out; frames keep going.
  ASSERT_TRUE(driver.RunUntil([&] { return good.has_value(); }, 5000));
  EXPECT_TRUE(good->ok());
  EXPECT_FALSE(stalled.has_value());
  EXPECT_EQ(client.inFlight(), 1u);
  int64_t before = driver.framesRun();
  driver.RunFrames(10);
  EXPECT_EQ(driver.framesRun(), before + 10);
  ASSERT_TRUE(driver.RunUntil([&] { return stalled.has_value(); }, 5000));
  EXPECT_EQ(stalled->result, Result::NetworkError);
  client.Detach();
  client.Get(server.Url("/ok"), [&](const HttpResponse& r) { good = r; });
  // Get does not call back at once, so this clears only the earlier answer; a value seen later
  // would have to come from the new request.
  good.reset();
  driver.RunFrames(50);  // detached: frames no longer drive the client
  EXPECT_FALSE(good.has_value());
}

}  // namespace
