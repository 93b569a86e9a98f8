#pragma once
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"

namespace eng {

// One GET request held by whoever waits for it, typically a timed sequence:
//   auto req = HttpRequest::Start(*engine().services.http, url);
//   co_await WaitUntil{[&] { return req.done(); }};
//   if (req.response().ok()) ...
// Dropping the handle before the answer (the sequence stopped, its object destroyed)
// cancels the request, so no callback ever reaches a waiter that is gone. The client
// must outlive its handles. With a client that completes requests in their frame
// (HttpClient::completesInFrame) Start returns only once the answer is in, so the
// waiter sees done() at once and should not wait a frame for it.
class HttpRequest {
 public:
  HttpRequest() = default;
  static HttpRequest Start(HttpClient& client, const std::string& url, const HttpRequestOptions& options = {});
  ~HttpRequest();
  HttpRequest(HttpRequest&& other) noexcept;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool started() const { return state_ != nullptr; }
  bool done() const { return state_ && state_->done; }
  // The answer; only meaningful once done().
  const HttpResponse& response() const;
  // Cancels a request still in flight (nothing happens for a finished one).
  void Cancel();
  // Blocks until the answer is in or the request's limits have passed (its time-outs,
  // plus a second for the client to report them); a request still without an answer
  // then is cancelled and reported as a network error.
  void WaitForAnswer(const HttpRequestOptions& options);

 private:
  struct State {
    bool done = false;
    HttpResponse response;
  };
  HttpClient* client_ = nullptr;
  int id_ = 0;
  std::shared_ptr<State> state_;
};

}  // namespace eng
