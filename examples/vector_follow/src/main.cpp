// 2-D vectors: a line of boids steers after the pointer with ofxVec2f. Each
// one steers towards the one ahead of it (the first towards the pointer),
// slowing down as it arrives. The field of arrows shows the direction to the
// pointer from each point of a grid. Esc ends it.
#include <vector>

#include "ofMain.h"
#include "ofxVectorMath.h"

class Boid {
 public:
  explicit Boid(const ofxVec2f& _pos) : pos(_pos) {}

  // Steering: the velocity we want minus the one we have, limited.
  void steerTowards(const ofxVec2f& target, float keepDistance) {
    ofxVec2f offset = target - pos;
    const float distance = offset.length();
    if (distance < 0.5f) {
      velocity.set(0, 0);  // arrived
      return;
    }
    // Full speed far away, slowing to a stop at keepDistance.
    float speed = kMaxSpeed;
    if (distance < keepDistance + kSlowRadius) {
      speed = kMaxSpeed * (distance - keepDistance) / kSlowRadius;
    }
    const ofxVec2f desired = offset.getNormalized() * speed;
    velocity += (desired - velocity).getLimited(kMaxForce);
    pos += velocity;
  }

  void draw() const {
    // A line along the velocity shows where it is heading.
    ofSetColor(120, 200, 255);
    ofLine(pos.x, pos.y, pos.x + velocity.x * 6, pos.y + velocity.y * 6);
    ofCircle(pos.x, pos.y, 9);
  }

  ofxVec2f pos;
  ofxVec2f velocity;

 private:
  static constexpr float kMaxSpeed = 16;    // pixels per frame
  static constexpr float kMaxForce = 4;     // change of velocity per frame
  static constexpr float kSlowRadius = 40;  // braking distance
};

class FollowApp : public ofBaseApp {
 public:
  void setup() override {
    ofBackground(12, 20, 24);
    target.set(ofGetWidth() / 2.0f, ofGetHeight() / 2.0f);
    // In a row down and to the left of the centre, 30 px apart.
    const ofxVec2f down = ofxVec2f(-1, 1).getNormalized();
    for (int i = 0; i < 8; i++) boids.emplace_back(target + down * (60 + 30 * i));
  }

  void update() override {
    // Steps per frame, not per second: the motion is the same at any speed
    // of the machine, only slower or faster.
    boids[0].steerTowards(target, 0);
    for (size_t i = 1; i < boids.size(); i++) boids[i].steerTowards(boids[i - 1].pos, 30);
  }

  void draw() override {
    // The field: unit vectors from the grid towards the target, scaled to 14 px.
    ofSetColor(70, 110, 120);
    ofSetLineWidth(2);
    for (int y = 20; y < ofGetHeight(); y += 40) {
      for (int x = 20; x < ofGetWidth(); x += 40) {
        const ofxVec2f from(x, y);
        const ofxVec2f arrow = (target - from).getNormalized() * 14;
        const ofxVec2f tip = from + arrow;
        ofLine(from.x, from.y, tip.x, tip.y);
        // A short barb, the arrow turned by 150 degrees.
        const ofxVec2f barb = tip + arrow.getRotated(150).getScaled(5);
        ofLine(tip.x, tip.y, barb.x, barb.y);
      }
    }
    ofSetLineWidth(1);
    for (const Boid& b : boids) b.draw();
    ofNoFill();
    ofSetColor(255, 80, 80);
    ofCircle(target.x, target.y, 14);
    ofFill();
    ofSetColor(220, 220, 220);
    ofDrawBitmapString("move the pointer: the boids follow", 10, 470);
  }

  void mouseMoved(int x, int y) override { target.set(x, y); }
  void mouseDragged(int x, int y, int) override { target.set(x, y); }

 private:
  std::vector<Boid> boids;  // boids[0] leads
  ofxVec2f target;          // the pointer, or the centre until it moves
};

int main() {
  ofAppGlutWindow window;
  ofSetupOpenGL(&window, 640, 480, OF_SCREEN_WINDOW);
  ofSetFrameRate(60);
  // The runner owns the app and deletes it at exit: create it with new.
  ofRunApp(new FollowApp());
}
