// CPlayerCtrl: the chat macro keys: Ctrl+F1 to Ctrl+F8 append one of the eight stored
// phrases to the chat line, once per press. Reads the application's CInputMgr and the
// session data's eight macro texts (neither owned). Bound by the application at
// InitInput; screens call Clear when they start and Update once a tick. Main thread.
#ifndef Q7_MEDIA_INPUT_CORE_PLAYERCTRL_H
#define Q7_MEDIA_INPUT_CORE_PLAYERCTRL_H

#include <cstdint>

class CInputMgr;
class IEditBox;

class CPlayerCtrl {
 public:
  static const uint32_t kMacros = 8;
  static const uint32_t kMacroSize = 55;  // 54 bytes and the terminator, texts 55 bytes apart

  CPlayerCtrl();
  virtual ~CPlayerCtrl() {}

  // Binds the input manager and the session data's macro block (8 texts 55 bytes apart).
  void Init(CInputMgr* pInput, const char* pMacroTexts);
  // All latches 0.
  void Clear();
  // One tick of the macro keys for pEdit, whose text may hold nMaxLength bytes.
  void Update(IEditBox* pEdit, int nMaxLength);

  // Appends at most nRoom bytes of pAdd to pText (of nSize bytes), never half of a
  // double-byte character; returns the bytes appended.
  static uint32_t AppendCut(char* pText, uint32_t nSize, const char* pAdd, uint32_t nAddMax, int32_t nRoom);

 private:
  CInputMgr* m_pInput;
  const char* m_pMacroTexts;
  uint32_t m_bLatch[kMacros];
};

#endif
