#pragma once
// The fixed entries of the session's sprite-name tables: runs of class slots
// that share one resource-name text (code page 949 program constants).

#include <span>

struct CSlotName {
  int first;  // first class slot of the run
  int last;   // last class slot of the run, inclusive
  const char* name;
};

std::span<const CSlotName> BodySpriteNameEntries();
std::span<const CSlotName> JobSpriteNameEntries();
std::span<const CSlotName> WeaponFolderNameEntries();
// The palette names every service type shares; the slots whose palette
// depends on the service type are set apart by the loader.
std::span<const CSlotName> BodyPaletteNameEntries();
