// Test helper: records the portal seams' boxes and shell starts (opener) and answers them
// with chosen values; restores both seams when it goes out of scope.
#ifndef Q7_TESTS_LAUNCHER_PORTALRECORDER_H
#define Q7_TESTS_LAUNCHER_PORTALRECORDER_H

#include <stdint.h>

#include <string>
#include <vector>

#include "PortalSys.h"

struct SOpened {
  std::string s_strVerb, s_strFile, s_strParams, s_strFolder;
  int s_nShow;
};

struct SBox {
  std::string s_strText, s_strCaption;
  unsigned s_nType;
};

class CPortalRecorder {
 public:
  // Both hooks get this object's address, so it must stay at that address while they are set. A
  // derived class may set the open hook again in its own constructor, as that runs after this one.
  CPortalRecorder() : m_nOpenResult(33) {
    PortalSys::SetOpenHook(&CPortalRecorder::Open, this);
    PortalSys::SetMessageBoxHook(&CPortalRecorder::Box, this);
  }
  ~CPortalRecorder() {
    PortalSys::SetOpenHook(0, 0);
    PortalSys::SetMessageBoxHook(0, 0);
  }
  std::vector<SOpened> m_vOpened;
  std::vector<SBox> m_vBoxes;
  // ShellExecute reports success as a value above 32, so the default 33 is a successful start; a
  // test sets a lower value to play a failed one.
  intptr_t m_nOpenResult;

 private:
  static std::string Text(const char* p) { return p ? p : "<none>"; }
  static intptr_t Open(void* pCtx, const char* pVerb, const char* pFile, const char* pParams, const char* pFolder,
                       int nShow) {
    CPortalRecorder* p = static_cast<CPortalRecorder*>(pCtx);
    p->m_vOpened.push_back(SOpened{Text(pVerb), Text(pFile), Text(pParams), Text(pFolder), nShow});
    return p->m_nOpenResult;
  }
  static int Box(void* pCtx, void*, const char* pText, const char* pCaption, unsigned nType) {
    static_cast<CPortalRecorder*>(pCtx)->m_vBoxes.push_back(SBox{Text(pText), Text(pCaption), nType});
    // 1 is IDOK, so each box counts as closed with its OK button.
    return 1;
  }
};

#endif
