#pragma once
// CSkinMgr: the skins that replace the interface bitmaps while the game mode
// runs. Every sub-folder of "skin" in the working folder is one skin, and
// every ".zip" file there one packed skin, unpacked in-process on first use
// into "_tmpskin_" (removed again when the object goes). The manager lists
// the skins once at start-up, keeps the current choice (-1: the basic
// interface), hands the interface-bitmap resolver the current skin's folder
// and reads the interface colours from the colour chip, skinned like every
// interface bitmap. One object per process (g_skinMgr); tests make their
// own. Main thread only.

#include <string>
#include <string_view>
#include <vector>

inline constexpr char kBasicSkinName[] = "<Basic Skin>";

class CSkinMgr {
 public:
  CSkinMgr();
  virtual ~CSkinMgr();
  CSkinMgr(const CSkinMgr&) = delete;
  CSkinMgr& operator=(const CSkinMgr&) = delete;

  // Deletes the working folder's "_tmpskin_" whenever it exists, links in it
  // removed as links (the program's shutdown calls it; the destructor too).
  void RemoveUnpacked();
  // The name chosen in an earlier run (the option "SkinName").
  void SetSavedName(std::string name) { m_savedName = std::move(name); }
  // Lists ".\skin\*.*": folders and ".zip" files (any case); the saved name
  // becomes current (the one found last when two match).
  void ScanSkins();
  // Makes the index current (-1 the basic interface); a change drops every
  // cached bitmap so that the interface is loaded again from the new skin.
  void SelectSkin(int index);
  int GetCurrentIndex() const { return m_current; }
  int GetCount() const { return static_cast<int>(m_names.size()); }
  std::string GetCurrentName() const { return GetName(m_current); }
  // The name at the index; "<Basic Skin>" for -1 or an index out of range.
  std::string GetName(int index) const;
  // "..\..\skin\<name>\" or "..\..\_tmpskin_\<name>\" (relative to the
  // bitmap folder); "<Basic Skin>" for the basic interface.
  std::string GetCurrentPath() const;
  bool IsPacked(int index) const;
  bool IsUnpacked(int index) const;
  // Makes sure the current packed skin's files are on disk: unpacks it once
  // per run unless its folder under "_tmpskin_" is already there.
  void UnpackCurrent();
  // The skinned name of an interface bitmap path ("유저인터페이스\..."), or
  // empty when no skin applies or the skin lacks that bitmap.
  std::string SkinnedPath(std::string_view path);
  // The colour of the chart "colorchip.bmp" at (x, y) in 0..255 parts; a
  // point outside the chart reads 255, 0, 0; no chart at all reads 0, 0, 0.
  void GetColorChip(int x, int y, int* red, int* green, int* blue) const;

 private:
  std::string m_savedName;
  int m_current = -1;
  // One entry per skin, in the order found.
  std::vector<std::string> m_names;
  std::vector<std::string> m_files;  // the archive's file name, empty for a folder skin
  std::vector<std::string> m_paths;
  std::vector<int> m_unpacked;
  std::vector<int> m_packed;
};

extern CSkinMgr g_skinMgr;

// The resolver the interface bitmaps go through: the current skin's copy of
// the bitmap while the game mode runs, else empty (the basic bitmap).
std::string ResolveSkinPath(std::string_view path);
// Sets ResolveSkinPath as the controls' skin resolver (start-up).
void InstallSkinResolver();
