#include "windows/settings/display_devices.h"

#include <algorithm>
#include <tuple>

#include "session/session_hooks.h"

namespace {

// The table of the process (filled by the session's construction).
struct DisplayDeviceTable {
  std::array<SDisplayDeviceInfo, kMaxDisplayDevices> records;
  int accepted = 0;
};
DisplayDeviceTable g_devices;

// The renderer draws into a 32-bit frame of its own and presents it by a
// copy, so any display mode of 16 bits or more serves it at either depth.
bool Usable(const plat::DisplayModeDesc& mode) { return mode.width > 0 && mode.height > 0 && mode.bitsPerPixel >= 16; }

}  // namespace

int EnumerateDisplayDevices(const std::optional<std::vector<plat::DisplayDesc>>& displays) {
  FreeDisplayModes();
  int seen = 0;
  if (displays) {
    for (size_t index = 0; index < displays->size(); ++index) {
      const plat::DisplayDesc& display = (*displays)[index];
      ++seen;
      if (g_devices.accepted >= kMaxDisplayDevices) continue;
      std::vector<plat::DisplayModeDesc> sorted;
      for (const plat::DisplayModeDesc& mode : display.modes) {
        if (!Usable(mode)) continue;
        for (const int bits : {16, 32}) sorted.push_back({mode.width, mode.height, bits, mode.refreshRate});
      }
      std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::tie(a.width, a.height, a.bitsPerPixel) < std::tie(b.width, b.height, b.bitsPerPixel);
      });
      SDisplayDeviceInfo record;
      record.description = display.name.substr(0, kDescriptionChars);
      record.displayIndex = static_cast<int>(index);
      for (const plat::DisplayModeDesc& mode : sorted) {
        if (record.modes.size() >= static_cast<size_t>(kMaxModesPerDevice)) break;
        record.modes.push_back({mode.width, mode.height, mode.bitsPerPixel, mode.refreshRate});
      }
      if (record.modes.empty()) continue;
      for (size_t m = 0; m < record.modes.size(); ++m) {
        const SDisplayMode& mode = record.modes[m];
        if (mode.width == 1024 && mode.height == 768 && mode.bitsPerPixel == 16) {
          record.defaultModeIndex = static_cast<int>(m);
          record.defaultMode = mode;
        }
      }
      g_devices.records[static_cast<size_t>(g_devices.accepted++)] = std::move(record);
    }
  }
  if (g_devices.accepted > 0) return kDisplayEnumOk;
  return seen == 0 ? kDisplayEnumNoDevice : kDisplayEnumNoUsableDevice;
}

int EnumerateDisplayDevices() { return EnumerateDisplayDevices(plat::ListDisplays()); }

void FreeDisplayModes() {
  for (SDisplayDeviceInfo& record : g_devices.records) record = SDisplayDeviceInfo{};
  g_devices.accepted = 0;
}

const SDisplayDeviceInfo* GetDisplayDevices() { return g_devices.records.data(); }
int GetDisplayDeviceCount() { return g_devices.accepted; }

void InstallDisplayDeviceHooks() {
  CSessionHooks hooks = GetSessionHooks();
  hooks.enumerateDisplayDevices = [] { return EnumerateDisplayDevices(); };
  hooks.releaseDisplayDevices = FreeDisplayModes;
  SetSessionHooks(hooks);
}

void ClearDisplayDeviceHooks() {
  CSessionHooks hooks = GetSessionHooks();
  hooks.enumerateDisplayDevices = nullptr;
  hooks.releaseDisplayDevices = nullptr;
  SetSessionHooks(hooks);
}
