// CWordMission: the toy stage's word mission: the word list ("toy.cfg", 246 words of at
// most 19 letters a..z), the two words picked from it, the letters struck off when a
// letter structure is hit, and where the missing letters are drawn. Owns its words; no
// screen of this client drives it. Platform-free; the structure manager holds one.
#ifndef Q7_STAGE_STRUCTURES_CORE_WORDMISSION_H
#define Q7_STAGE_STRUCTURES_CORE_WORDMISSION_H

#include <cstddef>
#include <cstdint>
#include <vector>

enum { kWordListCount = 246, kWordSize = 20, kMissionWords = 2, kLetterAnimations = 30 };

// k distinct entries of pIn[0..n-1] into pOut in the order drawn (k > n picks n); each pick
// takes the r-th entry not yet taken, r = draw modulo the entries left. The count picked.
size_t PickDistinct(int32_t* pOut, const int32_t* pIn, size_t k, size_t n, uint32_t (*pDraw)(void*), void* pCtx);

// The 246 words of a list's bytes, white-space separated, each at most 19 letters a..z;
// 0 (pWords untouched) for a longer word, another character or fewer than 246 words.
int ParseWordList(const uint8_t* pData, size_t nSize, std::vector<std::vector<char>>* pWords);

struct SLetterPlace {
  int32_t s_nIndex;  // the letter's place in the word
  int32_t s_nFrame;  // letter - 'a'
  int32_t s_nX, s_nY;
};

class CWordMission {
 public:
  CWordMission();

  // Picks two of the list's words into the mission; 0 (words unchanged) when the list is refused.
  int LoadWordList(const uint8_t* pData, size_t nSize, uint32_t (*pDraw)(void*), void* pCtx);
  void SetWords(const char* pFirst, const char* pSecond);
  void SetWordCount(int32_t n) { m_nWordCount = n; }
  void SetWordIndex(int32_t n) { m_nWordIndex = n >= 0 && n < kMissionWords ? n : m_nWordIndex; }
  // Length and letters found of the current word start over.
  void StartWord();
  // Strikes off the first letter of the current word with value 0..25; 1 when one was.
  int OnLetterHit(int32_t nLetter);
  int IsWordDone() const { return m_nFound >= m_nLength ? 1 : 0; }
  int AreAllWordsDone() const { return m_nWordIndex >= m_nWordCount ? 1 : 0; }
  int IsWordComplete() const { return m_bComplete; }
  // Where the missing letters are drawn (layout 0 one line of ten, else rows of ten), and
  // the separators' places; nothing once all words are done.
  void LayOut(int32_t nLayout, std::vector<SLetterPlace>* pLetters, std::vector<SLetterPlace>* pSeparators) const;
  const char* GetWord(int32_t n) const { return n >= 0 && n < kMissionWords ? m_aWords[n] : ""; }
  const char* GetCurrentWord() const { return m_aWords[m_nWordIndex]; }
  int32_t GetWordLength() const { return m_nLength; }
  int32_t GetFound() const { return m_nFound; }

 private:
  int32_t m_nLength;
  int32_t m_nWordIndex;
  char m_aWords[kMissionWords][kWordSize];
  int32_t m_nWordCount;
  int32_t m_nFound;
  int32_t m_bComplete;
};

#endif
