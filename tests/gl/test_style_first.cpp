// The circle table is process-wide and built once: here a style is pushed
// before any table exists.

#include <gtest/gtest.h>

#include "gl_fixture.h"

TEST(StyleFirst, APopBeforeTheFirstCircleKeepsTheDocumentedDefaults) {
  // Nothing built in between: the record's 20 stays, and the first circle
  // still builds 22.
  ofPushStyle();
  ofSetColor(1, 2, 3);
  ofPopStyle();
  EXPECT_EQ(ofGetStyle().circleResolution, 20);

  // A table built in between is brought back to what the first circle builds.
  ofPushStyle();
  ofSetCircleResolution(40);
  ofPopStyle();
  EXPECT_EQ(ofGetStyle().circleResolution, 22);
  ofNoFill();
  EXPECT_EQ(assemble([] { ofCircle(100, 100, 30); }).lines, 22);
  ofFill();
}
