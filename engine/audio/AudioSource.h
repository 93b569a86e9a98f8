#pragma once
// A sound source on a scene object: the rune track's sixteen slot sources, the effect
// source that plays one-shots, the Olympus wind. It holds a clip, a volume and a loop
// flag and plays them through the engine's audio service (engine.services.audio); with
// no service every call is accepted and nothing sounds.
//
// Rules (kept stable; the rhythm relies on them):
//  - Play(): starts the clip from its first sample at the next mixed buffer. Whatever
//    the source was doing stops first (a sounding clip fades out over 2 ms; a paused
//    source drops what it held). Without a clip it only stops.
//  - PlayScheduled(t): the clip's first sample lands on frame round(t × rate) of the
//    mix, exact to the sample; a time already past starts at once from the first
//    sample. It replaces any earlier Play or PlayScheduled of this source.
//  - PlayOneShot(clip, scale): plays `clip` once at volume × scale over whatever plays;
//    one-shots overlap freely and never change clip(), isPlaying() or the schedule.
//    They follow the source's volume, Stop and Pause (one started on a paused source
//    waits for UnPause). When all voices of the pool are busy the oldest gives way.
//  - Stop(): ends the sound (2 ms fade-out), the pending schedule and the one-shots.
//  - Pause() / UnPause(): holds everything of the source where it is: a playing clip at
//    its sample, a waiting schedule with the time it still had to wait, the one-shots.
//    UnPause goes on from there (short fades at both ends keep it from clicking).
//  - SetClip(c) changes what the source plays next, without stopping or rescheduling:
//      * stopped: nothing sounds; the next Play or PlayScheduled plays c;
//      * scheduled (waiting): the schedule is kept and c sounds at that very time, so a
//        change of sound pack makes the very next beat sound with the new pack;
//      * playing: the sounding clip rings out to its end (a looping one fades out over
//        2 ms) and the source is stopped, holding c;
//      * paused while waiting: the schedule is kept with c; paused while playing: the
//        held sound is dropped and the source is stopped, holding c.
//    Setting the clip it already holds changes nothing.
//  - Pan -1 (left) .. +1 (right), 0 the centre (constant power): a sound keeps the place
//    it began with; a scheduled one takes a new place before it starts.
//  - Volume 0..1 (clamped), ramped over 5 ms while sounding. Loop repeats the clip
//    seamlessly until Stop (one-shots never loop).
//  - Disabling the component or deactivating its object stops the source; enabling it
//    again plays the clip if playOnAwake is set. Destroying it stops and frees it.
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // Plays the clip when the component awakes or is enabled again.
  bool playOnAwake = false;

  void SetClip(AudioClipRef clip);
  const AudioClipRef& clip() const { return clip_; }
  void SetVolume(float volume);
  float volume() const { return volume_; }
  void SetLoop(bool loop);
  bool loop() const { return loop_; }
  void SetPan(float pan);
  float pan() const { return pan_; }

  void Play();
  void PlayScheduled(double audioTime);
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  AudioSourceState state() const;
  // Scheduled or playing.
  bool isPlaying() const;
  // The time of the last PlayScheduled (NaN before any).
  double scheduledTime() const { return scheduledTime_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Audio* audio() const { return audio_; }
  void Bind();
  Audio* audio_ = nullptr;
  AudioSourceId id_ = 0;
  AudioClipRef clip_;
  float volume_ = 1;
  bool loop_ = false;
  float pan_ = 0;
  double scheduledTime_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace eng
