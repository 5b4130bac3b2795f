/*
 * Picks two words from a parsed list, strikes their letters off as they are hit and works out
 * where the remaining ones are drawn. A struck letter is overwritten with '0' in the word itself,
 * and both OnLetterHit and LayOut skip it. Words must be loaded or set before StartWord, which
 * measures the current one; hits are counted against that length.
 */
#include "WordMission.h"

#include <cstring>

size_t PickDistinct(int32_t* pOut, const int32_t* pIn, size_t k, size_t n, uint32_t (*pDraw)(void*), void* pCtx) {
  if (k > n) k = n;
  std::vector<bool> vTaken(n, false);
  for (size_t i = 0; i < k; ++i) {
    const size_t nLeft = n - i;
    // r counts only the free entries. With n = 4 and draws 5 and 5, 5 % 4 = 1 takes entry 1, then
    // 5 % 3 = 2 takes entry 3, the third still free. Without pDraw the entries come in order.
    size_t r = (pDraw != nullptr ? pDraw(pCtx) : 0) % nLeft;
    for (size_t j = 0; j < n; ++j) {
      if (vTaken[j]) continue;
      if (r-- == 0) {
        vTaken[j] = true;
        pOut[i] = pIn[j];
        break;
      }
    }
  }
  return k;
}

int ParseWordList(const uint8_t* pData, size_t nSize, std::vector<std::vector<char>>* pWords) {
  std::vector<std::vector<char>> v;
  std::vector<char> word;
  // The extra pass at i == nSize reads as a space and so ends a last word that has no white space
  // behind it.
  for (size_t i = 0; i <= nSize; ++i) {
    const char c = i < nSize && pData != nullptr ? char(pData[i]) : ' ';
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
      if (!word.empty()) {
        if (v.size() == kWordListCount) break;  // the list is read no further
        v.push_back(word);
        word.clear();
      }
      continue;
    }
    if (c < 'a' || c > 'z' || word.size() >= kWordSize - 1) return 0;
    word.push_back(c);
  }
  if (v.size() < kWordListCount) return 0;
  pWords->swap(v);
  return 1;
}

CWordMission::CWordMission()
    : m_nLength(0), m_nWordIndex(0), m_aWords(), m_nWordCount(0), m_nFound(0), m_bComplete(0) {}

int CWordMission::LoadWordList(const uint8_t* pData, size_t nSize, uint32_t (*pDraw)(void*), void* pCtx) {
  int32_t anList[kWordListCount];
  for (int32_t i = 0; i < kWordListCount; ++i) anList[i] = i;
  int32_t anPicked[kMissionWords] = {0, 0};
  // Drawn before the list is parsed, so a refused list still uses up two draws.
  PickDistinct(anPicked, anList, kMissionWords, kWordListCount, pDraw, pCtx);
  std::vector<std::vector<char>> vWords;
  if (!ParseWordList(pData, nSize, &vWords)) return 0;
  for (int n = 0; n < kMissionWords; ++n) {
    std::memset(m_aWords[n], 0, kWordSize);
    const std::vector<char>& w = vWords[size_t(anPicked[n])];
    std::memcpy(m_aWords[n], w.data(), w.size());
  }
  return 1;
}

void CWordMission::SetWords(const char* pFirst, const char* pSecond) {
  const char* ap[kMissionWords] = {pFirst, pSecond};
  for (int n = 0; n < kMissionWords; ++n) {
    std::memset(m_aWords[n], 0, kWordSize);
    if (ap[n] != nullptr) std::strncpy(m_aWords[n], ap[n], kWordSize - 1);
  }
}

void CWordMission::StartWord() {
  // Struck letters still count in the length, so this belongs before the first hit on a word.
  m_nLength = int32_t(std::strlen(m_aWords[m_nWordIndex]));
  m_nFound = 0;
  m_bComplete = 0;
}

int CWordMission::OnLetterHit(int32_t nLetter) {
  char* p = m_aWords[m_nWordIndex];
  for (int32_t i = 0; i < kWordSize && p[i] != '\0'; ++i) {
    if (p[i] == '0' || p[i] - 'a' != nLetter) continue;
    // One call strikes one letter: 14 ('o') on "toot" gives "t0ot", and the second 'o' needs
    // another hit.
    p[i] = '0';
    if (++m_nFound >= m_nLength) m_bComplete = 1;
    return 1;
  }
  return 0;
}

void CWordMission::LayOut(int32_t nLayout, std::vector<SLetterPlace>* pLetters,
                          std::vector<SLetterPlace>* pSeparators) const {
  pLetters->clear();
  pSeparators->clear();
  if (AreAllWordsDone()) return;
  const char* p = m_aWords[m_nWordIndex];
  int32_t k = 0;
  for (int32_t i = 0; i < kWordSize && i < kLetterAnimations && p[i] != '\0'; ++i) {
    if (p[i] == '0') continue;
    if (nLayout == 0) {
      if (k < 10) pLetters->push_back(SLetterPlace{i, p[i] - 'a', 556 + 23 * k, 497});
    } else {
      // k counts missing letters only, so the remaining ones close up; rows grow upwards, and k =
      // 12 lands at x 602, y 461.
      pLetters->push_back(SLetterPlace{i, p[i] - 'a', 556 + 23 * (k % 10), 497 - 36 * (k / 10)});
    }
    ++k;
  }
  if (nLayout == 0) return;
  for (int32_t j = 0; j <= k / 10 - 2; ++j) pSeparators->push_back(SLetterPlace{-1, 0, 550, 457 - 32 * j});
}
