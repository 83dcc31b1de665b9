// The shipped program as a whole process: a headless run of ten minutes of
// autoplay, and, on a display (run under xvfb-run), the window's start to
// its first frame beside a bare SDL program opening the same window, and a
// minute of paced autoplay in the window (CPU share, peak memory).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path Self() { return std::filesystem::read_symlink("/proc/self/exe"); }
std::filesystem::path Program() { return Self().parent_path().parent_path() / "app" / "tapsmith"; }

struct Finished {
  bool ok = false;
  double wall = 0, cpu = 0;  // seconds
  long peakKb = 0;
};

// Runs `args` to its end with its output dropped.
Finished Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Finished f;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return f;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  f.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1e-6;
  f.peakKb = usage.ru_maxrss;
  f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return f;
}

std::string Prefs() {
  return (std::filesystem::temp_directory_path() / ("tapsmith_bench_prefs_" + std::to_string(getpid()) + ".db")).string();
}

bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }

void Report(benchmark::State& state, const Finished& f, double seconds) {
  if (!f.ok) state.SkipWithError("the program failed");
  state.SetIterationTime(f.wall);
  state.counters["cpu_share"] = f.wall > 0 ? f.cpu / f.wall : 0;
  state.counters["peak_MB"] = f.peakKb / 1024.0;
  if (seconds > 0) state.counters["x_real_time"] = f.wall > 0 ? seconds / f.wall : 0;
}

// Ten minutes of game time headless with the stand-in player: wall time.
void BM_HeadlessAutoplayTenMinutes(benchmark::State& state) {
  std::string prefs = Prefs();
  for (auto _ : state) {
    std::filesystem::remove(prefs);
    Report(state, Run({Program().string(), "--headless", "--seconds", "600", "--autoplay", "1", "--prefs", prefs}), 600);
  }
  std::filesystem::remove(prefs);
}
BENCHMARK(BM_HeadlessAutoplayTenMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole windowed process to its first frame: the program asked for one
// frame, beside this program opening the same window and presenting once.
void BM_FirstFrame(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const bool bare = state.range(0) == 1;
  std::string prefs = Prefs();
  for (auto _ : state) {
    Report(state, bare ? Run({Self().string(), "--bare-window"}) : Run({Program().string(), "--seconds", "0", "--prefs", prefs}), 0);
  }
  std::filesystem::remove(prefs);
}
BENCHMARK(BM_FirstFrame)->ArgName("bare")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A minute of autoplay in the paced window: the CPU share and peak memory.
void BM_PacedWindowMinute(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  std::string prefs = Prefs();
  for (auto _ : state) {
    std::filesystem::remove(prefs);
    Report(state, Run({Program().string(), "--seconds", "60", "--autoplay", "1", "--prefs", prefs}), 60);
  }
  std::filesystem::remove(prefs);
}
BENCHMARK(BM_PacedWindowMinute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The bare SDL program: the window the game opens (its software renderer,
// sized the same way), one cleared frame presented.
int BareWindow() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  int w = 720, h = 1280;
  SDL_Rect usable{0, 0, w, h};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.92 / h});
    w = static_cast<int>(w * fit), h = static_cast<int>(h * fit);
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--bare-window") return BareWindow();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
