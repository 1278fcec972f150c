#pragma once
// The display device table: one record per display the video system reports,
// with the full-screen modes the renderer can use on it. Filled once while the
// session is made, read by the graphics settings window while it is open, and
// emptied when the session goes. Main thread only.
//
// Every display counts as a hardware device. The old interface's rules per
// driver (secondary drivers, software rasterisers, windowed rendering
// capabilities, stereo surfaces) have no counterpart in the video system and
// are not kept.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

struct SDisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;
};

struct SDisplayDeviceInfo {
  std::string description;  // at most kDescriptionChars bytes
  int displayIndex = -1;    // the video system's display number
  bool hardware = true;
  std::vector<SDisplayMode> modes;  // sorted by width, height and depth
  int defaultModeIndex = -1;        // the last 1024 x 768 x 16 mode, -1 none
  SDisplayMode defaultMode;         // that mode, or zeros
};

inline constexpr int kMaxDisplayDevices = 20;
inline constexpr int kMaxModesPerDevice = 256;  // further modes are dropped
inline constexpr size_t kDescriptionChars = 39;

// Results of EnumerateDisplayDevices (negative as 32-bit integers).
inline constexpr int kDisplayEnumOk = 0;
inline constexpr int kDisplayEnumNoDevice = static_cast<int>(0x81000002u);
inline constexpr int kDisplayEnumNoUsableDevice = static_cast<int>(0x81000003u);

// Builds the table from the displays given (nullopt: the video system could
// not list any). A display mode of 16 bits or more whose sides are not 0 is
// kept at 16 and at 32 bits (the renderer's own frame is copied to the
// display, whatever its depth); a display without such a mode gets no record;
// displays past the table's 20 records are dropped. Returns kDisplayEnumOk when a record was
// made, kDisplayEnumNoDevice when no display was seen and
// kDisplayEnumNoUsableDevice when none had a usable mode.
int EnumerateDisplayDevices(const std::optional<std::vector<plat::DisplayDesc>>& displays);
// The same from the platform's display list.
int EnumerateDisplayDevices();
// Empties the table (the session's teardown).
void FreeDisplayModes();

// The records 0 .. GetDisplayDeviceCount() - 1 are valid.
const SDisplayDeviceInfo* GetDisplayDevices();
int GetDisplayDeviceCount();

// Points the session's enumeration and release hooks at this table.
void InstallDisplayDeviceHooks();
void ClearDisplayDeviceHooks();
