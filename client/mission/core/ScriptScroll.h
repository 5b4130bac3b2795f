// CScriptScroll (#SCROLL): the control that scrolls a text box named by its target: a bar
// with its background and thumb images and two arrows, one scroll part made by the
// toolkit in Load and deleted with the control. Each step it sets the text box's first
// line from the bar. Made by the control factory (constructor, then Load; not attached
// when Load fails), stepped and drawn by the parent; main thread.
#ifndef Q7_MISSION_SCRIPTSCROLL_H
#define Q7_MISSION_SCRIPTSCROLL_H

#include "ScriptWindow.h"

class CScriptTextBox;
class IScriptScrollPart;
class IScriptToolkit;

class CScriptScroll : public CScriptWindow {
 public:
  // Folder and file names longer than this fail Load (never cut).
  static constexpr size_t kMaxFileName = 31;

  CScriptScroll(CScriptWindow* pParent, const char* pName, const char* pTarget, int32_t nX, int32_t nY,
                int32_t nBarWidth, int32_t nBarHeight, int32_t nThumbWidth, int32_t nThumbHeight, int32_t nUpX,
                int32_t nUpY, int32_t nDownX, int32_t nDownY, int32_t nBarX, int32_t nBarY);
  ~CScriptScroll() override;

  // Bar, images and arrows from pFolder; true only when all four files load.
  bool Load(IScriptToolkit* pToolkit, const char* pFolder, const char* pUpFile, const char* pDownFile,
            const char* pBarFile, const char* pThumbFile);

  // The bar back to 0.
  void ResetBar() override;
  void Draw() override;
  // Messages, then the arrows and the bar when active, then the text box's first line.
  void Process() override;

  // The text box the target names now, or none (a misspelt target finds another window).
  CScriptTextBox* FindTarget();
  IScriptScrollPart* GetPart() const { return m_pPart; }

 private:
  char m_szTarget[kScriptNameSize];
  IScriptScrollPart* m_pPart;
  int32_t m_nBarWidth;
  int32_t m_nBarHeight;
  int32_t m_nThumbWidth;
  int32_t m_nThumbHeight;
  SPoint m_ptUp;
  SPoint m_ptDown;
  SPoint m_ptBar;
};

#endif
