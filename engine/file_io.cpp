/*
 * Moves whole files between disk and memory through POSIX descriptors. Reading tests the type and
 * size of the open descriptor, not of the path, so the checks apply to the very file that is read.
 * The text is gathered in a local string and handed over at the end, so a failed read leaves the
 * caller's output untouched. A failed write can leave a truncated or partial file.
 */
#include "engine/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// An err of 0 means the refusal is our own, so no system text is added.
std::string Reason(const std::filesystem::path& path, const char* what, int err) {
  return path.string() + ": " + what + (err ? std::string(": ") + std::strerror(err) : std::string());
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string& error,
                     bool followLinks) {
  // Non-blocking, so that naming a pipe cannot stall the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    // With links allowed, ELOOP means a chain of links too long to follow, and keeps the system's
    // text.
    error = errno == ELOOP && !followLinks ? Reason(path, "is a symbolic link", 0) : Reason(path, "cannot open", errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = Reason(path, "cannot read", errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = Reason(path, "not a regular file", 0);
    ::close(fd);
    return false;
  }
  auto tooLarge = [&] {
    error = Reason(path, ("larger than " + std::to_string(maxBytes) + " bytes").c_str(), 0);
    ::close(fd);
    return false;
  };
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  // Read to one byte past the cap: a file that grew meanwhile is still caught.
  std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == text.size()) {
      if (text.size() > maxBytes) return tooLarge();
      // With a cap of 100 and a file of 60, the buffer goes from 61 to 101 and no further.
      text.resize(std::min(maxBytes + 1, text.size() * 2));
    }
    const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason(path, "cannot read", errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (have > maxBytes) {
    error = Reason(path, ("larger than " + std::to_string(maxBytes) + " bytes").c_str(), 0);
    return false;
  }
  text.resize(have);
  out = std::move(text);
  return true;
}

bool WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> data, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = Reason(path, "cannot write", errno);
    return false;
  }
  for (size_t done = 0; done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as an I/O error, since retrying it could loop forever.
    if (n <= 0) {
      error = Reason(path, "cannot write", n < 0 ? errno : EIO);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a delayed write error only at close.
  if (::close(fd) != 0) {
    error = Reason(path, "cannot write", errno);
    return false;
  }
  return true;
}

}  // namespace engine
