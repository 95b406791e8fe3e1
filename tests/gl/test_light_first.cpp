// Lights switched on before lighting ever was, in a process of its own (the
// warning is given once a process): the first solid drawn says what to call.

#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

TEST(LightFirst, ALightWithLightingOffSaysOnceHowToTurnItOn) {
  beginFrame();
  ofLight light;
  // Enabling alone says nothing: lighting may well be turned on next.
  EXPECT_EQ(logged([&] { light.enable(); }), "");
  const std::string said = logged([] {
    ofSphere(0, 0, 0, 50);
    ofBox(0, 0, 0, 50);
  });
  EXPECT_EQ(count(said, "OF_WARNING: ofLight::enable: a light is on but lighting is off"), 1)
      << said;
  EXPECT_NE(said.find("ofEnableLighting()"), std::string::npos) << said;
  // Drawing stays flat, as asked, and says no more.
  EXPECT_FALSE(ofGetLightingEnabled());
  EXPECT_EQ(logged([] { ofSphere(0, 0, 0, 50); }), "");
  light.disable();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
