// The circle table is process-wide and built once: this program draws its
// first circle with the default resolution.

#include <gtest/gtest.h>

#include "gl_fixture.h"

TEST(CircleFirst, TheFirstCircleBuildsTheDefaultTable) {
  EXPECT_EQ(ofGetStyle().circleResolution, 20) << "the record's default, before any table";
  for (int res : {1, 0, -7}) ofSetCircleResolution(res);  // ignored: no table yet
  EXPECT_EQ(ofGetStyle().circleResolution, 20);

  ofNoFill();
  const Assembled a = assemble([] { ofCircle(100, 100, 3); });
  ofFill();
  EXPECT_EQ(a.lines, 22);
  EXPECT_EQ(ofGetStyle().circleResolution, 22);
  const float* v = vertexArray();
  EXPECT_EQ(v[0], 103.0f);
  EXPECT_EQ(v[1], 100.0f);
  EXPECT_FLOAT_EQ(v[2], 102.87848f);
  EXPECT_FLOAT_EQ(v[3], 100.8452f);
}
