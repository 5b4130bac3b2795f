// CMemoEditor: the messenger's recipient field and six memo lines, edited through one
// edit box that moves between the field and the current line (Tab, Enter, up, down,
// Delete and Backspace rules), and the joining of the lines into a memo body. Owns the
// texts; the edit box is the caller's (IMemoEditBox). Main thread only: Reset, then per
// frame the key actions and Step, which copies the edit box into the field it serves.
#ifndef Q7_UI_CORE_MEMOEDITOR_H
#define Q7_UI_CORE_MEMOEDITOR_H

#include <cstdint>

// The edit box as the editor uses it (the messenger's CEditBox, or a test double).
class IMemoEditBox {
 public:
  virtual ~IMemoEditBox() {}
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // The text into pOut (nSize bytes with the zero, whole characters).
  virtual void GetText(char* pOut, int32_t nSize) = 0;
  virtual void SetText(const char* pText) = 0;
  virtual void Clear() = 0;
  virtual void SetLimit(int32_t nBytes) = 0;
  virtual void SetCaretEnd() = 0;
  virtual void SetCaret(int32_t nPos) = 0;
  virtual int32_t GetCaret() = 0;
  virtual int32_t GetTextLength() = 0;
  // A composition of the input method runs.
  virtual int32_t IsComposing() = 0;
  // Delete was pressed with the caret at the end / Backspace with the caret at 0.
  virtual int32_t IsDeleteAtEnd() = 0;
  virtual int32_t IsBackAtStart() = 0;
};

class CMemoEditor {
 public:
  static constexpr int32_t kLines = 6;
  static constexpr int32_t kLineSize = 31;        // 30 bytes and the zero
  static constexpr int32_t kRecipientSize = 13;   // 12 bytes and the zero
  static constexpr int32_t kBodySize = 180;       // 179 bytes and the zero
  static constexpr int32_t kRecipientLimit = 12;
  static constexpr int32_t kLineLimit = 28;
  static constexpr int32_t kReplyLimit = 30;
  enum EField { eRecipient = 0, eBody = 1 };

  CMemoEditor();

  void SetEditBox(IMemoEditBox* pEdit) { m_pEdit = pEdit; }
  // Empties the recipient and the lines; field recipient, lines 0..0.
  void Reset();
  // Empties the six lines; current and last line 0.
  void ClearLines();

  // Tab: the edit box moves between the recipient and the current line.
  void ToggleField();
  // Enter, up, down, Delete and Backspace in the body.
  void NewLine();
  void LineUp();
  void LineDown();
  void JoinNext();
  void JoinPrevious();
  // The edit box's text into the field it serves (each frame).
  void Step();
  // Puts a name into the recipient field (moving the edit box there first), caret at the end.
  void PutRecipient(const char* pName);
  // The edit box starts in the recipient field (limit 12) or in body line 0 with the
  // reply limit (a reply's compose mode).
  void StartInRecipient();
  void StartInBody();

  // The body: lines 0..last joined by "\r\n", cut to 179 bytes on a whole character.
  void JoinLines(char* pOut, int32_t nSize) const;
  // Fills the lines from a memo's text (read mode) and marks the lines in use.
  void ShowText(const char* pText);

  void SetRecipient(const char* pText);
  const char* GetRecipient() const { return m_szRecipient; }
  const char* GetLine(int32_t i) const { return i >= 0 && i < kLines ? m_aszLine[i] : ""; }
  int32_t GetField() const { return m_nField; }
  int32_t GetCurrent() const { return m_nCurrent; }
  int32_t GetLast() const { return m_nLast; }

 private:
  void StoreCurrent();
  void LoadLine(int32_t nLine);
  // Removes line nLine (the lines below move up; the one falling out is emptied).
  void RemoveLine(int32_t nLine);

  IMemoEditBox* m_pEdit;
  char m_szRecipient[kRecipientSize];
  char m_aszLine[kLines][kLineSize];
  int32_t m_nField;
  int32_t m_nCurrent;
  int32_t m_nLast;
};

#endif
