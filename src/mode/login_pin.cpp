// The character server's second password, rename answers and the zone
// choice offered before a map server is assigned.

#include <cstdio>
#include <cstring>
#include <string>

#include "app/globals.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/frame_wnd.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

namespace {

constexpr int kZoneRecordSize = 20;
constexpr int kPinTries = 3;

void DeleteWindow(int id) { DeleteWnd(id); }

std::string Num(int64_t v) { return std::to_string(v); }

// The select window's second-password control, enabled or disabled.
void SetPinControl(bool enabled) {
  UIWindow* select = GetWnd(kWndNewSelectChar);
  if (select) select->SendMsg(nullptr, kMsgSetControlEnabled, kSelectCharPinControl, enabled ? 1 : 0);
}

}  // namespace

void CLoginMode::SendToSelectWindow(int buttonId) {
  UIWindow* select = GetWnd(kWndNewSelectChar);
  if (select) select->SendMsg(nullptr, kMsgButtonClick, buttonId);
}

bool CLoginMode::HandlePinPacket(const uint8_t* p, int len) {
  const int id = CConnection::GetPacketId(p);
  switch (id) {
    case 0x08b9:
    case 0x0ae9:
      OnSecondPassword(p, len);
      return true;
    case 0x08bb: {
      g_loginShared.keypadSeed = LoadU32(p + 4);
      const int result = LoadU16(p + 2);
      static constexpr int kTexts[] = {1889, 1898, 1896, 1897, 1893};
      if (result < 0 || result > 4) return true;
      DeleteWindow(kWndSecondPasswordEdit);
      ShowBox(GetMsgStr(kTexts[result]), kBoxKindOk);
      if (result != 0) SetPending(kLoginCharSelect);
      return true;
    }
    case 0x08bd: {
      g_loginShared.keypadSeed = LoadU32(p + 4);
      const int result = LoadU16(p + 2);
      if (result > 1) return true;
      // The keypad waits, keys off, for this answer: it goes either way.
      DeleteWindow(kWndSecondPasswordEdit);
      ShowBox(GetMsgStr(result == 0 ? 1890 : 1894), kBoxKindOk);
      if (result != 0) SetPending(kLoginCharSelect);
      return true;
    }
    case 0x08bf: {
      g_loginShared.keypadSeed = LoadU32(p + 4);
      const int result = LoadU16(p + 2);
      static constexpr int kTexts[] = {1891, 1895, 1896, 1897};
      if (result < 0 || result > 3) return true;
      DeleteWindow(kWndSecondPasswordInput);
      ShowBox(GetMsgStr(kTexts[result]), kBoxKindOk);
      if (result != 0) SetPending(kLoginCharSelect);
      return true;
    }
    case 0x08c4: {
      g_loginShared.keypadSeed = LoadU32(p + 4);
      const int result = LoadU16(p + 2);
      if (result == 0) {
        DeleteWindow(kWndSecondPasswordInput);
        ShowBox(GetMsgStr(1901), kBoxKindOk);
        SetPinControl(true);
        g_loginShared.secondPasswordMode = 1;
      } else if (result == 1) {
        DeleteWindow(kWndSecondPasswordInput);
        ShowBox(GetMsgStr(1902), kBoxKindOk);
        SetPending(kLoginCharSelect);
      }
      return true;
    }
    case 0x08c6: {
      const int result = LoadU16(p + 2);
      if (result == 0) {
        DeleteWindow(kWndSecondPasswordInput);
        ShowBox(GetMsgStr(1903), kBoxKindOk);
        SetPinControl(false);
      } else if (result == 1) {
        DeleteWindow(kWndSecondPasswordInput);
        ShowBox(GetMsgStr(1904), kBoxKindOk);
        SetPending(kLoginCharSelect);
      }
      return true;
    }
    case 0x028e:
      OnRenameResult(p);
      return true;
    case 0x0290:
      OnRenameNotice(id, LoadU16(p + 2));
      return true;
    case 0x08fd:
      OnRenameNotice(id, static_cast<int32_t>(LoadU32(p + 2)));
      return true;
    case 0x08e3: {
      CharacterInfo record;
      std::memcpy(record.bytes.data(), p + 2, CharacterInfo::kSize);
      CharacterInfo* slot = FindCharBySlot(record.Slot());
      if (slot && slot->CharId() == g_loginShared.renameCharId) {
        *slot = record;
        RewriteMapName(*slot);
        SetPending(kLoginCharSelect);
      }
      return true;
    }
    case 0x08d5:
      if (LoadU16(p + 4) == 1) ShowBox(GetMsgStr(2017), kBoxKindOk);
      return true;
    case 0x0840:
      OnZones(p, len);
      return true;
    default:
      return false;
  }
}

void CLoginMode::OnSecondPassword(const uint8_t* p, int len) {
  const bool counted = CConnection::GetPacketId(p) == 0x0ae9;
  g_loginShared.keypadSeed = LoadU32(p + 2);
  const uint32_t value = LoadU32(p + 6);
  const int state = LoadU16(p + 10);
  bool pending = true;
  switch (state) {
    case 0:
      DeleteWindow(kWndSecondPasswordInput);
      g_loginShared.secondPasswordMode = 0;
      break;
    case 1:
      g_loginShared.keypadValue = value;
      g_loginShared.secondPasswordMode = 2;
      m_pinFailCount = 0;
      break;
    case 2:
      g_loginShared.keypadValue = value;
      g_loginShared.secondPasswordMode = 4;
      break;
    case 3:
      g_loginShared.keypadValue = value;
      g_loginShared.secondPasswordMode = 3;
      break;
    case 4:
      g_loginShared.keypadValue = value;
      g_loginShared.secondPasswordMode = 5;
      break;
    case 5:
    case 6:
      DeleteWindow(kWndSecondPasswordInput);
      ShowBox(GetMsgStr(state == 5 ? 1896 : 1897), kBoxKindOk);
      break;
    case 7:
      g_loginShared.secondPasswordMode = 1;
      break;
    case 8:
      DeleteWindow(kWndSecondPasswordInput);
      if (counted) {
        const int left = len > 12 ? p[12] : 0;
        if (left != 0) {
          ShowBox(FormatTableText(GetMsgStr(1892), {Num(left)}), kBoxKindOk);
        } else {
          ShowBox(GetMsgStr(3454), kBoxKindOk);
          SendMsg(kModeMsgQuit);
        }
      } else {
        ++m_pinFailCount;
        const int left = kPinTries - m_pinFailCount;
        if (left > 0) {
          ShowBox(FormatTableText(GetMsgStr(1892), {Num(left)}), kBoxKindOk);
        } else {
          ShowBox(GetMsgStr(1907), kBoxKindOk);
          SendMsg(kModeMsgQuit);
        }
      }
      break;
    case 9:
    case 10:
    case 11:
      ShowBox(std::string(GetMsgStr(3201)) + "(" + Num(state) + ")", kBoxKindOk);
      pending = false;
      break;
    default:
      // A state this client does not know: no keypad stays open on it, and
      // the character list comes back without anything sent.
      DeleteWindow(kWndSecondPasswordInput);
      DeleteWindow(kWndSecondPasswordEdit);
      break;
  }
  if (pending) SetPending(kLoginCharSelect);
}

void CLoginMode::OnRenameResult(const uint8_t* p) {
  const int result = LoadU16(p + 2);
  if (result != 0) {
    const std::string text = FormatTableText(GetMsgStr(1213), {g_loginShared.renameName});
    if (ShowBox(text, kBoxKindYesNo) == kBoxAnswerYes) {
      Send(PacketWriter(0x028f).I32(g_loginShared.renameCharId).Finish());
      return;
    }
    SendToSelectWindow(kSelectCharRename);
    return;
  }
  if (ShowBox(GetMsgStr(10), kBoxKindOk) == kBoxAnswerOk) SendToSelectWindow(kSelectCharRename);
}

void CLoginMode::OnRenameNotice(int id, int result) {
  struct Row {
    int text;
    int action0290;  // button of the select window, 0: none
    int action08fd;  // button of the select window, -1: close window 128, 0: none
  };
  static constexpr int kCancel = kSelectCharCancel;
  static constexpr int kCloseRename = -1;
  Row row{0, 0, 0};
  switch (result) {
    case 0:
      row = {1214, kSelectCharRenamed, kSelectCharRenamed};
      break;
    case 1:
      row = {1218, kCancel, kCloseRename};
      break;
    case 2:
      row = {1219, kCancel, kCancel};
      break;
    case 3:
      row = {1215, kSelectCharRename, kCloseRename};
      break;
    case 4:
      row = {1220, kSelectCharRename, kSelectCharRename};
      break;
    case 5:
      row = {2022, kCancel, kCloseRename};
      break;
    case 6:
      row = {2023, kCancel, kCloseRename};
      break;
    case 7:
      row = {2027, 0, kSelectCharRename};
      break;
    case 8:
      row = {2028, 0, kSelectCharRename};
      break;
    case 9:
      row = {2029, 0, kSelectCharRename};
      break;
    case 10:
      row = {2024, kCancel, kCloseRename};
      break;
    default:
      return;
  }
  const int action = id == 0x0290 ? row.action0290 : row.action08fd;
  if (action == 0) return;  // no notice of this result for this packet
  const int answer = ShowBox(GetMsgStr(row.text), kBoxKindOk);
  // Result 0 always moves the select window on, whatever the box answered.
  if (result != 0 && answer != kBoxAnswerOk) return;
  if (action == kCloseRename) {
    DeleteWindow(kWndChangeName);
  } else {
    SendToSelectWindow(action);
  }
}

void CLoginMode::OnZones(const uint8_t* p, int len) {
  if ((len - 4) % kZoneRecordSize != 0) {
    char text[64];
    std::snprintf(text, sizeof text, "mismatch MapState size(size = %d)", kZoneRecordSize);
    ShowBox(text, kBoxKindOk);
    SetPending(kLoginCharSelect);
    return;
  }
  m_zones.clear();
  const int n = (len - 4) / kZoneRecordSize;
  for (int i = 0; i < n; ++i) {
    const uint8_t* entry = p + 4 + i * kZoneRecordSize;
    if (LoadU32(entry) != 0) continue;
    m_zones.push_back(ZoneRecord{i, FieldText(entry + 4, 16)});
  }
  if (m_zones.empty()) {
    ShowBox(GetMsgStr(1811), kBoxKindOk);
    SetPending(kLoginCharSelect);
    return;
  }
  SetPending(kLoginZoneChoice);
}
