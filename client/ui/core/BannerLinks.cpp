/*
 * Fills a table of links, one per banner kind, from a text file, and tests whether a link has the
 * form of a web address. Read passes each line to ParseLine, which splits it, looks up the first
 * word with KindOf and stores the second in that kind's slot. Read does not clear the table, so
 * links from an earlier call stay until a line replaces them.
 */
#include "BannerLinks.h"

#include <cstring>

#include "FixedSettingsData.h"
#include "TextFile.h"

namespace {

// The position in this list is the kind number, so "banner_rank" is kind 4; reordering it would
// move links to other kinds.
const char* const kKeys[CBannerLinks::kKinds] = {
    "banner_server", "banner_information", "banner_notice", "banner_option",
    "banner_rank",   "banner_waitroom",    "banner_result", "banner_room",
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (Lower(*a) != Lower(*b)) return false;
  // Equal only if both strings end together: "banner_ro" does not match "banner_room".
  return *a == *b;
}

bool StartsNoCase(const char* p, const char* pPrefix) {
  // Only p is lowered, so the prefix must be given in lower case. A shorter p stops at its own
  // terminator, which differs from the prefix byte.
  for (; *pPrefix; ++p, ++pPrefix)
    if (Lower(*p) != *pPrefix) return false;
  return true;
}

}  // namespace

const char* const CBannerLinks::kFileName = "kor\\banner\\banner.dat";

CBannerLinks::CBannerLinks() { Clear(); }

void CBannerLinks::Clear() {
  std::memset(&m_Line, 0, sizeof(m_Line));
  std::memset(m_aszLink, 0, sizeof(m_aszLink));
}

int CBannerLinks::Read(const char* pPath) {
  CTextFile file;
  if (!pPath || !file.Open(pPath)) return 0;
  while (const char* pLine = file.ReadLine()) ParseLine(pLine);
  return 1;
}

bool CBannerLinks::ParseLine(const char* pLine) {
  // The same "#" line form as the fixed settings' text: section, then up to ten words.
  FixedSettings::SLine line;
  if (!FixedSettings::SplitLine(pLine, &line)) return false;
  // Kept before the key is checked, so GetLastLine also returns a split line that set no link.
  m_Line = line;
  const int32_t nKind = KindOf(line.s_szWords[0]);
  if (nKind < 0 || line.s_nWords < 2) return false;
  std::memcpy(m_aszLink[nKind], line.s_szWords[1], kWordSize);
  return true;
}

const char* CBannerLinks::Key(int32_t nKind) { return nKind >= 0 && nKind < kKinds ? kKeys[nKind] : 0; }

int32_t CBannerLinks::KindOf(const char* pKey) {
  if (!pKey) return -1;
  for (int32_t k = 0; k < kKinds; ++k)
    if (SameNoCase(pKey, kKeys[k])) return k;
  return -1;
}

bool IsWebLink(const char* pLink) {
  if (!pLink) return false;
  size_t nPrefix = 0;
  if (StartsNoCase(pLink, "http://")) nPrefix = 7;
  else if (StartsNoCase(pLink, "https://")) nPrefix = 8;
  else return false;
  if (pLink[nPrefix] == 0) return false;
  for (const char* p = pLink; *p; ++p) {
    // Unsigned, so bytes from 0x80 up are not taken for control bytes.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= ' ' || c == 0x7F || c == '"') return false;
  }
  return true;
}
