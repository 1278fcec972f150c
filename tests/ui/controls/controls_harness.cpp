#include "controls_harness.h"

#include "app/globals.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/text_input.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "tools/picture_writer.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"

namespace ctest {

intptr_t Host::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  msgs.push_back(Msg{sender, message, a, b, c, d});
  // What a window sending the line would read at Enter.
  if (message == 0 && sender && sender->GetKind() == kEditKind)
    enterTexts.push_back(static_cast<UIEditCtrl*>(sender)->GetText());
  log.push_back("msg " + std::to_string(message));
  return 0;
}

void Host::OnProcess() {
  for (UIWindow* child : m_children) child->OnProcess();
}

void ControlsTest::SetUp() {
  savedCodePage = plat::GetServiceCodePage();
  plat::SetServiceCodePage(949);
  language.SetCodePage(949);
  g_currentLanguage = &language;
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  mgr = UIWindowMgr::GetInstance();
  mgr->SetScreenSize(800, 600);
  ASSERT_TRUE(CFileMgr::CreateInstance());
  ASSERT_TRUE(CResMgr::CreateInstance());
  RegisterResourceTypes(*CResMgr::GetInstance());
}

void ControlsTest::TearDown() {
  UIWindowMgr::DestroyInstance();
  CResMgr::DestroyInstance();
  CFileMgr::DestroyInstance();
  SetUIControlsHost(UIControlsHost{});
  g_currentLanguage = nullptr;
  plat::SetTextInputEnabled(false);
  plat::SetHeadlessModifierDown(plat::kVkShift, false);
  plat::SetHeadlessModifierDown(plat::kVkControl, false);
  plat::SetHeadlessModifierDown(plat::kVkMenu, false);
  plat::SetServiceCodePage(savedCodePage);
}

Host* ControlsTest::MakeHost(int id, int x, int y, int w, int h) {
  auto* host = new Host();
  host->m_id = id;
  host->Create(w, h);
  host->Move(x, y);
  mgr->AddWindow(host);
  return host;
}

void ControlsTest::Frame(int x, int y, bool lDown, bool lUp, bool rDown, bool rUp, int wheel) {
  UIMouseInput in;
  in.x = mouseX = x;
  in.y = mouseY = y;
  in.lDown = lDown;
  in.lUp = lUp;
  in.rDown = rDown;
  in.rUp = rUp;
  in.wheel = wheel;
  mgr->OnProcess(in);
  mgr->Render();
}

void ControlsTest::Click(int x, int y) {
  Frame(x, y);
  Frame(x, y, true);
  Frame(x, y, false, true);
}

void ControlsTest::Key(int vk) {
  mgr->OnKeyDown(vk, 0, true);
  mgr->OnKeyUp(vk);
  Frame(mouseX, mouseY);
}

void ControlsTest::Chars(const std::string& bytes) {
  for (const char c : bytes) {
    mgr->OnKeyDown('A', 0, true);  // a key press makes the characters text
    mgr->OnChar(static_cast<unsigned char>(c), 0);
  }
  Frame(mouseX, mouseY);
}

void ControlsTest::Backspace() {
  mgr->OnKeyDown(8, 0, true);
  mgr->OnChar(8, 0);
  Frame(mouseX, mouseY);
}

void ControlsTest::Paste(const std::string& utf8) {
  plat::SetClipboardText(utf8);
  plat::SetHeadlessModifierDown(plat::kVkControl, true);
  mgr->OnKeyDown('V', 0, true);
  plat::SetHeadlessModifierDown(plat::kVkControl, false);
  Frame(mouseX, mouseY);
}

void ControlsTest::Compose(const std::string& utf8) {
  plat::TextInputEvent event;
  event.kind = plat::TextInputEvent::Kind::Composition;
  event.utf8 = utf8;
  mgr->OnTextInput(event);
  Frame(mouseX, mouseY);
}

void ControlsTest::Commit(const std::string& utf8) {
  plat::TextInputEvent event;
  event.kind = plat::TextInputEvent::Kind::Commit;
  event.utf8 = utf8;
  mgr->OnTextInput(event);
  Frame(mouseX, mouseY);
}

void ControlsTest::WriteUiBitmap(const std::string& name, int w, int h, uint32_t argb) {
  const std::vector<uint8_t> bytes = tools::WriteBmp24(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
  std::string path = name;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  testsupport::WriteHostFile(
      dir.File("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/" +
               path),
      std::string(bytes.begin(), bytes.end()));
  CFileMgr::NoteFilesChanged();
}

std::pair<int, int> ControlsTest::Selection() const {
  int anchor = 0, caret = 0;
  language.GetSelection(&anchor, &caret);
  return {anchor, caret};
}

std::string ControlsTest::Cp(const char* utf8) { return plat::FromUtf8(utf8, 949); }

}  // namespace ctest
