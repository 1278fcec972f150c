#include "windows/items/refining_wnd.h"

#include <algorithm>
#include <cstdio>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"

namespace {

// Message texts of the window.
enum : int {
  kMsgTitle = 2966,
  kMsgBlessingOn = 2967,
  kMsgTooPoor = 2968,
  kMsgTooFewBlessings = 2969,
  kMsgNoRefine = 2970,
  kMsgSuccessLine = 2971,
  kMsgFailLine = 2972,
  kMsgReturnFace = 2973,
  kMsgChance = 2974,
  kMsgMailClosed = 2991,
  kMsgBankClosed = 3013,
  kMsgAgainFace = 3241,
  kMsgBlessingRefused = 3242,
  kMsgMaterialUsedUp = 3243,
  kMsgAgainTooPoor = 3244,
  kMsgAgainTooFewBlessings = 3245,
  kMsgItemGone = 3246,
  kMsgAgainChance = 3285,
  kMsgCloseText = 218,
};

constexpr uint16_t kPutInPacket = 0x0AA1;
constexpr uint16_t kRefinePacket = 0x0AA3;
constexpr uint16_t kClosePacket = 0x0AA4;
constexpr uint32_t kShortNoticeMs = 3000;
constexpr uint32_t kLongNoticeMs = 5000;
constexpr int kFrameCounts[] = {4, 3, 14, 17, 20, 20, 20};
constexpr int kCloseFrameButton = 178;
constexpr uint32_t kChatResult = 0xFFFF00;  // cyan in the window system's byte order

// Colours (GDI order).
constexpr uint32_t kNameColour = 0x462117;
constexpr uint32_t kChanceTextColour = 0x422B1F;
constexpr uint32_t kChanceValueColour = 0xDE612A;
constexpr uint32_t kFaceColour = 0x3E1B12;
constexpr uint32_t kFaceDisabled = 0x94644A;
constexpr uint32_t kFaceSuccess = 0x0E1C1F;
constexpr uint32_t kAgainDisabled = 0x6F4333;
constexpr uint32_t kWarningColour = 0x2E15CA;
constexpr uint32_t kNoticeColour = 0xC4281C;
constexpr uint32_t kWhite = 0xFFFFFF;

std::string Art(const char* name) { return UiPath("refining_renewal\\").append(name); }

void PlayRefineSound(const char* name) { CSoundMgr::PlayWave(name, 0, 0, 0, 250, 40, 1.0f); }

void ReleaseCaptureOf(UIWindow* window) {
  if (GetCaptureWnd() == window) ReleaseCaptureWnd();
}

// The material lines of the refine materials by item id: the texts that ask
// for the blessing when the chance is below 100.
int BlessingHintOf(int itemId) {
  switch (itemId) {
    case 984:
    case 985:
    case 1010:
    case 1011:
    case 7619:
    case 7620:
      return 2988;
    case 6223:
    case 6224:
      return 2990;
    case 6225:
    case 6226:
    case 6240:
    case 6241:
    case 6327:
    case 6906:
    case 6910:
    case 6911:
      return 2989;
    default:
      return 0;
  }
}

std::string BaseNameOf(int itemId) {
  CItemData item;
  item.SetItemId(itemId);
  item.m_identified = 1;
  char name[128] = {};
  item.GetBaseName(name, sizeof name);
  return name;
}

void DrawIconOf(UIWindow& wnd, int x, int y, int itemId) {
  CItemData item;
  item.SetItemId(itemId);
  item.m_identified = 1;
  DrawItemIcon(wnd, x, y, item);
}

}  // namespace

// --- The notice line ----------------------------------------------------------------

UIRefining_Notice::~UIRefining_Notice() = default;

void UIRefining_Notice::SetNotice(const std::string& text, uint32_t durationMs, bool warning) {
  m_shown = text;
  m_shownWarning = warning;
  if (durationMs != 0) {
    m_endTime = plat::GetTickMs() + durationMs;
    if (m_endTime == 0) m_endTime = 1;
    if (!m_show) {
      m_show = true;
      m_shownByTimer = true;
    }
  } else {
    m_persistent = text;
    m_persistentWarning = warning;
  }
  Invalidate();
  if (m_parent) m_parent->Invalidate();
}

void UIRefining_Notice::OnProcess() {
  if (m_endTime == 0 || static_cast<int32_t>(plat::GetTickMs() - m_endTime) < 0) return;
  m_endTime = 0;
  if (m_shownByTimer) {
    m_show = false;
    m_shownByTimer = false;
  }
  m_shown = m_persistent;
  m_shownWarning = m_persistentWarning;
  Invalidate();
  if (m_parent) m_parent->Invalidate();
}

void UIRefining_Notice::OnDraw() {
  ClearDC(kColorKey);
  if (m_shown.empty()) return;
  DrawUiBitmap(*this, 0, 3, Art("ico_notice.bmp"), true);
  std::vector<std::string> lines;
  SplitTextToLines(lines, m_shown, m_w - 18, 0, 11, false);
  const int top = (m_h - static_cast<int>(lines.size()) * 11) / 2;
  for (size_t i = 0; i < lines.size(); ++i)
    TextOut(18, top + 11 * static_cast<int>(i), lines[i], 0, 0, 11, m_shownWarning ? kWarningColour : kNoticeColour,
            false);
}

// --- The buttons ----------------------------------------------------------------------

namespace {

void SetButtonFaces(UIBitmapButton& button, const std::string& normal, const std::string& pressed) {
  button.m_bitmapWidth = button.m_bitmapHeight = 0;
  button.SetBitmapName(normal.c_str(), 0);
  button.SetBitmapName(normal.c_str(), 1);
  button.SetBitmapName(pressed.c_str(), 2);
  if (button.m_bitmapWidth > 0 && button.m_bitmapHeight > 0) button.Resize(button.m_bitmapWidth, button.m_bitmapHeight);
  button.Invalidate();
}

// Shown and enabled, or hidden and disabled; a hidden button lets go of the mouse.
void SetButtonActive(UIButton& button, bool on) {
  if (!on) ReleaseCaptureOf(&button);
  button.m_show = on;
  button.m_disabled = on ? 0 : 1;
  button.Invalidate();
}

}  // namespace

UIRefining_BtnRefining::~UIRefining_BtnRefining() = default;

void UIRefining_BtnRefining::SetActive(bool on) { SetButtonActive(*this, on); }

void UIRefining_BtnRefining::OnDraw() {
  UIBitmapButton::OnDraw();
  const int press = m_state == 2 ? 1 : 0;
  const char* title = GetMsgStr(kMsgTitle);
  const int width = GetTextWidth(title, 0, 0, 13, true);
  TextOut((m_w - width) / 2, 11 + press, title, 0, 0, 12, m_disabled ? kFaceDisabled : kFaceColour, true);
  if (!m_disabled) TextOutRightAligned(83, 28 + press, std::to_string(m_fee), 0, 0, 12, kWhite, true);
}

UIRefining_BtnReturn::~UIRefining_BtnReturn() = default;

void UIRefining_BtnReturn::SetSuccess(bool success) {
  m_success = success;
  const char* kind = success ? "success" : "fail";
  SetButtonFaces(*this, Art((std::string("bt_refining_return_") + kind + "_normal.bmp").c_str()),
                 Art((std::string("bt_refining_return_") + kind + "_press.bmp").c_str()));
}

void UIRefining_BtnReturn::OnDraw() {
  UIBitmapButton::OnDraw();
  const int press = m_state == 2 ? 1 : 0;
  TextOutCentered(0, 14 + press, GetMsgStr(kMsgReturnFace), m_w, 0, 12, m_success ? kFaceSuccess : kFaceColour, false);
}

UIRefining_BtnAgain::~UIRefining_BtnAgain() = default;

void UIRefining_BtnAgain::SetActive(bool on) { SetButtonActive(*this, on); }

void UIRefining_BtnAgain::SetSuccess(bool success) {
  m_success = success;
  const char* kind = success ? "success" : "fail";
  SetButtonFaces(*this, Art((std::string("bt_refining_again_") + kind + "_normal.bmp").c_str()),
                 Art((std::string("bt_refining_again_") + kind + "_press.bmp").c_str()));
}

void UIRefining_BtnAgain::OnDraw() {
  UIBitmapButton::OnDraw();
  const int press = m_state == 2 ? 1 : 0;
  const uint32_t colour = m_success ? kFaceSuccess : m_disabled ? kAgainDisabled : kFaceColour;
  if (m_disabled) {
    TextOutCentered(0, 14 + press, GetMsgStr(kMsgAgainFace), m_w, 0, 12, colour, false);
    return;
  }
  TextOutCentered(0, 9 + press, GetMsgStr(kMsgAgainFace), m_w, 0, 12, colour, false);
  TextOutCentered(0, 22 + press, FormatTableText(GetMsgStr(kMsgAgainChance), {std::to_string(m_chance)}), m_w, 0, 11, 0,
                  false);
  TextOutCentered(0, 38 + press, std::to_string(m_fee), m_w, 0, 11, kWhite, true);
}

// --- The window --------------------------------------------------------------------------

UIRefiningWnd::UIRefiningWnd() : m_lastFrameTime(plat::GetTickMs()) {}

UIRefiningWnd::~UIRefiningWnd() = default;

void UIRefiningWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  auto* text = new UIBasicButton();
  text->Create(56, 20);
  text->SetText(56, GetMsgStr(kMsgCloseText));
  text->m_id = kCtrlCancel;
  text->Move(204, 322);
  AddChild(text);

  m_refineButton = new UIRefining_BtnRefining();
  m_refineButton->SetBitmapName(Art("bt_refining_normal.bmp").c_str(), 0);
  m_refineButton->SetBitmapName(Art("bt_refining_normal.bmp").c_str(), 1);
  m_refineButton->SetBitmapName(Art("bt_refining_press.bmp").c_str(), 2);
  m_refineButton->SetBitmapName(Art("bt_refining_disable.bmp").c_str(), 3);
  m_refineButton->Create(std::max(m_refineButton->m_bitmapWidth, 1), std::max(m_refineButton->m_bitmapHeight, 1));
  m_refineButton->m_id = kCtrlOk;
  m_refineButton->Move(84, 262);
  m_refineButton->m_disabled = 1;
  AddChild(m_refineButton);

  m_returnButton = new UIRefining_BtnReturn();
  m_returnButton->Create(1, 1);
  m_returnButton->SetSuccess(true);
  m_returnButton->m_id = kReturnButtonId;
  m_returnButton->Move(20, 267);
  m_returnButton->m_show = false;
  AddChild(m_returnButton);

  m_againButton = new UIRefining_BtnAgain();
  m_againButton->Create(1, 1);
  m_againButton->SetSuccess(false);
  m_againButton->m_id = kAgainButtonId;
  m_againButton->Move(142, 267);
  m_againButton->m_show = false;
  AddChild(m_againButton);

  m_notice = new UIRefining_Notice();
  m_notice->Create(UIRefining_Notice::kWidth, UIRefining_Notice::kHeight);
  m_notice->Move(6, 322);
  AddChild(m_notice);
}

void UIRefiningWnd::ShowWarning(int msgId, uint32_t ms) const {
  if (m_notice) m_notice->SetNotice(GetMsgStr(msgId), ms, true);
}

int UIRefiningWnd::HeldCount(int itemId) const {
  return SessionInventory().GetInventoryItemById(itemId, false).m_count;
}

int64_t UIRefiningWnd::GetSelectedCost() const {
  return HasValidSelection() ? static_cast<int64_t>(m_materials[static_cast<size_t>(m_selected)].fee) : 0;
}

int UIRefiningWnd::GetSelectedChance() const {
  return HasValidSelection() ? m_materials[static_cast<size_t>(m_selected)].chance : 0;
}

int UIRefiningWnd::RefiningMaterialSlotAt(int x, int y) {
  if (!(x > 10 && x <= 253 && y >= 55 && y <= 107)) return -1;
  const int slot = (x - 11) / 49;
  if (x > slot * 49 + 57 || slot > 4) return -1;
  return slot;
}

std::string UIRefiningWnd::FullName(const CItemData& item) { return ItemNameWithOptions(this, item); }

void UIRefiningWnd::SetTargetAndMaterials(int targetIndex, std::span<const uint8_t> records, int value) {
  std::vector<RefineMaterial> materials;
  plat::ByteReader r(records.data(), records.size());
  while (materials.size() < kMaxMaterials && r.Remaining() >= RefineMaterial::kWireSize) {
    RefineMaterial m;
    r.Read(m.itemId);
    r.Read(m.chance);
    r.Read(m.fee);
    materials.push_back(m);
  }
  SetMaterials(static_cast<int16_t>(targetIndex), materials, value & 0xFF);
}

void UIRefiningWnd::SetMaterials(int index, const std::vector<RefineMaterial>& materials, int required) {
  const std::vector<RefineMaterial> taken(
      materials.begin(), materials.begin() + static_cast<std::ptrdiff_t>(std::min(materials.size(), kMaxMaterials)));
  if (m_refiningState >= 2) {
    // The list of an attempt under way waits for its result.
    if (index != m_target.m_index || !SessionInventory().HasInventoryIndex(index)) return;
    m_nextTarget = SessionInventory().GetInventoryItemByIndex(index);
    m_nextTargetName = FullName(m_nextTarget);
    m_nextMaterials = taken;
    m_nextBlessingRequired = required;
    return;
  }
  if (index == -1 || taken.empty()) {
    ShowWarning(kMsgNoRefine, kShortNoticeMs);
    return;
  }
  if (!SessionInventory().HasInventoryIndex(index)) return;
  m_target = SessionInventory().GetInventoryItemByIndex(index);
  m_targetName = FullName(m_target);
  m_materials = taken;
  m_selected = -1;
  m_blessingRequired = required;
  m_blessingOn = false;
  if (m_notice) m_notice->ClearNotice();
  SetState(1, kNoResult);
  m_requestPending = false;
  Invalidate();
}

void UIRefiningWnd::SetState(int state, int resultKind) {
  if (state < 0 || state > 6) return;
  m_refiningState = state;
  m_resultKind = resultKind;
  m_frame = 0;
  m_lastFrameTime = plat::GetTickMs();
  if (state <= 1) m_resultKind = kNoResult;
  if (state <= 2) {
    if (m_refineButton) {
      m_refineButton->m_show = true;
      m_refineButton->m_disabled = 1;
      m_refineButton->Invalidate();
    }
    if (m_returnButton) {
      ReleaseCaptureOf(m_returnButton);
      m_returnButton->m_show = false;
    }
    if (m_againButton) m_againButton->SetActive(false);
  } else {
    const int text = state == 3 ? 498 : state == 5 ? 1537 : 499;
    ShowChatLine(GetMsgStr(text), kChatResult);
  }
  Invalidate();
}

void UIRefiningWnd::Reset() {
  m_requestPending = false;
  m_target.Clear();
  m_targetName.clear();
  m_selected = -1;
  m_materials.clear();
  m_blessingOn = false;
  m_blessingRequired = 0;
  if (m_notice) m_notice->ClearNotice();
  if (m_refineButton) m_refineButton->m_fee = 0;
  SetState(0, kNoResult);
}

void UIRefiningWnd::ApplyResult() {
  if (m_notice) m_notice->ClearNotice();
  const int previousId = HasValidSelection() ? m_materials[static_cast<size_t>(m_selected)].itemId : -1;
  const int64_t fee = GetSelectedCost();
  m_target = m_nextTarget;
  m_targetName = m_nextTargetName;
  if (m_refineButton) {
    ReleaseCaptureOf(m_refineButton);
    m_refineButton->m_show = false;
  }
  UIRefining_BtnAgain& again = *m_againButton;
  m_returnButton->m_show = true;
  again.SetActive(true);
  m_returnButton->SetSuccess(m_resultKind == 3);
  again.SetSuccess(m_resultKind == 3);
  if (m_resultKind == 4) again.m_disabled = 1;

  size_t found = 0;
  while (found < m_nextMaterials.size() && m_nextMaterials[found].itemId != previousId) ++found;

  // A fee may pass 31 bits; the comparison is made in 64.
  if (static_cast<int64_t>(SessionStatus().m_charStatus.zizu) < fee) {
    ShowWarning(kMsgAgainTooPoor, kLongNoticeMs);
    again.m_disabled = 1;
  } else {
    again.m_fee = fee;
  }

  m_blessingRequired = m_nextBlessingRequired;
  if (m_blessingOn) {
    if (m_nextBlessingRequired == 0) {
      m_blessingOn = false;
      ShowWarning(kMsgBlessingRefused, kLongNoticeMs);
      again.m_disabled = 1;
    } else {
      m_notice->SetNotice(GetMsgStr(kMsgBlessingOn), 0, false);
      if (HeldCount(m_blessingItemId) < m_blessingRequired) {
        m_blessingOn = false;
        ShowWarning(kMsgAgainTooFewBlessings, kLongNoticeMs);
        again.m_disabled = 1;
      }
    }
  }

  if (m_nextMaterials.empty()) {
    m_materials.clear();
    m_selected = -1;
    ShowWarning(kMsgNoRefine, kLongNoticeMs);
    again.m_disabled = 1;
  } else {
    bool same = m_materials.size() == m_nextMaterials.size();
    for (const RefineMaterial& m : m_materials) {
      if (!same) break;
      same = std::any_of(m_nextMaterials.begin(), m_nextMaterials.end(),
                         [&](const RefineMaterial& n) { return n.itemId == m.itemId; });
    }
    m_materials = m_nextMaterials;
    again.m_chance = static_cast<uint8_t>(GetSelectedChance());
    if (same) {
      m_selected = static_cast<int>(found);
      if (HasValidSelection()) {
        const int id = m_materials[found].itemId;
        const std::string name = BaseNameOf(id);
        if (!name.empty()) again.SetToolTip(name.c_str());
        if (HeldCount(id) <= 0) {
          ShowWarning(kMsgMaterialUsedUp, kLongNoticeMs);
          again.m_disabled = 1;
        }
      }
    } else {
      m_selected = -1;
      ShowWarning(kMsgBlessingRefused, kLongNoticeMs);
      again.m_disabled = 1;
    }
  }
  // The list was for this attempt only.
  m_nextMaterials.clear();
  m_nextBlessingRequired = 0;
  m_nextTarget.Clear();
  m_nextTargetName.clear();
  m_requestPending = false;
  again.Invalidate();
  Invalidate();
}

void UIRefiningWnd::OnProcess() {
  if (m_notice) m_notice->OnProcess();
  if (m_refiningState == 1 && m_refineButton && m_refineButton->m_disabled && HasValidSelection()) {
    m_refineButton->m_disabled = 0;
    m_refineButton->m_fee = GetSelectedCost();
    m_refineButton->Invalidate();
  }
  const int count = kFrameCounts[m_refiningState];
  if (m_frame >= count) return;
  const uint32_t now = plat::GetTickMs();
  if (now - m_lastFrameTime <= kFrameMs) return;
  ++m_frame;
  if (m_refiningState == 2 && m_frame == 7) PlayRefineSound("effect\\refine\\bs_refine_1.wav");
  if (m_refiningState == 2 && m_frame == 12) PlayRefineSound("effect\\refine\\bs_refine_2.wav");
  if (m_frame >= count) {
    switch (m_refiningState) {
      case 0:
        m_frame = 0;
        break;
      case 3:
        m_frame = 13;
        break;
      case 4:
      case 5:
      case 6:
        m_frame = 18;
        break;
      case 1:
        m_frame = 2;
        break;
      default: {
        m_frame = 13;
        const int kind = m_resultKind;
        if (kind < 3 || kind > 6) {
          // An attempt without a result to show goes back to the choice.
          SetState(1, kNoResult);
          return;
        }
        PlayRefineSound(kind == 3 ? "effect\\refine\\bs_refine_success.wav" : "effect\\refine\\bs_refine_failed.wav");
        ApplyResult();
        SetState(kind, kNoResult);
        return;
      }
    }
  }
  m_lastFrameTime = now;
  Invalidate();
}

// --- Requests and messages ----------------------------------------------------------------

void UIRefiningWnd::Refine() {
  if (m_requestPending || !HasValidSelection()) return;
  const RefineMaterial& material = m_materials[static_cast<size_t>(m_selected)];
  if (static_cast<int64_t>(SessionStatus().m_charStatus.zizu) < static_cast<int64_t>(material.fee)) {
    ShowWarning(kMsgTooPoor, kShortNoticeMs);
    return;
  }
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(kRefinePacket);
  w.U16(static_cast<uint16_t>(m_target.m_index));
  w.U16(material.itemId);
  w.U8(m_blessingOn ? 1 : 0);
  SendWindowPacket(packet);
  m_requestPending = true;
}

void UIRefiningWnd::Close() {
  SendWindowPacket({static_cast<uint8_t>(kClosePacket & 0xFF), static_cast<uint8_t>(kClosePacket >> 8)});
  DeleteWnd(kWndRefining);
}

void UIRefiningWnd::ReturnToChoice() {
  if (m_notice) m_notice->ClearNotice();
  m_selected = -1;
  m_blessingOn = false;
  if (m_refiningState == 4) {
    Reset();
    return;
  }
  SetState(1, kNoResult);
}

void UIRefiningWnd::ItemPutIn(int index, intptr_t* result) {
  if (m_refiningState > 1) return;
  if (SessionEquipment().IsInSwapEquip(index)) {
    EndItemDrag();
    *result = -1;
    return;
  }
  const CItemData item = SessionInventory().GetInventoryItemByIndex(index);
  if (item.m_index == 0) return;
  if (!item.m_identified) {
    ShowWarning(kMsgNoRefine, kShortNoticeMs);
    return;
  }
  std::vector<uint8_t> packet;
  plat::ByteWriter w(packet);
  w.U16(kPutInPacket);
  w.U16(static_cast<uint16_t>(index));
  SendWindowPacket(packet);
}

intptr_t UIRefiningWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick) {
    switch (a) {
      case kCtrlOk:
      case kAgainButtonId:
        Refine();
        break;
      case kCtrlCancel:
      case kCloseFrameButton:
        // The window goes; the frame's own close would tell nobody.
        Close();
        return 0;
      case kReturnButtonId:
        ReturnToChoice();
        break;
      default:
        break;
    }
  } else if (message == kMsgRefiningPutIn) {
    intptr_t result = 0;
    ItemPutIn(static_cast<int>(a), &result);
    if (result != 0) return result;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Mouse ----------------------------------------------------------------------------------

void UIRefiningWnd::OnDrop(int x, int y, const DragState* drag) {
  if (drag && InTargetBox(x, y) && drag->sourceKind == kDragFromInventory)
    SendMsg(this, kMsgRefiningPutIn, drag->indexOrSkillId);
  EndItemDrag();
}

void UIRefiningWnd::OnLBtnDown(int x, int y) {
  if (y < kTitleStripHeight) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (m_refiningState == 1 && HasTarget() && InTargetBox(x, y) && !IsReplayPlaying())
    BeginItemDrag(kDragFromRefining, m_target, 1, -1);
}

void UIRefiningWnd::OnLBtnDblClk(int x, int y) {
  if (HasTarget() && InTargetBox(x, y)) Reset();
}

void UIRefiningWnd::ChooseSlot(int slot) {
  if (slot < static_cast<int>(m_materials.size())) {
    const RefineMaterial& material = m_materials[static_cast<size_t>(slot)];
    if (HeldCount(material.itemId) <= 0) return;
    m_selected = slot;
    if (m_refineButton) {
      m_refineButton->m_fee = material.fee;
      m_refineButton->Invalidate();
    }
    if (material.chance < 100 && !m_blessingOn) {
      if (const int hint = BlessingHintOf(material.itemId); hint != 0 && m_notice)
        m_notice->SetNotice(GetMsgStr(hint), 0, false);
    }
  } else if (slot == 4 && m_blessingRequired > 0) {
    if (HeldCount(m_blessingItemId) < m_blessingRequired) {
      ShowWarning(kMsgTooFewBlessings, kShortNoticeMs);
    } else {
      m_blessingOn = !m_blessingOn;
      if (m_notice) m_notice->SetNotice(m_blessingOn ? GetMsgStr(kMsgBlessingOn) : "", 0, false);
    }
  }
  Invalidate();
}

void UIRefiningWnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  if (y < kTitleStripHeight || m_refiningState != 1) return;
  const int slot = RefiningMaterialSlotAt(x, y);
  if (slot >= 0) ChooseSlot(slot);
}

int UIRefiningWnd::ItemIdAt(int x, int y, int* tipX, int* tipY) const {
  const auto in = [&](int left, int top) { return x >= left && x <= left + 24 && y >= top && y <= top + 24; };
  if (HasValidSelection() && in(81, 150)) {
    *tipX = 81, *tipY = 130;
    return m_materials[static_cast<size_t>(m_selected)].itemId;
  }
  if (m_blessingOn && in(161, 150)) {
    *tipX = 161, *tipY = 130;
    return m_blessingItemId;
  }
  const int slot = RefiningMaterialSlotAt(x, y);
  if (slot >= 0 && slot < static_cast<int>(m_materials.size())) {
    *tipX = slot * 49 + 11, *tipY = 35;
    return m_materials[static_cast<size_t>(slot)].itemId;
  }
  if (slot == 4 && m_blessingRequired > 0) {
    *tipX = 207, *tipY = 35;
    return m_blessingItemId;
  }
  return 0;
}

void UIRefiningWnd::OnMouseHover(int x, int y) {
  if (m_refiningState != 1) return;
  int tipX = 0, tipY = 0;
  const int id = ItemIdAt(x, y, &tipX, &tipY);
  if (id != 0) ShowItemBalloon(*this, tipX, tipY, BaseNameOf(id), 0xFFFFFFFF);
}

void UIRefiningWnd::OnRBtnUp(int x, int y) {
  if (y < kTitleStripHeight) return;
  if (m_refiningState == 1) {
    int tipX = 0, tipY = 0;
    if (const int id = ItemIdAt(x, y, &tipX, &tipY); id != 0) {
      ShowItemInfo(SessionInventory().GetInventoryItemById(id, false), 0);
      return;
    }
  }
  if (HasTarget() && InTargetBox(x, y)) ShowItemInfo(m_target, 0);
}

// --- Drawing ----------------------------------------------------------------------------------

std::string UIRefiningWnd::BackgroundName() const {
  char name[96];
  switch (m_refiningState) {
    case 0:
      std::snprintf(name, sizeof name, "bg_refining_wait_%02d.bmp", m_frame);
      break;
    case 1:
      std::snprintf(name, sizeof name, "bg_refining%s_ready_%02d.bmp", m_blessingRequired > 0 ? "A" : "B", m_frame);
      break;
    case 2:
      if (m_frame <= 8)
        std::snprintf(name, sizeof name, "bg_refining%s_process_%02d.bmp", m_blessingOn ? "A" : "B", m_frame);
      else
        std::snprintf(name, sizeof name, "bg_refining_process_%02d.bmp", m_frame);
      break;
    case 3:
      std::snprintf(name, sizeof name, "bg_refining_success_%02d.bmp", m_frame);
      break;
    default:
      std::snprintf(name, sizeof name, "bg_refining_fail_%02d.bmp", m_frame);
      break;
  }
  return Art(name);
}

void UIRefiningWnd::DrawMaterials() {
  if (HasValidSelection()) {
    char name[48];
    std::snprintf(name, sizeof name, "slot_select_blue%d.bmp", m_selected);
    DrawUiBitmap(*this, m_selected * 49 + 11, 55, Art(name), true);
  }
  if (m_blessingOn) DrawUiBitmap(*this, 207, 55, Art("slot_select_red.bmp"), true);
  for (size_t i = 0; i < m_materials.size(); ++i) {
    const int x = 10 + 49 * static_cast<int>(i);
    const int held = HeldCount(m_materials[i].itemId);
    DrawIconOf(*this, x + 12, 69, m_materials[i].itemId);
    char text[48];
    std::snprintf(text, sizeof text, "%s%d^000000/1", held <= 0 ? "^CA152E" : "", held);
    uint32_t colour = 0;
    TextOutWithColorCodes(x + (48 - GetTextWidth(text, 0, 0, 12, false)) / 2, 107, text, 0, &colour, 0, 12);
  }
  if (HasValidSelection()) DrawIconOf(*this, 81, 150, m_materials[static_cast<size_t>(m_selected)].itemId);
  if (m_blessingItemId > 0 && m_blessingRequired > 0) {
    const int held = HeldCount(m_blessingItemId);
    DrawIconOf(*this, 218, 69, m_blessingItemId);
    char text[64];
    std::snprintf(text, sizeof text, "%s%d^000000/%d", held < m_blessingRequired ? "^CA152E" : "", held,
                  m_blessingRequired);
    uint32_t colour = 0;
    TextOutWithColorCodes(206, 107, text, 0, &colour, 0, 12);
    if (m_blessingOn) DrawIconOf(*this, 161, 150, m_blessingItemId);
  }
}

void UIRefiningWnd::DrawChanceLine() {
  constexpr int kY = 31;
  if (m_refiningState <= 1 || (m_refiningState == 2 && m_frame < 4)) {
    const char* label = GetMsgStr(kMsgChance);
    const std::string value = std::to_string(GetSelectedChance()) + "%";
    const std::string whole = std::string(label) + " " + value;
    const int width = GetTextWidth(whole, 0, 0, 12, true);
    const int left = (kWidth - width) / 2;
    TextOut(left, kY, label, 0, 0, 12, kChanceTextColour, true);
    TextOutRightAligned(left + width, kY, value, 0, 0, 12, kChanceValueColour, true);
  } else {
    const int text = m_refiningState == 3 ? kMsgSuccessLine : kMsgFailLine;
    TextOutCentered(0, kY, GetMsgStr(text), kWidth, 0, 12, kChanceTextColour, true);
  }
}

void UIRefiningWnd::OnDraw() {
  ClearDC(kColorKey);
  DrawBox(0, 17, kWidth, 302, 0xC2C2C2);
  DrawUiBitmap(*this, 1, 17, BackgroundName(), true);
  if (m_refiningState == 1) DrawMaterials();
  if (HasTarget()) DrawItemIcon(*this, 120, 212, m_target);
  if (m_refiningState == 4) {
    TextOutCentered(0, 249, GetMsgStr(kMsgItemGone), kWidth, 0, 12, kNameColour, true);
  } else if (m_refiningState == 1 || m_refiningState == 3 || m_refiningState >= 5) {
    TextOutCentered(0, m_refiningState == 1 ? 246 : 249, m_targetName, kWidth, 0, 12, kNameColour, true);
  }
  DrawChanceLine();
  DrawButtonBar(*this, 2, kWidth, 1);
  DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), 0);
}

// --- Hooks ----------------------------------------------------------------------------------

void ShowRefiningResult(UIWindow* refining, int state, int resultKind) {
  if (auto* window = dynamic_cast<UIRefiningWnd*>(refining)) window->SetState(state, resultKind);
}

void ResetRefiningWindow() {
  if (auto* window = dynamic_cast<UIRefiningWnd*>(GetWnd(kWndRefining))) window->Reset();
}
