#pragma once
// The name and sound tables of classes, weapons, accessories and shields,
// the shadow factors and the transparent items, filled once at start-up, and
// the names and sprite file names built from them. The const char* tables
// point at program constants or at texts of the Lua state, which lives as
// long as the session.
// Part of CSession; code that needs only these includes this header and
// uses SessionNameTables().

#include <map>
#include <string>
#include <vector>

#include "session/look_records.h"

class CActRes;
class CSprRes;

class CSessionNameTables {
 public:
  static constexpr int kClassSlotCount = 28051;  // class ids up to 3950, larger ones less 3950
  static constexpr int kJobNameCount = 32001;
  static constexpr int kWeaponClassCount = 104;
  static constexpr int kAccessoryCount = 2000;

  // Loaders (session_names.cpp).
  void LoadArmorSoundTable();
  // The tables that need the Lua scripts: weapon sounds, sprite names, class
  // names and shadow factors, in that order.
  void LoadNameAndSoundTables();
  void LoadWeaponSwingSoundTable();
  void LoadWeaponHitSoundTable();
  void LoadSpriteNameTables();
  void LoadJobNameTable();
  void LoadShadowFactorTable();
  // Right after the transparent items' scripts (session_settings.cpp).
  void LoadTransparentItemInfo();

  // Lookups (session_lookups.cpp). Lua questions fall back to fixed answers
  // when the call fails.
  float GetNpcLocationRadius(int classId);
  int GetTransparentItemAlpha(int viewId) const;  // 255 for a view id without an entry
  const char* GetWeaponNameByClass(int itemId);
  const char* GetEnemyHitSoundName(int element) const;
  const char* GetWeaponHitSoundName(int weapon);
  const char* GetJobHitSoundName(int classId);
  const char* GetJobClassName(int classId) const;  // "" outside the table
  std::string GetJobSpriteName(int index) const;
  // Sprite-name accessors (session_ids.cpp). An index outside its table
  // gives an empty name.
  std::string GetBodySpriteName(int slot) const;
  std::string GetSexSpriteName(int sex) const;
  std::string GetWeaponSpriteName(int weaponClass);  // through GetRealWeaponId
  std::string GetAccessorySpriteName(int viewId) const;
  std::string GetShieldSuffix(int kind) const;

  // A player character's file names (session_sprite_names.cpp), built by the
  // sprite path builder the world library installs (sprite_path_builder.h);
  // empty while none is installed. The Act forms give ".act" names, the Spr
  // forms ".spr". Head styles passed by pointer are clamped in place.
  std::string GetBodyActName(int job, int sex, int costume);
  std::string GetBodySprName(int job, int sex, int costume);
  std::string GetBodyNameByIndex(int ext, int raceJob, int index, int sex, int costume);
  std::string GetHeadActName(int job, int sex, int* head);
  std::string GetHeadSprName(int job, int sex, int* head);
  std::string GetOwnHeadActName();  // the displayed job, the sex and the hair style of the character
  std::string GetOwnHeadSprName();
  std::string GetAccessoryActName(int job, int sex, int* head, int viewId);
  std::string GetAccessorySprName(int job, int sex, int* head, int viewId);
  std::string GetShieldActName(int job, int sex, int shield);
  std::string GetShieldSprName(int job, int sex, int shield);
  std::string GetBodyPaletteName(int job, int sex, int palette, int costume);
  std::string GetOwnBodyPaletteName(int palette);  // the character's job and sex, no costume
  std::string GetHeadPaletteName(int head, int job, int sex, int colour);
  std::string GetOwnHeadPaletteName();
  std::string GetImfName(int job, int sex, int head);  // the head style is not used
  std::string GetRobeActName(int job, int sex, int robe, bool bodyStyle);
  std::string GetRobeSprName(int job, int sex, int robe, bool bodyStyle);
  std::string GetWeaponLayerActName(int job, int sex, int weaponClass, int itemId);
  std::string GetWeaponLayerSprName(int job, int sex, int weaponClass, int itemId);
  std::string GetWeaponGlowActName(int job, int sex, int weaponClass, int itemId, int kind);
  std::string GetWeaponGlowSprName(int job, int sex, int weaponClass, int itemId, int kind);
  // The mohawk pair of headgear 331 for the character's sex, loaded through
  // the resource manager (either may stay null when its file is missing);
  // false for every other headgear.
  bool GetMohawkAccessorySprite(int viewId, CSprRes** spr, CActRes** act);

  // The tables as they stand; the world's sprite names read them and tests
  // fill them.
  std::vector<std::string>& ArmorSoundTable() { return m_armorSoundTable; }
  std::vector<std::string>& WeaponSwingSoundTable() { return m_weaponSwingSoundTable; }
  std::vector<std::string>& WeaponHitSoundTable() { return m_weaponHitSoundTable; }
  std::vector<const char*>& JobNameTable() { return m_jobNameTable; }
  const std::vector<const char*>& JobNameTable() const { return m_jobNameTable; }
  std::vector<const char*>& SexNameTable() { return m_sexNameTable; }
  std::vector<const char*>& BodySpriteNames() { return m_bodySpriteNames; }
  std::vector<const char*>& JobSpriteNames() { return m_jobSpriteNames; }
  std::vector<const char*>& WeaponFolderNames() { return m_weaponFolderNames; }
  std::vector<const char*>& BodyPaletteNames() { return m_bodyPaletteNames; }
  std::vector<const char*>& SexSpriteNames() { return m_sexSpriteNames; }
  std::vector<const char*>& SexSuffixes() { return m_sexSuffixes; }
  std::vector<const char*>& HairNumberTableA() { return m_hairNumberTableA; }
  std::vector<const char*>& HairNumberTableB() { return m_hairNumberTableB; }
  std::vector<const char*>& HairNumberTableC() { return m_hairNumberTableC; }
  std::vector<const char*>& HairNumberTableD() { return m_hairNumberTableD; }
  std::vector<const char*>& AccessoryNames() { return m_accessoryNames; }
  std::vector<const char*>& WeaponNames() { return m_weaponNames; }
  std::vector<const char*>& ShieldSuffixes() { return m_shieldSuffixes; }
  std::map<int, float>& ShadowFactorTable() { return m_shadowFactorTable; }
  std::map<int, CTransparentItemInfo>& TransparentItems() { return m_transparentItems; }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionNameTables() = default;
  ~CSessionNameTables() = default;

 private:
  std::vector<std::string> m_armorSoundTable;        // by class slot
  std::vector<std::string> m_weaponSwingSoundTable;  // by weapon class
  std::vector<std::string> m_weaponHitSoundTable;    // by weapon class
  std::vector<const char*> m_jobNameTable;           // by class id, 0 to 32000
  std::vector<const char*> m_sexNameTable;
  std::vector<const char*> m_bodySpriteNames, m_jobSpriteNames, m_weaponFolderNames,
      m_bodyPaletteNames;  // by class slot
  std::vector<const char*> m_sexSpriteNames, m_sexSuffixes;
  std::vector<const char*> m_hairNumberTableA, m_hairNumberTableB, m_hairNumberTableC, m_hairNumberTableD;
  std::vector<const char*> m_accessoryNames;               // by accessory id
  std::vector<const char*> m_weaponNames;                  // by weapon class
  std::vector<const char*> m_shieldSuffixes;               // by shield class
  std::map<int, float> m_shadowFactorTable;                // class id -> factor; absent: no entry
  std::map<int, CTransparentItemInfo> m_transparentItems;  // by item view id
};

// The live session seen as its name tables; asserts that the session is live.
CSessionNameTables& SessionNameTables();
