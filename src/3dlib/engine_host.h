#pragma once
// What the 3D engine needs from higher subsystems (error boxes, the effect
// manager, set-up options, the crash report's last position, the resource
// manager's pictures and lock), as plain callbacks filled once at start-up.
// Every callback may be left null: the engine then does without it.

#include <cstdint>
#include <mutex>

#include "platform/message_box.h"

// A decoded picture for a texture: 32-bit ARGB pixels, rows top-down.
struct CTexPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  const uint32_t* pixels = nullptr;  // width * height words, owned by the loader
  bool hasAlpha = false;
};

struct C3dEngineHost {
  // The shared error box (switches to the GDI surface first).
  void (*errorMsg)(const plat::BoxText& text) = nullptr;
  // Deletes the effects whose removal was requested during the frame.
  void (*deletePendingEffects)() = nullptr;
  // The "TRILINEARFILTER" set-up option.
  bool (*trilinearFilter)() = nullptr;
  // The crash report's last-position pair.
  void (*setLastPosition)(const char* file, int line) = nullptr;
  // Loads the picture named by a game path through the resource manager;
  // false when the file is missing or unreadable. The pixels stay valid
  // until unloadPicture (path) is called.
  bool (*loadPicture)(const char* path, CTexPicture* out) = nullptr;
  void (*unloadPicture)(const char* path) = nullptr;
  // The resource manager's re-entrant lock; the texture manager holds it for
  // each whole operation so that its map has the same, single lock order as
  // the resource loads. Null: the texture manager uses a lock of its own.
  std::recursive_mutex* resourceLock = nullptr;
};

// Filled by the start-up before the device is initialised.
extern C3dEngineHost g_3dHost;

// Shows text through the host's error box, or on standard error without one.
void Engine3dErrorMsg(const plat::BoxText& text);
