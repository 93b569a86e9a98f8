#pragma once
// An animation clip: tracks that change, over time, a property of the animator's object
// or of one of its descendants (found by a child path like "Sprite" or "Panel/Icono";
// an empty path is the object itself). Content code authors clips; the game never does.
//
// Properties: local position x / y / z, local scale x / y, local rotation (degrees),
// colour r / g / b / a (of the target's SpriteRenderer, Image or Label; alpha also of a
// CanvasGroup), the picture (of a SpriteRenderer or Image; key values index `sprites`)
// and the active flag (value ≥ 0.5 is on). Numbers interpolate linearly between keys;
// the picture and the active flag hold the value of the last key reached (steps).
// Before the first key a track holds the first value, after the last key the last value.
// A looping clip wraps its time around `length`; a clip that does not loop holds its end.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {

enum class AnimProperty {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  Rotation,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Picture,
  Active
};

struct AnimKey {
  float time = 0;  // seconds from the clip's start
  float value = 0;
};

struct AnimTrack {
  std::string path;  // child path from the animator's object; "" = the object itself
  AnimProperty property = AnimProperty::PositionX;
  std::vector<AnimKey> keys;           // in time order
  std::vector<const Sprite*> sprites;  // for Picture: key value i shows sprites[i]
  float Sample(float t) const;         // the value at time t (see above)
};

// A named moment of the clip that calls the animator's event handler once when playback
// passes it (in a looping clip, once per loop).
struct AnimEvent {
  float time = 0;
  std::string name;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds; 0 = the time of the last key of any track
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;

  float Duration() const;
  // Helpers for builders: add a track and return it for more keys.
  AnimTrack& Track(std::string path, AnimProperty property, std::vector<AnimKey> keys);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace eng
