// abusedic OUT [WORDLIST]: writes the profanity dictionary "cryp.dat" of ABuse.dll from a
// word list (one CP949 word a line), or the demo words without one.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "AbuseDic.h"
#include "AbuseDicTool.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: abusedic OUT [WORDLIST]\n");
    return 2;
  }
  std::vector<std::string> vWords = AbuseDicTool::DemoWords();
  if (argc == 3) {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "abusedic: cannot read %s\n", argv[2]);
      return 1;
    }
    vWords = AbuseDicTool::ParseWordList(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  const std::vector<uint8_t> v = AbuseDic::Write(vWords, AbuseDicTool::kDemoKey);
  if (v.empty()) {
    std::fprintf(stderr, "abusedic: the list needs 1 to %u words of 1 to %u bytes of whole characters\n",
                 AbuseDic::kMaxWords, AbuseDic::kMaxWordLen);
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "abusedic: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
