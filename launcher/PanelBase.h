// CPanelBase: the base window of the panel container, the browse menu, the catalogue
// panels and the popups: a skinned window without painting of its own, plus one GDI object
// that its destructor deletes. CDragOutline: the 3-pixel halftone outline drawn by
// inversion on the screen while a window is dragged. Window thread.
#ifndef Q7_LAUNCHER_PANELBASE_H
#define Q7_LAUNCHER_PANELBASE_H

#include "SkinWindow.h"

class CPanelBase : public CSkinWindow {
 public:
  CPanelBase() : m_hObject(0) {}
  ~CPanelBase() override {
    if (m_hObject) DeleteObject(m_hObject);
  }
  HGDIOBJ m_hObject;
};

class CDragOutline {
 public:
  CDragOutline();
  ~CDragOutline();
  // Takes the screen's device context; the last rectangle is empty.
  void Begin();
  // Erases the last outline and draws this one.
  void Move(const RECT& rc);
  // Erases the last outline and gives the context back.
  void End();
  bool Active() const { return m_hScreen != 0; }

 private:
  void Draw(const RECT& rc);
  HDC m_hScreen;
  RECT m_rcLast;
};

#endif
