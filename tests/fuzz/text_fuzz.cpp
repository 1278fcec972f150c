// Text readers: the line tokenizer, the '#' token tables and number tables,
// model descriptions (.rma) and the resource name table, picked by the first
// byte.

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/text_table.h"
#include "fuzz_support.h"
#include "resource/res_mgr.h"
#include "resource/rma_res.h"
#include "resource/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const bool resMgr = CResMgr::CreateInstance();
  fuzz::Input in(data, size);
  const int pick = in.Select(7);
  const std::string_view text = in.RestText();
  // The table readers cut their buffer in place and need a NUL after it; an
  // exact-size copy lets AddressSanitizer see any read past that.
  auto buffer = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(buffer.get(), text.data(), text.size());
  buffer[text.size()] = '\0';
  switch (pick) {
    case 0: {
      CTokenizer tokens;
      if (tokens.Split(text))
        for (int i = 0; i < tokens.size(); ++i) (void)tokens[i];
      break;
    }
    case 1: {
      std::istringstream stream{std::string(text)};
      CTokenizer tokens;
      for (int lines = 0; lines < 10000 && tokens.ReadLine(stream); ++lines) (void)tokens.Tokens();
      break;
    }
    case 2:
    case 3:
    case 4: {
      std::vector<const char*> tokens;
      TokenizeHashTable(buffer.get(), text.size(), tokens, pick - 2);
      size_t total = 0;
      for (const char* t : tokens)
        if (t) total += std::strlen(t);
      (void)total;
      break;
    }
    case 5: {
      std::vector<int32_t> numbers;
      ParseNumberTable(buffer.get(), text.size(), numbers);
      break;
    }
    default: {
      if (!in.Empty() && (data[0] & 0x80)) {
        if (resMgr) CResMgr::GetInstance()->LoadResNameTableFromBytes(in.Rest());
      } else {
        CRmaRes rma;
        (void)rma.LoadFromBytes(in.Rest());
      }
      break;
    }
  }
  fuzz::EndInput();
  return 0;
}
