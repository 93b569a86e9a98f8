/*
 * Runs GET requests as transfers on one curl multi handle and hands out their answers from Update.
 * Get stores a Request in requests_ and gives curl a pointer to it; curl's callbacks fill in the
 * body and status line, and Finish turns the outcome into an HttpResponse. Update then moves the
 * finished ones out of the map and runs their callbacks. A Request's easy handle must leave the
 * multi handle before it is cleaned up.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace eng {

// Kept behind a unique_ptr, so the address given to curl stays valid while ownership moves from
// Get to the map and on to Update's list.
struct CurlHttpClient::Request {
  int id = 0;
  CURL* easy = nullptr;  // null for a request refused before it started
  Callback done;
  HttpRequestOptions options;
  HttpResponse response;
  std::string statusLine;
  bool tooLarge = false;
  bool finished = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

template <class Req>
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Req*>(user);
  size_t n = size * count;
  // A body of exactly maxBodyBytes still passes. With a limit of 1000 and 900 bytes held, a piece
  // of 100 is kept and one of 101 is refused whole.
  if (r->response.body.size() + n > r->options.maxBodyBytes) {
    r->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  r->response.body.append(data, n);
  return n;
}

template <class Req>
size_t KeepStatusLine(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Req*>(user);
  size_t n = size * count;
  // curl passes each header line without a closing zero, so the length has to be given.
  std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    r->statusLine = line;  // the last one wins (after redirects)
  }
  return n;
}

bool HasWebScheme(const std::string& url) {
  std::string lower;
  for (size_t i = 0; i < url.size() && i < 8; ++i)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
  // curl's global set-up is for the whole process, so further clients skip it.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  // Off the engine first, so no frame can call Update on a client being taken apart.
  Detach();
  for (auto& [id, r] : requests_) {
    if (r->easy) {
      curl_multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
      curl_easy_cleanup(r->easy);
    }
  }
  requests_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

int CurlHttpClient::Get(const std::string& url, Callback done, const HttpRequestOptions& options) {
  auto r = std::make_unique<Request>();
  r->id = nextId_++;
  r->done = std::move(done);
  r->options = options;
  // Read now, because r is empty once it has moved into the map.
  int id = r->id;
  // The explicit length 4 makes the zero byte part of the set; without it the string would end
  // there and be empty.
  if (!HasWebScheme(url) || url.find_first_of(std::string("\0\r\n ", 4)) != std::string::npos) {
    // Refused at once, reported on the next Update like any other failure. The address
    // is not repeated in the text: its path may carry an access code, and errors go to
    // the log.
    r->finished = true;
    r->response.result = HttpResponse::Result::NetworkError;
    r->response.error = url.find_first_of(std::string("\0\r\n ", 4)) != std::string::npos
                            ? "the address holds spaces or line breaks (escape them)"
                            : "not an http:// or https:// address";
    requests_[id] = std::move(r);
    return id;
  }
  CURL* e = curl_easy_init();
  r->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its time-outs, which do not go well with threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  // Stops early when the server announces too large a size; AppendBody catches answers that
  // announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "laberinto/" LAB_VERSION);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody<Request>);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &KeepStatusLine<Request>);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer);
  // Lets Update find the Request again from the easy handle in curl's message.
  curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
  CURLMcode mc = curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  // Reported like a refused address: marked finished here, handed over by the next Update.
  if (mc != CURLM_OK) {
    curl_easy_cleanup(e);
    r->easy = nullptr;
    r->finished = true;
    r->response.result = HttpResponse::Result::NetworkError;
    r->response.error = std::string("cannot start the request: ") + curl_multi_strerror(mc);
  }
  requests_[id] = std::move(r);
  return id;
}

void CurlHttpClient::Cancel(int id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) {
    if (delivering_) cancelled_.push_back(id);  // finished in this Update, not yet handed over
    return;
  }
  if (it->second->easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
  }
  // The callback goes with the Request, so it can no longer run.
  requests_.erase(it);
}

void CurlHttpClient::Finish(Request& r, int curlCode) {
  r.finished = true;
  HttpResponse& out = r.response;
  auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    out.status = status;
    // Any other status is an HttpError with the status line as its text, such as "HTTP/1.1 404 Not
    // Found", and the body stays.
    if (status >= 200 && status < 300) {
      out.result = HttpResponse::Result::Success;
    } else {
      out.result = HttpResponse::Result::HttpError;
      out.error = r.statusLine.empty() ? "HTTP status " + std::to_string(status) : r.statusLine;
    }
  } else {
    out.result = HttpResponse::Result::NetworkError;
    // A transfer that broke off may have left part of a body, which must not pass for an answer.
    out.body.clear();
    // When AppendBody stops the transfer curl reports just a write error, so tooLarge is what
    // tells the real reason.
    if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      out.error = "the answer is larger than the limit of " + std::to_string(r.options.maxBodyBytes) + " bytes";
    } else if (r.errorBuffer[0]) {
      out.error = r.errorBuffer;
    } else {
      out.error = curl_easy_strerror(code);
    }
  }
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), r.easy);
  curl_easy_cleanup(r.easy);
  r.easy = nullptr;
}

void CurlHttpClient::Update() {
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Request* r = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
    // Finish removes the handle, which makes msg invalid; the result is passed by value and msg is
    // not read again.
    if (r) Finish(*r, msg->data.result);
  }
  // Hand over the finished ones. A callback may start or cancel other requests.
  std::vector<std::unique_ptr<Request>> done;
  // Taken out of the map before any callback runs, so Get and Cancel may change requests_ freely.
  // The map is sorted by id, so callbacks run in the order the requests were started.
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (it->second->finished) {
      done.push_back(std::move(it->second));
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  delivering_ = true;
  for (auto& r : done) {
    // Checked just before each call: if 3 and 4 finish together and the callback of 3 cancels 4,
    // that id is in cancelled_ by now and 4 is skipped.
    bool cancelled = std::find(cancelled_.begin(), cancelled_.end(), r->id) != cancelled_.end();
    if (r->done && !cancelled) r->done(r->response);
  }
  delivering_ = false;
  cancelled_.clear();
}

}  // namespace eng

namespace eng {

bool CurlHttpClient::WaitForActivity(int timeoutMs) {
  if (requests_.empty()) return false;
  // Waits the full time even when curl has no socket to watch, so a caller's loop does not spin.
  // Answers still need an Update afterwards.
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, nullptr);
  return true;
}

}  // namespace eng
