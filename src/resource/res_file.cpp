#include "resource/res_file.h"

#include "resource/file.h"

struct ResFileBytes::Impl {
  CFile file;
  std::span<const uint8_t> bytes;
};

ResFileBytes::ResFileBytes() : m_impl(std::make_unique<Impl>()) {}
ResFileBytes::~ResFileBytes() = default;

bool ResFileBytes::Open(const std::string& name) {
  m_impl->bytes = {};
  if (!m_impl->file.Open(name, 0, true, false)) return false;
  const uint32_t size = m_impl->file.GetLength();
  // The whole image at once: the position starts at 0.
  const uint8_t* data = m_impl->file.GetPtrAndSkip(size);
  if (!data && size != 0) return false;
  m_impl->bytes = {data, size};
  return true;
}

std::span<const uint8_t> ResFileBytes::Bytes() const { return m_impl->bytes; }

bool ResFileBytes::Exists(const std::string& name) { return CFile::IsExist(name, false); }
