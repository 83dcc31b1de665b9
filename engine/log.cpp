/*
 * Writes levelled lines to standard error, dropping those below an atomic, process-wide threshold.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {
std::atomic<LogLevel> gThreshold{LogLevel::Info};
const char* Tag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // A threshold of Off silences every level, and a message at Off is never written.
  if (level < gThreshold.load() || level == LogLevel::Off) return;
  // The length is passed because a string_view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
}
void Log::SetThreshold(LogLevel level) { gThreshold.store(level); }
LogLevel Log::Threshold() { return gThreshold.load(); }

}  // namespace engine
