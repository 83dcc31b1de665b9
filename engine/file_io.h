#pragma once
// Whole-file reads and writes that report every failure. Reads take regular
// files only (a folder, a device such as /dev/zero or a pipe is refused
// before anything is read) and stop at a stated cap; writes check every
// write and the close, so a full disk is an error, not a short file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// The whole regular file at `path` into `out`; false with a one-line
// reason in `error` when it is missing, not a regular file, larger than
// `maxBytes`, or cannot be read.
// With `followLinks` false, a symbolic link at `path` itself is refused
// (files in a folder that others could plant links in, such as a cache).
bool ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string& error,
                     bool followLinks = true);

// Writes `data` to `path`, creating or truncating it; false with the reason
// when any write or the close fails.
bool WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> data, std::string& error);

}  // namespace engine
