#include "windows/system/tip_box_wnd.h"

#include <algorithm>
#include <memory>

#include "3dlib/renderer.h"
#include "app/globals.h"
#include "platform/clock.h"
#include "platform/gfx_types.h"
#include "platform/rand.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/system/tip_of_the_day_wnd.h"

namespace {

constexpr int kHintText = 3253;
constexpr int kTitleText = 3238;
constexpr int kLineBytes = 32;
constexpr int kLightingType = 6;
constexpr uint32_t kLightStepMs = 300;
constexpr uint32_t kBlinkHiddenMs = 500;
constexpr uint32_t kBlinkCycleMs = 1000;
// The picture area of the left half: pictures start no further left or up,
// and a bitmap picture shows at most this much of itself.
constexpr double kPictureLeft = 1, kPictureTop = 17;
constexpr int kPictureClipWidth = 240, kPictureClipHeight = 320;
// 시작할 때 열기 ("open at start") and 닫기 ("close"), code page 949.
constexpr const char* kCheckLabel = "\xBD\xC3\xC0\xDB\xC7\xD2 \xB6\xA7 \xBF\xAD\xB1\xE2";
constexpr const char* kCloseCaption = "\xB4\xDD\xB1\xE2";

std::string TipPath(const std::string& name) { return UiPath("tipbox\\" + name); }

// Whether text holds part at a character boundary of the double-byte code
// page (a lead byte and its trail are one character).
bool HoldsText(const std::string& text, const std::string& part) {
  if (part.empty()) return true;
  for (size_t at = 0; at + part.size() <= text.size();) {
    if (text.compare(at, part.size(), part) == 0) return true;
    at += static_cast<unsigned char>(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1;
  }
  return false;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

UIStaticText* MakeLabel(UIWindow& wnd, int w, int h, int x, int y, bool bold, int r, int g, int b) {
  auto* label = new UIStaticText();
  label->Create(w, h);
  label->Move(x, y);
  label->SetFont(0, h == 20 && !bold ? 13 : 12, bold);
  label->SetTextColor(r, g, b);
  wnd.AddChild(label);
  return label;
}

}  // namespace

UITipboxWnd::UITipboxWnd() : UIFrameWnd(1) {}
UITipboxWnd::~UITipboxWnd() = default;

void UITipboxWnd::OnCreate(int width, int height) {
  m_firstDraw = 1;
  m_lastFrameTime = 0;
  m_showAtStartup = g_showTipsAtStartup;
  m_defPushId = kSearchId;

  const uint32_t chip = 0xFF000000u | GetColorChip(2, 2);
  for (UITextViewer** viewer : {&m_viewerA, &m_viewerB}) {
    *viewer = new UITextViewer();
    (*viewer)->Create(250, 70, 216, 245, 0);
    (*viewer)->SetBackColor(chip);
    AddChild(*viewer);
  }
  m_viewerB->SetShow(false);

  m_titleLabel = new UIStaticText();
  m_titleLabel->Create(150, 20);
  m_titleLabel->Move(254, 50);
  m_titleLabel->SetText(" ", 0);
  m_titleLabel->SetFont(0, 13, true);
  m_titleLabel->SetTextColor(44, 77, 160);
  AddChild(m_titleLabel);

  m_store = g_tipBoxStore.m_pages;
  for (const auto& [number, page] : m_store) {
    if (number < kFirstUnlistedPage && page.m_listed != 0) m_pageList.push_back(page);
  }
  // With no listed page there is no start page: the book opens blank.
  m_page = m_pageList.empty() ? -1 : plat::Rand() % static_cast<int>(m_pageList.size());
  m_subPage = 0;

  MakeBitmapButton(*this, kSearchId, 448, 21, TipPath("btn_searchbar_normal.bmp"), TipPath("btn_searchbar_over.bmp"),
                   TipPath("btn_searchbar_press.bmp"));

  auto* check = new UICheckBox();
  check->Create(GetTextWidth(kCheckLabel, 0, 0, 12, false) + 12, 12);
  check->SetBitmaps(TipPath("checkBox_check.bmp").c_str(), TipPath("checkBox.bmp").c_str(), kCheckLabel);
  check->Move(9, 347);
  check->m_id = kCheckId;
  check->SetCheck(m_showAtStartup == 1 ? 1 : 0);  // no parent yet: nobody is told
  AddChild(check);

  auto* close = new UIBmpTextButton();
  close->SetBitmapName(TipPath("btn_close_normal.bmp").c_str(), 0);
  close->SetBitmapName(TipPath("btn_close_over.bmp").c_str(), 1);
  close->SetBitmapName(TipPath("btn_close_press.bmp").c_str(), 2);
  close->SetCaption(kCloseCaption);
  int cw = 0, ch = 0;
  UiBitmapSize(TipPath("btn_close_normal.bmp"), &cw, &ch);
  close->Create(cw, ch);
  close->Move(415, 341);
  close->m_id = kCloseId;
  AddChild(close);

  m_edit = new UIEditCtrl();
  m_edit->Create(150, 15);
  m_edit->Move(253, 22);
  m_edit->SetMaxLength(150);
  m_edit->SetText(GetMsgStr(kHintText));
  m_edit->SetTextColor(177, 177, 177, 0);
  m_edit->SetBackColor(255, 255, 255);
  AddChild(m_edit);

  m_counterN = MakeLabel(*this, 150, 20, 426, 320, true, 44, 77, 160);
  m_counterTotal = MakeLabel(*this, 90, 15, 426, 320, false, 44, 77, 160);

  const std::string leftOff = TipPath("bt_arrowL_off.bmp");
  const std::string rightOn = TipPath("bt_arrowR_on.bmp");
  m_leftArrow = MakeBitmapButton(*this, kLeftArrowId, 415, 319, leftOff, leftOff, leftOff);
  m_rightArrow = MakeBitmapButton(*this, kRightArrowId, 462, 319, rightOn, rightOn, rightOn);
  SetArrow(true, false);
  const CTipPage* page = CurrentPage();
  SetArrow(false, page && page->m_texts.size() > 1);
  ShowPageHeader();

  ResetEffects();

  m_results = new UIListBox();
  m_results->Create(250, 50, 216, 266, 0);
  m_results->m_id = kResultListId;
  m_results->SetShow(false);
  AddChild(m_results);

  MakeBitmapButton(*this, kCloseId, width - 15, 3, BasicInterfacePath("sys_close_off.bmp"),
                   BasicInterfacePath("sys_close_on.bmp"), BasicInterfacePath("sys_close_on.bmp"))
      ->SetToolTip("");
  (void)height;
}

const CTipPage* UITipboxWnd::CurrentPage() const {
  if (m_results && m_results->m_show) return nullptr;
  if (m_page < 0 || static_cast<size_t>(m_page) >= m_pageList.size()) return nullptr;
  return &m_pageList[static_cast<size_t>(m_page)];
}

UITextViewer* UITipboxWnd::ShownViewer() const { return m_viewerA->m_show ? m_viewerA : m_viewerB; }

std::string UITipboxWnd::CounterText() const { return m_counterN->m_text + m_counterTotal->m_text; }

void UITipboxWnd::SetArrow(bool left, bool on) {
  UIBitmapButton* arrow = left ? m_leftArrow : m_rightArrow;
  const std::string name = TipPath(std::string(left ? "bt_arrowL" : "bt_arrowR") + (on ? "_on.bmp" : "_off.bmp"));
  for (int state = 0; state < 3; ++state) arrow->SetBitmapName(name.c_str(), state);
  arrow->SetActive(on);
  (left ? m_leftOn : m_rightOn) = on ? 1 : 0;
  arrow->Invalidate();
}

void UITipboxWnd::UpdateCounters() {
  const CTipPage* page = CurrentPage();
  if (!page) {
    m_counterN->SetText("", 0);
    m_counterTotal->SetText("", 0);
    return;
  }
  const std::string n = std::to_string(m_subPage + 1);
  const std::string total = "/" + std::to_string(page->m_texts.size());
  const int wn = GetTextWidth(n, 0, 0, 12, true);
  const int wt = GetTextWidth(total, 0, 0, 12, false);
  const int m = (36 - wt - wn) / 2;
  m_counterN->SetText(n.c_str(), 0);
  m_counterN->Move(426 + m, 320);
  m_counterTotal->SetText(total.c_str(), 0);
  m_counterTotal->Move(426 + m + wn, 320);
}

void UITipboxWnd::ShowSubPage() {
  UITextViewer* viewer = ShownViewer();
  viewer->ResetContent();
  const CTipPage* page = CurrentPage();
  if (page && m_subPage >= 0 && static_cast<size_t>(m_subPage) < page->m_texts.size()) {
    for (const std::string& line : SplitLines(page->m_texts[static_cast<size_t>(m_subPage)]))
      viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(line.c_str()), kLineBytes);
  }
  UpdateCounters();
}

void UITipboxWnd::ShowPageHeader() {
  const CTipPage* page = CurrentPage();
  m_titleLabel->SetText(page ? page->m_title.c_str() : " ", 0);
  ShowSubPage();
}

void UITipboxWnd::Search(const std::string& text) {
  m_pageList.clear();
  for (const auto& [number, page] : m_store) {
    if (page.m_listed == 0 || !HoldsText(page.m_title, text)) continue;
    m_pageList.push_back(page);
    m_results->AddItem(page.m_title);
  }
  m_results->Invalidate();
}

void UITipboxWnd::ShowPage(int number) {
  const auto found = m_store.find(number);
  if (found == m_store.end()) return;
  const bool aShown = m_viewerA->m_show;
  m_viewerA->SetShow(!aShown);
  m_viewerB->SetShow(aShown);
  m_results->SetShow(false);
  m_pageList.assign(1, found->second);
  m_page = 0;
  SendMsg(this, kMsgButtonClick, kShowPageId);
}

void UITipboxWnd::ResetEffects() {
  m_moving.clear();
  m_lights.clear();
  const uint32_t now = plat::GetTickMs();
  if (const CTipPage* page = CurrentPage()) {
    for (size_t i = 0; i < page->m_images.size(); ++i) {
      const CTipPageImage& record = page->m_images[i];
      const auto x = static_cast<float>(record.m_startX);
      const auto y = static_cast<float>(record.m_startY);
      if (record.m_value1 == kLightingType)
        m_lights.push_back({x, y, 0});
      else
        m_moving.push_back({x, y, now, now, now, i});
    }
  }
  m_lightStepTime = now;
}

void UITipboxWnd::OnProcess() {
  UIWindowMgr& mgr = WindowMgr();
  const std::string hint = GetMsgStr(kHintText);
  if (mgr.GetFocus() == m_edit) {
    m_defPushId = kSearchId;
    if (hint == m_edit->GetText()) {
      m_edit->SetTextColor(0, 0, 0, 0);
      m_edit->SetText("");
    }
  } else {
    m_defPushId = 0;
    m_edit->SetTextColor(177, 177, 177, 0);
    if (hint != m_edit->GetText()) m_edit->SetText(hint.c_str());
  }
  if (m_leftArrow->m_show) m_leftArrow->Invalidate();
  if (m_rightArrow->m_show) m_rightArrow->Invalidate();

  const CTipPage* page = CurrentPage();
  if (!page) return;
  const uint32_t now = plat::GetTickMs();
  for (MovingIcon& icon : m_moving) {
    if (icon.record >= page->m_images.size()) continue;
    const CTipPageImage& record = page->m_images[icon.record];
    if (record.m_moveX == 0 && record.m_moveY == 0) continue;
    const double t = static_cast<double>(now - icon.cycleStart);
    const double period = static_cast<double>(record.m_periodSeconds) * 1000.0;
    if (t >= period) {
      icon.x = static_cast<float>(record.m_startX);
      icon.y = static_cast<float>(record.m_startY);
      icon.cycleStart = now;
    } else {
      icon.x = static_cast<float>(record.m_startX + record.m_moveX * t / period);
      icon.y = static_cast<float>(record.m_startY + record.m_moveY * t / period);
    }
  }
}

void UITipboxWnd::Queue(int x, int y, const std::string& name) {
  UITextureQuadRequest request;
  request.x = x;
  request.y = y;
  request.texturePath = name;
  AddTextureQuadByName(request);
}

void UITipboxWnd::DrawPicture(const CTipPage& page) {
  if (page.m_text2.empty()) {
    Queue(1, 17, TipPath("img_noImage.bmp"));
    return;
  }
  // A cell outside the 3 x 3 grid places the picture by the same rule (the
  // edges of the picture area still cut it).
  const int cell = page.m_imageX - 1;
  const double cx = (cell % 3) * 80 + 40;
  const double cy = (cell / 3) * 106.666664 + 70.3;
  const double scale = page.m_imageY / 100.0;
  if (page.m_text2.find(UiPath("")) == std::string::npos) {
    DrawSpritePicture(page.m_text2, cx, cy, scale);
    return;
  }
  const std::string path = ResolveUiPath(page.m_text2 + ".bmp");
  int bw = 0, bh = 0;
  const UITextureLookup lookup = GetUITextureLookup();
  if (!lookup || !lookup(path, &bw, &bh) || page.m_imageY <= 0) return;
  // A picture reaching past the left or top edge of the picture area is cut
  // there: the part inside starts that far into the scaled picture.
  double x = cx - scale * bw / 2;
  double y = cy - scale * bh / 2;
  int u = 0, v = 0;
  // (A script's scale can be absurd: the offsets stay within int.)
  constexpr double kFar = 1e9;
  if (x < kPictureLeft) {
    u = static_cast<int>(std::min(kPictureLeft - x, kFar));
    x = kPictureLeft;
  }
  if (y < kPictureTop) {
    v = static_cast<int>(std::min(kPictureTop - y, kFar));
    y = kPictureTop;
  }
  AddTextureQuadClipped(static_cast<int>(x), static_cast<int>(y), path, 0xFFFFFFFFu, kPictureClipWidth,
                        kPictureClipHeight, page.m_imageY, u, v);
}

void UITipboxWnd::SpritePictureSpot(double cx, double cy, double scale, int width, int height, int* x, int* y) {
  double left = std::max(cx - scale * width / 2, 1.0);
  double top = std::max(cy - scale * height / 2, 17.0);
  if (left + width * scale > 240) left -= left + width * scale - 240;
  if (top + height * scale > 341) top -= top + height * scale - 341;
  *x = static_cast<int>(left);
  *y = static_cast<int>(top);
}

void UITipboxWnd::DrawSpritePicture(const std::string& name, double cx, double cy, double scale) {
  CResMgr* res = CResMgr::GetInstance();
  if (!res) return;
  const auto* act = dynamic_cast<const CActRes*>(res->GetRes(("sprite\\" + name + ".act").c_str()));
  const auto* spr = dynamic_cast<const CSprRes*>(res->GetRes(("sprite\\" + name + ".spr").c_str()));
  if (!act || !spr) return;
  const CMotion* motion = act->GetMotion(0, 0);
  const CSprClip* layer = motion && motion->numClips > 0 ? motion->GetClip(0) : nullptr;
  const SprImg* first = spr->GetSprite(0, 0);
  if (!layer || !first) return;
  const SprImg* image = layer->sprIndex >= 0 ? spr->GetSprite(layer->clipType, layer->sprIndex) : nullptr;
  if (!image) image = first;
  int x = 0, y = 0;
  SpritePictureSpot(cx, cy, scale, first->width, first->height, &x, &y);
  if (!g_renderer) return;
  float uv[4] = {0, 0, 1, 1};
  CTexture* texture = g_renderer->GetSpriteTexture(image, spr->GetPalette(), uv);
  if (!texture) return;
  // The quad in window pixels, as the compositor draws the window's faces.
  RPQuadFace* rp = g_renderer->GetQuadRP();
  rp->texture = texture;
  rp->srcAlphaMode = plat::d3d::kBlendSrcAlpha;
  rp->destAlphaMode = plat::d3d::kBlendInvSrcAlpha;
  const float l = static_cast<float>(x), t = static_cast<float>(y);
  const float r = l + static_cast<float>(image->width * scale), b = t + static_cast<float>(image->height * scale);
  rp->verts[0] = {l, t, 0, 1, 0xFFFFFFFFu, 0xFF000000u, uv[0], uv[1]};
  rp->verts[1] = {r, t, 0, 1, 0xFFFFFFFFu, 0xFF000000u, uv[2], uv[1]};
  rp->verts[2] = {l, b, 0, 1, 0xFFFFFFFFu, 0xFF000000u, uv[0], uv[3]};
  rp->verts[3] = {r, b, 0, 1, 0xFFFFFFFFu, 0xFF000000u, uv[2], uv[3]};
  AddRP(rp);
}

void UITipboxWnd::DrawIcons() {
  const CTipPage* page = CurrentPage();
  if (!page) return;
  const auto frame = static_cast<uint32_t>(m_lastFrameTime);
  for (MovingIcon& icon : m_moving) {
    if (icon.record >= page->m_images.size()) continue;
    const CTipPageImage& record = page->m_images[icon.record];
    const std::string name = TipPath("ico_effect" + std::to_string(record.m_value1) + ".bmp");
    if (record.m_value2 == 0) {
      Queue(static_cast<int>(icon.x), static_cast<int>(icon.y), name);
      continue;
    }
    const uint32_t b = frame - icon.blinkTime;
    if (b >= kBlinkHiddenMs) Queue(static_cast<int>(icon.x), static_cast<int>(icon.y), name);
    if (b >= kBlinkCycleMs) icon.blinkTime = frame;
  }
  if (frame - m_lightStepTime >= kLightStepMs && !m_lights.empty()) {
    m_lightStepTime = plat::GetTickMs();
    auto unlit = std::find_if(m_lights.begin(), m_lights.end(), [](const LightIcon& l) { return l.lit == 0; });
    if (unlit != m_lights.end())
      unlit->lit = 1;
    else
      for (LightIcon& light : m_lights) light.lit = 0;
  }
  for (const LightIcon& light : m_lights)
    if (light.lit) Queue(static_cast<int>(light.x), static_cast<int>(light.y), TipPath("ico_effect6.bmp"));
}

void UITipboxWnd::OnDraw() {
  SetColorQuad(m_w, m_h, 0);
  Queue(0, 17, TipPath("TipboxBG.bmp"));
  if (m_results->m_show) {
    Queue(1, 17, TipPath(m_pageList.empty() ? "img_NoSearchResults.bmp" : "img_loading.bmp"));
  } else {
    if (const CTipPage* page = CurrentPage()) DrawPicture(*page);
    m_lastFrameTime = plat::GetTickMs();
    DrawIcons();
  }
  Queue(0, 0, BasicInterfacePath("titlebar_fix3.bmp"));
  if (m_firstDraw) {
    m_firstDraw = 0;
    const char* title = GetMsgStr(kTitleText);
    MakeLabel(*this, 150, 20, 17, 4, false, 255, 255, 255)->SetText(title, 0);
    MakeLabel(*this, 150, 20, 16, 3, false, 0, 0, 0)->SetText(title, 0);
  }
  Queue(3, 3, BasicInterfacePath("sys_base_off.bmp"));
  Queue(241, 17, TipPath("bg_tipbox.bmp"));
  Queue(0, 337, TipPath("btnbar_bottom.bmp"));
}

intptr_t UITipboxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case kSearchId: {
      const std::string text = m_edit->GetText();
      if (text.empty() || text == GetMsgStr(kHintText)) return 0;
      m_results->SetShow(true);
      m_results->ResetContent();
      m_viewerA->ResetContent();
      m_viewerB->ResetContent();
      m_titleLabel->SetText("", 0);
      m_counterN->SetText("", 0);
      m_counterTotal->SetText("", 0);
      for (UIBitmapButton* arrow : {m_leftArrow, m_rightArrow}) {
        arrow->SetShow(false);
        arrow->SetActive(false);
      }
      m_leftOn = m_rightOn = 0;
      Search(text);
      m_edit->SetText("");
      m_subPage = 0;
      Invalidate();
      return 0;
    }
    case kResultListId: {
      const int selected = m_results->m_curSel;
      if (selected < 0 || selected >= m_results->GetItemCount()) return 0;
      m_page = selected;
      m_subPage = 0;
      m_results->SetShow(false);
      m_leftArrow->SetShow(true);
      m_rightArrow->SetShow(true);
      const CTipPage* page = CurrentPage();
      SetArrow(true, false);
      SetArrow(false, page && page->m_texts.size() > 1);
      m_viewerB->SetShow(false);
      m_viewerA->SetShow(true);
      ShowPageHeader();
      ResetEffects();
      Invalidate();
      return 0;
    }
    case kRightArrowId: {
      const CTipPage* page = CurrentPage();
      if (!m_rightOn || !page) return 0;
      ++m_subPage;
      if (static_cast<size_t>(m_subPage) + 1 >= page->m_texts.size()) SetArrow(false, false);
      SetArrow(true, true);
      ShowSubPage();
      return 0;
    }
    case kLeftArrowId:
      if (!m_leftOn || !CurrentPage()) return 0;
      --m_subPage;
      SetArrow(false, true);
      if (m_subPage <= 0) {
        m_subPage = 0;
        SetArrow(true, false);
      }
      ShowSubPage();
      return 0;
    case kCheckId:
      m_showAtStartup = b != 0 ? 1 : 0;
      SaveShowAtStartup(m_showAtStartup);
      return 0;
    case kCloseId:
      m_firstDraw = 1;
      WindowMgr().DeleteWindow(kWndTipBox);
      return 0;
    case kShowPageId: {
      m_subPage = 0;
      const CTipPage* page = CurrentPage();
      SetArrow(false, page && page->m_texts.size() > 1);
      SetArrow(true, false);
      ShowPageHeader();
      ResetEffects();
      Invalidate();
      return 0;
    }
    default:
      return 0;
  }
}

void RegisterTipWindows(UIWindowMgr& mgr) {
  UIWindowClass tips;
  tips.construct = [] { return std::make_unique<UITipboxWnd>(); };
  tips.width = UITipboxWnd::kWidth;
  tips.height = UITipboxWnd::kHeight;
  tips.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(120);
    *y = ScaleToScreenHeight(120);
  };
  mgr.RegisterWindowClass(kWndTipBox, std::move(tips));

  UIWindowClass daily;
  daily.construct = [] { return std::make_unique<UITipOfTheDayWnd>(); };
  daily.width = UITipOfTheDayWnd::kWidth;
  daily.height = UITipOfTheDayWnd::kHeight;
  daily.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(200);
    *y = ScaleToScreenHeight(120);
  };
  mgr.RegisterWindowClass(kWndTipOfTheDay, std::move(daily));
}
