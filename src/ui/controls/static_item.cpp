#include "ui/controls/static_item.h"

#include <set>
#include <string>

#include "platform/log.h"
#include "resource/res_mgr.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/ui_bitmap_draw.h"

namespace {

UISlotHost g_slotHost;

bool ResourceExists(const std::string& name) {
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr && !name.empty() && mgr->IsExist(name.c_str());
}

// The name when the resource manager has it, else the placeholder of that folder.
std::string OrPlaceholder(const std::string& name, const char* folder) {
  if (ResourceExists(name)) return name;
  // Logged once per name, as the resource manager logs the files it lacks.
  static std::set<std::string> logged;
  if (logged.insert(name).second) TOLV_LOG(kWarning, "resource", "missing %s (placeholder shown)", name.c_str());
  return std::string(kUiFolder) + folder + "\\\xBB\xE7\xB0\xFA.bmp";  // 사과 (CP949)
}

}  // namespace

void SetUISlotHost(UISlotHost host) { g_slotHost = std::move(host); }
const UISlotHost& GetUISlotHost() { return g_slotHost; }

UIStaticItem::~UIStaticItem() = default;
UIStaticItem_Illust::~UIStaticItem_Illust() = default;

std::string UIStaticItem::PictureName() const {
  const UISlotHost& host = GetUISlotHost();
  const std::string name =
      host.getItemImageName ? host.getItemImageName(m_item.itemId, m_item.identified) : std::string();
  return OrPlaceholder(name, "item");
}

std::string UIStaticItem_Illust::PictureName() const {
  const UISlotHost& host = GetUISlotHost();
  const std::string resource =
      host.getResourceName ? host.getResourceName(m_item.itemId, m_item.identified) : std::string();
  return OrPlaceholder(std::string(kUiFolder) + "collection\\" + resource + ".bmp", "collection");
}

void UIStaticItem::Create(const UISlotItem& item) {
  m_item = item;
  int w = 0, h = 0;
  GetUiBitmapSize(PictureName(), &w, &h);
  UIWindow::Create(w, h);
}

void UIStaticItem::Create(int itemId, int identified) {
  m_item.itemId = itemId;
  m_item.identified = (identified & 0xFF) != 0;
  int w = 0, h = 0;
  GetUiBitmapSize(PictureName(), &w, &h);
  UIWindow::Create(w, h);
}

void UIStaticItem::OnDraw() { DrawUiBitmapAt(*this, 0, 0, PictureName(), true); }

void UIStaticItem::OnMouseHover(int x, int y) {
  const UISlotHost& host = GetUISlotHost();
  if (host.getBaseName) ShowToolTipAt(*this, 0, -20, host.getBaseName(m_item.itemId));
}

void UIStaticItem::OnRBtnDown(int x, int y) {
  if (const UISlotHost& host = GetUISlotHost(); host.showItemInfo) host.showItemInfo(m_item);
}
