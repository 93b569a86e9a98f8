/*
 * Turns text into widths for layout and into white textures for drawing, with both paths taking
 * their fonts from one table keyed by size and weight. Open has to succeed before either gives
 * real results. Render stamps a cached run with the current frame number, and EndFrame advances
 * that number and destroys the runs whose stamp is too old.
 */
#include "engine/render/SdlText.h"

#include "engine/core/Log.h"

namespace eng {

SdlText::~SdlText() {
  ReleaseTextures();
  // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
  for (auto& f : fonts_) TTF_CloseFont(f.second);
  fonts_.clear();
  if (ttfInit_) TTF_Quit();
}

bool SdlText::Open(const FontLocator::Fonts& fonts, std::string* error) {
  if (!ttfInit_) {
    if (TTF_Init() != 0) {
      if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
      return false;
    }
    ttfInit_ = true;
  }
  files_ = fonts;
  if (!Font(kBase, false)) {
    if (error) *error = "the font " + fonts.regular + " could not be opened: " + TTF_GetError();
    return false;
  }
  return true;
}

TTF_Font* SdlText::Font(int pixelSize, bool bold) {
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixelSize);
  if (!f && bold) f = TTF_OpenFont(files_.regular.c_str(), pixelSize);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A failed open is stored as null too, so the same size and weight does not go back to the disk
  // on each call.
  fonts_[key] = f;
  return f;
}

float SdlText::Width(std::string_view utf8, float size, bool bold) {
  TTF_Font* f = Font(kBase, bold);
  if (!f || utf8.empty()) return 0;
  int w = 0, h = 0;
  std::string s(utf8);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  // A run 320 pixels wide at the base size of 64 is 320 * 16 / 64 = 80 at size 16.
  return w * size / kBase;
}

float SdlText::LineHeight(float size) {
  TTF_Font* f = Font(kBase, false);
  if (!f) return size * 1.2f;
  return TTF_FontLineSkip(f) * size / kBase;
}

SDL_Texture* SdlText::Render(SDL_Renderer* r, const std::string& text, int pixelSize, bool bold, int* w, int* h) {
  auto key = std::make_tuple(text, pixelSize, bold);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.lastUse = frame_;
    *w = it->second.w;
    *h = it->second.h;
    return it->second.tex;
  }
  TTF_Font* f = Font(pixelSize, bold);
  if (!f) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) {
    Log::Warning(std::string("Text could not be drawn: ") + TTF_GetError());
    // Remembering the failure keeps the warning from repeating every frame while the text stays in
    // use.
    cache_[key] = {nullptr, 0, 0, frame_};
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  *w = s->w;
  *h = s->h;
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  cache_[key] = {t, *w, *h, frame_};
  return t;
}

void SdlText::EndFrame(int maxAge) {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // With maxAge 120, a run last used in frame 10 survives frame 130 and goes in frame 131.
    if (frame_ - it->second.lastUse > maxAge) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlText::ReleaseTextures() {
  for (auto& c : cache_)
    if (c.second.tex) SDL_DestroyTexture(c.second.tex);
  cache_.clear();
}

}  // namespace eng
