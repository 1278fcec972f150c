#pragma once
// What the actors, preview windows and item windows ask the session about
// appearance: the layer order and offsets of a character's parts, the real
// weapon behind a view id, and the file names of item pictures, item sprites
// and skill drag sprites. Part of CSession; code that needs only these
// includes this header and uses SessionLookups().
//
// Lua questions fall back to fixed answers when the call fails. Texts
// returned as const char* are kept by the group until the next call of the
// same function.

#include <cstdint>
#include <string>

class CItemData;

class CSessionLookups {
 public:
  // Whether layer a is drawn above layer b for the character's robe, sex and
  // job (altBody: the job's alternate body, asked only of the newer layer
  // table).
  bool IsDrawOnTop(int a, int b, bool altBody);
  // The scripts that start up found the newer layer table (its draw-on-top
  // question takes the alternate body).
  bool UsesNewDrawOnTop() const { return m_useNewDrawOnTop; }
  void SetUseNewDrawOnTop(bool value) { m_useNewDrawOnTop = value; }
  float GetLayerOffsetValue(int job, int sex, int weapon, int weaponFits) const;
  int GetRealWeaponId(int id);
  void GetItemImageNameById(const char* idText, std::string& out, int identified) const;
  void GetItemImageName(const char* resName, std::string& out) const;
  const char* GetItemSpriteName(const char* idText, int identified);
  // The ARGB colour of an item's name in tooltips: grey while unidentified,
  // else the card colour (0xRRGGBB) when it has one, yellow once bound, white.
  static uint32_t GetItemNameColor(const CItemData& item);
  const char* GetSkillDragSpriteName(const char* name);

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionLookups() = default;
  ~CSessionLookups() = default;

 private:
  std::string m_itemSpriteName;       // GetItemSpriteName's text
  std::string m_skillDragSpriteName;  // GetSkillDragSpriteName's text
  bool m_useNewDrawOnTop = false;
};

// The live session's appearance lookups; asserts that the session is live.
CSessionLookups& SessionLookups();
