#include "windows/settings/graphic_setting_wnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "3dlib/device.h"
#include "3dlib/model_env.h"
#include "3dlib/tex_mgr.h"
#include "app/globals.h"
#include "app/mode.h"
#include "net/tolv_connection.h"
#include "resource/spr_res.h"
#include "session/session_option_switches.h"
#include "session/session_queries.h"
#include "sound/sound_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/settings/skin_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/window_class_of.h"
#include "windows/windows_host.h"

namespace {

// Message texts.
constexpr int kMsgTabs[2] = {3163, 3164};
constexpr int kMsgResetTip = 3165;
constexpr int kMsgAskApply = 3167;
constexpr int kMsgAskRestart = 3168;
constexpr int kMsgAskReset = 3166;
constexpr int kMsgCommandList = 3195;
constexpr int kMsgSkinTip = 3091;
constexpr int kMsgSkinLabel = 1497;
constexpr int kMsgBasicSkin = 3090;
constexpr int kMsgSnapRow = 278, kMsgFogRow = 3179, kMsgCtrlRow = 3180;
constexpr int kMsgVolumeLabel = 1485, kMsgMusicLabel = 1495, kMsgEffectLabel = 1496;
constexpr int kMsgSwitchOn = 3089;
constexpr int kMsgDeviceTip = 3175, kMsgDeviceLabel = 3181;
constexpr int kMsgResolutionTip = 3176, kMsgResolutionLabel = 3182;
constexpr int kMsgSpriteLabel = 324, kMsgTextureLabel = 325;
constexpr int kMsgFullScreen = 3177, kMsgFullScreenLabel = 3183;
constexpr int kMsgMouse = 3178, kMsgMouseLabel = 3184;
constexpr int kMsgTrilinear = 1998;
constexpr int kMsgTitle = 2374;

constexpr int kParked = -200;
constexpr int kBaseX = 95, kBaseY = 79;  // the first switch box
constexpr int kTab1X = 150;
constexpr int kPickerHeight = 18;
constexpr int kDropLineHeight = 16;
constexpr int kDropMaxHeight = 80;
constexpr int kMaxVolume = 127;
constexpr int kMaxQuality = 2;
constexpr int kMusicOption = 90;  // the mode plays or stops the map's music

constexpr uint32_t kBlack = 0x000000;  // GDI order
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kStripLine = 0xC3C3C3;
constexpr uint32_t kPickerOutline = 0xC0C0C0;

// The tab-0 switch boxes: word, caption, width, offset from the first box, and
// whether the box shows the switch's opposite. The last two are the sound
// manager's music and sound switches, placed beside the volume bars.
struct SwitchBox {
  const char* word;
  int caption;
  int width;
  int dx, dy;
  bool inverted;
  int fallback;  // the reset value when the scripts have no default
};
constexpr SwitchBox kSwitchBoxes[UIGraphicSettingWnd::kSwitchCount] = {
    {"/snap", 1999, 48, 0, 0, false, 0},          {"/skillsnap", 2000, 48, 100, 0, false, 0},
    {"/itemsnap", 2001, 48, 200, 0, false, 0},    {"/fog", 3169, 48, 0, 32, false, 1},
    {"/aura", 3170, 90, 100, 32, true, 1},        {"/aura2", 3171, 80, 200, 32, true, 0},
    {"/effect", 3172, 48, 0, 64, false, 1},       {"/lightmap", 3173, 70, 100, 64, false, 1},
    {"/noctrl", 2002, 48, 0, 96, false, 1},       {"/noshift", 3174, 60, 100, 96, false, 0},
    {"/bgm", kMsgSwitchOn, 60, 0, 128, false, 1}, {"/sound", kMsgSwitchOn, 60, 0, 160, false, 1},
};

// The switch variable of a command word, or null when nothing keeps one.
int32_t* SwitchOf(const char* word) {
  CSessionOptions& options = SessionOptions();
  return options.GetCommandSwitch(options.LookupChatCommand(word));
}

int SwitchValue(const char* word) {
  const int32_t* variable = SwitchOf(word);
  return variable && (*variable & 0xFF) != 0 ? 1 : 0;
}

UIScrollBar* MakeBar(UIWindow& wnd, int maximum) {
  auto* bar = new UIScrollBar();
  bar->Create(kParked, kParked, 0, UIGraphicSettingWnd::kPickerWidth);
  bar->SetRange(maximum, 1, maximum + 1);
  wnd.AddChild(bar);
  return bar;
}

UINoneVisibleButton* MakePicker(UIWindow& wnd, int id, int tooltip) {
  auto* picker = new UINoneVisibleButton();
  picker->Create(UIGraphicSettingWnd::kPickerWidth, kPickerHeight);
  picker->m_id = id;
  picker->SetToolTip(GetMsgStr(tooltip));
  picker->Move(kParked, kParked);
  wnd.AddChild(picker);
  return picker;
}

UIBitmapButton* MakeBottomButton(UIWindow& wnd, int id, const char* stem) {
  const std::string base = std::string(stem);
  return MakeBitmapButton(wnd, id, kParked, kParked, UiPath(base + ".bmp"), UiPath(base + "_a.bmp"),
                          UiPath(base + "_b.bmp"));
}

void Park(UIWindow* control) {
  if (control) control->Move(kParked, kParked);
}

// A yes/no box; the answer is the pressed button's id (164 yes, 165 no).
int Ask(int msgId) { return ShowWindowsMessageBox(GetMsgStr(msgId), kMessageBoxCaption, true, 280, 120); }

void ToMode(int message) {
  if (CMode* mode = GetCurrentUIMode()) mode->SendMsg(message);
}

}  // namespace

UIGraphicSettingWnd::UIGraphicSettingWnd() = default;
UIGraphicSettingWnd::~UIGraphicSettingWnd() = default;

void UIGraphicSettingWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "Alt+D", width);

  for (int i = 0; i < GetDisplayDeviceCount(); ++i) {
    const SDisplayDeviceInfo& record = GetDisplayDevices()[i];
    if (record.hardware) m_deviceNames.push_back(record.description);
  }
  const COptionDisplay& display = SessionOptions().Display();
  m_deviceIndex = display.deviceCnt;
  m_modeIndex = display.modeCnt;
  BuildResolutionList();

  m_tabControl = new UITabControl();
  m_tabControl->Create(1, 17, 20, true, true, false, 0, 0, 0, 0, 0, 0);
  m_tabControl->Move(0, 17);
  for (const int caption : kMsgTabs) m_tabControl->AddTab(GetMsgStr(caption));
  m_tabControl->m_curTab = 0;
  AddChild(m_tabControl);

  m_reset = MakeBottomButton(*this, kResetId, "btn_reset");
  if (m_reset) m_reset->SetToolTip(GetMsgStr(kMsgResetTip));
  m_apply = MakeBottomButton(*this, kApplyId, "btn_apply");
  m_close = MakeBottomButton(*this, kCloseButtonId, "btn_close");
  if (m_close) m_close->Move(width - m_close->m_w - 10, height - m_close->m_h - 3);

  const char* caption = GetMsgStr(kMsgCommandList);
  const int captionWidth = GetTextWidth(caption ? caption : "", 0, 0, 12, false) + 10;
  m_commandList = new UIBasicButton();
  m_commandList->Create(captionWidth, 20);
  m_commandList->SetText(captionWidth, caption);
  m_commandList->m_id = kCommandListId;
  AddChild(m_commandList);

  m_skinPicker = MakePicker(*this, kSkinPickerId, kMsgSkinTip);
  for (int i = 0; i < kSwitchCount; ++i) {
    m_switches[static_cast<size_t>(i)] = MakeCheckBox(*this, kCheckBoxId, kSwitchBoxes[i].width, 12,
                                                      GetMsgStr(kSwitchBoxes[i].caption), kParked, kParked, 0, nullptr);
  }
  m_musicBar = MakeBar(*this, kMaxVolume);
  m_effectBar = MakeBar(*this, kMaxVolume);

  m_devicePicker = MakePicker(*this, kDevicePickerId, kMsgDeviceTip);
  m_resolutionPicker = MakePicker(*this, kResolutionPickerId, kMsgResolutionTip);
  m_spriteBar = MakeBar(*this, kMaxQuality);
  m_textureBar = MakeBar(*this, kMaxQuality);
  // A stored quality outside 0..2 reads as its nearest end.
  m_spriteMode = std::clamp(display.spriteMode, 0, kMaxQuality);
  m_textureMode = std::clamp(display.textureMode, 0, kMaxQuality);
  m_spriteBar->SetPos(m_spriteMode);
  m_textureBar->SetPos(m_textureMode);
  m_fullScreen = MakeCheckBox(*this, kCheckBoxId, 60, 12, GetMsgStr(kMsgFullScreen), kParked, kParked,
                              display.isFullScreen ? 1 : 0, nullptr);
  m_mouseExclusive = MakeCheckBox(*this, kCheckBoxId, 80, 12, GetMsgStr(kMsgMouse), kParked, kParked,
                                  SessionOptions().m_mouseExclusive ? 1 : 0, nullptr);
  m_trilinear = MakeCheckBox(*this, kCheckBoxId, 60, 12, GetMsgStr(kMsgTrilinear), kParked, kParked,
                             g_trilinearFilter ? 1 : 0, nullptr);

  RefreshFromSettings();
  m_changeState = ComputeChangeState();
  Layout();
}

// --- The display lists ------------------------------------------------------------------

void UIGraphicSettingWnd::BuildResolutionList() {
  m_resolutionTexts.clear();
  m_modes.clear();
  const SDisplayDeviceInfo* chosen = nullptr;
  int hardware = 0;
  for (int i = 0; i < GetDisplayDeviceCount(); ++i) {
    const SDisplayDeviceInfo& record = GetDisplayDevices()[i];
    if (!record.hardware) continue;
    if (hardware++ == m_deviceIndex) {
      chosen = &record;
      break;
    }
  }
  if (!chosen) return;
  m_deviceDescription = chosen->description;
  for (const SDisplayMode& mode : chosen->modes) {
    if (mode.height <= 479 || mode.width > 2048 || mode.height > 1440 || mode.bitsPerPixel != 16) continue;
    char text[48];
    std::snprintf(text, sizeof text, "%d x %d x %d", mode.width, mode.height, mode.bitsPerPixel);
    m_resolutionTexts.push_back(text);
    m_modes.push_back(mode);
  }
}

// --- Tab 0 ------------------------------------------------------------------------------

void UIGraphicSettingWnd::RefreshFromSettings() {
  for (int i = 0; i < kSwitchCount; ++i) {
    UICheckBox* box = m_switches[static_cast<size_t>(i)];
    if (!box) continue;
    int value = SwitchValue(kSwitchBoxes[i].word);
    if (kSwitchBoxes[i].inverted) value = 1 - value;
    box->SetCheckNoNotify(value);
  }
  if (m_musicBar) {
    m_musicBar->SetPos(std::clamp(CSoundMgr::GetStreamVolume(), 0, kMaxVolume));
    m_musicBar->Invalidate();
  }
  if (m_effectBar) {
    m_effectBar->SetPos(std::clamp(CSoundMgr::GetSoundVolume(), 0, kMaxVolume));
    m_effectBar->Invalidate();
  }
  Invalidate();
}

void UIGraphicSettingWnd::OnSwitchBox(UIWindow* box, int state) {
  int index = -1;
  for (int i = 0; i < kSwitchCount; ++i)
    if (m_switches[static_cast<size_t>(i)] == box) index = i;
  if (index >= 0) {
    // The box sets its switch directly, with the switch's own work on the
    // map; nothing is said in the chat.
    const SwitchBox& row = kSwitchBoxes[index];
    const int value = row.inverted ? 1 - state : state;
    if (int32_t* variable = SwitchOf(row.word)) *variable = value;
    const UIWindowsHost& host = GetUIWindowsHost();
    const std::string_view word = row.word;
    if (word == "/fog") {
      if (host.setMapFog) host.setMapFog(value);
    } else if (word == "/aura" || word == "/aura2") {
      if (host.refreshAuras) host.refreshAuras();
    } else if (word == "/effect") {
      if (host.effectSwitched) host.effectSwitched(value);
    } else if (word == "/lightmap") {
      g_modelEnv.modelLightmap = static_cast<uint8_t>(value ? 0 : 1);
    } else if (index == kMusicSwitch) {
      ToMode(kMusicOption);
    }
    // A word the command table lacks on this server has no switch to set:
    // the box shows the switch as it is.
    RefreshFromSettings();
  } else if (box == m_fullScreen || box == m_mouseExclusive || box == m_trilinear) {
    UpdateChangeState();
  }
  if (UIWindow* list = WindowMgr().GetWindow(kWndCommandList)) list->Invalidate();
}

intptr_t UIGraphicSettingWnd::OnBar(UIWindow* bar, int step) {
  if (bar == m_musicBar) {
    const int old = CSoundMgr::GetStreamVolume();
    const int volume = std::clamp(old + step, 0, kMaxVolume);
    m_musicBar->SetPos(volume);
    m_musicBar->Invalidate();
    Invalidate();
    CSoundMgr::SetStreamVolume(volume);
    CSoundMgr::SetMaxStreamVolume(CSoundMgr::GetStreamVolume());
    return volume - old;
  }
  if (bar == m_effectBar) {
    const int old = CSoundMgr::GetSoundVolume();
    const int volume = std::clamp(old + step, 0, kMaxVolume);
    m_effectBar->SetPos(volume);
    m_effectBar->Invalidate();
    CSoundMgr::SetSoundVolume(volume);
    CSoundMgr::Set3DSoundVolume(volume);
    return volume - old;
  }
  int* mode = bar == m_spriteBar ? &m_spriteMode : bar == m_textureBar ? &m_textureMode : nullptr;
  if (!mode) return 0;
  const int old = *mode;
  *mode = std::clamp(old + step, 0, kMaxQuality);
  static_cast<UIScrollBar*>(bar)->SetPos(*mode);
  bar->Invalidate();
  UpdateChangeState();
  Invalidate();
  return *mode - old;
}

// --- Tab 1 ------------------------------------------------------------------------------

int UIGraphicSettingWnd::ComputeChangeState() const {
  const COptionDisplay& display = SessionOptions().Display();
  const int fullScreen = m_fullScreen ? m_fullScreen->GetCheck() : display.isFullScreen;
  if (m_deviceIndex != display.deviceCnt || m_modeIndex != display.modeCnt ||
      (fullScreen != 0) != (display.isFullScreen != 0)) {
    return kNeedsRestart;
  }
  const int mouse = m_mouseExclusive ? m_mouseExclusive->GetCheck() : SessionOptions().m_mouseExclusive;
  const int trilinear = m_trilinear ? m_trilinear->GetCheck() : g_trilinearFilter;
  if (m_spriteMode != display.spriteMode || m_textureMode != display.textureMode ||
      (mouse != 0) != (SessionOptions().m_mouseExclusive != 0) || (trilinear != 0) != (g_trilinearFilter != 0)) {
    return kNeedsApply;
  }
  return kUnchanged;
}

void UIGraphicSettingWnd::UpdateChangeState() {
  m_changeState = ComputeChangeState();
  Layout();
  Invalidate();
}

void UIGraphicSettingWnd::Apply() {
  COptionDisplay& display = SessionOptions().Display();
  if (m_changeState == kNeedsApply) {
    if (Ask(kMsgAskApply) == kBoxAnswerNo) return;
    display.spriteMode = m_spriteMode;
    switch (m_spriteMode) {
      case 0:
        CSprRes::SetHalving(true, true);
        break;
      case 1:
        CSprRes::SetHalving(false, true);
        break;
      default:
        CSprRes::SetHalving(false, false);
        break;
    }
    display.textureMode = m_textureMode;
    const int divisor = m_textureMode == 0 ? 4 : m_textureMode == 1 ? 2 : 1;
    const bool divisorChanged = divisor != g_textureDivisor;
    g_textureDivisor = divisor;
    const int trilinear = m_trilinear && m_trilinear->GetCheck() ? 1 : 0;
    const bool trilinearChanged = trilinear != g_trilinearFilter;
    g_trilinearFilter = trilinear;
    if (trilinearChanged) g_3dDevice.SetTextureCapsFlags();
    if (trilinearChanged || divisorChanged) {
      if (CTexMgr* textures = CTexMgr::Instance()) textures->ReloadAll();
    }
    SessionOptions().m_mouseExclusive = m_mouseExclusive && m_mouseExclusive->GetCheck() ? 1 : 0;
    UpdateChangeState();
  } else if (m_changeState == kNeedsRestart) {
    if (Ask(kMsgAskRestart) == kBoxAnswerNo) return;
    if (m_deviceIndex != display.deviceCnt || m_modeIndex != display.modeCnt) {
      display.deviceCnt = m_deviceIndex;
      display.modeCnt = m_modeIndex;
      if (m_modeIndex >= 0 && m_modeIndex < static_cast<int>(m_modes.size())) {
        const SDisplayMode& mode = m_modes[static_cast<size_t>(m_modeIndex)];
        display.width = mode.width;
        display.height = mode.height;
        display.bitPerPixel = mode.bitsPerPixel;
      }
    }
    display.isFullScreen = m_fullScreen && m_fullScreen->GetCheck() ? 1 : 0;
    g_restartAtExit = true;
    if (CTolvConnection* connection = CTolvConnection::GetInstance()) connection->Disconnect();
    ToMode(kModeMsgQuit);
  }
}

// --- Reset ------------------------------------------------------------------------------

void UIGraphicSettingWnd::Reset() {
  if (Ask(kMsgAskReset) != kBoxAnswerYes) return;
  WindowMgr().InvalidateAll();
  g_skinMgr.SelectSkin(0);
  CSessionQueries& queries = SessionQueries();
  for (int i = 0; i < kSwitchCount; ++i) {
    const SwitchBox& row = kSwitchBoxes[i];
    const int value = queries.GetDefaultOptionValue(row.word, row.fallback);
    if (int32_t* variable = SwitchOf(row.word)) *variable = value;
    if (i == kMusicSwitch) ToMode(kMusicOption);
  }
  if (g_soundMgr && SwitchValue("/sound")) g_soundMgr->m_isButtonSoundOnly = 0;
  const int music = queries.GetDefaultOptionValue("Bgm_Volume", 100);
  CSoundMgr::SetStreamVolume(music);
  CSoundMgr::SetMaxStreamVolume(CSoundMgr::GetStreamVolume());
  const int effect = queries.GetDefaultOptionValue("Effect_Volume", 100);
  CSoundMgr::SetSoundVolume(effect);
  CSoundMgr::Set3DSoundVolume(effect);
  RefreshFromSettings();
}

// --- Drop lists -------------------------------------------------------------------------

void UIGraphicSettingWnd::OpenDropList(int pickerId) {
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndComboDrop);
  UIWindow* drop = mgr.MakeWindow(kWndComboDrop);
  UIWindow* picker = pickerId == kSkinPickerId     ? static_cast<UIWindow*>(m_skinPicker)
                     : pickerId == kDevicePickerId ? static_cast<UIWindow*>(m_devicePicker)
                                                   : static_cast<UIWindow*>(m_resolutionPicker);
  if (!drop || !picker) return;
  std::vector<std::string> lines;
  int selected = 0;
  if (pickerId == kSkinPickerId) {
    lines.push_back(GetMsgStr(kMsgBasicSkin));
    for (int i = 0; i < g_skinMgr.GetCount(); ++i) lines.push_back(g_skinMgr.GetName(i));
    selected = g_skinMgr.GetCurrentIndex() + 1;
  } else if (pickerId == kDevicePickerId) {
    lines = m_deviceNames;
    selected = m_deviceIndex;
  } else {
    lines = m_resolutionTexts;
    selected = m_modeIndex;
  }
  for (const std::string& line : lines) drop->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(line.c_str()));
  drop->SendMsg(this, kMsgListSelect, selected);
  const int height = std::min(kDropLineHeight * static_cast<int>(lines.size()), kDropMaxHeight);
  drop->Resize(kPickerWidth, std::max(height, kDropLineHeight));
  drop->SendMsg(this, kMsgComboNotifyWnd, kWndGraphicSetting);
  int x = 1, y = kPickerHeight;
  picker->LocalToScreen(&x, &y);
  drop->Move(x, y);
  m_dropPicker = pickerId;
}

void UIGraphicSettingWnd::OnDropChoice(int line) {
  switch (m_dropPicker) {
    case kSkinPickerId:
      if (line != g_skinMgr.GetCurrentIndex() + 1) {
        WindowMgr().InvalidateAll();
        g_skinMgr.SelectSkin(line - 1);
      }
      break;
    case kDevicePickerId:
      if (line != m_deviceIndex) {
        m_deviceIndex = line;
        BuildResolutionList();
        UpdateChangeState();
      }
      break;
    case kResolutionPickerId:
      if (line != m_modeIndex) {
        m_modeIndex = line;
        UpdateChangeState();
      }
      break;
    default:
      break;
  }
}

// --- Layout -----------------------------------------------------------------------------

void UIGraphicSettingWnd::Layout() {
  UIWindow* tab0[] = {m_reset, m_commandList, m_skinPicker, m_musicBar, m_effectBar};
  UIWindow* tab1[] = {m_devicePicker, m_resolutionPicker, m_spriteBar, m_textureBar,
                      m_fullScreen,   m_mouseExclusive,   m_trilinear};
  if (m_tab == 0) {
    for (UIWindow* control : tab1) Park(control);
    Park(m_apply);
    if (m_reset) {
      m_reset->Move(5, m_h - m_reset->m_h - 3);
      if (m_commandList) m_commandList->Move(m_reset->m_x + m_reset->m_w + 5, m_reset->m_y);
    }
    if (m_skinPicker) m_skinPicker->Move(kBaseX, 43);
    for (int i = 0; i < kSwitchCount; ++i) {
      UICheckBox* box = m_switches[static_cast<size_t>(i)];
      if (!box) continue;
      int dx = kSwitchBoxes[i].dx;
      if (i == kMusicSwitch && m_musicBar) dx = m_musicBar->m_w + 55;
      if (i == kSoundSwitch && m_effectBar) dx = m_effectBar->m_w + 55;
      box->Move(kBaseX + dx, kBaseY + kSwitchBoxes[i].dy);
    }
    if (m_musicBar) m_musicBar->Move(kBaseX + 50, kBaseY + 128);
    if (m_effectBar) m_effectBar->Move(kBaseX + 50, kBaseY + 160);
  } else {
    for (UIWindow* control : tab0) Park(control);
    for (UICheckBox* box : m_switches) Park(box);
    if (m_apply) {
      if (m_changeState == kUnchanged || !m_close)
        Park(m_apply);
      else
        m_apply->Move(m_close->m_x - m_apply->m_w - 10, m_h - m_apply->m_h - 3);
    }
    const int ys[] = {43, 75, 107, 139, 171, 203, 235};
    for (size_t i = 0; i < std::size(tab1); ++i)
      if (tab1[i]) tab1[i]->Move(kTab1X, ys[i]);
  }
  Invalidate();
}

// --- Messages ---------------------------------------------------------------------------

intptr_t UIGraphicSettingWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCtrlCancel:
        case kCloseButtonId:
          WindowMgr().DeleteWindow(kWndGraphicSetting);
          return 0;
        case kCheckBoxId:
          OnSwitchBox(sender, static_cast<int>(b));
          return 0;
        case kSkinPickerId:
        case kDevicePickerId:
        case kResolutionPickerId:
          OpenDropList(static_cast<int>(a));
          return 0;
        case kApplyId:
          Apply();
          return 0;
        case kResetId:
          Reset();
          return 0;
        case kCommandListId:
          if (!WindowMgr().DeleteWindow(kWndCommandList)) WindowMgr().MakeWindow(kWndCommandList);
          return 0;
        default:
          break;
      }
      break;
    case kMsgScrollH:
      return OnBar(sender, static_cast<int>(a));
    case kMsgPageLeft:
      return OnBar(sender, -1);
    case kMsgPageRight:
      return OnBar(sender, 1);
    case kMsgTabChanged:
      if (a != m_tab && (a == 0 || a == 1)) {
        m_tab = static_cast<int>(a);
        Layout();
      }
      return 0;
    case kMsgReread:
      RefreshFromSettings();
      return 0;
    case kMsgLayoutRecord: {
      m_layout = reinterpret_cast<UILayoutRecord*>(a);
      UIWindowMgr& mgr = WindowMgr();
      PlaceByLayoutRecord(*this, m_layout, m_w, m_h, 200 + (mgr.GetScreenWidth() - 640) / 2,
                          200 * mgr.GetScreenHeight() / 480);
      return 0;
    }
    case kMsgComboChoice:
      OnDropChoice(static_cast<int>(a));
      return 0;
    case kMsgRefresh:
      Invalidate();
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGraphicSettingWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

// --- Drawing ----------------------------------------------------------------------------

void UIGraphicSettingWnd::DrawPicker(UIWindow* picker, int label, const std::string& text) {
  if (!picker) return;
  TextOut(18, picker->m_y + 3, GetMsgStr(label), 0, 0, 12, kBlack, false);
  DrawBox(picker->m_x, picker->m_y, kPickerWidth, kPickerHeight, kPickerOutline);
  const std::string button = BasicInterfacePath("txtbox_btn_a.bmp");
  int buttonWidth = 0;
  UiBitmapSize(button, &buttonWidth, nullptr);
  DrawUiBitmap(*this, picker->m_x + kPickerWidth - buttonWidth, picker->m_y, button, true);
  if (!text.empty()) TextOut(picker->m_x + 3, picker->m_y + 4, text, 0, 0, 12, kBlack, false);
}

void UIGraphicSettingWnd::OnDraw() {
  DrawTitleBar(*this, false, "", m_w);
  DrawBodyBackground(*this, 17, m_w, "");
  const int stripRight = m_tabControl ? m_tabControl->m_x + m_tabControl->m_w : 0;
  FillRect(stripRight, 34, m_w - stripRight, 1, kStripLine);
  DrawButtonBar(*this, 0, m_w, 2);
  TextOut(17, 4, GetMsgStr(kMsgTitle), 0, 0, 12, kWhite, false);
  TextOut(16, 3, GetMsgStr(kMsgTitle), 0, 0, 12, kBlack, false);

  if (m_tab == 1) {
    const bool deviceShown = m_deviceIndex >= 0 && m_deviceIndex < static_cast<int>(m_deviceNames.size());
    DrawPicker(m_devicePicker, kMsgDeviceLabel, deviceShown ? m_deviceNames[static_cast<size_t>(m_deviceIndex)] : "");
    const bool modeShown = m_modeIndex >= 0 && m_modeIndex < static_cast<int>(m_resolutionTexts.size());
    DrawPicker(m_resolutionPicker, kMsgResolutionLabel,
               modeShown ? m_resolutionTexts[static_cast<size_t>(m_modeIndex)] : "");
    if (m_spriteBar) TextOut(18, m_spriteBar->m_y + 2, GetMsgStr(kMsgSpriteLabel), 0, 0, 12, kBlack, false);
    if (m_textureBar) TextOut(18, m_textureBar->m_y + 2, GetMsgStr(kMsgTextureLabel), 0, 0, 12, kBlack, false);
    const std::pair<UIWindow*, int> labels[] = {
        {m_fullScreen, kMsgFullScreenLabel}, {m_mouseExclusive, kMsgMouseLabel}, {m_trilinear, kMsgTrilinear}};
    for (const auto& [box, label] : labels)
      if (box) TextOut(18, box->m_y, GetMsgStr(label), 0, 0, 12, kBlack, false);
    return;
  }
  const int skin = g_skinMgr.GetCurrentIndex();
  DrawPicker(m_skinPicker, kMsgSkinLabel, skin < 0 ? GetMsgStr(kMsgBasicSkin) : g_skinMgr.GetName(skin));
  const int rowLabels[] = {kMsgSnapRow, kMsgFogRow, kMsgCtrlRow};
  const int rowBoxes[] = {0, 3, 8};
  for (size_t i = 0; i < std::size(rowLabels); ++i) {
    if (const UICheckBox* box = m_switches[static_cast<size_t>(rowBoxes[i])])
      TextOut(18, box->m_y, GetMsgStr(rowLabels[i]), 0, 0, 12, kBlack, false);
  }
  const UICheckBox* snap = m_switches[0];
  if (m_musicBar) {
    TextOut(18, m_musicBar->m_y + 2, GetMsgStr(kMsgVolumeLabel), 0, 0, 12, kBlack, false);
    if (snap) TextOut(snap->m_x, m_musicBar->m_y + 2, GetMsgStr(kMsgMusicLabel), 0, 0, 12, kBlack, false);
  }
  if (m_effectBar && snap)
    TextOut(snap->m_x, m_effectBar->m_y + 2, GetMsgStr(kMsgEffectLabel), 0, 0, 12, kBlack, false);
}

// --- Registration -----------------------------------------------------------------------

void RegisterGraphicSettingWindow(UIWindowMgr& mgr) {
  UIWindowClass settings = ClassOf<UIGraphicSettingWnd>(UIGraphicSettingWnd::kWidth, UIGraphicSettingWnd::kHeight);
  settings.place = [](int sw, int sh, int* x, int* y) {
    *x = 200 + (sw - 640) / 2;
    *y = 200 * sh / 480;
  };
  // Without a saved place the record is off the screen: the window then
  // stands where the screen size puts it (message 34).
  settings.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(
      "GRAPHICSETTINGWNDINFO", WindowLayoutRecord{-1, -1, UIGraphicSettingWnd::kWidth, UIGraphicSettingWnd::kHeight},
      true));
  mgr.RegisterWindowClass(kWndGraphicSetting, std::move(settings));
}
