#include "ui/window_layout.h"

#include <cstdint>

#include "app/globals.h"
#include "platform/registry.h"

namespace {

bool ReadInt(const plat::RegKey& key, const std::string& name, int* out) {
  uint32_t value = 0;
  if (!key.GetDword(name, value)) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

bool WindowLayoutRecord::IsValid(int sw, int sh) const {
  if (w <= 0 || h <= 0 || x < 0 || y < 0) return false;
  return int64_t{x} + w <= sw && int64_t{y} + h <= sh;
}

UILayoutRecord::UILayoutRecord(std::string name, const WindowLayoutRecord& defaults, bool fixedSize)
    : rect(defaults), m_name(std::move(name)), m_defaults(defaults), m_fixedSize(fixedSize) {}

void UILayoutRecord::Load(const plat::RegKey& key) {
  WindowLayoutRecord loaded = m_defaults;
  // All four or none: a half-written record would mix two layouts.
  if (ReadInt(key, m_name + ".X", &loaded.x) && ReadInt(key, m_name + ".Y", &loaded.y) &&
      ReadInt(key, m_name + ".W", &loaded.w) && ReadInt(key, m_name + ".H", &loaded.h)) {
    rect = loaded;
  } else {
    rect = m_defaults;
  }
}

bool UILayoutRecord::Save(plat::RegKey& key) const {
  bool ok = key.SetDword(m_name + ".X", static_cast<uint32_t>(rect.x));
  ok = key.SetDword(m_name + ".Y", static_cast<uint32_t>(rect.y)) && ok;
  ok = key.SetDword(m_name + ".W", static_cast<uint32_t>(rect.w)) && ok;
  ok = key.SetDword(m_name + ".H", static_cast<uint32_t>(rect.h)) && ok;
  return ok;
}

void UILayoutRecord::Validate(int sw, int sh) {
  bool valid = rect.IsValid(sw, sh);
  if (m_fixedSize && (rect.w != m_defaults.w || rect.h != m_defaults.h)) valid = false;
  if (!valid) Reset();
}

std::string LayoutRegistryPath() { return g_programKey + "\\UIRectInfo"; }
