#pragma once
// Saved window layouts: one record per window that keeps its place between
// runs, stored as registry values under the program key's "UIRectInfo", named
// after the window ("SAYDIALOGWNDINFO.X", ".Y", ".W", ".H"). Records are
// loaded once at start-up, validated against the screen, handed to their
// window as window message 34 right after it is made, written back by the
// window's StoreInfo and saved at shutdown. Main thread only.

#include <string>

namespace plat {
class RegKey;
}

struct WindowLayoutRecord {
  int x = 0, y = 0, w = 0, h = 0;
  // Positive size and the whole rectangle on a screen of sw x sh.
  bool IsValid(int sw, int sh) const;
};

// A saved layout. Windows with more saved values than the rectangle derive
// from it and extend Load, Save and Validate.
class UILayoutRecord {
 public:
  // name is the value-name stem ("SAYDIALOGWNDINFO"); with fixedSize a record
  // whose size differs from the default one is invalid too.
  UILayoutRecord(std::string name, const WindowLayoutRecord& defaults, bool fixedSize = false);
  virtual ~UILayoutRecord() = default;

  // Missing or unreadable values keep the defaults.
  virtual void Load(const plat::RegKey& key);
  virtual bool Save(plat::RegKey& key) const;
  // Resets an invalid record to its defaults.
  virtual void Validate(int sw, int sh);
  void Reset() { rect = m_defaults; }

  const std::string& GetName() const { return m_name; }
  const WindowLayoutRecord& GetDefaults() const { return m_defaults; }

  WindowLayoutRecord rect;
  bool persistent = true;  // false: kept for the run only, never saved

 protected:
  std::string m_name;
  WindowLayoutRecord m_defaults;
  bool m_fixedSize;
};

// The registry key of the saved layouts below the program key.
std::string LayoutRegistryPath();
