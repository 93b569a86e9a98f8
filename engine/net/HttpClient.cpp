/*
 * Ties a client's Update to an engine's begin-frame hook and escapes text for URLs.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"

namespace eng {

HttpClient::~HttpClient() { Detach(); }

void HttpClient::AttachTo(Engine& engine) {
  // The old hook goes first, so attaching twice does not run Update twice a frame.
  Detach();
  engine_ = &engine;
  hook_ = engine.AddBeginFrameHook([this](Engine&) { Update(); });
}

void HttpClient::Detach() {
  if (engine_) engine_->RemoveHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
}

std::string HttpClient::EscapeUrl(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, so bytes from 0x80 up give valid indexes: 0xC3 splits into 12 and 3, "%C3".
  for (unsigned char c : text) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
