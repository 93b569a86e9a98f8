/*
 * Turns a DrawList into SDL calls, for a window or for a surface in memory. Draw builds the list
 * from the scene, plays it and presents it; PlayOffscreen takes a finished list and presents
 * nothing. Both leave the list and its engine in last_ and lastEngine_, from which screenshots and
 * read-backs work. Play walks the commands, fetching textures through Page as meshes need them and
 * handing quads to PlaySoftwareQuads under SDL's software renderer. The list's y axis points up
 * and SDL's points down, so Play flips positions against the screen height.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTimes.h"
#include "engine/render/SceneDrawer.h"

namespace eng {

namespace {
// Clamping comes before the cast, so a colour above 1 stays at 255 and does not wrap; 0.5 gives
// 127.5, which rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace

// Textures go before the renderer that made them, and the surface goes last because the offscreen
// renderer draws into it.
SdlRenderer::~SdlRenderer() {
  text_.ReleaseTextures();
  for (auto& p : pages_)
    if (p.tex) SDL_DestroyTexture(p.tex);
  if (r_) SDL_DestroyRenderer(r_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SdlRenderer::Open(SDL_Window* window, const FontLocator::Fonts& fonts, std::string* error) {
  window_ = window;
  // SDL reads this hint when a texture is created, so it is set before the first one is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  r_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r_) r_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r_) {
    if (error) *error = std::string("no renderer for the window: ") + SDL_GetError();
    return false;
  }
  // The flags kept here later tell Play whether it is drawing through the software renderer.
  SDL_GetRendererInfo(r_, &info_);
  StartupTimes::Mark("renderer made (the graphics driver loaded)");
  if (!text_.Open(fonts, error)) return false;
  RefreshScreenSize();
  return true;
}

void SdlRenderer::Attach(Engine& engine) { engine.services.render = this; }

bool SdlRenderer::RequestVSync(bool on) { return r_ && SDL_RenderSetVSync(r_, on ? 1 : 0) == 0; }

void SdlRenderer::RefreshScreenSize() {
  if (held_) return;
  int w = 0, h = 0;
  // A failed query or an empty size keeps the last known size, so the scene is not laid out for a
  // screen of zero pixels.
  if (SDL_GetRendererOutputSize(r_, &w, &h) == 0 && w > 0 && h > 0) {
    screen.width = w;
    screen.height = h;
  }
  if (window_)
    screen.fullScreen = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlRenderer::HoldScreen(const Screen& s) {
  held_ = true;
  screen = s;
  // SDL is told only of a changed size, so holding the same screen again costs no call. The
  // renderer has to be open by then.
  if (s.width != logicalWidth_ || s.height != logicalHeight_) {
    SDL_RenderSetLogicalSize(r_, s.width, s.height);
    logicalWidth_ = s.width;
    logicalHeight_ = s.height;
  }
}

SDL_Texture* SdlRenderer::Page(const Engine& engine, int page) {
  const Assets* assets = engine.services.assets;
  // Null is a usable answer: Play then draws the mesh in its vertex colours alone.
  if (!assets || page < 0 || page >= static_cast<int>(assets->pages().size())) return nullptr;
  // Slot i belongs to page i of the store. Growing comes before the reference p is taken, since a
  // resize may move the slots; new slots start without a texture.
  if (pages_.size() < assets->pages().size()) pages_.resize(assets->pages().size());
  const TexturePage& src = assets->pages()[static_cast<size_t>(page)];
  PageTex& p = pages_[static_cast<size_t>(page)];
  if (p.version != src.version || !p.tex) {
    if (!p.tex) {
      // ARGB8888 is a format every SDL renderer keeps as it is given; with the pages' own
      // order SDL would convert each upload through its generic converter.
      p.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, src.width, src.height);
      if (!p.tex) {
        Log::Error(std::string("Texture page could not be made: ") + SDL_GetError());
        return nullptr;
      }
      SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(p.tex, SDL_ScaleModeNearest);
    }
    // 0xRRGGBBAA to 0xAARRGGBB: the alpha byte moves to the top.
    upload_.resize(src.rgba.size());
    // For example 0x11223344 becomes 0x00112233 | 0x44000000 = 0x44112233.
    for (size_t i = 0; i < src.rgba.size(); ++i) upload_[i] = (src.rgba[i] >> 8) | (src.rgba[i] << 24);
    SDL_UpdateTexture(p.tex, nullptr, upload_.data(), src.width * 4);
    p.version = src.version;
  }
  return p.tex;
}

// Leaves the finished picture in the render target without presenting it, so that Draw can show it
// and the read-back methods can read it.
void SdlRenderer::Play(const Engine& engine, const DrawList& list) {
  const int H = screen.height;
  // The renderer's viewport does not always follow a fullscreen switch by itself (a held
  // screen's viewport is SDL's, which places the scaled picture in the window).
  SDL_Rect vp;
  SDL_RenderGetViewport(r_, &vp);
  if (!held_ && (vp.x != 0 || vp.y != 0 || vp.w != screen.width || vp.h != screen.height))
    SDL_RenderSetViewport(r_, nullptr);
  // Rounds outwards, so a partly covered pixel is included. With H = 960, a rectangle from y 100.5
  // up to 200.25 gives y0 = floor(759.75) = 759 and y1 = ceil(859.5) = 860, a height of 101. An
  // inverted rectangle gets size 0, not a negative one.
  auto toSdlRect = [H](const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.xMax()));
    int y0 = static_cast<int>(std::floor(H - r.yMax())), y1 = static_cast<int>(std::ceil(H - r.y));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  };
  // The clip of an earlier list must not carry over, and the black clear covers what no Clear
  // command reaches.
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
        // A Clear replaces pixels: with blending off and alpha fixed at 255, the alpha of the
        // command's colour has no effect.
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
        // A quad is two triangles, six indices. A mesh with any other index count cannot be split
        // that way and goes to the triangles whole.
        if ((info_.flags & SDL_RENDERER_SOFTWARE) != 0 && c.indices.size() % 6 == 0) {
          PlaySoftwareQuads(tex, verts, c.indices);
          break;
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
        // Render is given no colour, so the tint is applied here. It is set for each command
        // because SDL keeps it with the texture.
        SDL_SetTextureColorMod(t, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t, col.a);
        // Centres the text in the rectangle's height: with H = 960, a rectangle from 100 to 140
        // and text 30 high, top is 960 - 140 + (40 - 30) / 2 = 825. Mirrored text ends at the
        // rectangle's right edge, where plain text starts at the left one. Both coordinates are
        // rounded to keep glyphs on whole pixels.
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

// SDL's software renderer loses the last column and row of a textured triangle pair
// that maps pixels one to one (a glyph of the pixel font drops its right edge), so there
// each upright quad of a mesh is copied as a rectangle, and only the rest (the thread's
// slanted segments and joins) goes through the triangles.
void SdlRenderer::PlaySoftwareQuads(SDL_Texture* tex, const std::vector<SDL_Vertex>& verts,
                                    const std::vector<int>& indices) {
  int tw = 1, th = 1;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  // Groups are drawn in index order, so overlapping quads cover each other as the mesh intends. A
  // group that passes the tests below becomes one fill or copy; one that fails is drawn as its two
  // triangles.
  for (size_t g = 0; g + 6 <= indices.size(); g += 6) {
    const int* ix = &indices[g];
    int corner[4];
    int n = 0;
    // Gathers the distinct indices of the two triangles: 0,1,2 and 0,2,3 give the corners 0,1,2,3
    // and n = 4. A repeated triangle leaves n at 3 and is not taken for a quad.
    for (int k = 0; k < 6; ++k) {
      bool seen = false;
      for (int j = 0; j < n; ++j) seen = seen || corner[j] == ix[k];
      if (!seen && n < 4)
        corner[n++] = ix[k];
      else if (!seen)
        n = 5;
    }
    bool upright = n == 4;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (upright) {
      x0 = x1 = verts[static_cast<size_t>(corner[0])].position.x;
      y0 = y1 = verts[static_cast<size_t>(corner[0])].position.y;
      for (int j = 1; j < 4; ++j) {
        const SDL_FPoint& p = verts[static_cast<size_t>(corner[j])].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
    }
    // Corners on the rectangle, the same colour everywhere, u following x and v following y.
    float uAt[2] = {-1, -1}, vAt[2] = {-1, -1};
    const SDL_Vertex& v0 = verts[static_cast<size_t>(corner[0])];
    for (int j = 0; upright && j < 4; ++j) {
      const SDL_Vertex& v = verts[static_cast<size_t>(corner[j])];
      // Exact comparison works because the bounds were copied from these same vertices. A slanted
      // quad has a corner off the bounds and fails here.
      const bool left = v.position.x == x0, top = v.position.y == y0;
      if ((!left && v.position.x != x1) || (!top && v.position.y != y1) ||
          std::memcmp(&v.color, &v0.color, sizeof v.color) != 0) {
        upright = false;
        break;
      }
      // Slot 0 is the left or top edge, slot 1 the right or bottom, and -1 means not yet set. Two
      // corners on one edge must agree, so a picture turned by a quarter, whose u changes along y,
      // goes to the triangles.
      float& u = uAt[left ? 0 : 1];
      float& w = vAt[top ? 0 : 1];
      if ((u >= 0 && u != v.tex_coord.x) || (w >= 0 && w != v.tex_coord.y)) upright = false;
      u = v.tex_coord.x;
      w = v.tex_coord.y;
    }
    // The two triangles must cover the rectangle (not two of a fan).
    if (upright) {
      auto area = [&](int a, int b, int c) {
        const SDL_FPoint &p = verts[static_cast<size_t>(a)].position, &q = verts[static_cast<size_t>(b)].position,
                         &r = verts[static_cast<size_t>(c)].position;
        return std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
      };
      // A 10 by 4 rectangle needs 20 + 20 = 40. If one triangle is flat the sum is only 20, and
      // the group is not copied as a rectangle.
      const float sum = area(ix[0], ix[1], ix[2]) + area(ix[3], ix[4], ix[5]);
      upright = x1 > x0 && y1 > y0 && std::fabs(sum - (x1 - x0) * (y1 - y0)) < 0.01f;
    }
    if (!upright) {
      // The indices count from the start of the mesh, so the whole vertex array is passed even for
      // six of them.
      SDL_RenderGeometry(r_, tex, verts.data(), static_cast<int>(verts.size()), ix, 6);
      continue;
    }
    // Whole-pixel edges, so that neighbouring tiles meet without a seam.
    const int dx0 = static_cast<int>(std::lround(x0)), dy0 = static_cast<int>(std::lround(y0));
    // Each edge is rounded by itself and the size is the difference: quads from 10.4 to 20.6 and
    // from 20.6 to 30.4 become 10 to 21 and 21 to 30. Rounding the widths instead could open gaps.
    const SDL_Rect dst{dx0, dy0, static_cast<int>(std::lround(x1)) - dx0, static_cast<int>(std::lround(y1)) - dy0};
    if (dst.w <= 0 || dst.h <= 0) continue;
    const SDL_Color col = v0.color;
    if (!tex) {
      // The mode may still be NONE from a Clear, which would make a translucent quad opaque.
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
      SDL_RenderFillRect(r_, &dst);
      continue;
    }
    // A source rectangle needs a positive size, so a mirrored picture has its ends swapped and a
    // flip set. With u 0.5 on the left and 0.25 on the right of a page 64 wide, pixels 16 to 32
    // are copied, flipped horizontally.
    int flip = SDL_FLIP_NONE;
    float u0 = uAt[0], u1 = uAt[1], w0 = vAt[0], w1 = vAt[1];
    if (u0 > u1) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
    if (w0 > w1) std::swap(w0, w1), flip |= SDL_FLIP_VERTICAL;
    const int sx = static_cast<int>(std::lround(u0 * tw)), sy = static_cast<int>(std::lround(w0 * th));
    const SDL_Rect src{sx, sy, static_cast<int>(std::lround(u1 * tw)) - sx,
                       static_cast<int>(std::lround(w1 * th)) - sy};
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopyEx(r_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The tint stays with the texture, so it goes back to neutral for the next use of this page.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
}

void SdlRenderer::Draw(Engine& engine) {
  const bool first = !lastEngine_;
  if (first) StartupTimes::Mark("first frame's update (the scene's Awake and Start)");
  // The size has to be current before Build, which lays the frame out for it, and Play must flip
  // against that same height.
  RefreshScreenSize();
  SceneDrawer::Build(engine, screen, sortingLayers, text(), &last_, &gathered_);
  lastEngine_ = &engine;
  Play(engine, last_);
  SDL_RenderPresent(r_);
  text_.EndFrame();
  if (first) StartupTimes::FirstPicture();
}

// On success the caller owns the surface and frees it; on failure nothing stays allocated and *out
// is untouched.
bool SdlRenderer::ReadBack(SDL_Surface** out) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return false;
  }
  *out = s;
  return true;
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
  // Presenting leaves the back buffer's contents undefined, so the kept list is played again
  // before reading.
  Play(*lastEngine_, last_);
  SDL_Surface* s = nullptr;
  bool ok = ReadBack(&s);
  if (ok) ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok)
    Log::Error("Screenshot " + path + " not written: " + SDL_GetError());
  else
    Log::Info("Screenshot written: " + path);
  if (s) SDL_FreeSurface(s);
  return ok;
}

// An offscreen surface still holds its last picture, so only a window needs the frame played
// again.
bool SdlRenderer::ReadPixels(PixelImage* out) {
  if (!lastEngine_) return false;
  // As a screenshot does: the frame is drawn again, since what was shown is gone.
  if (window_) Play(*lastEngine_, last_);
  SDL_Surface* s = nullptr;
  if (!ReadBack(&s)) return false;
  out->Resize(s->w, s->h);
  // Rows are copied one by one because the surface's pitch may be wider than w * 4 bytes, while
  // the image's rows follow each other directly.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(out->rgba.data() + static_cast<size_t>(y) * s->w * 4,
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return true;
}

// Only the fonts are opened here; the surface and its renderer wait for PlayOffscreen, which
// learns the screen's size.
bool SdlRenderer::OpenOffscreen(const FontLocator::Fonts& fonts, std::string* error) {
  if (!text_.Open(fonts, error)) return false;
  return true;
}

bool SdlRenderer::PlayOffscreen(const Engine& engine, const DrawList& list, const Screen& of) {
  if (!surface_ || surface_->w != of.width || surface_->h != of.height) {
    // A new surface needs a renderer of its own, and the pictures uploaded to it again.
    text_.ReleaseTextures();
    for (auto& p : pages_)
      if (p.tex) SDL_DestroyTexture(p.tex);
    // Fresh slots carry no texture, so Page uploads each picture again for the new renderer when
    // it is next drawn.
    pages_.clear();
    if (r_) SDL_DestroyRenderer(r_);
    // Cleared at once, so that after an early return below the destructor does not destroy the old
    // renderer a second time.
    r_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, of.width), std::max(1, of.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return false;
    r_ = SDL_CreateSoftwareRenderer(surface_);
    if (!r_) return false;
    // These flags report a software renderer, which sends Play's quads down the rectangle path.
    SDL_GetRendererInfo(r_, &info_);
  }
  screen = of;
  last_ = list;  // kept for a screenshot of it
  lastEngine_ = &engine;
  Play(engine, last_);
  text_.EndFrame();
  return true;
}

}  // namespace eng
