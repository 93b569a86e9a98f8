/*
 * Gives one GET an owner that can be moved and dropped. Start shares a State with the client's
 * callback, which stores the response there and sets done. Destroying or overwriting the owner
 * cancels a request still under way.
 */
#include "engine/net/HttpRequest.h"

#include <chrono>
#include <string>
#include <utility>

namespace eng {

HttpRequest HttpRequest::Start(HttpClient& client, const std::string& url, const HttpRequestOptions& options) {
  HttpRequest r;
  r.client_ = &client;
  r.state_ = std::make_shared<State>();
  // Held weakly, so an answer that comes after the owner is gone is dropped.
  std::weak_ptr<State> weak = r.state_;
  r.id_ = client.Get(
      url,
      [weak](const HttpResponse& response) {
        if (auto s = weak.lock()) {
          s->response = response;
          s->done = true;
        }
      },
      options);
  if (client.completesInFrame()) r.WaitForAnswer(options);
  return r;
}

void HttpRequest::WaitForAnswer(const HttpRequestOptions& options) {
  if (!client_ || !state_) return;
  using Clock = std::chrono::steady_clock;
  // The default limits give 10000 + 20000 + 1000 = 31000 ms; the extra second lets the client
  // report its own time-out first.
  const long limitMs = options.connectTimeoutMs + options.totalTimeoutMs + 1000;
  const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  client_->Update();
  while (!state_->done && Clock::now() < deadline) {
    if (!client_->WaitForActivity(20)) break;
    client_->Update();
  }
  if (state_->done) return;
  // Cancelled before the State is filled in, so a late answer cannot overwrite it.
  client_->Cancel(id_);
  state_->response = HttpResponse{};
  state_->response.error = "no answer within " + std::to_string(limitMs) + " ms";
  state_->done = true;
}

HttpRequest::~HttpRequest() { Cancel(); }

HttpRequest::HttpRequest(HttpRequest&& other) noexcept
    : client_(std::exchange(other.client_, nullptr)),
      id_(std::exchange(other.id_, 0)),
      state_(std::move(other.state_)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    Cancel();
    client_ = std::exchange(other.client_, nullptr);
    id_ = std::exchange(other.id_, 0);
    state_ = std::move(other.state_);
  }
  return *this;
}

const HttpResponse& HttpRequest::response() const {
  static const HttpResponse none;
  return state_ ? state_->response : none;
}

void HttpRequest::Cancel() {
  // A finished request leaves the client alone, and state_ is kept, so response() still works
  // after Cancel.
  if (client_ && state_ && !state_->done) client_->Cancel(id_);
  client_ = nullptr;
}

}  // namespace eng
