#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SceneDrawer.h"

namespace eng {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace

SdlRenderer::~SdlRenderer() {
  text_.ReleaseTextures();
  for (auto& p : pages_)
    if (p.tex) SDL_DestroyTexture(p.tex);
  if (r_) SDL_DestroyRenderer(r_);
}

bool SdlRenderer::Open(SDL_Window* window, const FontLocator::Fonts& fonts, std::string* error) {
  window_ = window;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  r_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r_) r_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r_) {
    if (error) *error = std::string("no renderer for the window: ") + SDL_GetError();
    return false;
  }
  SDL_GetRendererInfo(r_, &info_);
  if (!text_.Open(fonts, error)) return false;
  RefreshScreenSize();
  return true;
}

void SdlRenderer::Attach(Engine& engine) { engine.services.render = this; }

void SdlRenderer::RefreshScreenSize() {
  if (held_) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r_, &w, &h) == 0 && w > 0 && h > 0) {
    screen.width = w;
    screen.height = h;
  }
  screen.fullScreen = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlRenderer::HoldScreen(const Screen& s) {
  held_ = true;
  screen = s;
  if (s.width != logicalWidth_ || s.height != logicalHeight_) {
    SDL_RenderSetLogicalSize(r_, s.width, s.height);
    logicalWidth_ = s.width;
    logicalHeight_ = s.height;
  }
}

SDL_Texture* SdlRenderer::Page(const Engine& engine, int page) {
  const Assets* assets = engine.services.assets;
  if (!assets || page < 0 || page >= static_cast<int>(assets->pages().size())) return nullptr;
  if (pages_.size() < assets->pages().size()) pages_.resize(assets->pages().size());
  const TexturePage& src = assets->pages()[static_cast<size_t>(page)];
  PageTex& p = pages_[static_cast<size_t>(page)];
  if (p.version != src.version || !p.tex) {
    if (!p.tex) {
      p.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, src.width, src.height);
      if (!p.tex) {
        Log::Error(std::string("Texture page could not be made: ") + SDL_GetError());
        return nullptr;
      }
      SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(p.tex, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(p.tex, nullptr, src.rgba.data(), src.width * 4);
    p.version = src.version;
  }
  return p.tex;
}

void SdlRenderer::Play(const Engine& engine, const DrawList& list) {
  const int H = screen.height;
  // The renderer's viewport does not always follow a fullscreen switch by itself (a held
  // screen's viewport is SDL's, which places the scaled picture in the window).
  SDL_Rect vp;
  SDL_RenderGetViewport(r_, &vp);
  if (!held_ && (vp.x != 0 || vp.y != 0 || vp.w != screen.width || vp.h != screen.height))
    SDL_RenderSetViewport(r_, nullptr);
  auto toSdlRect = [H](const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.xMax()));
    int y0 = static_cast<int>(std::floor(H - r.yMax())), y1 = static_cast<int>(std::ceil(H - r.y));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  };
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  std::vector<SDL_Vertex> verts;
  for (const DrawCommand& c : list.commands) {
    switch (c.kind) {
      case DrawCommand::Kind::Clear: {
        SDL_Rect rc = toSdlRect(c.rect);
        SDL_Color col = ToSdl(c.color);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, 255);
        SDL_RenderFillRect(r_, &rc);
        break;
      }
      case DrawCommand::Kind::SetClip: {
        SDL_Rect rc = toSdlRect(c.rect);
        SDL_RenderSetClipRect(r_, &rc);
        break;
      }
      case DrawCommand::Kind::ClearClip:
        SDL_RenderSetClipRect(r_, nullptr);
        break;
      case DrawCommand::Kind::Mesh: {
        SDL_Texture* tex = c.page >= 0 ? Page(engine, c.page) : nullptr;
        verts.resize(c.vertices.size());
        for (size_t i = 0; i < c.vertices.size(); ++i) {
          const Vertex& v = c.vertices[i];
          verts[i].position = {v.pos.x, static_cast<float>(H) - v.pos.y};
          verts[i].color = ToSdl(v.color);
          verts[i].tex_coord = {v.uv.x, v.uv.y};
        }
        SDL_RenderGeometry(r_, tex, verts.data(), static_cast<int>(verts.size()), c.indices.data(),
                           static_cast<int>(c.indices.size()));
        break;
      }
      case DrawCommand::Kind::Text: {
        int px = static_cast<int>(std::lround(c.pixelSize));
        if (px < 1) break;
        int w = 0, h = 0;
        SDL_Texture* t = text_.Render(r_, c.text, px, c.bold, &w, &h);
        if (!t) break;
        SDL_Color col = ToSdl(c.color);
        SDL_SetTextureColorMod(t, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t, col.a);
        float top = H - c.rect.yMax() + (c.rect.height - h) / 2;
        SDL_FRect dst{c.mirrored ? c.rect.xMax() - w : c.rect.x, std::round(top), static_cast<float>(w),
                      static_cast<float>(h)};
        dst.x = std::round(dst.x);
        SDL_RenderCopyExF(r_, t, nullptr, &dst, 0, nullptr, c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        break;
      }
    }
  }
  SDL_RenderSetClipRect(r_, nullptr);
}

void SdlRenderer::Draw(Engine& engine) {
  RefreshScreenSize();
  SceneDrawer::Build(engine, screen, sortingLayers, text(), &last_);
  lastEngine_ = &engine;
  Play(engine, last_);
  SDL_RenderPresent(r_);
  text_.EndFrame();
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  if (!lastEngine_) {
    Log::Error("Screenshot " + path + " not written: nothing has been drawn yet");
    return false;
  }
  int ow = 0, oh = 0;
  if (held_ && (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0 || ow != screen.width || oh != screen.height)) {
    // The picture is scaled into the window: the window's pixels are not the screen's.
    Log::Error("Screenshot " + path + " not written: the window is " + std::to_string(ow) + "x" + std::to_string(oh) +
               " pixels, not the recorded screen's " + std::to_string(screen.width) + "x" +
               std::to_string(screen.height));
    return false;
  }
  Play(*lastEngine_, last_);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (ok) ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok)
    Log::Error("Screenshot " + path + " not written: " + SDL_GetError());
  else
    Log::Info("Screenshot written: " + path);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
