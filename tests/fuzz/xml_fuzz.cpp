// XML: the reader and a walk over every node's text, and the client
// information file read from text (first byte picks).

#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/xml_node.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  const int pick = in.Select(2);
  const std::string_view text = in.RestText();
  if (pick == 0) {
    CXmlNode doc;
    (void)doc.Parse(text.data(), text.data() + text.size());
    // Walked with a stack of its own: the depth comes from the input.
    std::vector<CXmlNode*> pending{&doc};
    while (!pending.empty()) {
      CXmlNode* node = pending.back();
      pending.pop_back();
      (void)node->GetText();
      (void)node->GetChild("item");
      for (CXmlNode* child = node->GetFirstChild(); child; child = child->GetNextSiblingNode())
        pending.push_back(child);
    }
  } else {
    LoadClientInfoFromText(std::string(text));
  }
  fuzz::EndInput();
  return 0;
}
