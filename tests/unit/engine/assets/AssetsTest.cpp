/*
 * Feeds picture text to the parser and temporary folders to the asset store, then checks the
 * pixels, sprites and error messages. The parser turns palette characters into packed colours and
 * stops at a fault with its line number. The store packs the parsed pictures into shared texture
 * pages and makes them available by name. In both, a file with a fault contributes nothing, even
 * if pictures before the fault were good. The search for the data folder is tested on its own at
 * the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/PictureFile.h"
#include "engine/core/Log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

const char* kGood =
    "# two pictures\n"
    "ppu 8\n"
    "palette\n"
    "  .  none\n"
    "  r  #ff0000\n"
    "  g  #0f0\n"
    "  b  #0000ff80\n"
    "picture cruz 3 3 pivot 0.5 0\n"
    "  .r.\n"
    "  rgr\n"
    "  .b.\n"
    "\n"
    "picture boton 4 2 ppu 16 border 1 0 1 0\n"
    "rrgg\n"
    "bbgg\n";

TEST(PictureFile, ReadsPalettesPicturesAndTheirSettings) {
  std::vector<Picture> pics;
  std::string err;
  ASSERT_TRUE(PictureFile::Parse(kGood, "good.pix", &pics, &err)) << err;
  ASSERT_EQ(pics.size(), 2u);
  const Picture& c = pics[0];
  EXPECT_EQ(c.name, "cruz");
  EXPECT_EQ(c.width, 3);
  // The file's ppu of 8 applies to cruz, which sets none; boton's own ppu of 16 replaces it below.
  EXPECT_EQ(c.pixelsPerUnit, 8);
  EXPECT_EQ(c.pivot, (Vec2{0.5f, 0}));
  // Colours are packed as 0xRRGGBBAA, with the top row first. The short #0f0 doubles each digit, a
  // colour without alpha gets ff, #0000ff80 keeps its 80, and none becomes 0.
  EXPECT_EQ(c.rgba, (std::vector<uint32_t>{0, 0xff0000ff, 0, 0xff0000ff, 0x00ff00ff, 0xff0000ff, 0, 0x0000ff80, 0}));
  // The line of the picture's header, counted from 1 with the comment line included.
  EXPECT_EQ(c.line, 8);
  EXPECT_EQ(pics[1].pixelsPerUnit, 16);
  EXPECT_EQ(pics[1].border[0], 1);
  EXPECT_EQ(pics[1].border[2], 1);
}

TEST(PictureFile, AMalformedFileNamesItsLine) {
  const std::string head = "palette\n  .  none\n  r  #f00\n";  // lines 1-3
  const std::pair<std::string, std::string> cases[] = {
      {head + "picture a 2 2\n  r.\n  rx\n", "f.pix:6: character 'x' is not in the palette"},
      {head + "picture a 2 2\n  r.\n  r\n", "f.pix:6: row of 1 characters in picture \"a\", which is 2 wide"},
      {head + "picture a 2 2\n  r.\n", "f.pix:6: picture \"a\" ends early: 1 rows missing"},
      {head + "picture a 2 2\n  r.\n\n  rr\n", "f.pix:6: picture \"a\" needs 1 more rows"},
      {head + "picture a 2 x\n", "f.pix:4: bad picture size \"2 x\" (1 to 4096 pixels)"},
      {head + "picture a 0 2\n", "f.pix:4: bad picture size \"0 2\" (1 to 4096 pixels)"},
      {head + "picture a 1 1\n  r\npicture a 1 1\n  r\n", "f.pix:6: picture \"a\" is defined twice"},
      {"palette\n  q  #12345\n", "f.pix:2: bad colour \"#12345\" (#rgb, #rrggbb, #rrggbbaa or none)"},
      {"palette\n  qq  #fff\n", "f.pix:2: palette entries are: <one character> <colour>"},
      {"pictur a 1 1\n", "f.pix:1: unexpected \"pictur\" (expected palette, ppu or picture)"},
      {head + "picture a 1 1 spin 3\n  r\n", "f.pix:4: unexpected \"spin\" in the picture header"},
      {head + "picture a 2 2 border 2 0 1 0\n  rr\n  rr\n", "f.pix:4: border wider than the picture"},
      {"ppu -2\n", "f.pix:1: expected: ppu <pixels per unit>"},
  };
  for (auto& [text, message] : cases) {
    std::vector<Picture> pics;
    std::string err;
    EXPECT_FALSE(PictureFile::Parse(text, "f.pix", &pics, &err)) << text;
    EXPECT_EQ(err, message);
    // In the "defined twice" case one good picture was already read before the fault, and it must
    // not be handed out either.
    EXPECT_TRUE(pics.empty());
  }
}

TEST(PictureFile, EveryKindOfWhiteSpaceIsBlank) {
  // Vertical tabs and form feeds are white space to the word split, and so to the
  // trimming of a line: a line of them is blank, around words they separate.
  const std::pair<std::string, size_t> cases[] = {
      {"\v", 0},
      {"\f\v \t\r\n", 0},
      {"palette\v\n\v.\fnone\n picture\va 1 1\v\n.\n", 1},
  };
  for (auto& [text, pictures] : cases) {
    std::vector<Picture> pics;
    std::string err;
    EXPECT_TRUE(PictureFile::Parse(text, "f.pix", &pics, &err)) << err;
    EXPECT_EQ(pics.size(), pictures);
  }
  std::vector<Picture> pics;
  std::string err;
  // The escape character is not white space, so "\x1b[31m" stays one word of several characters
  // and cannot be a palette entry.
  EXPECT_FALSE(PictureFile::Parse("palette\n\x1b[31m #fff\n", "f.pix", &pics, &err));
  EXPECT_EQ(err, "f.pix:2: palette entries are: <one character> <colour>");
  EXPECT_FALSE(PictureFile::Parse("picture\x1b a 1 1\n", "f.pix", &pics, &err));
  // The message spells the control character out as \x1b, so the raw byte does not end up in the
  // printed text.
  EXPECT_EQ(err, "f.pix:1: unexpected \"picture\\x1b\" (expected palette, ppu or picture)");
  // Standard number conversions accept "nan", so a pivot needs its own refusal of it.
  EXPECT_FALSE(PictureFile::Parse("picture a 1 1 pivot nan 0\n", "f.pix", &pics, &err));
  EXPECT_EQ(err, "f.pix:1: bad pivot");
}

// The process id and a random number keep the folders of test processes running side by side
// apart. The destructor deletes the folder, so it has to outlive whatever still reads from it.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("lab_assets_" + std::to_string(::getpid()) + "_" + std::to_string(rand()));
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  void Write(const std::string& rel, const std::string& text) {
    // An output stream does not create folders, so the parents have to exist first.
    fs::create_directories((path / rel).parent_path());
    std::ofstream(path / rel) << text;
  }
};

TEST(Assets, PacksPicturesIntoPagesWithoutOverlap) {
  TempDir dir;
  std::string many = "palette\n  a  #010203\n";
  for (int i = 0; i < 300; ++i) {
    // Widths run from 5 to 64 and heights from 3 to 52 in a mixed order; for i = 10 the picture is
    // 15 by 23.
    int w = 5 + i % 60, h = 3 + (i * 7) % 50;
    many += "picture p" + std::to_string(i) + " " + std::to_string(w) + " " + std::to_string(h) + "\n";
    for (int r = 0; r < h; ++r) many += std::string(static_cast<size_t>(w), 'a') + "\n";
  }
  dir.Write("pictures/many.pix", many);
  Assets assets(dir.path.string());
  std::string err;
  ASSERT_TRUE(assets.LoadPictures("pictures/many.pix", &err)) << err;
  EXPECT_EQ(assets.spriteCount(), 301u);  // and the built-in white
  std::vector<const Sprite*> all;
  for (int i = 0; i < 300; ++i) all.push_back(assets.GetSprite("p" + std::to_string(i)));
  // White goes in last, which is how the pixel check below knows where to expect 0xFFFFFFFF
  // instead of the test colour.
  all.push_back(assets.white());
  for (size_t i = 0; i < all.size(); ++i) {
    const Sprite* a = all[i];
    ASSERT_NE(a, nullptr);
    const TexturePage& page = assets.pages()[static_cast<size_t>(a->page)];
    // Pages are stored row by row, so y * width + x is the corner pixel of the sprite's rectangle.
    EXPECT_EQ(page.rgba[static_cast<size_t>(a->rect.y * page.width + a->rect.x)],
              i + 1 == all.size() ? 0xFFFFFFFFu : 0x010203FFu);
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Sprite* b = all[j];
      // Rectangles on different pages may share coordinates. On the same page they may touch,
      // hence the <= below, but not share a pixel.
      if (a->page != b->page) continue;
      bool apart = a->rect.x + a->rect.width <= b->rect.x || b->rect.x + b->rect.width <= a->rect.x ||
                   a->rect.y + a->rect.height <= b->rect.y || b->rect.y + b->rect.height <= a->rect.y;
      ASSERT_TRUE(apart) << a->name << " overlaps " << b->name;
    }
  }
}

TEST(Assets, AFolderLoadsPastABadFileAndNamesIt) {
  TempDir dir;
  dir.Write("pictures/a.pix", "palette\n  r  #f00\npicture uno 1 1\n  r\n");
  dir.Write("pictures/b.pix", "palette\n  r  #f00\npicture dos 1 1\n  x\n");
  dir.Write("pictures/sub/c.pix", "palette\n  r  #f00\npicture tres 1 1\n  r\npicture uno 1 1\n  r\n");
  dir.Write("pictures/notes.txt", "not a picture");
  Assets assets(dir.path.string());
  std::vector<std::string> errors;
  LogCapture log;
  Log::SetStderr(false);
  EXPECT_FALSE(assets.LoadPictureFolder("pictures", &errors));
  // The switch is not tied to this test's scope, so it has to be turned back on for the tests that
  // follow.
  Log::SetStderr(true);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], (dir.path / "pictures/b.pix").string() + ":4: character 'x' is not in the palette");
  EXPECT_NE(errors[1].find("sub/c.pix: picture \"uno\" (line 5) is already loaded"), std::string::npos) << errors[1];
  EXPECT_TRUE(assets.HasSprite("uno"));
  EXPECT_FALSE(assets.HasSprite("dos"));
  EXPECT_FALSE(assets.HasSprite("tres"));  // nothing of a bad file is kept
  EXPECT_EQ(assets.GetSprite("dos"), nullptr);
  assets.GetSprite("dos");
  // Two lookups of the missing picture give one message, and asking HasSprite adds none.
  EXPECT_EQ(log.Count("Picture \"dos\" is not loaded"), 1u);
}

TEST(Assets, TheDataFolderIsTheFlagElseNextToTheBinaryElseTheSourceTree) {
  TempDir dir;
  fs::create_directories(dir.path / "bin/assets");
  std::string tried;
  EXPECT_EQ(Assets::FindRoot((dir.path / "bin").string(), "", &tried), (dir.path / "bin/assets").string());
  // With no assets folder beside the binary, the path compiled in as LAB_SOURCE_ASSETS is used.
  EXPECT_EQ(Assets::FindRoot((dir.path / "nothing").string(), "", &tried), LAB_SOURCE_ASSETS);
  // The flag wins although bin/assets exists, and its folder is taken as given, without "assets"
  // added.
  EXPECT_EQ(Assets::FindRoot((dir.path / "bin").string(), dir.path.string(), &tried), dir.path.string());
  // A --data-path that does not exist is an error, not a silent fallback.
  EXPECT_EQ(Assets::FindRoot((dir.path / "bin").string(), (dir.path / "missing").string(), &tried), "");
  EXPECT_EQ(tried, (dir.path / "missing").string());
}

}  // namespace
