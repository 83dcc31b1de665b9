// The URL opener's scheme check and its test hook (nothing is launched).
#include "engine/url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace {

// The hook takes the place of the real opener, so each row can be judged three ways: the return of
// OpenURL, the answer of IsOpenableURL, and what the hook received.
TEST(OpenUrlTest, OnlyWebAndMailAddressesReachTheOpener) {
  std::vector<std::string> opened;
  engine::SetOpenURLHook([&opened](const std::string& url) { opened.push_back(url); });
  engine::LogLevel old = engine::Log::Threshold();
  engine::Log::SetThreshold(engine::LogLevel::Off);
  struct Case {
    std::string url;
    bool accepted;
  };
  // The last row passes its length, 22, so that the NUL and the x after the 20 visible characters
  // survive; the literal alone would end at the NUL.
  const Case cases[] = {
      {"https://store.example/app?id=a&b=c d", true},
      {"HTTP://example.com", true},
      {"mailto:help@example.com?subject=Hi%20there", true},
      {"https://", false},
      {"mailto:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"/usr/bin/xterm", false},
      {"", false},
      {"https://example.com/\nrm -rf", false},
      {std::string("https://example.com/\0x", 22), false},
  };
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_EQ(engine::OpenURL(c.url), c.accepted) << c.url;
    EXPECT_EQ(engine::IsOpenableURL(c.url), c.accepted) << c.url;
    // Comparing whole lists shows that an accepted address arrives once and unchanged, spaces
    // included.
    EXPECT_EQ(opened, c.accepted ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
  }
  engine::Log::SetThreshold(old);
  // The hook captures the local list by reference, so it must be removed before that list is
  // destroyed.
  engine::SetOpenURLHook({});
}

}  // namespace
