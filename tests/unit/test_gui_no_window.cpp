#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdio>
#include <string>

#include "ofGui.h"
#include "ofUtils.h"

namespace {

// Without a window the GUI calls say so once for the program and draw nothing, and ImGui
// calls between ofGuiBegin and ofGuiEnd stay safe.
TEST(GuiWithoutWindow, LogsOnceAndImGuiCallsStaySafe) {
  ofParameter<float> f{"f", 1, 0, 2};
  ofParameterGroup g("g");
  g.add(f);
  testing::internal::CaptureStdout();
  ofDrawGui(g);
  ofDrawGui(g, "/nonexistent/settings.json");
  for (int frame = 0; frame < 3; frame++) {
    EXPECT_FALSE(ofGuiBegin());
    ImGui::Begin("w");
    ImGui::Text("%d", frame);
    ImGui::End();
    ofGuiEnd();
  }
  ofGuiEnd();  // one too many
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("OF_ERROR: ofDrawGui: no window"), 0u) << out;
  EXPECT_EQ(out.find("no window", 40), std::string::npos) << "logged twice:\n" << out;
  EXPECT_NE(out.find("OF_ERROR: ofGuiEnd: no ofGuiBegin"), std::string::npos) << out;
  EXPECT_FLOAT_EQ(f, 1);
}

}  // namespace
