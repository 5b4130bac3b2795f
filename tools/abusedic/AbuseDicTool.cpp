/*
 * Supplies CP949 word lists, either built in or split from a text, and packs the built-in one
 * through AbuseDic::Write.
 */
#include "AbuseDicTool.h"

#include "AbuseDic.h"

namespace AbuseDicTool {

std::vector<std::string> DemoWords() {
  return {
      "\xB9\xD9\xBA\xB8",              // 바보
      "\xB8\xDB\xC3\xBB\xC0\xCC",      // 멍청이
      "\xB5\xB9\xB4\xEB\xB0\xA1\xB8\xAE",  // 돌대가리
      "stupid",
  };
}

std::vector<std::string> ParseWordList(const std::string& strText) {
  std::vector<std::string> v;
  size_t pos = 0;
  while (pos < strText.size()) {
    size_t end = strText.find('\n', pos);
    if (end == std::string::npos) end = strText.size();
    std::string w = strText.substr(pos, end - pos);
    if (!w.empty() && w.back() == '\r') w.pop_back();
    if (!w.empty()) v.push_back(w);
    // Steps over the newline, or past the end after an unterminated last line: "a\r\n\nb" gives a
    // and b.
    pos = end + 1;
  }
  return v;
}

std::vector<uint8_t> DemoDictionary() { return AbuseDic::Write(DemoWords(), kDemoKey); }

}  // namespace AbuseDicTool
