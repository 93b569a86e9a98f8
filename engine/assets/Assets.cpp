/*
 * Finds the data folder, reads picture files from it and packs their pixels into shared texture
 * pages, from which sprites are handed out by name. LoadPictureFolder calls LoadPictures for each
 * file; that parses the text and passes the result to AddPictures, which asks Place for a spot,
 * copies the pixels and registers the sprite. Pages are filled in horizontal shelves: shelves_
 * records the free width of each row and pageTop_ the height used on each page.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr int kPage = 1024;
// Empty pixels reserved beside and after each picture, so that neighbours on a page don't touch.
constexpr int kPad = 1;
}  // namespace

Assets::Assets(std::string root) : root_(std::move(root)) {
  Picture w;
  w.name = "white";
  w.width = w.height = 1;
  w.pixelsPerUnit = 1;
  // All bits set is opaque white in whatever order the channels are stored.
  w.rgba = {0xFFFFFFFFu};
  std::string err;
  AddPictures({w}, &err);
  // Must follow AddPictures, or the lookup would warn and give null.
  white_ = GetSprite("white");
}

std::string Assets::ExecutableDir(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Where the link can't be read, the program's own argument is resolved against the working
  // directory. If that is null too, the result is an empty string, which FindRoot skips.
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  return exe.parent_path().string();
}

std::string Assets::FindRoot(const std::string& exeDir, const std::string& dataPathFlag, std::string* tried) {
  std::vector<std::string> places;
  if (!dataPathFlag.empty()) {
    places.push_back(dataPathFlag);  // given explicitly: no fallback to other places
  } else {
    if (!exeDir.empty()) places.push_back((fs::path(exeDir) / "assets").string());
    // An installed game finds its data beside its binary's folder (bin/ and
    // share/laberinto/assets under one prefix), wherever the prefix was put.
    if (!exeDir.empty()) places.push_back((fs::path(exeDir) / LAB_ASSETS_FROM_BIN).lexically_normal().string());
    places.push_back(LAB_SOURCE_ASSETS);
    places.push_back(LAB_INSTALLED_ASSETS);
  }
  std::string list;
  // The first existing directory wins. `tried` is filled only when none exists, for the caller's
  // message.
  for (auto& p : places) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) return p;
    list += (list.empty() ? "" : ", ") + p;
  }
  if (tried) *tried = list;
  return "";
}

std::string Assets::Path(std::string_view relative) const { return (fs::path(root_) / fs::path(relative)).string(); }

bool Assets::ReadText(std::string_view relative, std::string* out, std::string* error) const {
  return ReadOutsideFile(Path(relative), "the file", out, error);
}

bool Assets::Place(int w, int h, int* page, int* x, int* y) {
  int W = w + kPad, H = h + kPad;
  // The padding counts: with 1024 pixel pages the largest side that fits is 1023. This test also
  // ends the page loop below, since a new page has room for whatever passes it.
  if (W > kPage || H > kPage) return false;
  for (auto& s : shelves_) {
    // Takes the first shelf tall and wide enough, not the tightest. A 16 x 16 picture needs 17 x
    // 17 and moves the shelf's x on by 17.
    if (H <= s.height && s.x + W <= kPage) {
      *page = s.page;
      *x = s.x;
      *y = s.y;
      s.x += W;
      return true;
    }
  }
  for (int p = 0;; ++p) {
    if (p == static_cast<int>(pages_.size())) {
      TexturePage tp;
      tp.rgba.assign(static_cast<size_t>(kPage * kPage), 0);
      pages_.push_back(std::move(tp));
      pageTop_.push_back(0);
    }
    if (pageTop_[static_cast<size_t>(p)] + H <= kPage) {
      // Opens a shelf exactly as high as this picture; its height is fixed from then on, so only
      // pictures no taller can join it.
      Shelf s{p, pageTop_[static_cast<size_t>(p)], H, W};
      pageTop_[static_cast<size_t>(p)] += H;
      shelves_.push_back(s);
      *page = p;
      *x = 0;
      *y = s.y;
      return true;
    }
  }
}

bool Assets::AddPictures(std::vector<Picture> pictures, std::string* error) {
  // Names are checked before any pixels are placed, so a clash with a loaded picture leaves the
  // pages as they were.
  for (auto& p : pictures)
    if (sprites_.count(p.name)) {
      if (error) *error = "picture \"" + p.name + "\" (line " + std::to_string(p.line) + ") is already loaded";
      return false;
    }
  // Tall pictures first pack tighter on shelves.
  std::vector<size_t> order(pictures.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices rather than pictures; equal heights keep their given order. Heights 8, 32 and 16
  // are placed as 32, 16, 8, so the smaller ones can share the first shelf.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return pictures[a].height > pictures[b].height; });
  for (size_t i : order) {
    Picture& p = pictures[i];
    int page, x, y;
    if (!Place(p.width, p.height, &page, &x, &y)) {
      if (error) *error = "picture \"" + p.name + "\" is larger than a texture page";
      return false;
    }
    TexturePage& tp = pages_[static_cast<size_t>(page)];
    for (int r = 0; r < p.height; ++r)
      std::copy_n(p.rgba.begin() + r * p.width, p.width, tp.rgba.begin() + (y + r) * tp.width + x);
    // Tells a holder of an earlier version number that the page's pixels have changed.
    ++tp.version;
    Sprite s;
    s.name = p.name;
    s.page = page;
    s.rect = {x, y, p.width, p.height};
    s.pivot = p.pivot;
    s.pixelsPerUnit = p.pixelsPerUnit;
    s.borderLeft = p.border[0];
    s.borderBottom = p.border[1];
    s.borderRight = p.border[2];
    s.borderTop = p.border[3];
    store_.push_back(std::move(s));
    // The map keeps the address of the stored sprite, so store_ must not move its elements as it
    // grows.
    sprites_[store_.back().name] = &store_.back();
  }
  return true;
}

bool Assets::LoadPictures(std::string_view relative, std::string* error) {
  std::string text;
  if (!ReadText(relative, &text, error)) return false;
  std::vector<Picture> pics;
  std::string path = Path(relative);
  if (!PictureFile::Parse(text, path, &pics, error)) return false;
  std::string e;
  if (!AddPictures(std::move(pics), &e)) {
    // AddPictures knows only picture names, so the file's path is put in front here.
    if (error) *error = path + ": " + e;
    return false;
  }
  return true;
}

bool Assets::LoadPictureFolder(std::string_view relative, std::vector<std::string>* errors) {
  std::vector<std::string> files;
  std::error_code ec;
  fs::path base = Path(relative);
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".pix")
      files.push_back(fs::relative(it->path(), root_).string());
  if (ec) {
    if (errors) errors->push_back(base.string() + ": " + ec.message());
    return false;
  }
  // Directory order is unspecified; sorting gives the same packing and the same error order on
  // each machine.
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (auto& f : files) {
    std::string err;
    // A file that fails is logged and noted, and the rest still load; the result is false if one
    // failed.
    if (!LoadPictures(f, &err)) {
      ok = false;
      Log::Error(err);
      if (errors) errors->push_back(err);
    }
  }
  return ok;
}

const Sprite* Assets::GetSprite(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  if (it != sprites_.end()) return it->second;
  // Warns once per missing name, so a lookup repeated each frame doesn't flood the log.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    Log::Warning("Picture \"" + std::string(name) + "\" is not loaded");
  }
  return nullptr;
}

bool Assets::HasSprite(std::string_view name) const { return sprites_.count(std::string(name)) > 0; }

}  // namespace eng
