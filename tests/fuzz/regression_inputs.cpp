// Inputs that once crashed or misbehaved, replayed by every run of their
// harness. The faults' own tests live with their libraries; these keep the
// harnesses honest about them too.

#include "fuzz_seeds.h"
#include "tools/model_writers.h"

namespace fuzz {

NamedInputs RegressionInputs(const std::string& harness) {
  NamedInputs out;
  if (harness == "markup") {
    // Item links whose card blocks made hundreds of cards and wrote the
    // options past the field list.
    std::string manyCards = "000010", cardsThenOption = "000010";
    for (int i = 0; i < 70; ++i) manyCards += "(1(1(1(1)";
    for (int i = 0; i < 63; ++i) cardsThenOption += "(1(1(1(1)";
    cardsThenOption += "*1+2,3";
    out.emplace_back("regress-item-link-cards", TextBytes(0, manyCards));
    out.emplace_back("regress-item-link-option", TextBytes(0, cardsThenOption));
  }
  if (harness == "model") {
    // An animated model of one node without vertices asking for 20,000,000
    // frames: about 1 GB of frame records from a 190-byte file.
    tools::RsxFile rsx;
    rsx.minor = 1;
    rsx.frameCount = 20'000'000;
    rsx.nodes.emplace_back();
    out.emplace_back("regress-rsx-frames", WithSelector(1, tools::WriteRsx(rsx)));
  }
  return out;
}

}  // namespace fuzz
