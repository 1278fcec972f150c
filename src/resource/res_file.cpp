#include "resource/res_file.h"

// Stand-in until the file object is merged: no file is found.
struct ResFileBytes::Impl {};

ResFileBytes::ResFileBytes() = default;
ResFileBytes::~ResFileBytes() = default;

bool ResFileBytes::Open(const std::string&) { return false; }
std::span<const uint8_t> ResFileBytes::Bytes() const { return {}; }
