#pragma once
// A tiny HTTP server inside the test process: it listens on 127.0.0.1 at a
// port the system picks, answers GETs from a fixed table of paths, counts
// the requests per path, and stops by itself after `maxRequests` requests or
// `lifetime` of wall time, whichever comes first (and when destroyed).
// A path may answer with a sequence of responses (the last one repeats) and
// a response may stall: the connection is held open without an answer until
// the client gives up or the server stops.
#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace web_test {

// A w x h PNG whose top-left pixel is opaque red, the rest clear.
inline std::string PngBytes(int w = 3, int h = 2) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  static_cast<unsigned char*>(s->pixels)[0] = 255;
  static_cast<unsigned char*>(s->pixels)[3] = 255;
  std::string png(4096 + static_cast<size_t>(w * h * 4), '\0');
  SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  const bool ok = IMG_SavePNG_RW(s, rw, 0) == 0;
  png.resize(ok ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return png;
}

// A w x h baseline JPEG (JFIF header) of one flat grey.
inline std::string JpegBytes(int w = 8, int h = 8) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return {};
  SDL_memset(s->pixels, 128, static_cast<size_t>(s->pitch) * static_cast<size_t>(h));
  std::string jpeg(65536 + static_cast<size_t>(w * h * 3), '\0');
  SDL_RWops* rw = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
  const bool ok = IMG_SaveJPG_RW(s, rw, 0, 90) == 0;
  jpeg.resize(ok ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return jpeg;
}

// An image of varied pixels, encoded as PNG or JPEG, so that any cut
// falls inside its picture data.
inline std::string VariedImage(int side, bool png) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return {};
  auto* p = static_cast<uint8_t*>(s->pixels);
  uint32_t x = 12345;
  for (int i = 0; i < s->pitch * side; ++i) p[i] = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  std::string out(size_t{8} << 20, '\0');
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  const bool ok = (png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 90)) == 0;
  out.resize(ok ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

struct HttpResponse {
  int status = 200;
  std::string body;
  bool stall = false;     // never answer
  bool noLength = false;  // no Content-Length: the body ends when the connection closes
};

class HttpTestServer {
 public:
  explicit HttpTestServer(int maxRequests = 64, std::chrono::seconds lifetime = std::chrono::seconds(30))
      : maxRequests_(maxRequests), deadline_(std::chrono::steady_clock::now() + lifetime) {
    // Requests to the loopback address must never go through a proxy.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0) {
      ::close(listen_);
      listen_ = -1;
      return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HttpTestServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) ::close(listen_);
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  bool Ok() const { return port_ != 0; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void Route(const std::string& path, std::vector<HttpResponse> responses) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(responses);
  }
  void Route(const std::string& path, HttpResponse response) { Route(path, std::vector<HttpResponse>{response}); }
  int Hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  // Every request path, in arrival order.
  std::vector<std::string> Paths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
  }

 private:
  void Serve() {
    std::vector<int> held;
    int served = 0;
    while (!stop_ && served < maxRequests_ && std::chrono::steady_clock::now() < deadline_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      ++served;
      std::string path = ReadRequestPath(client);
      HttpResponse response = Answer(path);
      if (response.stall) {
        held.push_back(client);
        continue;
      }
      std::string out = "HTTP/1.1 " + std::to_string(response.status) + " X\r\n";
      if (!response.noLength) out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
      out += "Connection: close\r\n\r\n" + response.body;
      size_t sent = 0;
      while (sent < out.size()) {
        ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::close(client);
    }
    // Stalled connections stay open until the server stops.
    while (!stop_ && std::chrono::steady_clock::now() < deadline_ && !held.empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int fd : held) ::close(fd);
  }

  static std::string ReadRequestPath(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    size_t start = request.find(' ');
    size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    if (end == std::string::npos) return {};
    return request.substr(start + 1, end - start - 1);
  }

  HttpResponse Answer(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.push_back(path);
    int n = hits_[path]++;
    auto it = routes_.find(path);
    if (it == routes_.end() || it->second.empty()) return HttpResponse{404, "not found"};
    return it->second[std::min<size_t>(static_cast<size_t>(n), it->second.size() - 1)];
  }

  int maxRequests_;
  std::chrono::steady_clock::time_point deadline_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<HttpResponse>> routes_;
  std::map<std::string, int> hits_;
  std::vector<std::string> paths_;
};

}  // namespace web_test
