// CScriptCaption (#CAPTION, one line of text) and CScriptTextBox (#TEXTBOX, several lines of
// a text data entry from a first line on): the text controls. Each owns its font part (made
// by the toolkit, one text bracket per control and frame); the text box's entry belongs to
// a data store. Made by the control factory, stepped and drawn by the parent; main thread.
#ifndef Q7_MISSION_SCRIPTTEXTCONTROLS_H
#define Q7_MISSION_SCRIPTTEXTCONTROLS_H

#include "ScriptWindow.h"

class IScriptFontPart;
class IScriptToolkit;

// The frame step of both: messages every frame (a sleep still counts down).
class CScriptTextControl : public CScriptWindow {
 public:
  ~CScriptTextControl() override;
  void SetTextColor(uint32_t nColour) override { m_crText = nColour; }
  void Process() override;
  uint32_t GetTextColor() const { return m_crText; }

 protected:
  // The font from the toolkit (none: the control draws no text).
  CScriptTextControl(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY, IScriptToolkit* pToolkit,
                     uint32_t nColour);
  IScriptFontPart* m_pFont;
  uint32_t m_crText;
};

class CScriptCaption : public CScriptTextControl {
 public:
  CScriptCaption(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY, const char* pText,
                 uint32_t nColour, IScriptToolkit* pToolkit);
  // Cut to 79 bytes at a character boundary.
  void SetText(const char* pText) override;
  void Draw() override;
  const char* GetText() const { return m_szText; }

 private:
  char m_szText[kScriptNameSize];
};

class CScriptTextData;

class CScriptTextBox : public CScriptTextControl {
 public:
  // The second number and the word are accepted and not used.
  CScriptTextBox(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY, int32_t nLines, int32_t nNumber,
                 int32_t nLineHeight, const char* pWord, uint32_t nColour, IScriptToolkit* pToolkit);
  void SetTextData(CScriptTextData* pData) override { m_pTextData = pData; }
  // Without an entry neither lines nor children.
  void Draw() override;

  int32_t GetLines() const { return m_nLines; }
  void SetFirstLine(int32_t n) { m_nFirstLine = n; }
  int32_t GetFirstLine() const { return m_nFirstLine; }
  // The entry's line count, 0 without one.
  int32_t GetLineCount() const;
  CScriptTextData* GetTextData() const { return m_pTextData; }

 private:
  int32_t m_nLines;
  int32_t m_nLineHeight;
  CScriptTextData* m_pTextData;
  int32_t m_nFirstLine;
};

#endif
