#include "3dlib/overlays_identifier.h"

#include <cstring>

#include "3dlib/dc.h"
#include "3dlib/gdi_text.h"

namespace {
std::unique_ptr<CReassemblySerialOutput> g_serialOutput;
}

CReassemblySerialOutput::CReassemblySerialOutput() : m_picture(std::make_unique<CDCBitmap>(kWidth, kHeight)) {
  if (!m_picture->GetPixels()) return;
  m_picture->Clear(nullptr, 0xFFFF00FF);  // red and blue are the same: the key
  CDCText text(m_picture.get());
  text.SetFont(0, 12, false);
  text.SetBkMode(1);
  const int length = static_cast<int>(std::strlen(kIdentifier));
  text.SetTextColor(0);
  for (int y = -1; y <= 3; ++y)
    for (int x = -1; x <= 3; ++x) text.TextOut(x, y, kIdentifier, length);
  text.SetTextColor(0xFFFFFF);
  text.TextOut(1, 1, kIdentifier, length);
  m_bReady = true;
}

CReassemblySerialOutput::~CReassemblySerialOutput() = default;

bool CReassemblySerialOutput::CreateInstance() {
  if (g_serialOutput) return false;
  g_serialOutput.reset(new CReassemblySerialOutput());
  if (g_serialOutput->IsReady()) return true;
  g_serialOutput.reset();
  return false;
}

void CReassemblySerialOutput::DestroyInstance() { g_serialOutput.reset(); }

CReassemblySerialOutput* CReassemblySerialOutput::GetInstance() { return g_serialOutput.get(); }

void CReassemblySerialOutput::Draw(int x, int y) {
  if (g_serialOutput) g_serialOutput->m_picture->Draw(x, y, kWidth, kHeight, 0xFFFFFFFFu);
}
