#include "ui/table_file.h"

#include "resource/file.h"

bool ReadTableFile(const char* fileName, std::vector<char>& out) {
  out.clear();
  CFile file;
  if (!file.Open(fileName, 0, true, false)) return false;
  out.resize(file.GetLength());
  const bool ok = out.empty() || file.Read(out.data(), static_cast<uint32_t>(out.size()));
  file.Close();
  if (!ok) out.clear();
  return ok;
}
