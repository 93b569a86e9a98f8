#pragma once
// The asset store (engine.services.assets): where the data folder is, text files read
// from it, and the pictures of its ".pix" files packed into texture pages.
//
// The data folder is, in this order: the --data-path given on the command line; a folder
// "assets" next to the binary; the source tree's content/assets (LAB_SOURCE_ASSETS); the
// installed data folder (LAB_INSTALLED_ASSETS). The first that exists is used.
//
// Pictures are packed at load into pages of 1024 × 1024 pixels (with a transparent
// pixel between pictures); a Sprite names its page and rect. Pages carry a version that
// grows on every change, so a renderer re-uploads only what changed. Pointers to sprites
// stay valid for the store's life. A picture name is unique across all loaded files; a
// name loaded twice is an error of the later file. GetSprite of an unknown name returns
// nullptr and warns once per name.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/PictureFile.h"
#include "engine/render/Sprite.h"

namespace eng {

struct TexturePage {
  int width = 1024, height = 1024;
  std::vector<uint32_t> rgba;  // row-major from the top row; 0xRRGGBBAA
  int version = 0;
};

class Assets {
 public:
  explicit Assets(std::string root);

  // The data folder by the rule above; empty when none exists (`tried` lists the places).
  static std::string FindRoot(const std::string& exeDir, const std::string& dataPathFlag, std::string* tried = nullptr);
  // The folder of the running binary (from /proc/self/exe, else argv0's folder).
  static std::string ExecutableDir(const char* argv0);

  const std::string& root() const { return root_; }
  std::string Path(std::string_view relative) const;
  bool ReadText(std::string_view relative, std::string* out, std::string* error) const;

  // Loads one ".pix" file (path relative to the root). False and a message naming file
  // and line when malformed; nothing of the file is kept then.
  bool LoadPictures(std::string_view relative, std::string* error);
  // Loads every ".pix" file below the folder (sorted by path); goes on past a bad file and
  // returns false if any was bad, with every message in `errors`.
  bool LoadPictureFolder(std::string_view relative, std::vector<std::string>* errors);
  // Adds pictures made in code (a parsed text, generated art) to the pages.
  bool AddPictures(std::vector<Picture> pictures, std::string* error);

  const Sprite* GetSprite(std::string_view name) const;
  bool HasSprite(std::string_view name) const;
  // A 1 × 1 white picture (one world unit square): solid rectangles.
  const Sprite* white() const { return white_; }
  size_t spriteCount() const { return sprites_.size(); }

  const std::vector<TexturePage>& pages() const { return pages_; }

 private:
  bool Place(int w, int h, int* page, int* x, int* y);
  std::string root_;
  std::deque<Sprite> store_;
  std::unordered_map<std::string, const Sprite*> sprites_;
  std::vector<TexturePage> pages_;
  struct Shelf {
    int page, y, height, x;
  };
  std::vector<Shelf> shelves_;
  std::vector<int> pageTop_;  // first free row of each page below its shelves
  const Sprite* white_ = nullptr;
  mutable std::vector<std::string> warned_;
};

}  // namespace eng
