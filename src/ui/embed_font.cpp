#include "ui/embed_font.h"

#include <memory>

#include "app/error_msg.h"
#include "app/globals.h"
#include "platform/host_file.h"
#include "platform/paths.h"

namespace {
std::unique_ptr<CEmbedFont> g_embedFont;  // per process, from start-up to shutdown
constexpr size_t kRootMaxLen = 255;
constexpr int64_t kMaxFontFileSize = 64 << 20;  // far above any font; refuses absurd files

bool ReadWholeFile(const std::string& gamePath, std::vector<char>& out) {
  plat::HostFile file;
  if (!file.Open(gamePath, plat::HostFile::Mode::Read)) return false;
  const int64_t size = file.Size();
  if (size < 0 || size > kMaxFontFileSize) return false;
  out.resize(static_cast<size_t>(size));
  return size == 0 || file.Read(out.data(), out.size()) == size;
}
}  // namespace

std::string GetEmbedFontFaceName(int fontKind) {
  const int index = fontKind - kFirstEmbedFontKind;
  if (index < 0 || index >= 9) return {};
  return kEmbedFontFiles[index];
}

bool CEmbedFont::CreateInstance(UIEotLoader* loader) {
  if (g_embedFont) return false;
  g_embedFont.reset(new CEmbedFont(loader));
  return true;
}

void CEmbedFont::DestroyInstance() { g_embedFont.reset(); }
CEmbedFont* CEmbedFont::GetInstance() { return g_embedFont.get(); }

void CEmbedFont::SetRoot(const std::string& root) {
  if (g_embedFont) g_embedFont->m_root = root.substr(0, kRootMaxLen);
}

int CEmbedFont::LoadFont(const std::string& fileName) {
  if (!g_embedFont) return 0;
  const std::string path = plat::GetCurrentFolder() + "\\System\\Font\\" + fileName;
  std::vector<char> image;
  if (!ReadWholeFile(path, image)) {
    ErrorMsg(plat::BoxText(path) + plat::BoxText::Program(" 파일 없음!"));
    g_quitFlag = 1;
    return 0;
  }
  if (!g_embedFont->m_loader) return 0;
  return g_embedFont->m_loader->LoadEot(image, fileName, g_embedFont->m_root);
}

bool CEmbedFont::LoadServiceFonts() {
  for (const char* name : kEmbedFontFiles) {
    LoadFont(name);
    if (g_quitFlag) return false;
  }
  return true;
}
