#pragma once
// The renderer of the player's window: plays the frame's DrawList back through an
// SDL_Renderer (hardware when there is one, software otherwise, e.g. SDL_VIDEODRIVER=
// dummy). Texture pages of the asset store are uploaded when their version changes;
// pixel art is scaled without smoothing. The screen size follows the drawable size, so
// high-density displays get real pixels. Screenshots draw the last frame again and read
// it back as a PNG.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlText.h"

namespace eng {

class SdlRenderer : public Renderer {
 public:
  SdlRenderer() = default;
  ~SdlRenderer() override;
  // Makes the SDL renderer for the window and opens the fonts; false with a message.
  bool Open(SDL_Window* window, const FontLocator::Fonts& fonts, std::string* error);
  void Attach(Engine& engine);

  void Draw(Engine& engine) override;
  bool SaveScreenshot(const std::string& path) override;
  bool ReadPixels(PixelImage* out) override;
  // Draws into memory instead of a window (SDL's software renderer on a surface of the
  // screen's size, remade when that changes), for pictures of a headless run. False with
  // a message when it cannot start.
  bool OpenOffscreen(const FontLocator::Fonts& fonts, std::string* error);
  // Plays a draw list made elsewhere (a headless renderer's) into the offscreen surface.
  bool PlayOffscreen(const Engine& engine, const DrawList& list, const Screen& of);
  TextMeasurer& text() override { return pixelText_ ? static_cast<TextMeasurer&>(*pixelText_) : text_; }

  // Reads the drawable size (after a resize); a held screen stays as it is.
  void RefreshScreenSize();
  // From now on the game draws on `s` (its size, density and fullscreen choice), whatever
  // the window's own: a recorded run played back sees the screen it was recorded on, and
  // its picture is scaled to fit the window, with black bars where the shapes differ.
  void HoldScreen(const Screen& s);
  // Makes the present wait for the display's refresh, or not; false when the renderer
  // cannot.
  bool RequestVSync(bool on);
  const char* rendererName() const { return info_.name ? info_.name : "?"; }
  const DrawList& lastFrame() const { return last_; }

 protected:
  TextMeasurer& baseText() override { return text_; }

 private:
  void Play(const Engine& engine, const DrawList& list);
  bool ReadBack(SDL_Surface** out);
  void PlaySoftwareQuads(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);
  SDL_Texture* Page(const Engine& engine, int page);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the offscreen target, without a window
  SDL_Renderer* r_ = nullptr;
  SDL_RendererInfo info_{};
  SdlText text_;
  struct PageTex {
    SDL_Texture* tex = nullptr;
    int version = -1;
  };
  std::vector<PageTex> pages_;
  std::vector<uint32_t> upload_;  // a page in the texture's order, on its way up
  DrawList last_;
  SceneDrawer::Gathered gathered_;
  const Engine* lastEngine_ = nullptr;
  bool held_ = false;
  int logicalWidth_ = 0, logicalHeight_ = 0;  // the held screen's size SDL scales from
};

}  // namespace eng
