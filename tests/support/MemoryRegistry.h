// Test helper: an in-memory registry behind the registrar's sink (names compared without
// regard to case, as the system's are), dumped as sorted text lines for comparisons. Can
// refuse writes below a chosen path to test failure paths.
#ifndef Q7_TESTS_MEMORYREGISTRY_H
#define Q7_TESTS_MEMORYREGISTRY_H

#include <map>
#include <string>
#include <vector>

#include "Registrar.h"

// Keeps all keys of all roots in one flat sorted map, whose index is the root's number, a
// backslash and the lower-case path. There are no parent or child links: a subtree is found by
// comparing the index with the parent's path plus a backslash. CreateKey makes the missing
// parents, and SetValue then needs the key to be there. The creating, deleting-tree and
// value-setting calls ask Refused before they change anything, so a refused call leaves the map as
// it was.
class CMemoryRegistry : public Registrar::IRegistrySink {
 public:
  struct SValue {
    Registrar::EValueType s_eType;
    std::vector<uint8_t> s_vData;
  };
  struct SNode {
    std::string s_strName;                    // as first written
    std::map<std::string, SValue> s_values;   // by lower-case name
    // The spelling from the latest SetValue, under the same lower-case name; Dump shows the
    // lower-case one.
    std::map<std::string, std::string> s_names;
  };

  // Compared with what Key returns, so it must begin with the root's number, as in "1\software\x".
  // Empty refuses nothing.
  std::string m_strRefuseBelow;  // lower-case full path; writes at or below it fail

  bool CreateKey(Registrar::ERoot eRoot, const std::string& strPath) override {
    // Checking the full path once is enough: a refused parent refuses everything below it too, and
    // no parent is made before the check.
    if (Refused(eRoot, strPath)) return false;
    std::string strAt;
    size_t nStart = 0;
    for (;;) {
      size_t nEnd = strPath.find('\\', nStart);
      std::string strPart = strPath.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
      strAt = strAt.empty() ? strPart : strAt + "\\" + strPart;
      std::string strKey = Key(eRoot, strAt);
      // For "A\B\C" the loop adds A, A\B and A\B\C in turn. A key already there keeps its values
      // and first spelling.
      if (!m_keys.count(strKey)) m_keys[strKey].s_strName = strAt;
      if (nEnd == std::string::npos) return true;
      nStart = nEnd + 1;
    }
  }
  bool KeyExists(Registrar::ERoot eRoot, const std::string& strPath) override {
    return strPath.empty() || m_keys.count(Key(eRoot, strPath)) != 0;
  }
  bool DeleteTree(Registrar::ERoot eRoot, const std::string& strPath) override {
    if (Refused(eRoot, strPath)) return false;
    std::string strKey = Key(eRoot, strPath);
    // The whole map is scanned because a subtree need not lie together: "a b" sorts between "a"
    // and "a\x".
    for (auto it = m_keys.begin(); it != m_keys.end();) {
      // The added backslash keeps siblings apart: deleting "a\b" takes "a\b\c" but leaves "a\bc".
      if (it->first == strKey || it->first.compare(0, strKey.size() + 1, strKey + "\\") == 0) it = m_keys.erase(it);
      else ++it;
    }
    return true;
  }
  // True also covers a missing key and one kept because it holds values or subkeys; false means
  // that an empty key was refused.
  bool DeleteIfEmpty(Registrar::ERoot eRoot, const std::string& strPath) override {
    std::string strKey = Key(eRoot, strPath);
    auto it = m_keys.find(strKey);
    if (it == m_keys.end()) return true;
    if (!it->second.s_values.empty()) return true;
    for (auto& k : m_keys)
      if (k.first.compare(0, strKey.size() + 1, strKey + "\\") == 0) return true;
    if (Refused(eRoot, strPath)) return false;
    m_keys.erase(it);
    return true;
  }
  bool SetValue(Registrar::ERoot eRoot, const std::string& strPath, const std::string& strName, Registrar::EValueType eType,
                const std::vector<uint8_t>& vData) override {
    if (Refused(eRoot, strPath)) return false;
    if (strPath.empty()) m_keys[Key(eRoot, strPath)];  // a root always exists
    auto it = m_keys.find(Key(eRoot, strPath));
    // Unlike CreateKey, this makes no missing key below a root; the call fails.
    if (it == m_keys.end()) return false;
    it->second.s_values[Lower(strName)] = SValue{eType, vData};
    it->second.s_names[Lower(strName)] = strName;
    return true;
  }
  bool DeleteValue(Registrar::ERoot eRoot, const std::string& strPath, const std::string& strName) override {
    auto it = m_keys.find(Key(eRoot, strPath));
    if (it != m_keys.end()) it->second.s_values.erase(Lower(strName));
    return true;
  }

  // One line per key and per value: "root\path" and "root\path [name] type hexbytes".
  std::vector<std::string> Dump() const {
    std::vector<std::string> v;
    for (const auto& k : m_keys) {
      v.push_back(k.first);
      for (const auto& val : k.second.s_values) {
        // Type 4 with the single byte 0x0F, named "N" under "1\a", gives "1\a [n] 4 0F".
        std::string str = k.first + " [" + val.first + "] " + std::to_string(val.second.s_eType) + " ";
        static const char kHex[] = "0123456789ABCDEF";
        for (uint8_t b : val.second.s_vData) {
          str += kHex[b >> 4];
          str += kHex[b & 15];
        }
        v.push_back(str);
      }
    }
    return v;
  }
  // Null if the key or the value is missing. The pointer leads into the map and ends with the
  // value or its key.
  const SValue* Value(Registrar::ERoot eRoot, const std::string& strPath, const std::string& strName) const {
    auto it = m_keys.find(Key(eRoot, strPath));
    if (it == m_keys.end()) return nullptr;
    auto itv = it->second.s_values.find(Lower(strName));
    return itv == it->second.s_values.end() ? nullptr : &itv->second;
  }
  size_t Size() const { return m_keys.size(); }

 private:
  // Changes A to Z only, so other bytes stay as they are in any locale.
  static std::string Lower(std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  }
  static std::string Key(Registrar::ERoot eRoot, const std::string& strPath) {
    return std::to_string(static_cast<int>(eRoot)) + "\\" + Lower(strPath);
  }
  bool Refused(Registrar::ERoot eRoot, const std::string& strPath) const {
    if (m_strRefuseBelow.empty()) return false;
    std::string strKey = Key(eRoot, strPath);
    return strKey == m_strRefuseBelow || strKey.compare(0, m_strRefuseBelow.size() + 1, m_strRefuseBelow + "\\") == 0;
  }
  std::map<std::string, SNode> m_keys;
};

#endif
