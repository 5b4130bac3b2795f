// The warning window's rules without the window: CWarningLines holds the five text lines
// (filled from screens' texts, a server error code or an operator notice) and where each is
// drawn; CWarningSwitch opens and closes the modal popup over the chat box and the
// application's state. Members of CWarningWindow, main thread only.
#ifndef Q7_UI_CORE_WARNINGCORE_H
#define Q7_UI_CORE_WARNINGCORE_H

#include <cstdint>

// The chat edit box as the popup switches it off and on again.
class IWarningChatBox {
 public:
  virtual ~IWarningChatBox() {}
  virtual int32_t IsActive() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

// What a closing popup asks of the application (CApp::m_bWaveOn and CApp::SetState).
class IWarningHost {
 public:
  virtual ~IWarningHost() {}
  virtual int32_t IsWaveOn() const = 0;
  virtual void SetState(uint8_t nState) = 0;
};

class CWarningLines {
 public:
  static const int32_t kLines = 5;
  static const int32_t kLineSize = 256;   // 255 bytes and the terminator
  static const uint32_t kCodeOffset = 8;  // the error code in message 0's payload
  static const uint32_t kNoticeOffset = 22;  // the first of message 35's four texts
  static const uint32_t kNoticeWidth = 37;

  CWarningLines();

  void Clear();
  // Line n (0..4) = pText cut to 255 bytes at a character boundary; null empties it.
  void SetLine(int32_t n, const char* pText);
  // All five lines from up to five texts (each may be null: that line stays empty).
  void SetTexts(const char* const* ppTexts, int32_t nCount);
  // The error code's lines: line 0 its text, line 1 "에러 번호 [code]" or its second text.
  void SetError(uint32_t nCode);
  // The operator notice of message 35: the four 37-byte texts, each read only inside its
  // field (whole characters); a field past nLen stays empty; line 4 empty.
  void SetNotice(const uint8_t* pData, uint32_t nLen);
  // The code of a message 0 payload; 0 when it is shorter than the code's end.
  static uint32_t ErrorCode(const uint8_t* pData, uint32_t nLen);

  const char* GetLine(int32_t n) const { return n >= 0 && n < kLines ? m_aszLine[n] : ""; }
  int32_t GetLength(int32_t n) const;
  // The number of lines drawn: the leading non-empty lines, 0 when an empty line comes
  // before a non-empty one.
  int32_t Count() const;
  // Window-relative place of line n of k drawn lines: x centres 6-pixel characters on 149.
  static int32_t LineX(int32_t nBytes) { return 149 - 3 * nBytes; }
  static int32_t LineY(int32_t k, int32_t n) { return 132 - 8 * (k - 1) + 16 * n; }

 private:
  char m_aszLine[kLines][kLineSize];
};

// The popup's active flag and the chat box it switched off (both optional).
class CWarningSwitch {
 public:
  static const uint8_t kStateRun = 0;
  static const uint8_t kStateWave = 20;

  CWarningSwitch() : m_bActive(0), m_bChatWasActive(0) {}

  // Opening (only when not active yet): an active chat box is switched off and remembered.
  // Closing: the remembered box back on, then the host to Wave or Run; inactive after.
  void SetActive(int32_t bActive, IWarningChatBox* pChat, IWarningHost* pHost);
  int32_t IsActive() const { return m_bActive; }
  int32_t WasChatActive() const { return m_bChatWasActive; }

 private:
  int32_t m_bActive;
  int32_t m_bChatWasActive;
};

#endif
