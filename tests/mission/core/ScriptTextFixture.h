// Test helper: a script reader loaded from plain text, stored as the file stores it
// (every byte complemented).
#ifndef Q7_TESTS_MISSION_SCRIPTTEXTFIXTURE_H
#define Q7_TESTS_MISSION_SCRIPTTEXTFIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "ScriptReader.h"

inline std::vector<uint8_t> StoreScript(const std::string& strText) {
  std::vector<uint8_t> v(strText.begin(), strText.end());
  for (uint8_t& b : v) b = static_cast<uint8_t>(~b);
  return v;
}

inline void LoadText(CScriptReader& rd, const std::string& strText) {
  const std::vector<uint8_t> v = StoreScript(strText);
  rd.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
}

#endif
