// The circle table is process-wide and built once: in this program a
// resolution is set before any circle is drawn.

#include <gtest/gtest.h>

#include "gl_fixture.h"

TEST(CircleResolutionFirst, AResolutionSetBeforeAnyCircleIsKept) {
  ofSetCircleResolution(8);
  ofNoFill();
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(assemble([] { ofCircle(100, 100, 30); }).lines, 8) << "circle " << i;
  }
  ofFill();
  EXPECT_EQ(assemble([] { ofCircle(100, 100, 30); }).polygons, 6);
  EXPECT_EQ(ofGetStyle().circleResolution, 8) << "the default table was never built";
}
