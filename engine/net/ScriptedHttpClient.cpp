/*
 * Plays the server's part in memory: a request enters both a permanent record and a list of open
 * ones, and leaves the open list when it is delivered or cancelled. An answer, given by `answer`
 * or through Complete, waits in its open entry. Update then hands it to the callback.
 */
#include "engine/net/ScriptedHttpClient.h"

#include <algorithm>

namespace eng {

int ScriptedHttpClient::Get(const std::string& url, Callback done, const HttpRequestOptions& options) {
  int id = nextId_++;
  requests_.push_back({id, url, options});
  open_.push_back({id, std::move(done), answer ? answer(url) : std::nullopt});
  return id;
}

void ScriptedHttpClient::Cancel(int id) {
  open_.erase(std::remove_if(open_.begin(), open_.end(), [id](const Open& o) { return o.id == id; }), open_.end());
}

bool ScriptedHttpClient::Complete(int id, HttpResponse response) {
  // A second answer before Update replaces the first; once delivered or cancelled, the id counts
  // as unknown.
  for (auto& o : open_) {
    if (o.id == id) {
      o.response = std::move(response);
      return true;
    }
  }
  return false;
}

void ScriptedHttpClient::Update() {
  // Ids are collected first because a callback may call Get or Cancel, which would upset a running
  // loop over open_. A request made by a callback waits for the next Update.
  std::vector<int> ready;
  for (auto& o : open_)
    if (o.response) ready.push_back(o.id);
  for (int id : ready) {
    // Look the request up again: an earlier callback may have cancelled it.
    auto it = std::find_if(open_.begin(), open_.end(), [id](const Open& o) { return o.id == id; });
    if (it == open_.end()) continue;
    // Taken out of the list before the callback runs, so that the callback may change open_
    // freely.
    Open o = std::move(*it);
    open_.erase(it);
    if (o.done) o.done(*o.response);
  }
}

HttpResponse ScriptedHttpClient::Success(std::string body) {
  HttpResponse r;
  r.result = HttpResponse::Result::Success;
  r.status = 200;
  r.body = std::move(body);
  return r;
}

HttpResponse ScriptedHttpClient::HttpError(long status, std::string statusLine) {
  HttpResponse r;
  r.result = HttpResponse::Result::HttpError;
  r.status = status;
  r.error = std::move(statusLine);
  return r;
}

HttpResponse ScriptedHttpClient::NetworkError(std::string text) {
  HttpResponse r;
  r.result = HttpResponse::Result::NetworkError;
  r.error = std::move(text);
  return r;
}

}  // namespace eng
