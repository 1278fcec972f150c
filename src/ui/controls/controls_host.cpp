#include "ui/controls/controls_host.h"

#include "app/globals.h"
#include "resource/bitmap_res.h"
#include "resource/res_mgr.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"

namespace {
UIControlsHost g_controlsHost;
}  // namespace

void SetUIControlsHost(const UIControlsHost& host) { g_controlsHost = host; }
const UIControlsHost& GetUIControlsHost() { return g_controlsHost; }

void UIItemDeleter::operator()(CItemData* item) const {
  if (item && g_controlsHost.deleteItem) g_controlsHost.deleteItem(item);
}

UIItemPtr CopyUiItem(const CItemData* item) {
  if (!item || !g_controlsHost.copyItem || !g_controlsHost.deleteItem) return nullptr;
  return UIItemPtr(g_controlsHost.copyItem(item));
}

CMode* GetCurrentUIMode() {
  const UIWindowHost& host = GetUIWindowHost();
  return host.getCurrentMode ? host.getCurrentMode() : nullptr;
}

bool GetUiBitmap(const std::string& name, UIBitmapView* out) {
  if (name.empty() || !out) return false;
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr) return false;
  // Asked for at every draw: a picture that is missing (an item without an
  // icon) is not searched for again until the resource folders change.
  const auto* bitmap = dynamic_cast<CBitmapRes*>(mgr->GetResRemembered(name));
  if (!bitmap || !bitmap->GetData()) return false;
  out->width = bitmap->GetWidth();
  out->height = bitmap->GetHeight();
  out->pixels = bitmap->GetData();
  return true;
}

uint32_t GetColorChip(int column, int row) { return ColorChipAt(column, row, 0x0000FF); }

uint32_t ColorChipAt(int column, int row, uint32_t outside) {
  UIBitmapView chip;
  if (!GetUiBitmap(ResolveUiPath(std::string(kUiFolder) + "colorchip.bmp"), &chip)) return 0;
  if (column < 0 || row < 0 || column >= chip.width || row >= chip.height) return outside;
  // Stored ARGB; the controls want red in the lowest byte.
  return GdiToArgb(chip.pixels[static_cast<size_t>(row) * chip.width + column]) & 0xFFFFFF;
}
