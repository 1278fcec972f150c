#include "windows/merchant/merchant_common.h"

#include <algorithm>
#include <climits>

#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/item_data.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/windows_host.h"
#include "world/mode_names.h"
#include "world/mode_services.h"

namespace {

constexpr int kBoxWidth = 280, kBoxHeight = 120;
constexpr int kMsgTimeLeft = 2927;
constexpr int64_t kDayMs = 86400000, kHourMs = 3600000, kMinuteMs = 60000;
constexpr uint32_t kBlack = 0x000000, kRed = 0x0000FF;

}  // namespace

MerchantLayoutRecordMin::MerchantLayoutRecordMin(std::string name, const WindowLayoutRecord& defaults, int minW,
                                                 int minH)
    : UILayoutRecord(std::move(name), defaults), m_minW(minW), m_minH(minH) {}

void MerchantLayoutRecordMin::Validate(int sw, int sh) {
  if (rect.w < m_minW || rect.h < m_minH || !rect.IsValid(sw, sh)) Reset();
}

UILayoutRecord* TakeMerchantLayout(intptr_t record) {
  auto* layout = reinterpret_cast<UILayoutRecord*>(record);
  if (layout) layout->Validate(UIScreenWidth(), UIScreenHeight());
  return layout;
}

void MerchantBox(const std::string& text) {
  ShowWindowsMessageBox(text.c_str(), kMessageBoxCaption, false, kBoxWidth, kBoxHeight);
}

void MerchantBoxMsg(int msgId) { MerchantBox(GetMsgStr(msgId)); }

bool MerchantAsk(const std::string& text) {
  return ShowWindowsMessageBox(text.c_str(), kMessageBoxCaption, true, kBoxWidth, kBoxHeight) == kMsgBoxOk;
}

bool ReadTypedAmount(const std::string& text, int64_t* value) {
  int64_t v = 0;
  bool overflow = false;
  for (const char c : text) {
    if (c == ',' || c == ' ') continue;
    if (c < '0' || c > '9') return false;
    if (!overflow && (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, c - '0', &v))) overflow = true;
  }
  *value = overflow ? INT64_MAX : v;
  return true;
}

int64_t ShopTimeLeft(uint32_t openTime, int64_t duration) {
  if (duration <= 0) return 0;
  const int64_t elapsed = static_cast<uint32_t>(plat::GetTickMs() - openTime);
  return duration > elapsed ? duration - elapsed : 0;
}

std::string ShopTimeLeftText(int64_t t) {
  return FormatTableText(GetMsgStr(kMsgTimeLeft),
                         {std::to_string(t / kDayMs), std::to_string((t / kHourMs) % 24),
                          std::to_string((t / kMinuteMs) % 60), std::to_string((t / 1000) % 60)});
}

uint32_t ShopTimeLeftColour(int64_t leftMs) { return leftMs > kMinuteMs ? kBlack : kRed; }

std::string CutAtCharBoundary(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t cut = 0;
  for (size_t p = 0; p < text.size();) {
    const size_t next = editctrl::NextChar(text, p);
    if (next > maxBytes || next <= p) break;
    cut = p = next;
  }
  return text.substr(0, cut);
}

std::string MerchantCharName(uint32_t charId) {
  const CModeNames* names = RunningNameCache();
  if (!names || charId == 0) return std::string();
  const auto it = names->m_charNames.find(static_cast<int>(charId));
  return it == names->m_charNames.end() ? std::string() : it->second;
}

std::string MerchantActorName(int accountId) {
  const CModeNames* names = RunningNameCache();
  return names ? names->GetActorName(accountId) : std::string();
}

bool WalkMerchantSnapshot(const uint8_t* bytes, size_t length, uint16_t beginTag, uint16_t endTag,
                          const std::function<void(uint16_t tag, std::span<const uint8_t> payload)>& fn) {
  constexpr size_t kHeader = 6;
  if (!bytes || length < kHeader || plat::LoadLeU16(bytes) != beginTag) return false;
  plat::ByteReader r(std::span<const uint8_t>(bytes + kHeader, length - kHeader));
  while (!r.AtEnd()) {
    const uint16_t tag = r.U16();
    const std::span<const uint8_t> payload = r.Bytes(r.U32());
    if (!r.Ok()) return false;
    if (tag == endTag) return true;
    if (fn) fn(tag, payload);
  }
  return false;
}

int MerchantGripWidth(int wanted, int maxWidth) {
  const int width = std::min(wanted, maxWidth);
  if (width < 232) return 248;
  return 280 + (width - 280) / 32 * 32;
}

int MerchantGripHeight(int wanted) {
  const int height = std::min(wanted, 336);
  return height < 120 ? 120 : 120 + (height - 120) / 32 * 32;
}

std::string MerchantPriceText(const CItemData& item) {
  if (item.m_basePrice == item.m_price) return " " + MoneyText(item.m_basePrice) + " ";
  return " " + std::to_string(item.m_basePrice) + " -> " + MoneyText(item.m_price) + " ";
}

UILayoutRecord* ApplyMerchantLayout(UIWindow& wnd, intptr_t record, int gripType) {
  UILayoutRecord* layout = TakeMerchantLayout(record);
  if (layout) {
    wnd.SendMsg(&wnd, kMsgResize, gripType, layout->rect.w, layout->rect.h);
    wnd.Move(layout->rect.x, layout->rect.y);
  }
  return layout;
}

int StartRowList(UIItemBaseWnd& wnd, int height) {
  wnd.m_rows = (height - 38) / UIItemBaseWnd::kCell;
  wnd.m_columns = 1;
  return height - UIItemBaseWnd::kCell * wnd.m_rows;
}

void FitRowsToList(UIItemBaseWnd& wnd, int extraHeight) {
  const int n = static_cast<int>(wnd.m_itemList.size());
  wnd.m_rows = n < 5 ? 4 : n;
  wnd.Resize(wnd.m_w, UIItemBaseWnd::kCell * wnd.m_rows + extraHeight);
}

void ResizeRowList(UIItemBaseWnd& wnd, int wantedWidth, int wantedHeight, int maxWidth) {
  const int width = MerchantGripWidth(wantedWidth, maxWidth);
  const int height = MerchantGripHeight(wantedHeight);
  if (width == wnd.m_w && height == wnd.m_h) return;
  wnd.Resize(width, height);
  wnd.m_rows = (height - 38) / UIItemBaseWnd::kCell;
}

void CopyIndexedRecords(const std::list<CItemData>& from, std::vector<CItemData>* to) {
  to->clear();
  for (const CItemData& item : from)
    if (item.m_index != 0) to->push_back(item);
}

int MerchantCornerGripHeight(int wanted) {
  constexpr int kLowest = 120, kHighest = 240, kStep = 32;
  const int clamped = std::min(wanted, kHighest);
  return clamped < kLowest ? kLowest : kLowest + (clamped - kLowest) / kStep * kStep;
}

bool ResizeMerchantGrid(UIItemBaseWnd& wnd, int wantedWidth, int wantedHeight) {
  const int width = UIItemBaseWnd::SnapWidth(wantedWidth);
  const int height = MerchantCornerGripHeight(wantedHeight);
  if (width == wnd.m_w && height == wnd.m_h) return false;
  wnd.ResizeGrid(width, height, (width - UIItemBaseWnd::kGridX) / UIItemBaseWnd::kCell, height - 38);
  return true;
}
