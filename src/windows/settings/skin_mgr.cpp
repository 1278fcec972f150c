#include "windows/settings/skin_mgr.h"

#include <cstdio>

#include "app/folder_util.h"
#include "app/mode_mgr.h"
#include "app/text_util.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/unzip.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "ui/controls/controls_host.h"

namespace {

constexpr char kSkinFolder[] = "skin";
constexpr char kUnpackFolder[] = "_tmpskin_";
constexpr size_t kUiPrefixBytes = 15;         // "유저인터페이스\" in code page 949
constexpr uint32_t kOutsideChart = 0x0000FF;  // red | green << 8 | blue << 16: red

}  // namespace

CSkinMgr g_skinMgr;

CSkinMgr::CSkinMgr() = default;

CSkinMgr::~CSkinMgr() { RemoveUnpacked(); }

void CSkinMgr::RemoveUnpacked() {
  // Whoever left the folder (this run, or a run that ended abnormally), packed
  // skins are unpacked again in the next run, so a replaced archive is used.
  // Only the program folder's own "_tmpskin_" goes, and a link in it is
  // removed as a link: nothing outside is touched.
  if (plat::IsDirectory(kUnpackFolder) || plat::IsSymlink(kUnpackFolder)) DeleteDirectory(kUnpackFolder);
}

void CSkinMgr::ScanSkins() {
  m_names.clear();
  m_files.clear();
  m_paths.clear();
  m_unpacked.clear();
  m_packed.clear();
  m_current = -1;
  std::vector<plat::DirEntry> entries;
  if (!plat::ListDirectory(std::string(".\\") + kSkinFolder + "\\*.*", entries)) return;
  for (const plat::DirEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    if (entry.isDirectory) {
      m_names.push_back(entry.name);
      m_files.emplace_back();
      m_paths.push_back(std::string("..\\..\\") + kSkinFolder + "\\" + entry.name + "\\");
      m_unpacked.push_back(0);
      m_packed.push_back(0);
    } else {
      const size_t dot = entry.name.rfind('.');
      if (dot == std::string::npos) continue;
      std::string extension = entry.name.substr(dot);
      StrLowerMB(extension);
      if (extension != ".zip") continue;
      const std::string name = entry.name.substr(0, entry.name.size() - 4);
      m_names.push_back(name);
      m_files.push_back(entry.name);
      m_paths.push_back(std::string("..\\..\\") + kUnpackFolder + "\\" + name + "\\");
      m_unpacked.push_back(0);
      m_packed.push_back(1);
    }
    if (m_names.back() == m_savedName) m_current = static_cast<int>(m_names.size()) - 1;
  }
}

void CSkinMgr::SelectSkin(int index) {
  if (index < -1 || index >= GetCount()) index = -1;
  if (index == m_current) return;
  m_current = index;
  if (CResMgr* res = CResMgr::GetInstance()) res->UnloadType("bmp");
}

std::string CSkinMgr::GetName(int index) const {
  if (index < 0 || index >= GetCount()) return kBasicSkinName;
  return m_names[static_cast<size_t>(index)];
}

std::string CSkinMgr::GetCurrentPath() const {
  if (m_current < 0 || m_current >= GetCount()) return kBasicSkinName;
  return m_paths[static_cast<size_t>(m_current)];
}

bool CSkinMgr::IsPacked(int index) const {
  return index >= 0 && index < GetCount() && m_packed[static_cast<size_t>(index)] != 0;
}

bool CSkinMgr::IsUnpacked(int index) const {
  return index >= 0 && index < GetCount() && m_unpacked[static_cast<size_t>(index)] != 0;
}

void CSkinMgr::UnpackCurrent() {
  if (!IsPacked(m_current) || IsUnpacked(m_current)) return;
  const size_t i = static_cast<size_t>(m_current);
  const std::string target = std::string(kUnpackFolder) + "\\" + m_names[i];
  if (plat::IsDirectory(target)) return;  // left by an earlier unpacking: looked at again next time
  if (!plat::IsDirectory(kUnpackFolder) && !plat::CreateDirectory(kUnpackFolder)) return;
  if (!plat::CreateDirectory(target)) return;
  const plat::UnzipResult result = plat::UnzipArchive(std::string(kSkinFolder) + "\\" + m_files[i], target);
  if (!result.ok) {
    // Refused (too large as a whole) or damaged: no half skin stays behind;
    // every bitmap comes from the basic interface.
    TOLV_LOG(kWarning, "skin", "%s not unpacked: %s", m_names[i].c_str(), result.error.c_str());
    DeleteDirectory(target);
  }
  // Tried once per run: a bitmap the skin lacks falls back to the basic one.
  m_unpacked[i] = 1;
  // The skin's files are new in the folders: a picture remembered as missing
  // there is looked for again.
  CFileMgr::NoteFilesChanged();
}

std::string CSkinMgr::SkinnedPath(std::string_view path) {
  if (path.empty() || m_current < 0 || m_current >= GetCount()) return {};
  if (path.size() < kUiPrefixBytes || path.substr(0, kUiPrefixBytes) != std::string_view(kUiFolder)) return {};
  UnpackCurrent();
  std::string skinned = GetCurrentPath() + std::string(path.substr(kUiPrefixBytes));
  CResMgr* res = CResMgr::GetInstance();
  return res && res->IsExist(skinned.c_str()) ? skinned : std::string();
}

void CSkinMgr::GetColorChip(int x, int y, int* red, int* green, int* blue) const {
  const uint32_t packed = ColorChipAt(x, y, kOutsideChart);
  if (red) *red = static_cast<int>(packed & 0xFF);
  if (green) *green = static_cast<int>((packed >> 8) & 0xFF);
  if (blue) *blue = static_cast<int>((packed >> 16) & 0xFF);
}

std::string ResolveSkinPath(std::string_view path) {
  if (g_modeMgr.GetCurModeType() != kGameModeType || !g_modeMgr.GetCurMode()) return {};
  return g_skinMgr.SkinnedPath(path);
}

void InstallSkinResolver() { SetUISkinResolver(ResolveSkinPath); }
