#pragma once
// The video player. The engine has no video playback, so this player draws
// nothing: it holds its source address and reports
// itself prepared once it was asked to play (or prepare) and its source is a
// local file that exists. Setting a new source makes it unprepared again.
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/component.h"

namespace standard {

class VideoPlayer : public engine::Behaviour {
  ENGINE_COMPONENT(VideoPlayer)
 public:
  float playbackSpeed = 1.0f;

  const std::string& Url() const { return url_; }
  void SetUrl(std::string url) {
    if (url != url_) *prepareAsked_ = false;
    url_ = std::move(url);
  }
  void Prepare() { *prepareAsked_ = true; }
  void Play() {
    *prepareAsked_ = true;
    *playing_ = true;
  }
  void Stop() { *playing_ = false; }
  bool IsPlaying() const { return *playing_; }
  bool IsPrepared() const {
    std::error_code ec;
    return *prepareAsked_ && !url_.empty() && std::filesystem::is_regular_file(url_, ec);
  }

 private:
  std::string url_;
  engine::Transient<bool> prepareAsked_;
  engine::Transient<bool> playing_;
};

}  // namespace standard
