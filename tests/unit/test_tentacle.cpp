/*
 * Tests a chain of segments that follows a moving anchor, using a real Tentacle and Segment rather
 * than any fake. Tentacle(400, 40) gives 40 segments of length 10, all collapsed at the origin.
 * setPosition and the offset and rotation setters only store values, and nothing moves until
 * update(). The tests check that update() puts segment 0's start on the head point and that every
 * joint stays linked. Segment::rotateToPoint is tested on its own: it moves a segment's start to a
 * target and leaves its end one length back, towards the old end.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "segment.h"
#include "tentacle.h"

namespace {

// Plain coordinates, so expected values can be brace-initialised inside the case tables.
struct Pt {
  float x, y;
};

// Within four ULPs, for values that pass through a square root or a division.
void expectAt(const ofxPoint2f& p, Pt want, const char* what) {
  EXPECT_FLOAT_EQ(p.x, want.x) << what;
  EXPECT_FLOAT_EQ(p.y, want.y) << what;
}

// Exact comparison: the chain's arithmetic on these inputs is exact.
void expectExactly(const ofxPoint2f& p, Pt want, const std::string& what) {
  EXPECT_EQ(p.x, want.x) << what;
  EXPECT_EQ(p.y, want.y) << what;
}

// Requires the head to sit exactly on `head` and each segment's end to equal the next segment's
// start bit for bit.
void expectLinked(const Tentacle& t, Pt head) {
  expectExactly(t.getSegment(0).getPosition(), head, "head");
  for (int i = 0; i + 1 < t.getNumSegments(); i++) {
    ofxPoint2f end = t.getSegment(i).getEndPosition();
    ofxPoint2f next = t.getSegment(i + 1).getPosition();
    EXPECT_EQ(end.x, next.x) << "joint " << i;
    EXPECT_EQ(end.y, next.y) << "joint " << i;
  }
}

// The 400 is split over the 40 segments, so each is 10 long. Width 1 and white are what the
// constructor gives.
TEST(TentacleTest, FreshChainIsFortyWhiteSegmentsOfTenCollapsedAtOrigin) {
  Tentacle t(400, 40);
  ASSERT_EQ(t.getNumSegments(), 40);
  for (int i = 0; i < 40; i++) {
    const Segment& s = t.getSegment(i);
    EXPECT_EQ(s.getLength(), 10.0f);
    EXPECT_EQ(s.getWidth(), 1.0f);
    EXPECT_EQ(s.getColor(), 0xFFFFFF);
    expectExactly(s.getPosition(), {0, 0}, "start");
    expectExactly(s.getEndPosition(), {0, 0}, "end");
  }
  expectExactly(t.getPosition(), {0, 0}, "anchor");
}

// A fresh tentacle updated once with its anchor at `head`: the segments that
// reach the origin unroll, the rest stay collapsed.
struct UnrollCase {
  const char* name;
  Pt head;
  // How many leading segments must be 10 long after the update; segments from this index on must
  // still be exactly at the origin.
  int unrolled;
  std::vector<Pt> ends;  // of segments 0.. as far as listed
};

// Lets gtest print the case's name on failure instead of its raw bytes.
void PrintTo(const UnrollCase& c, std::ostream* os) { *os << c.name; }

class TentacleUnroll : public ::testing::TestWithParam<UnrollCase> {};

TEST_P(TentacleUnroll, FirstUpdateLaysTheChainTowardsTheOrigin) {
  const UnrollCase& c = GetParam();
  Tentacle t(400, 40);
  t.setPosition(c.head.x, c.head.y);
  t.update();

  expectLinked(t, c.head);
  for (size_t i = 0; i < c.ends.size(); i++) {
    expectAt(t.getSegment(static_cast<int>(i)).getEndPosition(), c.ends[i],
             ("end of segment " + std::to_string(i)).c_str());
  }
  for (int i = c.unrolled; i < 40; i++) {
    expectExactly(t.getSegment(i).getPosition(), {0, 0}, "collapsed start " + std::to_string(i));
    expectExactly(t.getSegment(i).getEndPosition(), {0, 0}, "collapsed end " + std::to_string(i));
  }
  for (int i = 0; i < c.unrolled; i++) {
    ofxVec2f d = t.getSegment(i).getEndPosition() - t.getSegment(i).getPosition();
    EXPECT_NEAR(d.length(), 10.0f, 1e-4f) << "segment " << i;
  }
}

// At (100, 0) the head is 100 from the origin, so exactly 10 segments reach it. At (30, 40) it is
// 50 away, and each segment steps back (6, 8), so 5 reach it. At (512, 384) it is 640 away, which
// needs 64 segments, so all 40 unroll, each stepping (-8, -6). The last argument turns each case's
// name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Tentacle, TentacleUnroll,
    ::testing::Values(
        UnrollCase{"HeadAtOriginChangesNothing", {0, 0}, 0, {}},
        UnrollCase{"Horizontal",
                   {100, 0},
                   10,
                   {{90, 0},
                    {80, 0},
                    {70, 0},
                    {60, 0},
                    {50, 0},
                    {40, 0},
                    {30, 0},
                    {20, 0},
                    {10, 0},
                    {0, 0}}},
        UnrollCase{"ThreeFourFive", {30, 40}, 5, {{24, 32}, {18, 24}, {12, 16}, {6, 8}, {0, 0}}},
        UnrollCase{"WindowCentre", {512, 384}, 40, {{504, 378}, {496, 372}}}),
    [](const ::testing::TestParamInfo<UnrollCase>& info) { return std::string(info.param.name); });

// Stepping (-8, -6) 39 times from (512, 384) gives (200, 150). One step more gives the tail end
// (192, 144).
TEST(TentacleTest, CentreChainTailRunsFrom200_150To192_144) {
  Tentacle t(400, 40);
  t.setPosition(512, 384);
  t.update();
  EXPECT_NEAR(t.getSegment(39).getPosition().x, 200.0f, 1e-3f);
  EXPECT_NEAR(t.getSegment(39).getPosition().y, 150.0f, 1e-3f);
  EXPECT_NEAR(t.getSegment(39).getEndPosition().x, 192.0f, 1e-3f);
  EXPECT_NEAR(t.getSegment(39).getEndPosition().y, 144.0f, 1e-3f);
}

// A chain lying straight from (400, 0) to (0, 0).
class TentacleStraightChain : public ::testing::Test {
 protected:
  // With the head at (400, 0), 40 segments of 10 land exactly on the origin. The ASSERT stops the
  // fixture if the tail missed it.
  void SetUp() override {
    t.setPosition(400, 0);
    t.update();
    ASSERT_EQ(t.getSegment(39).getEndPosition().x, 0.0f);
  }
  // Expects end i at head - 10 (i + 1) on the x axis, compared exactly.
  void expectStraightFrom(float head) {
    expectLinked(t, {head, 0});
    for (int i = 0; i < 40; i++) {
      expectExactly(t.getSegment(i).getEndPosition(), {head - 10.0f * (i + 1), 0},
                    "end " + std::to_string(i));
    }
  }
  Tentacle t{400, 40};
};

// Each start takes the end before it, and its own end is pushed back 5 along the axis. So the tail
// end goes from 0 to -5.
TEST_F(TentacleStraightChain, HeadMovingBackFivePixelsSlidesEverySegmentFive) {
  t.setPosition(395, 0);
  t.update();
  expectStraightFrom(395);
  expectExactly(t.getSegment(0).getEndPosition(), {385, 0}, "segment 0 end");
  expectExactly(t.getSegment(39).getEndPosition(), {-5, 0}, "tail end");
}

TEST_F(TentacleStraightChain, HeadMovingBackOntoFirstJointKeepsEveryLengthTen) {
  // Every segment's target is then exactly its own old end.
  t.setPosition(390, 0);
  t.update();
  expectStraightFrom(390);
  expectExactly(t.getSegment(39).getEndPosition(), {-10, 0}, "tail end");
}

// Two updates with an unmoved head must leave every position bit for bit the same.
TEST_F(TentacleStraightChain, RestingHeadLeavesTheChainStill) {
  t.update();
  t.update();
  expectStraightFrom(400);
}

struct FollowCase {
  const char* name;
  // `start` and `end` are the segment's placement before the move, and `target` is the point given
  // to rotateToPoint.
  Pt start, end, target;
  Pt wantEnd;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class SegmentFollow : public ::testing::TestWithParam<FollowCase> {};

// The segment is brought to `start`-`end` by two moves: it is born at `end`
// and first sent to `start`, so its end settles on the line back to `end`.
TEST_P(SegmentFollow, StartJumpsToTargetAndEndLiesOneLengthBack) {
  const FollowCase& c = GetParam();
  // The segment is born with its start and end both at c.end, length 10, width 1. Every case puts
  // `start` 10 from `end`, so the first move leaves the end exactly where it was.
  Segment s(ofxPoint2f(c.end.x, c.end.y), 10, 1, 0xFFFFFF);
  s.rotateToPoint(ofxPoint2f(c.start.x, c.start.y));
  ASSERT_EQ(s.getEndPosition().x, c.end.x);
  ASSERT_EQ(s.getEndPosition().y, c.end.y);

  s.rotateToPoint(ofxPoint2f(c.target.x, c.target.y));
  expectExactly(s.getPosition(), c.target, "start");
  expectAt(s.getEndPosition(), c.wantEnd, "end");
}

// With PushedBack, the end lies 10 from the target (15, 0) towards the old end (10, 0), at (5, 0).
// With PulledAlong, the old end is 30 below the target (10, 30), so the end lands 10 below it, at
// (10, 20).
INSTANTIATE_TEST_SUITE_P(Segment, SegmentFollow,
                         ::testing::Values(
                             // Target within reach of the old end: the end is pushed back.
                             FollowCase{"PushedBack", {20, 0}, {10, 0}, {15, 0}, {5, 0}},
                             // Out of reach: the end is pulled after the target.
                             FollowCase{"PulledAlong", {20, 0}, {10, 0}, {10, 30}, {10, 20}},
                             // Onto the old end: slides along its own heading, keeping its length.
                             FollowCase{"OntoOldEndSlides", {20, 0}, {10, 0}, {10, 0}, {0, 0}},
                             FollowCase{"OntoOldEndDiagonal", {6, 8}, {0, 0}, {0, 0}, {-6, -8}},
                             // Target on the start: nothing moves.
                             FollowCase{"OntoStartStays", {20, 0}, {10, 0}, {20, 0}, {10, 0}}),
                         [](const ::testing::TestParamInfo<FollowCase>& info) {
                           return std::string(info.param.name);
                         });

// The start and the end coincide and the target is that same point, so there is no direction to
// turn to. Both points stay put, and width and colour are kept.
TEST(SegmentTest, FreshSegmentOnItsOwnStartStaysCollapsed) {
  Segment s(ofxPoint2f(3, 4), 10, 2, 0x123456);
  s.rotateToPoint(ofxPoint2f(3, 4));
  expectExactly(s.getPosition(), {3, 4}, "start");
  expectExactly(s.getEndPosition(), {3, 4}, "end");
  EXPECT_EQ(s.getWidth(), 2.0f);
  EXPECT_EQ(s.getColor(), 0x123456);
}

// A zero or negative count adds no segments. update() on an empty chain leaves the stored anchor
// as it was.
TEST(TentacleTest, WithoutSegmentsUpdateDoesNothing) {
  Tentacle none(400, 0);
  none.createSegments(0);
  none.createSegments(-3);
  EXPECT_EQ(none.getNumSegments(), 0);
  none.setPosition(50, 60);
  none.update();
  expectExactly(none.getPosition(), {50, 60}, "anchor");
}

// The new segments are appended collapsed at the current anchor (7, 9), while the 40 already there
// stay at the origin.
TEST(TentacleTest, CreateSegmentsAppendsCollapsedAtCurrentAnchor) {
  Tentacle t(400, 40);
  t.setPosition(7, 9);
  t.createSegments(2);
  ASSERT_EQ(t.getNumSegments(), 42);
  // The length is split over the count asked for this time.
  EXPECT_EQ(t.getSegment(41).getLength(), 200.0f);
  expectExactly(t.getSegment(41).getPosition(), {7, 9}, "appended start");
  expectExactly(t.getSegment(39).getPosition(), {0, 0}, "earlier start");
}

TEST(TentacleTest, SettersStoreButMoveNothingUntilUpdate) {
  Tentacle t(400, 40);
  t.setPosition(7, 9);
  expectExactly(t.getPosition(), {7, 9}, "int form");
  t.setPosition(7.5f, 9.25f);
  expectExactly(t.getPosition(), {7.5f, 9.25f}, "float form");
  t.setPositionOffset(ofxVec2f(3, 0));
  t.setRotation(180);
  for (int i = 0; i < 40; i++) {
    expectExactly(t.getSegment(i).getPosition(), {0, 0}, "start");
    expectExactly(t.getSegment(i).getEndPosition(), {0, 0}, "end");
  }
  // The point overload, with the offset zeroed, so the head is the anchor itself.
  t.setPosition(ofxPoint2f(100, 100));
  t.setPositionOffset(ofxVec2f(0, 0));
  t.update();
  expectExactly(t.getSegment(0).getPosition(), {100, 100}, "head after update");
}

// Turned 90 degrees clockwise on screen (y down), the offset (10, 0) becomes (0, 10), so the head
// is (100, 110). After update(), segment 0 starts exactly on getHeadPoint().
TEST(TentacleTest, OffsetIsTurnedClockwiseAboutTheAnchor) {
  Tentacle t(400, 40);
  t.setPosition(100, 100);
  t.setPositionOffset(ofxVec2f(10, 0));
  t.setRotation(90);
  ofxPoint2f head = t.getHeadPoint();
  EXPECT_NEAR(head.x, 100.0f, 1e-4f);
  EXPECT_NEAR(head.y, 110.0f, 1e-4f);

  t.update();
  EXPECT_EQ(t.getSegment(0).getPosition().x, head.x);
  EXPECT_EQ(t.getSegment(0).getPosition().y, head.y);
}

// A zero offset turned by any angle stays zero, so the head equals the anchor exactly.
TEST(TentacleTest, ZeroOffsetHeadIsTheAnchorWhateverTheRotation) {
  Tentacle t(400, 40);
  t.setPosition(123.25f, 45.5f);
  for (float r : {0.0f, 33.0f, 90.0f, -270.0f}) {
    t.setRotation(r);
    expectExactly(t.getHeadPoint(), {123.25f, 45.5f}, "rotation");
  }
}

}  // namespace
