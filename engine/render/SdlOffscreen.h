#pragma once
// Pixels for a run without a window: the draw list a HeadlessRenderer builds is played
// through SDL's software renderer into memory, with the same drawing code as the window
// (pictures, the pixel font, the system font for what it lacks). A headless run's
// animated capture takes its frames from here. This header includes no SDL header.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Screen.h"

namespace eng {

class Engine;
class SdlRenderer;

class SdlOffscreen {
 public:
  SdlOffscreen();
  ~SdlOffscreen();
  // Finds and opens the fonts. False with a message when they are missing.
  bool Open(std::string* error);
  // Draws `list`, made for `screen`, into memory.
  bool Paint(const Engine& engine, const DrawList& list, const Screen& screen);
  // The pixels of the last Paint.
  bool Read(PixelImage* out);

 private:
  std::unique_ptr<SdlRenderer> renderer_;
  bool painted_ = false;
};

}  // namespace eng
