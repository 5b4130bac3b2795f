// The profanity dictionary writer: the demo word list and a word list read from a text
// file (one CP949 word a line, CR LF or LF; empty lines skipped), written in the
// dictionary format of ABuse.dll (AbuseDic.h). Platform-free; one thread.
#ifndef Q7_TOOLS_ABUSEDICTOOL_H
#define Q7_TOOLS_ABUSEDICTOOL_H

#include <cstdint>
#include <string>
#include <vector>

namespace AbuseDicTool {

// The key the demo dictionary is written with.
const uint16_t kDemoKey = 0x5A17;

// The demo set's words (CP949).
std::vector<std::string> DemoWords();
// The words of a word-list text; lines longer than the format allows are kept (Write
// refuses them).
std::vector<std::string> ParseWordList(const std::string& strText);
// The demo dictionary's bytes.
std::vector<uint8_t> DemoDictionary();

}  // namespace AbuseDicTool

#endif
