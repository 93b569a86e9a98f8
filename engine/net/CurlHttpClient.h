#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/net/HttpClient.h"

namespace eng {

// The HTTP client of the real game, on libcurl's multi interface: Update() calls the
// non-blocking curl_multi_perform and collects finished transfers, so no frame ever
// waits on the network (name lookups run on curl's resolver thread). Only http:// and
// https:// addresses are fetched; redirects are followed to https:// only; TLS
// certificates and host names are always verified against the system's authorities.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  using HttpClient::Get;
  int Get(const std::string& url, Callback done, const HttpRequestOptions& options) override;
  void Cancel(int id) override;
  size_t inFlight() const override { return requests_.size(); }
  void Update() override;
  bool WaitForActivity(int timeoutMs) override;

 private:
  struct Request;
  void Finish(Request& r, int curlCode);
  void* multi_ = nullptr;
  std::map<int, std::unique_ptr<Request>> requests_;
  int nextId_ = 1;
  bool delivering_ = false;
  std::vector<int> cancelled_;
};

}  // namespace eng
