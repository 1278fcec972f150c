#pragma once
// The builder of a player character's sprite, palette and layer-order file
// names lives with the world objects (CUIResourceMgr), above the session. The
// session's name operations (CSession::GetBodyActName and its siblings) reach
// it through this interface; the world library's installer sets where it
// comes from at start-up. While none is set every name is empty (no file). Main thread only.
//
// ext is the extension index: 0 "act", 1 "spr". Names are relative and in the
// service code page; an empty name means "no file".

#include <string>

class ISpritePathBuilder {
 public:
  virtual ~ISpritePathBuilder() = default;
  virtual std::string BuildBodyName(int ext, int job, int sex, int costume) = 0;
  virtual std::string BuildBodyNameByIndex(int ext, int raceJob, int index, int sex, int costume) = 0;
  // The head style is clamped in place.
  virtual std::string BuildHeadName(int ext, int job, int sex, int* head) = 0;
  virtual std::string BuildAccessoryName(int ext, int job, int sex, int* head, int viewId) = 0;
  virtual std::string BuildBodyPaletteName(int job, int sex, int palette, int costume) = 0;
  virtual std::string BuildHeadPaletteName(int head, int job, int sex, int colour) = 0;
  virtual std::string BuildImfName(int job, int sex) = 0;
  virtual std::string BuildRobeName(int ext, int job, int sex, int robe, bool bodyStyle) = 0;
  virtual std::string BuildShieldName(int ext, int job, int sex, int shield) = 0;
  // itemId -1: named by the weapon class.
  virtual std::string BuildWeaponName(int ext, int job, int sex, int weaponClass, int itemId) = 0;
  virtual std::string BuildWeaponGlowName(int ext, int job, int sex, int weaponClass, int itemId, int kind) = 0;
};

// Where the builder comes from: a function giving the current one (the
// builder's own life is the manager's). Null removes it.
using SpritePathBuilderSource = ISpritePathBuilder* (*)();
void SetSpritePathBuilderSource(SpritePathBuilderSource source);
bool HasSpritePathBuilderSource();
