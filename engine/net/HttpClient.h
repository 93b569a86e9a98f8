#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Engine;

// The answer to one GET request, as the game tells the cases apart: a success (a 2xx
// status and its body), a network error (no usable answer: refused, unreachable, timed
// out, too large, bad address) or an HTTP error (the server answered with another
// status). `error` says what went wrong in words, for the log.
struct HttpResponse {
  enum class Result { Success, NetworkError, HttpError };
  Result result = Result::NetworkError;
  long status = 0;    // the HTTP status; 0 when no answer came
  std::string body;   // the answer's body (also kept for HTTP errors)
  std::string error;  // empty on success
  bool ok() const { return result == Result::Success; }
};

// Limits of one request.
struct HttpRequestOptions {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 20000;
  size_t maxBodyBytes = 1 << 20;  // a larger answer is a network error, not a memory hog
};

// Plain HTTP GET requests that never block the frame. Get() starts a request and
// returns at once; the transfers advance in Update(), which the engine calls at the
// beginning of every frame once the client is attached (AttachTo), and each request's
// callback runs there, on the main thread, exactly once (never from inside Get, never
// after Cancel). Several requests can be in flight.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  virtual ~HttpClient();

  // Returns the request's id (above 0).
  virtual int Get(const std::string& url, Callback done, const HttpRequestOptions& options) = 0;
  int Get(const std::string& url, Callback done) { return Get(url, std::move(done), HttpRequestOptions{}); }
  // Drops a request; its callback is not called. Unknown ids are ignored.
  virtual void Cancel(int id) = 0;
  virtual size_t inFlight() const = 0;
  // Advances the transfers and runs the callbacks of those that finished.
  virtual void Update() = 0;
  // Blocks up to `timeoutMs` until a transfer may have moved on, for a caller that must
  // wait for an answer (see completesInFrame). False when waiting cannot bring anything
  // (a client whose answers only come from outside, like the scripted one).
  virtual bool WaitForActivity(int timeoutMs) {
    (void)timeoutMs;
    return false;
  }

  // A counted run (a fixed number of frames, for tests and tools) must stay a function
  // of its options, its input and the server's answers, whatever the network's speed:
  // then every request a game object starts through HttpRequest completes within the
  // frame that sent it (the frame waits for the answer or the request's time-out).
  // Off by default: in play no frame ever waits on the network.
  void SetCompletesInFrame(bool on) { completesInFrame_ = on; }
  bool completesInFrame() const { return completesInFrame_; }

  // Runs Update at the beginning of every frame of `engine` until Detach (or the
  // client's destruction, which must come before the engine's).
  void AttachTo(Engine& engine);
  void Detach();

  // Escapes UTF-8 text for a URL path or query: every byte but the unreserved
  // A-Z a-z 0-9 - . _ ~ becomes %XX ("Ñu 2" -> "%C3%91u%202").
  static std::string EscapeUrl(std::string_view text);

 private:
  Engine* engine_ = nullptr;
  int hook_ = 0;
  bool completesInFrame_ = false;
};

}  // namespace eng
