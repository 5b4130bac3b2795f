/*
 * Turns chat keywords into emoticon kinds and decides which kinds a level allows. A kind is its
 * row number in the fixed table, and the same number indexes the records, the availability list
 * and the keyword map's values. Build has to run before the queries, since the constructor leaves
 * the map empty and the required levels at 0. The countdown for the player's own emoticon works
 * apart from the rest and moves only through StepOwnShown.
 */
#include "EmoticonTable.h"

#include <cstring>

namespace {

// Sprite file and chat keyword of each kind, CP949 bytes.
struct SKindRow {
  // The first two characters are digits that give the required level, and the last four are the
  // extension that IconFile replaces.
  const char* s_pFile;
  // Must contain no blank, since FindKeyword ends its key there, and must be unique, or Build
  // would map it to the later row only.
  const char* s_pKeyword;
};

// The order of the rows sets the kind numbers, so a row put in the middle renumbers those after
// it. Literals such as "\xB6\xA1" "2" are split because the hex escape would otherwise take in the
// digit 2.
const SKindRow kKindRows[CEmoticonTable::kKinds] = {
    {"0100.dms", ";..."},                       // 0 ;...
    {"0101.dms", ";?"},                         // 1 ;?
    {"0102.dms", ";\xBA\xB8"},                  // 2 ;보
    {"0103.dms", ";\xB9\xD9\xC0\xA7"},          // 3 ;바위
    {"0104.dms", ";\xB0\xA1\xC0\xA7"},          // 4 ;가위
    {"0200.dms", ";\xBF\xEC\xBB\xF3"},          // 5 ;우상
    {"0300.dms", ";\xC1\xC2\xBB\xF3"},          // 6 ;좌상
    {"0400.dms", ";\xBF\xEC"},                  // 7 ;우
    {"0500.dms", ";\xC1\xC2"},                  // 8 ;좌
    {"0600.dms", ";o"},                         // 9 ;o
    {"0700.dms", ";x"},                         // 10 ;x
    {"0800.dms", ";\xB6\xA1"},                  // 11 ;땀
    {"0900.dms", ";\xBF\xF8\xC3\xF2"},          // 12 ;원츄
    {"1000.dms", ";\xB3\xA1\xC0\xCC\xBE\xDF"},  // 13 ;끝이야
    {"1100.dms", ";\xC7\xCF\xC0\xCC"},          // 14 ;하이
    {"1200.dms", ";\xBE\xD1"},                  // 15 ;앗
    {"1300.dms", ";\xC7\xCF\xC6\xAE"},          // 16 ;하트
    {"1400.dms", ";\xC7\xD7\xBA\xB9"},          // 17 ;항복
    {"1500.dms", ";\xBA\xB0"},                  // 18 ;별
    {"1600.dms", ";\xBA\xFC\xC1\xF7"},          // 19 ;빠직
    {"1700.dms", ";\xB7\xB0\xC5\xB0"},          // 20 ;럭키
    {"1800.dms", ";\xB8\xDE\xB7\xD5"},          // 21 ;메롱
    {"1900.dms", ";zzz"},                       // 22 ;zzz
    {"2000.dms", ";\xC5\xB0\xBD\xBA"},          // 23 ;키스
    {"2100.dms", ";\xC0\xAF\xB7\xC9"},          // 24 ;유령
    {"2200.dms", ";\xC0\xFC\xB1\xB8"},          // 25 ;전구
    {"2300.dms", ";\xBE\xFB\xB8\xC1"},          // 26 ;엉망
    {"2400.dms", ";\xB9\xD8\xB1\xDD"},          // 27 ;밑금
    {"2500.dms", ";\xBA\xF1"},                  // 28 ;비
    {"2600.dms", ";\xB6\xA1" "2"},              // 29 ;땀2
    {"2700.dms", ";\xB6\xF6\xB6\xF3"},          // 30 ;랄라
    {"2800.dms", ";\xC7\xE4"},                  // 31 ;헉
    {"2900.dms", ";\xC4\xBF\xC7\xC7"},          // 32 ;커피
    {"3000.dms", ";\xC7\xCF\xC6\xAE" "2"},      // 33 ;하트2
    {"3100.dms", ";\xBA\xB0" "2"},              // 34 ;별2
    {"3200.dms", ";\xBF\xEC\xC3\xBC\xC5\xEB"},  // 35 ;우체통
    {"3300.dms", ";\xBA\xB0" "3"},              // 36 ;별3
    {"3400.dms", ";\xC7\xE3\xB0\xC6"},          // 37 ;허걱
    {"3500.dms", ";\xBF\xDC\xC4\xA7"},          // 38 ;외침
    {"3600.dms", ";\xC7\xCF\xC6\xAE" "3"},      // 39 ;하트3
    {"3700.dms", ";7"},                         // 40 ;7
    {"3800.dms", ";19"},                        // 41 ;19
};

}  // namespace

CEmoticonTable::CEmoticonTable() : m_bOwnShown(0), m_nOwnShownTimer(kShownTicks) {
  std::memset(m_aKind, 0, sizeof(m_aKind));
  for (int32_t k = 0; k < kKinds; ++k) m_anAvailable[k] = -1;
}

// May run again: it also undoes levels changed through SetLevel.
void CEmoticonTable::Build() {
  m_mKeyword.clear();
  for (int32_t k = 0; k < kKinds; ++k) {
    SKind& r = m_aKind[k];
    std::memset(&r, 0, sizeof(r));
    r.s_nIndex = k;
    r.s_nLevel = LevelOfFile(kKindRows[k].s_pFile);
    // Copies at most 11 bytes; the memset above supplies the terminating zero.
    std::strncpy(r.s_szKeyword, kKindRows[k].s_pKeyword, sizeof(r.s_szKeyword) - 1);
    m_mKeyword[r.s_szKeyword] = k;
    m_anAvailable[k] = -1;
  }
  m_bOwnShown = 0;
  m_nOwnShownTimer = kShownTicks;
}

const char* CEmoticonTable::SpriteFile(int32_t nKind) {
  return nKind >= 0 && nKind < kKinds ? kKindRows[nKind].s_pFile : 0;
}

std::string CEmoticonTable::IconFile(int32_t nKind) {
  const char* pFile = SpriteFile(nKind);
  if (!pFile) return std::string();
  std::string s(pFile);
  // "0100.dms" becomes "0100" and then "0100_i.dms". The subtraction needs a name of at least four
  // characters, which every table row has.
  return s.substr(0, s.size() - 4) + "_i.dms";
}

const char* CEmoticonTable::Keyword(int32_t nKind) {
  return nKind >= 0 && nKind < kKinds ? kKindRows[nKind].s_pKeyword : 0;
}

int32_t CEmoticonTable::LevelOfFile(const char* pFile) {
  // The tests run left to right, so an empty or one-character name returns before anything past
  // its zero is read.
  if (!pFile || pFile[0] < '0' || pFile[0] > '9' || pFile[1] < '0' || pFile[1] > '9') return 0;
  return (pFile[0] - '0') * 10 + (pFile[1] - '0');
}

int32_t CEmoticonTable::FindKeyword(const char* pLine) const {
  if (!pLine) return -1;
  // The key is the line up to its first blank. No keyword is longer than kKeywordMax, so a
  // longer key is no keyword (a keyword followed directly by more text does not count).
  uint32_t n = 0;
  // ";19 hi" stops at n = 3 and finds kind 41, while ";19hi" is looked up whole and gives -1.
  // Scanning by bytes works because a blank is never the trail byte of a CP949 character.
  while (pLine[n] != 0 && pLine[n] != ' ') {
    if (++n > kKeywordMax) return -1;
  }
  std::map<std::string, int32_t>::const_iterator it = m_mKeyword.find(std::string(pLine, n));
  return it == m_mKeyword.end() ? -1 : it->second;
}

int32_t CEmoticonTable::SetAvailable(int32_t nLevel) {
  int32_t nCount = 0;
  for (int32_t k = 0; k < kKinds; ++k) {
    // At level 1 the entries 0 to 4 are filled and the count is 5; the "0200.dms" kind needs level
    // 2.
    m_anAvailable[k] = m_aKind[k].s_nLevel <= nLevel ? k : -1;
    if (m_anAvailable[k] >= 0) ++nCount;
  }
  return nCount;
}

// Compares the levels directly and does not depend on an earlier SetAvailable call.
int32_t CEmoticonTable::IsAvailable(int32_t nKind, int32_t nLevel) const {
  const SKind* p = GetKind(nKind);
  return p && p->s_nLevel >= 1 && p->s_nLevel <= nLevel ? 1 : 0;
}

void CEmoticonTable::MarkNextLevel(int32_t nLevel) {
  // Only adds marks: those from an earlier call stay until Build clears them. Level 1 marks kind
  // 5.
  for (int32_t k = 0; k < kKinds; ++k)
    if (m_aKind[k].s_nLevel == nLevel + 1) m_aKind[k].s_bNextLevel = 1;
}

void CEmoticonTable::StepOwnShown() {
  if (!m_bOwnShown) return;
  // Counts only while the flag is set: from 60, the 60th step reaches 0 and clears it.
  // StartOwnShown sets just the flag, so the timer is reloaded here for the next run, and a second
  // start during a run does not lengthen it.
  if (--m_nOwnShownTimer < 1) {
    m_nOwnShownTimer = kShownTicks;
    m_bOwnShown = 0;
  }
}

bool EmoticonOffset(int32_t nLine, int32_t& nDx, int32_t& nDy) {
  static const int32_t kDx[8] = {-33, -33, -33, -33, -31, -33, -33, -33};
  static const int32_t kDy[8] = {-98, -98, -98, -93, -93, -91, -92, -93};
  // Tested before either output is written, so a caller's values survive a false return.
  if (nLine < 0 || nLine > 7) return false;
  nDx = kDx[nLine];
  nDy = kDy[nLine];
  return true;
}
