#pragma once
// CUIResourceMgr: turns a player character's looks (job, sex, head style,
// colours, equipment views, costume) into the relative file names of its
// sprites, actions, palettes and layer-order file, from the name tables the
// session fills at start-up. It holds no resources. The session's name
// operations (CSession::GetBodyActName and its siblings) reach it through
// ISpritePathBuilder, which InstallWorldHosts installs. One instance per
// process, made by the start-up chain of managers and deleted by its teardown.
// Main thread only.
//
// Every builder returns a name in the service code page; an empty name means
// "no file". Numbers outside every table (jobs, head styles, sexes, weapon
// classes, headgear ids) give an empty part of the name or the table's fill
// row, never an index out of range.

#include "session/sprite_path_builder.h"

class CUIResourceMgr : public ISpritePathBuilder {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CUIResourceMgr* GetInstance();

  ~CUIResourceMgr() override;
  CUIResourceMgr(const CUIResourceMgr&) = delete;
  CUIResourceMgr& operator=(const CUIResourceMgr&) = delete;

  std::string BuildBodyName(int ext, int job, int sex, int costume) override;
  std::string BuildBodyNameByIndex(int ext, int raceJob, int index, int sex, int costume) override;
  std::string BuildHeadName(int ext, int job, int sex, int* head) override;
  std::string BuildAccessoryName(int ext, int job, int sex, int* head, int viewId) override;
  std::string BuildBodyPaletteName(int job, int sex, int palette, int costume) override;
  std::string BuildHeadPaletteName(int head, int job, int sex, int colour) override;
  std::string BuildImfName(int job, int sex) override;
  std::string BuildRobeName(int ext, int job, int sex, int robe, bool bodyStyle) override;
  std::string BuildShieldName(int ext, int job, int sex, int shield) override;
  std::string BuildWeaponName(int ext, int job, int sex, int weaponClass, int itemId) override;
  std::string BuildWeaponGlowName(int ext, int job, int sex, int weaponClass, int itemId, int kind) override;

 private:
  CUIResourceMgr();
  bool m_ready = false;
};
