// IEditBox: what the input helpers need of a chat line: its text, its caret and whether
// the input method is composing. The UI's edit box implements it; tests use a fake.
// Main thread only; the implementer owns the text.
#ifndef Q7_MEDIA_INPUT_CORE_EDITBOXLINK_H
#define Q7_MEDIA_INPUT_CORE_EDITBOXLINK_H

class IEditBox {
 public:
  virtual ~IEditBox() {}
  // Copies the current text into pOut (at least limit + 2 bytes).
  virtual void GetText(char* pOut) = 0;
  // Replaces the text; returns 1.
  virtual int SetText(const char* pText) = 0;
  // Puts the caret after the last character.
  virtual void SetCaretEnd() = 0;
  // 1 while the input method composes a character.
  virtual int IsComposing() const = 0;
};

#endif
