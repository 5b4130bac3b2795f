/*
 * Screens chat lines through a table of library functions and overwrites a flagged line with a
 * stock phrase. Load prepares the dictionary through three of the calls, and Check and Filter use
 * the fourth. With no table set, Load fails, and Check reports every line as unflagged.
 */
#include "AbuseFilter.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "DataRoot.h"

namespace {

// CP949 bytes, each shorter than the 30-byte line.
const char* const kPhraseTexts[CAbuseFilter::kPhrases] = {
    "\xBF\xA9\xB7\xAF\xBA\xD0 \xBB\xE7\xB6\xFB\xC7\xD8\xBF\xE4!",                       // 여러분 사랑해요!
    "\xC0\xFA\xB6\xFB \xB0\xD4\xC0\xD3 \xC7\xD1\xC6\xC7 \xC7\xD8\xBF\xE4.",              // 저랑 게임 한판 해요.
    "\xC0\xDF \xBA\xCE\xC5\xB9\xB5\xE5\xB8\xB3\xB4\xCF\xB4\xD9.",                        // 잘 부탁드립니다.
    "\xC0\xE1\xBD\xC3\xB8\xB8 \xB1\xE2\xB4\xD9\xB7\xC1 \xC1\xD6\xBC\xBC\xBF\xE4.",       // 잠시만 기다려 주세요.
    "\xBF\xC0\xB4\xC3 \xB1\xE2\xBA\xD0\xC0\xCC \xB3\xCA\xB9\xAB \xC1\xC1\xBE\xC6\xBF\xE4!",  // 오늘 기분이 너무 좋아요!
    "\xBD\xC4\xBB\xE7 \xC7\xCF\xBC\xCC\xB3\xAA\xBF\xE4?",                                // 식사 하셨나요?
    "\xB4\xEB\xC7\xD1\xB9\xCE\xB1\xB9 \xB8\xB8\xBC\xBC!",                                // 대한민국 만세!
};

}  // namespace

const char* const CAbuseFilter::kDicPath = "kor\\public\\cryp.dat";

CAbuseFilter::CAbuseFilter() : m_pApi(0) {}

int CAbuseFilter::Load() {
  if (!m_pApi || !m_pApi->s_pfnLoadDic || !m_pApi->s_pfnDecodeDic || !m_pApi->s_pfnInitDic) return 0;
  const std::string strPath = DataRoot::Join(kDicPath);
  m_pApi->s_pfnLoadDic(strPath.c_str());
  // The load call's result is ignored; decoding decides whether the dictionary can be used, and
  // the init call runs only after it succeeds.
  if (m_pApi->s_pfnDecodeDic() == 0) return 0;
  m_pApi->s_pfnInitDic();
  return 1;
}

int CAbuseFilter::Check(const char* pLine) const {
  if (!pLine || pLine[0] == 0) return 0;
  if (!m_pApi || !m_pApi->s_pfnCheckAbuse) return 0;
  return m_pApi->s_pfnCheckAbuse(pLine);
}

int CAbuseFilter::Filter(char* pLine) const {
  if (!pLine || pLine[0] == 0) return 0;
  // The result 1 means only that the line was not empty; it does not tell whether the text was
  // replaced.
  if (Check(pLine) == 0) return 1;
  const char* pPhrase = kPhraseTexts[std::rand() % kPhrases];
  // The length includes the terminator. The longest phrase has 24 bytes, so at most 25 are
  // written, within the 30 the caller must provide.
  std::memcpy(pLine, pPhrase, std::strlen(pPhrase) + 1);
  return 1;
}

const char* CAbuseFilter::Phrase(int32_t i) { return i >= 0 && i < kPhrases ? kPhraseTexts[i] : 0; }
