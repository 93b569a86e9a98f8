#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

// The engine calls OnDestroy before any component goes, which frees the source.
AudioSource::~AudioSource() = default;

// The service this source plays through; null when the engine has none (or it changed).
void AudioSource::Bind() {
  Audio* current = engine().services.audio;
  if (current == audio_ && (id_ || !current)) return;
  // Not bound yet, or the service changed (the old one may be gone: it is not touched).
  audio_ = current;
  id_ = 0;
  if (!audio_) return;
  id_ = audio_->CreateSource();
  audio_->SetSourceVolume(id_, volume_);
  audio_->SetSourceLoop(id_, loop_);
  if (pan_ != 0) audio_->SetSourcePan(id_, pan_);
  if (clip_) audio_->SetSourceClip(id_, clip_);
}

void AudioSource::SetClip(AudioClipRef clip) {
  clip_ = std::move(clip);
  Bind();
  if (audio_) audio_->SetSourceClip(id_, clip_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume != volume ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  Bind();
  if (audio_) audio_->SetSourceVolume(id_, volume_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Bind();
  if (audio_) audio_->SetSourceLoop(id_, loop_);
}

void AudioSource::SetPan(float pan) {
  pan_ = pan != pan ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  Bind();
  if (audio_) audio_->SetSourcePan(id_, pan_);
}

void AudioSource::Play() {
  Bind();
  if (audio_) audio_->Play(id_);
}

void AudioSource::PlayScheduled(double audioTime) {
  scheduledTime_ = audioTime;
  Bind();
  if (audio_) audio_->PlayScheduled(id_, audioTime);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  Bind();
  if (audio_) audio_->PlayOneShot(id_, clip, volumeScale);
}

void AudioSource::Stop() {
  Bind();
  if (audio_) audio_->Stop(id_);
}

void AudioSource::Pause() {
  Bind();
  if (audio_) audio_->Pause(id_);
}

void AudioSource::UnPause() {
  Bind();
  if (audio_) audio_->UnPause(id_);
}

AudioSourceState AudioSource::state() const {
  if (!audio_ || engine().services.audio != audio_) return AudioSourceState::Stopped;
  return audio_->SourceState(id_);
}

bool AudioSource::isPlaying() const {
  auto s = state();
  return s == AudioSourceState::Playing || s == AudioSourceState::Scheduled;
}

void AudioSource::Awake() { Bind(); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (id_ && audio_ && engine().services.audio == audio_) audio_->DestroySource(id_);
  id_ = 0;
  audio_ = nullptr;
}

}  // namespace eng
