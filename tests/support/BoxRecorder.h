// Test helper: records every box of the base library's message-box seam and answers
// with a chosen button; restores the seam when it goes out of scope.
#ifndef Q7_TESTS_BOXRECORDER_H
#define Q7_TESTS_BOXRECORDER_H

#include <string>
#include <vector>

#include "KestalSys.h"

struct SRecordedBox {
  std::string s_strText;
  std::string s_strCaption;
  unsigned s_nType;
};

class CBoxRecorder {
 public:
  explicit CBoxRecorder(int nAnswer = 1) : m_nAnswer(nAnswer) {
    Kestal::Sys::SetMessageBoxHook(&CBoxRecorder::Hook, this);
  }
  ~CBoxRecorder() { Kestal::Sys::SetMessageBoxHook(0, 0); }

  std::vector<SRecordedBox> m_vBoxes;
  int m_nAnswer;

 private:
  static int Hook(void* pCtx, void*, const char* pText, const char* pCaption, unsigned nType) {
    CBoxRecorder* pSelf = static_cast<CBoxRecorder*>(pCtx);
    pSelf->m_vBoxes.push_back(SRecordedBox{pText, pCaption, nType});
    return pSelf->m_nAnswer;
  }
};

// Test helper: drives the base library's clock seam by hand.
class CFakeClock {
 public:
  explicit CFakeClock(uint32_t nNow) : m_nNow(nNow) { Kestal::Sys::SetTickHook(&CFakeClock::Hook, this); }
  ~CFakeClock() { Kestal::Sys::SetTickHook(0, 0); }
  uint32_t m_nNow;

 private:
  static uint32_t Hook(void* pCtx) { return static_cast<CFakeClock*>(pCtx)->m_nNow; }
};

#endif
