// Rendering: camera projections, a software-rendered scene probed at a few
// pixels, and the program writing a screenshot headless.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/game.h"
#include "runner/test_scene.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/ui.h"

using namespace engine;

namespace {

std::unique_ptr<Engine> MakeEngine() {
  EngineConfig c;
  c.memoryPrefs = true;
  return std::make_unique<Engine>(c);
}

// The tolerance of 2.5/255 lets a channel be two 8-bit steps off through rounding and fails at
// three. Alpha is not compared.
void ExpectColor(Color got, uint32_t rgb, const char* where) {
  Color want = Color::RGB(rgb);
  EXPECT_NEAR(got.r, want.r, 2.5 / 255) << where;
  EXPECT_NEAR(got.g, want.g, 2.5 / 255) << where;
  EXPECT_NEAR(got.b, want.b, 2.5 / 255) << where;
}

TEST(CameraTest, ConversionsRoundTripAndMatchKnownPoints) {
  auto e = MakeEngine();
  struct Case {
    const char* name;
    bool ortho;
    glm::vec3 position;
    glm::vec3 euler;
  };
  // The rolled and turned cases put rotation into the matrices, where a wrong multiplication order
  // or a missing inverse would show.
  const Case cases[] = {
      {"ortho at origin", true, {0, 0, -10}, {0, 0, 0}},
      {"ortho moved and rolled", true, {3, -2, -10}, {0, 0, 25}},
      {"perspective", false, {0, 0, -10}, {0, 0, 0}},
      {"perspective turned", false, {1, 2, -8}, {10, -20, 5}},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create(c.name);
    go->transform()->SetPosition(c.position);
    go->transform()->SetEulerAngles(c.euler);
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographic = c.ortho;
    cam->orthographicSize = 5;
    cam->fieldOfView = 60;
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(1.5f, -2, 1), glm::vec3(-3, 4, 2)}) {
      glm::vec3 s = cam->WorldToScreenPoint(world);
      // The screen point carries depth in z, which is what makes it invertible; x and y alone fix
      // just a ray.
      glm::vec3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(glm::distance(back, world), 0, 1e-3) << c.name;
      glm::vec3 vp = cam->WorldToViewportPoint(world);
      EXPECT_NEAR(glm::distance(cam->ViewportToWorldPoint(vp), world), 0, 1e-3) << c.name;
      // The ray through the point's screen position passes through it.
      Ray ray = cam->ScreenPointToRay({s.x, s.y});
      glm::vec3 toPoint = world - ray.origin;
      // Projects the point onto the ray to find the nearest place on it. If the ray misses the
      // point, the distance checked next is the size of the miss.
      float along = glm::dot(toPoint, ray.direction);
      EXPECT_NEAR(glm::distance(ray.GetPoint(along), world), 0, 1e-3) << c.name;
    }
    DestroyImmediate(go);
  }
  // Known points: an orthographic camera of size 5 on a 720x1280 screen.
  GameObject* go = GameObject::Create("known");
  go->transform()->SetPosition({0, 0, -10});
  Camera* cam = go->AddComponent<Camera>();
  // The size is half the visible height: 5 units cover 640 pixels, 128 a unit, so y = 5 lands on
  // 640 + 640 = 1280. `orthographic` isn't set here, so the numbers also rely on it being on by
  // default.
  cam->orthographicSize = 5;
  glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 360, 1e-3);
  EXPECT_NEAR(centre.y, 640, 1e-3);
  // Depth is the distance from the camera along its view: from z = -10 to 0.
  EXPECT_NEAR(centre.z, 10, 1e-3);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 5, 0}).y, 1280, 1e-3);
  // The half width is 5 * 720 / 1280 = 2.8125 units, and 2.8125 * 128 = 360 pixels from the centre
  // reaches the right edge at 720.
  EXPECT_NEAR(cam->WorldToScreenPoint({5 * 720.0f / 1280.0f, 0, 0}).x, 720, 1e-3);
  // The view now spans x from 360 to 720, so its middle is at 540.
  cam->rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 540, 1e-3);
}

// Builds a fresh engine with input, events and rendering, loads the test scene and steps one
// frame, so each test starts with a picture ready to probe. The engine owns the modules; `input_`
// and `render_` are borrowed pointers, valid as long as `engine_` lives.
class SceneRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = MakeEngine();
    input_ = engine_->AddModule(std::make_unique<Input>());
    engine_->AddModule(std::make_unique<EventSystem>());
    render_ = engine_->AddModule(std::make_unique<RenderModule>());
    SceneManager::SetBuildList(runner::TestSceneBuildList());
    SceneManager::LoadScene(0);
    Frame();
  }
  void Frame() { engine_->Step(1.0f / 60); }
  // Steps a frame after each event, so a press and its release arrive in separate frames.
  void Mouse(InputEvent::Type type, glm::vec2 at) {
    InputEvent ev;
    ev.type = type;
    ev.position = at;
    input_->Push(ev);
    Frame();
  }
  std::unique_ptr<Engine> engine_;
  Input* input_ = nullptr;
  RenderModule* render_ = nullptr;
};

using L = runner::TestSceneLayout;

TEST_F(SceneRenderTest, ProbedPixelsShowClearColourSpritesAndTheButtonAClickChanges) {
  // ReadPixel counts y from the bottom of the screen, so 1000 is in the upper part and the (4, 4)
  // probe below is at the lower left.
  ExpectColor(render_->ReadPixel(20, 1000), L::kClearColor, "clear colour");
  Color board = render_->ReadPixel(static_cast<int>(L::kBoardX), static_cast<int>(L::kBoardY));
  // The board is checked by the order of its channels, red over green over blue, not by an exact
  // colour.
  EXPECT_GT(board.r, board.g) << "the board is brown";
  EXPECT_GT(board.g, board.b) << "the board is brown";
  EXPECT_GT(board.r, 0.5f);
  // The gradient mesh: its lower corner colour near the bottom edge.
  Color low = render_->ReadPixel(4, 4);
  EXPECT_GT(low.r, low.g) << "purple towards the bottom";
  // The button's face, away from its label.
  glm::vec2 face{L::kButtonX - 160, L::kButtonY};
  ExpectColor(render_->ReadPixel(static_cast<int>(face.x), static_cast<int>(face.y)), L::kButtonIdle, "idle button");

  // The click goes to the button's centre, while the colour is read 160 pixels to the left, clear
  // of the text.
  Mouse(InputEvent::Type::MouseDown, {L::kButtonX, L::kButtonY});
  Mouse(InputEvent::Type::MouseUp, {L::kButtonX, L::kButtonY});
  // One more frame, so that the picture shows the button after the release was handled.
  Frame();
  ExpectColor(render_->ReadPixel(static_cast<int>(face.x), static_cast<int>(face.y)), L::kButtonClicked,
              "clicked button");
  Text* label = engine_->Find("Label")->GetComponent<Text>();
  EXPECT_EQ(label->text, "Clicked 1");

  // A capture of the frame holds the same pixels (first row at the top).
  auto shot = render_->CaptureFrame();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->Width(), 720);
  ASSERT_EQ(shot->Height(), 1280);
  // The capture's rows run from the top, so y is flipped: the bottom row 0 becomes row 1279 of
  // 1280.
  Color c = shot->GetPixel(static_cast<int>(face.x), 1279 - static_cast<int>(face.y));
  ExpectColor(c, L::kButtonClicked, "captured frame");
}

TEST_F(SceneRenderTest, RotationScaleAndAlphaOfAQuad) {
  // A white 1x1 quad rotated 45 degrees and scaled 2: its corners reach
  // sqrt(2) units out along the axes; at half alpha over the clear colour.
  GameObject* go = GameObject::Create("Diamond");
  go->transform()->SetPosition({0, -3, 0});
  go->transform()->SetEulerAngles({0, 0, 45});
  go->transform()->SetLocalScale({2, 2, 1});
  // No sprite is assigned; the renderer then draws a plain quad in its colour.
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->color = Color{1, 1, 1, 0.5f};
  sr->sortingOrder = 100;
  Frame();
  // 100 pixels a unit; centre at (360, 340).
  Color inside = render_->ReadPixel(360 + 130, 340);       // (1.3, 0): inside the diamond
  Color outside = render_->ReadPixel(360 + 100, 340 + 100);  // (1, 1): outside, the dark background
  // Half alpha gives 0.5 plus half of the red beneath, so the bounds 0.55 and 0.8 allow a
  // background from 0.1 to 0.6. The probes also prove the rotation: an unrotated square would end
  // at 1 unit, short of the 1.3 probe, and have its corner at (1, 1), where the diamond doesn't
  // reach.
  EXPECT_GT(inside.r, 0.55f);
  EXPECT_LT(inside.r, 0.8f) << "half alpha blends with what is under it";
  EXPECT_LT(outside.r, 0.3f);
}

TEST_F(SceneRenderTest, ACameraDrawsOnlyTheLayersOfItsMask) {
  // A white quad on layer 9 at (0, -3), drawn over everything else.
  GameObject* go = GameObject::Create("Marker");
  go->layer = 9;
  go->transform()->SetPosition({0, -3, 0});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sortingOrder = 100;
  // Every camera gets the mask, because one left with its old mask could still draw the quad.
  const std::vector<Camera*> cameras = engine_->FindObjectsOfType<Camera>();
  ASSERT_FALSE(cameras.empty());
  struct Case {
    const char* name;
    uint32_t mask;
    bool drawn;
  };
  // Layer n is bit n: 1u << 9 is 512, and its complement keeps every layer but that one.
  for (const Case& c : {Case{"every layer but 9", ~(1u << 9), false}, Case{"layer 9 alone", 1u << 9, true},
                        Case{"every layer", 0xFFFFFFFFu, true}}) {
    for (Camera* cam : cameras) cam->cullingMask = c.mask;
    Frame();
    // The quad's centre: 3 units below the middle at 100 pixels a unit, so y = 640 - 300 = 340.
    const Color centre = render_->ReadPixel(360, 340);
    if (c.drawn) {
      EXPECT_GT(centre.r, 0.9f) << c.name;
    } else {
      EXPECT_LT(centre.r, 0.5f) << c.name;
    }
  }
}

// Goes from the running test binary up two levels and into "app", so /build/tests/x gives
// /build/app/tapsmith. The tests that use it depend on that layout of the build folder.
std::filesystem::path ProgramPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "tapsmith";
}

// Runs the program and waits; its standard output goes to `out` and its
// standard error to `err` when given.
int RunProgram(const std::vector<std::string>& args, const std::string& out = "", const std::string& err = "") {
  std::vector<char*> argv;
  // The pointers refer to the strings in `args`, which outlive the call; posix_spawn's signature
  // wants them non-const though it doesn't change them.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_TRUNC gives each run a clean file, which matters where a test reuses the same output path.
  if (!out.empty()) posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!err.empty()) posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // Passing `environ` hands on the variables a test has just set with setenv. The first argument
  // is used as a path, with no search through PATH.
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramTest, HeadlessScreenshotRunWritesAPng) {
  std::filesystem::path program = ProgramPath();
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tapsmith_shot_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::path png = dir / "shot.png";
  // A preferences file inside the scratch folder keeps the run away from the player's own store.
  int rc = RunProgram({program.string(), "--headless", "--demo", "render", "--seconds", "0.5", "--screenshot",
                        png.string(), "--prefs", (dir / "prefs.db").string()});
  EXPECT_EQ(rc, 0);
  std::string error;
  auto t = Texture::Load(png.string(), error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->Width(), 720);
  EXPECT_EQ(t->Height(), 1280);
  // Image rows count from the top and the layout from the bottom, hence 1279 minus y.
  ExpectColor(t->GetPixel(static_cast<int>(L::kButtonX - 160), 1279 - static_cast<int>(L::kButtonY)), L::kButtonIdle,
              "button in the screenshot");
  // A path that cannot be written is a failure, not a success.
  rc = RunProgram({program.string(), "--headless", "--seconds", "0", "--screenshot", (dir / "missing" / "x.png").string(),
            "--prefs", (dir / "prefs.db").string()});
  EXPECT_NE(rc, 0);
  std::filesystem::remove_all(dir);
}

// --fps sets the headless clock: a second of play is that many frames.
TEST(ProgramTest, HeadlessClockRunsAtTheRateAsked) {
  std::filesystem::path program = ProgramPath();
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tapsmith_fps_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string prefs = (dir / "prefs.db").string(), out = (dir / "out.txt").string();
  for (const char* fps : {"30", "144", "240"}) {
    SCOPED_TRACE(fps);
    EXPECT_EQ(RunProgram({program.string(), "--headless", "--seconds", "1", "--fps", fps, "--prefs", prefs}, out), 0);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    // The trailing space ends the number, so "frames=30 " doesn't match a run of 300 frames.
    EXPECT_EQ(line.rfind(std::string("frames=") + fps + " ", 0), 0u) << line;
  }
  // Zero, negative, non-numeric, trailing text and too large: each must be refused with status 2
  // instead of being rounded or cut to something usable.
  for (const char* bad : {"0", "-60", "fast", "60x", "100000"})
    EXPECT_EQ(RunProgram({program.string(), "--headless", "--fps", bad, "--prefs", prefs}, out), 2) << bad;
  std::filesystem::remove_all(dir);
}

// Tests run on SDL's dummy video driver, which draws nowhere: asked for a
// window there, the program says so and runs headless, ending with the
// summary line.
TEST(ProgramTest, WithoutADisplayTheGameRunsHeadless) {
  std::filesystem::path program = ProgramPath();
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tapsmith_nodisplay_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The child inherits this through `environ`. No --headless is passed, so the fallback has to
  // come from the program itself.
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  std::string out = (dir / "out.txt").string();
  int rc = RunProgram({program.string(), "--seconds", "0.2", "--prefs", (dir / "prefs.db").string()}, out);
  EXPECT_EQ(rc, 0);
  std::ifstream in(out);
  std::string line;
  std::getline(in, line);
  // 0.2 seconds giving 12 frames means the clock runs at 60 a second when no --fps is given.
  EXPECT_EQ(line.rfind("frames=12 ", 0), 0u) << line;
  std::filesystem::remove_all(dir);
}

// An empty --prefs is refused with a message; the player's own default
// store is left alone.
TEST(ProgramTest, EmptyPrefsPathIsAnError) {
  std::filesystem::path program = ProgramPath();
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tapsmith_noprefs_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The default store is pointed into the scratch folder, so a fallback to it would leave a file
  // that the last check can see.
  const std::filesystem::path fallback = dir / "default.sqlite3";
  std::optional<std::string> saved;
  if (const char* v = std::getenv("TAPSMITH_PREFS")) saved = v;
  ASSERT_EQ(setenv("TAPSMITH_PREFS", fallback.c_str(), 1), 0);
  const std::string err = (dir / "err.txt").string();
  int rc = RunProgram({program.string(), "--headless", "--seconds", "0", "--prefs", ""}, "", err);
  // Restored right after the run and before the checks, because the variable belongs to the whole
  // test process.
  if (saved) {
    setenv("TAPSMITH_PREFS", saved->c_str(), 1);
  } else {
    unsetenv("TAPSMITH_PREFS");
  }
  EXPECT_EQ(rc, 2);
  std::ifstream in(err);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find("--prefs"), std::string::npos) << line;
  EXPECT_FALSE(std::filesystem::exists(fallback));
  std::filesystem::remove_all(dir);
}

}  // namespace
