#pragma once
// Text through SDL2_ttf: measures for label layout and draws runs of text as textures.
// Layout measures at one base size and scales linearly, so the same label lays out the
// same at any screen size; drawing renders at the run's pixel size (crisp on large
// screens). Rendered runs are cached and dropped when unused for a few seconds.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/render/FontLocator.h"
#include "engine/render/TextMeasurer.h"

namespace eng {

class SdlText : public TextMeasurer {
 public:
  SdlText() = default;
  ~SdlText() override;
  // Opens the fonts; false with a message on failure.
  bool Open(const FontLocator::Fonts& fonts, std::string* error);

  float Width(std::string_view utf8, float size, bool bold) override;
  float LineHeight(float size) override;

  // A white texture of the text at `pixelSize`, colour it with SDL_SetTextureColorMod.
  SDL_Texture* Render(SDL_Renderer* r, const std::string& text, int pixelSize, bool bold, int* w, int* h);
  // Drops cached runs unused for `maxAge` frames; call once per frame.
  void EndFrame(int maxAge = 120);
  void ReleaseTextures();  // before the renderer goes

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  static constexpr int kBase = 64;
  FontLocator::Fonts files_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  struct Cached {
    SDL_Texture* tex;
    int w, h;
    int lastUse;
  };
  std::map<std::tuple<std::string, int, bool>, Cached> cache_;
  int frame_ = 0;
  bool ttfInit_ = false;
};

}  // namespace eng
