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

#endif
