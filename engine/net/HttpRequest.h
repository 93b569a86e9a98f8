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
// must outlive its handles.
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
