#include <gtest/gtest.h>

#include "platform/input/input.hpp"

namespace {

struct Seen {
  bool down, held, up;
};
Seen Frame() {
  Seen s{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
  Input::EndFrame();
  return s;
}

// A quick click whose press and release both arrive before a frame is read as a press in one
// frame and a release in the next: code reading one or the other no longer loses the release.
TEST(InputTest, APressAndReleaseInOneFrameShowOverTwoFrames) {
  Input::Reset();
  Input::PointerDown({10, 20});
  Input::PointerUp({12, 22});
  const Seen first = Frame();
  EXPECT_TRUE(first.down);
  EXPECT_TRUE(first.held);
  EXPECT_FALSE(first.up);
  const Seen second = Frame();
  EXPECT_FALSE(second.down);
  EXPECT_FALSE(second.held);
  EXPECT_TRUE(second.up);
  EXPECT_EQ(Input::mousePosition(), Vector2(12, 22));
  const Seen third = Frame();
  EXPECT_FALSE(third.down || third.held || third.up);

  // A release in a later frame than its press shows at once, as before.
  Input::PointerDown({1, 1});
  Frame();
  Input::PointerUp({1, 1});
  EXPECT_TRUE(Frame().up);
  Input::Reset();
}

}  // namespace
