// The multicast event: who is called when handlers come and go during a call.
#include "framework/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EventTest, HandlersJoiningOrLeavingDuringACallWaitForTheNextCall) {
  tapsmith::Event<int> event;
  std::vector<std::string> calls;
  size_t second = 0, late = 0;
  const size_t first = event.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    if (v == 1) {
      event.Unsubscribe(second);  // still called in this run, as subscribed when it began
      late = event.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
    }
  });
  second = event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
  const size_t self = event.Subscribe([&](int v) {
    calls.push_back("self " + std::to_string(v));
    event.Unsubscribe(self);  // leaves from inside its own call
    if (v == 1) event.Invoke(2);  // a nested run walks the same list
  });

  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "self 1", "first 2", "second 2", "self 2"}));
  calls.clear();
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 3", "late 3"}));

  event.Unsubscribe(first);
  event.Unsubscribe(late);
  EXPECT_TRUE(event.Empty());
  tapsmith::Event<int> copy = event;
  copy.Subscribe([](int) {});
  event = copy;  // assignment, like a copy, brings no subscriptions
  EXPECT_TRUE(event.Empty());
}

}  // namespace
