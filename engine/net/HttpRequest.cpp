#include "engine/net/HttpRequest.h"

#include <utility>

namespace eng {

HttpRequest HttpRequest::Start(HttpClient& client, const std::string& url, const HttpRequestOptions& options) {
  HttpRequest r;
  r.client_ = &client;
  r.state_ = std::make_shared<State>();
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
  return r;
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
  if (client_ && state_ && !state_->done) client_->Cancel(id_);
  client_ = nullptr;
}

}  // namespace eng
