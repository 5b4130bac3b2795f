// CEditBoxCore: the platform-free rules of the game's text field: which key and character
// messages reach the hidden EDIT control, the flags they leave (back at start, delete at
// end, character, escape, composition), the caret blink, the byte limit with its lead-byte
// guard and the merge of a Japanese composition into the text. CEditBox owns one and feeds
// it from its window procedure and GetText; main thread only; owns no handle.
#ifndef Q7_UI_CORE_EDITBOXCORE_H
#define Q7_UI_CORE_EDITBOXCORE_H

#include <cstdint>

#include "CaretBlink.h"

// What the window procedure does with a message after the rules ran.
enum EEditAction {
  eEditPass = 0,   // hand it to the control
  eEditPlace,      // force the composition window off the screen, then hand it on
  eEditDrop,       // answer 0; the control never sees it
  eEditToGame      // send it to the game window, answer 0
};

// One composition as the IME reports it: the string and its clause offsets.
struct SEditComposition {
  const char* s_pText;
  int32_t s_nBytes;
  const uint32_t* s_pClauses;
  int32_t s_nClauses;
};

class CEditBoxCore {
 public:
  enum ELanguage { eKorean = 0, eJapanese = 1 };
  static constexpr int32_t kBytes = 500;         // text copy, before, after, composition, attributes
  // Control text read by GetText, with its zero: the whole copy, above every field's limit.
  static constexpr int32_t kReadBytes = kBytes;
  static constexpr int32_t kClauseBytes = 256;   // clause information read from the IME
  static constexpr int32_t kMaxClauses = kClauseBytes / 4;
  static constexpr int32_t kDefaultLimit = 80;
  static constexpr int32_t kBlinkPeriod = 50;
  // Virtual keys the rules look at (the system's values).
  enum EKey {
    eKeyBack = 0x08, eKeyTab = 0x09, eKeyReturn = 0x0D, eKeyControl = 0x11, eKeyEscape = 0x1B,
    eKeySpace = 0x20, eKeySnapshot = 0x2C, eKeyDelete = 0x2E
  };

  CEditBoxCore();

  // The state after the control was made: limit 80, inactive, Korean, character flag 1.
  void Reset();
  void SetActive(int32_t bActive);
  // Deactivation also ends composing and forgets the opened IME.
  void Deactivate();
  void SetLanguage(int32_t nLanguage) { m_nLanguage = nLanguage; }
  void SetLimit(int32_t nLimit) { m_nLimit = nLimit < 0 ? 0 : nLimit; }

  // Key-down with the caret and text length in bytes; restarts the blink.
  EEditAction KeyDown(uint32_t nKey, int32_t nCaret, int32_t nLength);
  EEditAction KeyUp(uint32_t nKey);
  // A character (UTF-16 unit or byte) with the Control key state.
  EEditAction Char(uint32_t nChar, bool bControl);
  // Start of a composition; returns 1 when the IME of the game window is to be opened.
  int32_t StartComposition();
  // A composition message by its flags; the attributes are copied (at most kBytes).
  void Composition(bool bResult, bool bString, const uint8_t* pAttr, int32_t nAttr);
  // True when GetText must read the composition and merge it.
  bool MergesComposition() const { return m_nLanguage == eJapanese && m_bComposing; }
  // Bytes an insertion of nInsert bytes may keep when the text has nText bytes of which
  // nSelected are replaced: the rest of the limit, never below 0.
  int32_t Room(int32_t nText, int32_t nSelected) const;

  // GetText: pText is the control's text (bytes, nText), nCaret its caret in bytes; pComp
  // the composition when MergesComposition (else null). Writes the answer into pOut
  // (nOut bytes with its zero, never split) and keeps the copy and the caret.
  void BuildText(const char* pText, int32_t nText, int32_t nCaret, const SEditComposition* pComp, char* pOut,
                 int32_t nOut, int32_t nCodePage);
  // Bytes of pText kept under nLimit: all when it fits, else nLimit, or one less when
  // that would end on the lead byte of a character cut in two.
  static int32_t CutToLimit(const char* pText, int32_t nLen, int32_t nLimit, int32_t nCodePage);
  // CompleteComposition and Clear in Japanese mode.
  void ForgetComposition();
  void ForgetCompositionString() { m_szComposition[0] = 0; }
  // Zeroes every copy of the text (a password field's) with a wipe the compiler keeps.
  void WipeCopies();
  void EndComposing() { m_bComposing = 0; }
  // One blink step; 1 for 26 of every 50 calls.
  int32_t IsCaretOn() { return m_Blink.Step(); }

  int32_t IsActive() const { return m_bActive; }
  int32_t GetLanguage() const { return m_nLanguage; }
  int32_t GetLimit() const { return m_nLimit; }
  int32_t GetCaret() const { return m_nCaret; }
  int32_t GetTextLength() const;
  const char* GetTextCopy() const { return m_szText; }
  int32_t IsBackAtStart() const { return m_bBackAtStart; }
  int32_t IsDeleteAtEnd() const { return m_bDeleteAtEnd; }
  int32_t IsEscape() const { return m_bEscape; }
  int32_t IsCharacter() const { return m_bCharacter; }
  int32_t IsComposing() const { return m_bComposing; }
  int32_t IsResult() const { return m_bResult; }
  int32_t IsImeOpened() const { return m_bImeOpened; }
  int32_t GetCompStart() const { return m_nCompStart; }
  int32_t GetCompEnd() const { return m_nCompEnd; }
  const char* GetBefore() const { return m_szBefore; }
  const char* GetAfter() const { return m_szAfter; }
  const char* GetComposition() const { return m_szComposition; }
  const uint8_t* GetAttributes() const { return m_Attributes; }
  const uint32_t* GetClauses() const { return m_Clauses; }
  int32_t GetClauseCount() const { return m_nClauses; }
  int32_t GetBlinkCounter() const { return m_Blink.GetCounter(); }

 private:
  void Merge(const char* pText, int32_t nText, int32_t nCaret, const SEditComposition& comp, char* pMerged,
             int32_t nCodePage);

  int32_t m_nCaret;
  int32_t m_nLimit;
  CCaretBlink m_Blink;  // counter and period
  int32_t m_bActive;
  int32_t m_nLanguage;
  char m_szText[kBytes];
  uint8_t m_Attributes[kBytes];
  int32_t m_nCompStart;
  int32_t m_nCompEnd;
  char m_szBefore[kBytes];
  char m_szAfter[kBytes];
  char m_szComposition[kBytes];
  uint32_t m_Clauses[kBytes];
  int32_t m_nClauses;
  int32_t m_bBackAtStart;
  int32_t m_bDeleteAtEnd;
  int32_t m_bCharacter;
  int32_t m_bEscape;
  int32_t m_bComposing;
  int32_t m_bResult;
  int32_t m_bImeOpened;
};

#endif
