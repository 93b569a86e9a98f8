/*
 * Drives a privately owned SdlRenderer without a window: Open has to load the fonts before Paint,
 * and Read hands out pixels only while the latest Paint succeeded.
 */
#include "engine/render/SdlOffscreen.h"

#include "engine/render/FontLocator.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

SdlOffscreen::SdlOffscreen() : renderer_(std::make_unique<SdlRenderer>()) {}
// Defined here, where SdlRenderer is complete, as unique_ptr's deleter needs.
SdlOffscreen::~SdlOffscreen() = default;

bool SdlOffscreen::Open(std::string* error) {
  FontLocator::Fonts fonts;
  if (!FontLocator::Find(&fonts, error)) return false;
  return renderer_->OpenOffscreen(fonts, error);
}

bool SdlOffscreen::Paint(const Engine& engine, const DrawList& list, const Screen& screen) {
  painted_ = renderer_->PlayOffscreen(engine, list, screen);
  return painted_;
}

bool SdlOffscreen::Read(PixelImage* out) { return painted_ && renderer_->ReadPixels(out); }

}  // namespace eng
