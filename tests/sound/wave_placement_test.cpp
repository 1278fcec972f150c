#include "sound/wave_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct PlainCase {
  const char* what;
  WaveRequest request;
  int setting;
  bool audible;
  int volume;
};

const PlainCase kPlainCases[] = {
    {"at the listener: full volume", {0, 0, 0, 250, 40, 1.0f}, 100, true, 100},
    {"inside the full-volume distance", {30, 0, 0, 250, 40, 1.0f}, 100, true, 100},
    {"on the full-volume distance", {0, 0, 40, 250, 40, 1.0f}, 100, true, 100},
    {"twice the full-volume distance halves", {0, 0, 80, 250, 40, 1.0f}, 100, true, 50},
    {"height counts in the length", {0, 80, 0, 250, 40, 1.0f}, 100, true, 50},
    {"just inside the audible distance", {249, 0, 0, 250, 40, 1.0f}, 127, true, 20},
    {"on the audible distance: silent", {250, 0, 0, 250, 40, 1.0f}, 127, false, 0},
    {"beyond the audible distance: silent", {0, 0, -400, 250, 40, 1.0f}, 127, false, 0},
    {"factor scales after the distance", {0, 0, 80, 250, 40, 0.5f}, 100, true, 25},
    {"a large factor is clamped to 127", {0, 0, 0, 250, 40, 4.0f}, 100, true, 127},
    {"a negative factor is clamped to 0", {0, 0, 0, 250, 40, -1.0f}, 100, true, 0},
    {"zero full-volume distance at the listener", {0, 0, 0, 250, 0, 1.0f}, 90, true, 90},
    {"zero full-volume distance away from it", {10, 0, 0, 250, 0, 1.0f}, 90, true, 0},
    {"negative full-volume distance at the listener", {0, 0, 0, 250, -5, 1.0f}, 90, true, 90},
    {"zero audible distance: silent", {0, 0, 0, 0, 0, 1.0f}, 90, false, 0},
    {"setting above 127 is clamped first", {0, 0, 0, 250, 40, 1.0f}, 500, true, 127},
};

TEST(WavePlacement, PlainModeAttenuatesBetweenTheTwoDistances) {
  for (const PlainCase& c : kPlainCases) {
    SCOPED_TRACE(c.what);
    const WavePlacement p = PlaceWave(c.request, c.setting, false, 0);
    EXPECT_EQ(p.audible, c.audible);
    EXPECT_EQ(p.volume, c.volume);
    EXPECT_FALSE(p.positioned);
  }
}

TEST(WavePlacement, NonFiniteInputIsSilentNeverUndefined) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const WaveRequest requests[] = {
      {nan, 0, 0, 250, 40, 1.0f}, {0, inf, 0, 250, 40, 1.0f}, {0, 0, 0, 250, 40, nan}, {0, 0, 0, 250, 40, inf}};
  for (bool positional : {false, true})
    for (const WaveRequest& r : requests) {
      const WavePlacement p = PlaceWave(r, 127, positional, 0);
      EXPECT_FALSE(p.audible);
      EXPECT_EQ(p.volume, 0);
    }
  // A listener angle that is not finite leaves the source's own bearing.
  const WavePlacement p = PlaceWave({10, 0, 0, 250, 40, 1.0f}, 127, true, nan);
  EXPECT_TRUE(p.audible);
  EXPECT_EQ(p.angle, 90);
}

struct PositionCase {
  const char* what;
  float x, z, listener;
  int angle;
};

// The offset is source minus listener: +z ahead, +x to the right at angle 0.
const PositionCase kPositionCases[] = {
    {"ahead", 0, 100, 0, 0},
    {"right", 100, 0, 0, 90},
    {"behind", 0, -100, 0, 180},
    {"left", -100, 0, 0, 270},
    {"listener turned right: ahead is now left", 0, 100, 90, 270},
    {"listener turned a full turn", 100, 0, 720, 90},
    {"listener turned left: right is now behind", 100, 0, -90, 180},
    {"at the listener", 0, 0, 45, 315},
};

TEST(WavePlacement, PositionalModeTurnsWithTheListener) {
  for (const PositionCase& c : kPositionCases) {
    SCOPED_TRACE(c.what);
    const WavePlacement p = PlaceWave({c.x, 0, c.z, 250, 40, 1.0f}, 127, true, c.listener);
    ASSERT_TRUE(p.audible);
    EXPECT_TRUE(p.positioned);
    EXPECT_EQ(p.angle, c.angle);
    EXPECT_GE(p.angle, 0);
    EXPECT_LT(p.angle, 360);
  }
}

TEST(WavePlacement, PositionalDistanceSpansTheTwoDistancesAndGuardsAnEmptySpan) {
  struct Case {
    float length;
    int maxDistance, minDistance;
    int distance;
  } cases[] = {
      {0, 250, 40, 0}, {40, 250, 40, 0},  {145, 250, 40, 128}, {249.9f, 250, 40, 255},
      {30, 40, 40, 0}, {39, 40, 40, 0},   {50, 60, 60, 0},  // empty span, inside it
      {50, 60, 80, 0}, {10, 60, -20, 43},                   // a negative near distance counts as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const WavePlacement p = PlaceWave({0, 0, c.length, c.maxDistance, c.minDistance, 1.0f}, 127, true, 0);
    ASSERT_TRUE(p.audible);
    EXPECT_EQ(p.distance, c.distance);
  }
}

TEST(WavePlacement, PositionalVolumeIsTheSettingTimesTheFactor) {
  EXPECT_EQ(PlaceWave({0, 0, 200, 250, 40, 1.0f}, 100, true, 0).volume, 100);
  EXPECT_EQ(PlaceWave({0, 0, 200, 250, 40, 0.5f}, 100, true, 0).volume, 50);
  EXPECT_EQ(PlaceWave({0, 0, 200, 250, 40, 3.0f}, 100, true, 0).volume, 127);
  EXPECT_FALSE(PlaceWave({0, 0, 250, 250, 40, 1.0f}, 100, true, 0).audible);
}

}  // namespace
