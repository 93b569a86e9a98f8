#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/net/HttpClient.h"

namespace eng {

// The HTTP client of headless game tests: no network at all. Every request is kept
// (requests()) and answered by the test, either through `answer` (consulted for each
// new request; an answer given is delivered on the next Update) or later with
// Complete(id, response). Like the real client, callbacks run only inside Update.
class ScriptedHttpClient : public HttpClient {
 public:
  struct Request {
    int id;
    std::string url;
    HttpRequestOptions options;
  };
  std::function<std::optional<HttpResponse>(const std::string& url)> answer;

  using HttpClient::Get;
  int Get(const std::string& url, Callback done, const HttpRequestOptions& options) override;
  void Cancel(int id) override;
  size_t inFlight() const override { return open_.size(); }
  void Update() override;

  // Answers request `id` (delivered on the next Update). False for unknown ids.
  bool Complete(int id, HttpResponse response);
  // Every request made so far, in order.
  const std::vector<Request>& requests() const { return requests_; }

  static HttpResponse Success(std::string body);
  static HttpResponse HttpError(long status, std::string statusLine);
  static HttpResponse NetworkError(std::string text);

 private:
  struct Open {
    int id;
    Callback done;
    std::optional<HttpResponse> response;
  };
  std::vector<Open> open_;
  std::vector<Request> requests_;
  int nextId_ = 1;
};

}  // namespace eng
