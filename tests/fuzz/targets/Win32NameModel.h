// A model of how the system reads a relative name handed to the ANSI file calls after a
// folder, written apart from the checker as the fuzz oracle: the name is decoded as the
// system would decode it (CP949 pairs; devices compared as code points in each code page a
// system may be set to), then read the way path resolution does (prefixes, separators,
// trimming of dots and blanks per part, "." and "..", devices, streams). Only one outcome is
// safe: the system opens a name inside the folder, exactly as written.
#ifndef Q7_TESTS_FUZZ_WIN32NAMEMODEL_H
#define Q7_TESTS_FUZZ_WIN32NAMEMODEL_H

#include <cstdint>
#include <string>
#include <vector>

namespace Win32NameModel {

enum EReading {
  eAsWritten,  // a file or folder of that very name inside the folder
  eElsewhere,  // a root, a share, another drive, the device namespace, a parent folder
  eDevice,     // a device whatever the folder
  eStream,     // a named stream or a colon the system reads as one
  eOtherName,  // a name the system changes (trimmed, collapsed separators, ".")
  eInvalid,    // characters no file name may hold
  eUnclear,    // a byte sequence whose reading depends on the converter
};

// One character of the name in the ANSI code page (CP949): one or two bytes.
struct SChar {
  std::string s_strBytes;
  bool IsSep() const { return s_strBytes == "\\" || s_strBytes == "/"; }
  bool Is(char c) const { return s_strBytes.size() == 1 && s_strBytes[0] == c; }
};

inline bool IsCp949Pair(uint8_t a, uint8_t b) {
  return a >= 0x81 && a <= 0xFE && ((b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE));
}

// Code points of a part's bytes read in three code pages a system may use.
inline std::vector<uint32_t> AsCp949(const std::string& s) {
  std::vector<uint32_t> v;
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t a = uint8_t(s[i]);
    if (i + 1 < s.size() && IsCp949Pair(a, uint8_t(s[i + 1]))) {
      const uint8_t b = uint8_t(s[i + 1]);
      ++i;
      // Of the pairs only the three superscript digits matter here.
      if (a == 0xA9 && b == 0xF6) v.push_back(0xB9);
      else if (a == 0xA9 && b == 0xF7) v.push_back(0xB2);
      else if (a == 0xA9 && b == 0xF8) v.push_back(0xB3);
      else v.push_back(0x10000u + (uint32_t(a) << 8) + b);
    } else {
      v.push_back(a < 0x80 ? a : 0xFFFDu);
    }
  }
  return v;
}

inline std::vector<uint32_t> AsUtf8(const std::string& s) {
  std::vector<uint32_t> v;
  for (size_t i = 0; i < s.size();) {
    const uint8_t a = uint8_t(s[i]);
    size_t n = a < 0x80 ? 1 : a >= 0xC2 && a <= 0xDF ? 2 : a >= 0xE0 && a <= 0xEF ? 3 : a >= 0xF0 && a <= 0xF4 ? 4 : 0;
    uint32_t cp = n == 1 ? a : n == 2 ? (a & 0x1Fu) : n == 3 ? (a & 0x0Fu) : (a & 0x07u);
    bool bOk = n != 0 && i + n <= s.size();
    for (size_t k = 1; bOk && k < n; ++k) {
      const uint8_t c = uint8_t(s[i + k]);
      if ((c & 0xC0) != 0x80) bOk = false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if (bOk && ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))) bOk = false;
    v.push_back(bOk ? cp : 0xFFFDu);
    i += bOk ? n : 1;
  }
  return v;
}

inline std::vector<uint32_t> AsLatin(const std::string& s) {
  std::vector<uint32_t> v;
  for (char c : s) v.push_back(uint8_t(c));
  return v;
}

// The device test of path resolution on code points: the part up to its first dot, trailing
// blanks dropped, compared without ASCII case.
inline bool IsDeviceName(const std::vector<uint32_t>& v) {
  std::vector<uint32_t> base;
  for (uint32_t c : v) {
    if (c == '.') break;
    base.push_back(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  while (!base.empty() && base.back() == ' ') base.pop_back();
  const std::u32string s(base.begin(), base.end());
  for (const char32_t* p : {U"CON", U"PRN", U"AUX", U"NUL", U"CONIN$", U"CONOUT$", U"CLOCK$"})
    if (s == p) return true;
  if (s.size() != 4 || (s.compare(0, 3, U"COM") != 0 && s.compare(0, 3, U"LPT") != 0)) return false;
  const char32_t d = s[3];
  return (d >= '0' && d <= '9') || d == 0xB9 || d == 0xB2 || d == 0xB3;
}

// How the system reads the name (bFolder: it names a folder and may end in one separator).
inline EReading Read(const std::string& strName, bool bFolder) {
  if (strName.empty()) return eOtherName;
  // Whole-path forms first: the device namespace, shares, roots, drives.
  if (strName[0] == '\\' || strName[0] == '/') return eElsewhere;
  if (strName.size() >= 2 && strName[1] == ':') return eElsewhere;
  // The characters, as the ANSI code page pairs the bytes.
  std::vector<SChar> vChars;
  for (size_t i = 0; i < strName.size(); ++i) {
    const uint8_t a = uint8_t(strName[i]);
    if (a >= 0x81 && a <= 0xFE && i + 1 < strName.size()) {
      const uint8_t b = uint8_t(strName[i + 1]);
      if (IsCp949Pair(a, b)) {
        vChars.push_back({strName.substr(i, 2)});
        ++i;
        continue;
      }
      if (b == '\\' || b == '/') return eUnclear;
    }
    vChars.push_back({strName.substr(i, 1)});
  }
  EReading eWorst = eAsWritten;
  for (const SChar& c : vChars) {
    if (c.Is(':')) return eStream;
    const uint8_t a = uint8_t(c.s_strBytes[0]);
    if (c.s_strBytes.size() == 1 && (a < 0x20 || std::string("<>\"|?*").find(char(a)) != std::string::npos))
      eWorst = eInvalid;
  }
  if (eWorst != eAsWritten) return eWorst;
  // The parts between separators.
  std::vector<std::vector<SChar>> vParts(1);
  for (const SChar& c : vChars) {
    if (c.IsSep()) vParts.emplace_back();
    else vParts.back().push_back(c);
  }
  if (bFolder && vParts.size() > 1 && vParts.back().empty()) vParts.pop_back();
  for (const std::vector<SChar>& part : vParts) {
    std::string strPart;
    for (const SChar& c : part) strPart += c.s_strBytes;
    if (strPart == "..") return eElsewhere;
    std::string strTrimmed = strPart;
    while (!strTrimmed.empty() && (strTrimmed.back() == '.' || strTrimmed.back() == ' ')) strTrimmed.pop_back();
    if (strTrimmed != strPart || strPart.empty()) return eOtherName;
    if (IsDeviceName(AsCp949(strPart)) || IsDeviceName(AsUtf8(strPart)) || IsDeviceName(AsLatin(strPart)))
      return eDevice;
  }
  return eAsWritten;
}

}  // namespace Win32NameModel

#endif
