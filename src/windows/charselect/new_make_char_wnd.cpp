#include "windows/charselect/new_make_char_wnd.h"

#include <algorithm>
#include <cstring>

#include "app/globals.h"
#include "app/mode.h"
#include "app/text_util.h"
#include "platform/clock.h"
#include "session/login_records.h"
#include "session/session_ids.h"
#include "session/session_scripts.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/forbidden_word_filter.h"
#include "ui/login_ids.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr char kCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지"
constexpr char kFolder[] = "make_character\\";
constexpr int kCreateId = 161;
constexpr int kCloseId = 162;
constexpr int kRaceMarkId = 181;
constexpr int kSexId = 192;
constexpr int kRightId = 203;
constexpr int kLeftId = 204;
constexpr int kGroupRotate = 0;
constexpr int kGroupHairStyle = 1;
constexpr int kGroupHairColour = 2;
constexpr int kMaxNameBytes = 23;
constexpr int kNameField = 24;
constexpr int kHumanStyles = 23;
constexpr int kSecondRaceStyles = 6;
constexpr int kHairColours = 8;
constexpr uint32_t kRaceStepMs = 60;
constexpr int kRaceAction = 9;  // the chosen race's preview action
constexpr uint32_t kTitleShadow = 0x99634C;
constexpr uint32_t kWhite = 0xFFFFFF;

std::string Path(const std::string& name) { return ResolveUiPath(UiPath(std::string(kFolder) + name)); }

UIBitmapButton* MakeButton(UIWindow& wnd, int id, int x, int y, const char* stem, int group) {
  UIBitmapButton* b = MakeBitmapButton(wnd, id, x, y, Path(std::string(stem) + "_out.bmp"),
                                       Path(std::string(stem) + "_over.bmp"), Path(std::string(stem) + "_press.bmp"));
  b->m_dataValue = group;
  return b;
}

UIBmpRadioBtn* MakeSexButton(UIWindow& wnd, int x, int y, const char* stem) {
  auto* button = new UIBmpRadioBtn();
  button->SetBitmapName(Path(std::string(stem) + "_out.bmp").c_str(), 0);
  button->SetBitmapName(Path(std::string(stem) + "_over.bmp").c_str(), 1);
  button->SetBitmapName(Path(std::string(stem) + "_press.bmp").c_str(), 2);
  button->Create(std::max(button->m_w, 1), std::max(button->m_h, 1));
  button->Move(x, y);
  button->m_id = kSexId;
  wnd.AddChild(button);
  button->SendMsg(&wnd, kMsgSetRadioState, 0, 0, 0, 0);
  return button;
}

int Box(int text) { return UIMessageBox(GetMsgStr(text), kBoxKindOk, 0, kCaption, 280, 120); }

CMode* Mode() { return GetCurrentUIMode(); }

// Whole characters of the service code page only: a "<ITEML>" whose '<' is the
// trail byte of a double-byte character is no tag.
bool HasItemLinkTag(const std::string& text) {
  for (const char* tag : {"<ITEML>", "</ITEML>"}) {
    for (size_t at = 0; at < text.size();) {
      if (text.compare(at, std::strlen(tag), tag) == 0) return true;
      at += (static_cast<unsigned char>(text[at]) >= 0x81 && at + 1 < text.size()) ? 2 : 1;
    }
  }
  return false;
}

}  // namespace

UINewMakeCharWnd::UINewMakeCharWnd() {
  CharWindowsHost* host = GetCharWindowsHost();
  if (host) m_params = host->MakeParams();
  m_secondRace = SessionScripts().CanMakeDoram();
  m_record.SetU32(50, 100);
  m_record.SetU32(54, 100);
  m_record.SetU16(58, 100);
  m_record.SetU16(60, 100);
  m_record.SetU16(66, static_cast<uint16_t>(m_params[7]));
  m_record.SetU16(72, 1);
  m_record.SetU16(74, 1);
  for (int i = 0; i < 6; ++i)
    m_record.bytes[static_cast<size_t>(112 + i)] = static_cast<uint8_t>(m_params[static_cast<size_t>(i)]);
  m_record.bytes[118] = host ? host->MakeRecord().Slot() : 0;
  m_record.bytes[154] = SessionLoginData().sexByte;
  if (!CSessionIds::IsDoramJob(m_record.Job()) && m_record.Sex() == 1 && HairStyle() == 13) m_record.SetU16(66, 14);
  RebuildPreview();
}

UINewMakeCharWnd::~UINewMakeCharWnd() = default;

void UINewMakeCharWnd::OnCreate(int width, int height) {
  m_edit = new UIEditCtrl2();
  m_edit->Create(110, 16);
  m_edit->Move(440, 164);
  m_edit->SetMaxLength(kMaxNameBytes);
  m_edit->SetBackColor(239, 239, 247);
  AddChild(m_edit);
  // The frame's close button takes the player back to the character list.
  MakeCloseButton(*this, "", width)->m_id = kCloseId;
  m_defCancelPushId = kCloseId;
  MakeButton(*this, kCreateId, 441, 278, "btn_create", 0);
  m_defPushId = kCreateId;
  for (int i = 0; i < (m_secondRace ? 2 : 1); ++i) {
    auto* mark = new UISlotBitmap(i, 0);
    mark->SetBitmap(Path("select_mark_cha_create.bmp").c_str());
    mark->Create(std::max(mark->m_w, 1), std::max(mark->m_h, 1));
    mark->Move(20, i == 0 ? 32 : 177);
    mark->m_id = kRaceMarkId;
    AddChild(mark);
    mark->SendMsg(this, kMsgSetRadioState, i == m_race ? 0 : 1, 0, 0, 0);
    m_raceMarks[static_cast<size_t>(i)] = mark;
  }
  m_male = MakeSexButton(*this, 474, 194, "btn_gender_m");
  m_female = MakeSexButton(*this, 514, 194, "btn_gender_f");
  m_selectedSex = m_record.Sex() == 1 ? m_male : m_female;
  m_selectedSex->SendMsg(this, kMsgSetRadioState, 1, 0, 0, 0);
  MakeButton(*this, kLeftId, 425, 100, "chr_arrow_rotate_l", kGroupRotate)->SetToolTip(GetMsgStr(2174));
  MakeButton(*this, kRightId, 503, 100, "chr_arrow_rotate_r", kGroupRotate)->SetToolTip(GetMsgStr(2175));
  MakeButton(*this, kLeftId, 474, 216, "arrow_box_l", kGroupHairStyle);
  MakeButton(*this, kRightId, 514, 216, "arrow_box_r", kGroupHairStyle);
  MakeButton(*this, kLeftId, 474, 238, "arrow_box_l", kGroupHairColour);
  MakeButton(*this, kRightId, 514, 238, "arrow_box_r", kGroupHairColour);
  if (m_secondRace) {
    const std::string badge = Path("badge_new.bmp");
    UIBitmapButton* b = MakeBitmapButton(*this, kDefaultControlId, 28, 184, badge, badge, badge);
    b->SetBitmapName(badge.c_str(), 3);
    b->m_disabled = 1;
  }
  SetFocusWnd(m_edit);
}

void UINewMakeCharWnd::RebuildPreview() {
  m_look = CharLook{};
  m_look.job = m_record.Job();
  m_look.sex = m_record.Sex();
  m_look.head = HairStyle();
  m_look.hairColour = HairColour();
  m_look.bodyColour = m_record.I16(86);
  m_preview = BuildCharLayers(m_look);
  m_record.SetU16(66, static_cast<uint16_t>(m_look.head));
}

void UINewMakeCharWnd::ChooseRace(UIWindow* sender) {
  if (!m_secondRace && m_race == 1) return;
  if (sender && sender == m_raceMarks[static_cast<size_t>(m_race)]) {
    m_record.SetU16(64, static_cast<uint16_t>(m_race == 0 ? 0 : kSecondRaceJob));
    RebuildPreview();
  }
  for (UISlotBitmap* mark : m_raceMarks) {
    if (!mark) continue;
    mark->SendMsg(this, kMsgSetRadioState, mark == sender ? 0 : 1, 0, 0, 0);
  }
  Invalidate();
}

void UINewMakeCharWnd::ChooseSex(UIWindow* sender) {
  auto* button = dynamic_cast<UIBmpRadioBtn*>(sender);
  if (!button || button == m_selectedSex) return;
  if (m_selectedSex) m_selectedSex->SendMsg(this, kMsgSetRadioState, 0, 0, 0, 0);
  button->SendMsg(this, kMsgSetRadioState, 1, 0, 0, 0);
  m_selectedSex = button;
  m_record.bytes[154] = button == m_male ? 1 : 0;
  RebuildPreview();
  Invalidate();
}

void UINewMakeCharWnd::Choose(int button, int group) {
  const bool right = button == kRightId;
  switch (group) {
    case kGroupRotate:
      m_direction = right ? (m_direction + 7) % 8 : (m_direction + 1) % 8;
      break;
    case kGroupHairStyle: {
      const int last = CSessionIds::IsDoramJob(m_record.Job()) ? kSecondRaceStyles : kHumanStyles;
      int style = HairStyle() + (right ? 1 : -1);
      if (style > last) style = 1;
      if (style < 1) style = last;
      m_record.SetU16(66, static_cast<uint16_t>(style));
      RebuildPreview();
      break;
    }
    case kGroupHairColour: {
      int colour = HairColour() + (right ? 1 : -1);
      if (colour > kHairColours) colour = 0;
      if (colour < 0) colour = kHairColours;
      m_record.SetU16(84, static_cast<uint16_t>(colour));
      RebuildPreview();
      break;
    }
    default:
      break;
  }
  Invalidate();
}

void UINewMakeCharWnd::SaveTyped(const std::string& typed) {
  CMode* mode = Mode();
  if (!mode) return;
  mode->SendMsg(kLoginMsgSetEditText, reinterpret_cast<intptr_t>(typed.c_str()));
  std::array<int32_t, 8> values{};
  for (int i = 0; i < 6; ++i) values[static_cast<size_t>(i)] = m_record.bytes[static_cast<size_t>(112 + i)];
  values[6] = HairColour();
  values[7] = HairStyle();
  mode->SendMsg(kLoginMsgSetMakeParams, reinterpret_cast<intptr_t>(values.data()));
}

void UINewMakeCharWnd::CheckNameAndMake() {
  const std::string typed = m_edit ? m_edit->GetText() : "";
  const size_t length = typed.size();
  if (length < 4) {
    Box(21);
    SaveTyped(typed);
    return;
  }
  if (HasItemLinkTag(typed)) {
    Box(2812);
    return;
  }
  const bool ascii = g_serviceType != 1 || CSessionIds::IsAsciiText(typed.c_str());
  const bool clean = !g_forbiddenWordFilter.HasForbiddenWord(typed) && !CSessionIds::HasControlChar(typed);
  const bool edge = CSessionIds::HasEdgeBlank(typed.c_str());
  if (!clean || !ascii || edge) {
    if (!clean) Box(20);
    if (!ascii) Box(190);
    if (edge) Box(199);
    SaveTyped(typed);
    return;
  }
  if (length > kMaxNameBytes) {
    Box(531);
    if (m_edit) m_edit->SetText("");
    return;
  }
  m_record.SetName(typed.substr(0, kNameField - 1));
  if (CharWindowsHost* host = GetCharWindowsHost()) host->MakeRecord() = m_record;
  std::string lower = typed;
  StrLowerMB(lower);
  const size_t gm = lower.find("[gm");
  const bool refused = typed.find("Meridox") != std::string::npos || lower.find("meridox") != std::string::npos ||
                       (gm != std::string::npos && gm <= 2);
  if (!refused) {
    if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgMakeChar);
    PostDeleteWnd(this);
  }
  SaveTyped(typed);
}

intptr_t UINewMakeCharWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case 0:
      if (sender == m_edit && m_edit) {
        m_record.SetName(std::string(m_edit->GetText()).substr(0, kNameField - 1));
        return SendMsg(this, kMsgButtonClick, kCreateId);
      }
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kMsgSlotSelect:
      if (a == 0 || a == 1) m_race = static_cast<int>(a);
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kMsgButtonClick:
      break;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
  switch (a) {
    case kCreateId:
      if (sender && (sender == m_raceMarks[0] || sender == m_raceMarks[1])) return 0;
      CheckNameAndMake();
      break;
    case kCloseId:
      PostDeleteWnd(this);
      if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgWindowClosed, kLoginMsgCloseToList);
      break;
    case kRaceMarkId:
      ChooseRace(sender);
      break;
    case kSexId:
      ChooseSex(sender);
      break;
    case kRightId:
    case kLeftId:
      Choose(static_cast<int>(a), static_cast<int>(b));
      break;
    default:
      break;
  }
  return 0;
}

// A message text in lines of at most 40 bytes, 20 pixels apart, black.
void UINewMakeCharWnd::DrawLines(int msgId, int y) {
  for (const std::string& line : SplitTextToBytes(GetMsgStr(msgId), 40)) {
    TextOut(114, y, line, 0, 0, 12, 0, false);
    y += 20;
  }
}

void UINewMakeCharWnd::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmapAt(*this, 0, 0, Path("bg_create_character.bmp"), false);
  TextOut(57, 48, GetMsgStr(3016), 0, 0, 12, kTitleShadow, true);
  TextOut(56, 47, GetMsgStr(3016), 0, 0, 12, kWhite, true);
  TextOut(143, 134, GetMsgStr(3017), 0, 0, 12, 0x9C6B5A, false);
  DrawLines(3020, 57);
  if (m_secondRace) {
    TextOut(57, 193, GetMsgStr(3018), 0, 0, 12, kTitleShadow, true);
    TextOut(56, 192, GetMsgStr(3018), 0, 0, 12, kWhite, true);
    TextOut(143, 279, GetMsgStr(3019), 0, 0, 12, 0x9C6B5A, false);
    DrawLines(3021, 202);
  }
  DrawCharLayers(*this, m_preview, m_look, kPreviewX, kPreviewY, m_direction, 0);
  const uint32_t now = plat::GetTickMs();
  if (static_cast<int32_t>(now - m_raceStepTick) >= static_cast<int32_t>(kRaceStepMs)) {
    m_raceStepTick = now;
    ++m_raceFrame;
  }
  for (int i = 0; i < (m_secondRace ? 2 : 1); ++i) {
    CharLook look;
    look.job = i == 0 ? 0 : kSecondRaceJob;
    look.sex = SessionLoginData().sexByte;
    look.head = 1;
    CharLayers layers = BuildCharLayers(look);
    const bool chosen = i == m_race;
    // The chosen race's action plays round and round; past its last frame
    // the body would otherwise stand on its first frame for good.
    if (chosen) m_raceFrame %= CharBodyFrameCount(layers, kRaceAction);
    DrawCharLayers(*this, layers, look, 67, 148 + 145 * i, chosen ? kRaceAction : 1, chosen ? m_raceFrame : 0);
  }
}
