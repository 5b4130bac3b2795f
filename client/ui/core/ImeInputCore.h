// CImeInputCore: the text of the IME chat input kept by the game itself: a byte buffer
// with a caret that never stands inside a double-byte character, the two-byte composing
// character at the caret, the result that replaces it, and the IME's candidate page.
// CImeInput owns one and feeds it from the game window's messages; main thread only.
#ifndef Q7_UI_CORE_IMEINPUTCORE_H
#define Q7_UI_CORE_IMEINPUTCORE_H

#include <cstdint>
#include <string>
#include <vector>

class CImeInputCore {
 public:
  static constexpr int32_t kTextBytes = 256;
  static constexpr int32_t kCompBytes = 10;
  static constexpr int32_t kCandBytes = 100;
  static constexpr int32_t kPage = 9;  // candidates shown at a time
  static constexpr int32_t kBlinkWrap = 11;

  explicit CImeInputCore(int32_t nCodePage = 949);

  void SetActive(int32_t bActive) { m_bActive = bActive ? 1 : 0; }
  // Limit in bytes, at most kTextBytes - 1 (the buffer keeps its zero).
  void SetLimit(int32_t nLimit);
  int32_t IsFull() const { return m_nLength >= m_nLimit; }
  void Clear();
  // The text cut to the limit (whole characters), into nSize bytes with its zero.
  void GetText(char* pOut, int32_t nSize) const;
  // Text cut to the limit; the caret stays, moved back into the text when it was past it.
  void SetText(const char* pText);
  // A blank at the end when it fits below the limit; caret to the end.
  void AppendBlank();
  void Home();
  void End();
  void Left();
  void Right();
  // Moves the caret forward to the next character boundary.
  void SnapCaret();
  // One blink step: on while the counter (0..10) is above 5.
  int32_t IsCaretOn();

  // A character message (one byte): Backspace, Enter (ignored), or a byte inserted.
  void Char(uint8_t nChar);
  // The Delete key: the character at the caret goes.
  void Delete();
  // Room for a composition: two more bytes fit under the limit.
  bool CanCompose() const { return m_nLength - m_nRoom + 2 <= m_nLimit; }
  // The composing character (at most two bytes) at the caret; empty ends composing.
  void CompositionUpdate(const char* pComp, int32_t nBytes);
  // The result at the caret (cut to fit the limit); without text the composing character
  // stays as typed. The caret goes past it.
  void CompositionResult(const char* pResult, int32_t nBytes);
  void ClearCompositionBuffer() { m_szComp[0] = 0; }

  // The IME's candidate list, a CANDIDATELIST block of nBytes; a damaged block gives none.
  // Returns 1 when the block was whole.
  int32_t SetCandidates(const uint8_t* pList, uint32_t nBytes);
  void CloseCandidates();
  // First candidate shown moves by nDelta (not below 0, not to the count or past it).
  void PageCandidates(int32_t nDelta);

  int32_t IsActive() const { return m_bActive; }
  int32_t GetLimit() const { return m_nLimit; }
  int32_t GetLength() const { return m_nLength; }
  int32_t GetCaret() const { return m_nCaret; }
  int32_t IsComposing() const { return m_bComposing; }
  int32_t IsBackAtStart() const { return m_bBackAtStart; }
  const char* GetRaw() const { return m_szText; }
  const char* GetCompositionBuffer() const { return m_szComp; }
  const char* GetCandidateText() const { return m_szCand; }
  int32_t GetFirstCandidate() const { return m_nFirstCand; }
  int32_t GetCandidateCount() const { return m_nCandCount; }

 private:
  void Settle();
  void Remove(int32_t nAt, int32_t nBytes);
  // Makes nBytes of room at nAt (the caller checked the buffer); returns 0 when none fits.
  int32_t Open(int32_t nAt, int32_t nBytes);
  void FillCandidateText();

  int32_t m_nCodePage;
  int32_t m_nLimit;
  int32_t m_nLength;
  int32_t m_nFirstCand;
  int32_t m_nCandCount;
  int32_t m_bActive;
  int32_t m_nBlink;
  int32_t m_nCaret;
  int32_t m_bComposing;
  int32_t m_nRoom;  // bytes of the composing character at the caret
  int32_t m_nLead;  // a lead byte waiting for its trail byte, or -1
  int32_t m_bBackAtStart;
  char m_szText[kTextBytes];
  char m_szComp[kCompBytes];
  char m_szCand[kCandBytes];
  std::vector<std::string> m_vCandidates;
};

#endif
