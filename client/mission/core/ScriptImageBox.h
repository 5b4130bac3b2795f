// CScriptImageBox: the control that shows a named script image (#IMAGEBOX, #IMAGEBOXALPHA)
// at its screen position, at a level, on a frame, mirrored or not. Owns nothing beyond its
// window; the image lives in a window's data store. Made by the control factory, stepped
// and drawn by its parent; main thread.
#ifndef Q7_MISSION_SCRIPTIMAGEBOX_H
#define Q7_MISSION_SCRIPTIMAGEBOX_H

#include "ScriptWindow.h"

class CScriptImageBox : public CScriptWindow {
 public:
  // Posts a second SM_CREATE after the window's own (the flag is not used).
  CScriptImageBox(CScriptWindow* pParent, const char* pName, const char* pImage, int32_t nX, int32_t nY,
                  int32_t nFlag, int32_t nLevel);
  ~CScriptImageBox() override {}

  void SetFrame(int32_t nFrame) override { m_nFrame = nFrame; }
  void SetMirror(int32_t nFlag) override { m_bMirror = nFlag; }
  void SetImage(const char* pName) override;
  // The image (none: neither it nor the children), then the children.
  void Draw() override;
  // The base step; a finished move tells the image box itself too.
  void Process() override;

  const char* GetImage() const { return m_szImage; }
  int32_t GetLevel() const { return m_nLevel; }
  int32_t GetFrame() const { return m_nFrame; }
  int32_t GetMirror() const { return m_bMirror; }

 private:
  char m_szImage[kScriptNameSize];
  int32_t m_nLevel;
  int32_t m_nFrame;  // -1: the animation keeps its own frame
  int32_t m_bMirror;
};

#endif
