// CUpgraderWnd: the upgrader's only window, 254 x 126, shaped by the magenta of its face,
// with a status line, a progress bar and the abort button (id 10). It owns the canvases of
// bitmaps 212-214, the back buffer, the font, the region, the button and a reference of the
// event sink. Window thread: CreateUpdateObject, SetTarget, CreateMain (which starts the
// update), the loop, then DestroyWindow and ReleaseSink.
#ifndef Q7_UPGRADER_UPGRADERWND_H
#define Q7_UPGRADER_UPGRADERWND_H

#include <windows.h>

#include "CommandTarget.h"
#include "DibDC.h"
#include "GdiHolders.h"
#include "ImageButton.h"
#include "UpgradeTarget.h"
#include "WindowBase.h"

class CUpgraderSink;
// Declared, not included: the COM headers clash with the window layer's message loop.
struct IDispatch;

enum { ID_ABORT = 10 };

class CUpgraderWnd : public CWindowBase, public CCommandTarget {
 public:
  CUpgraderWnd();
  ~CUpgraderWnd() override;

  // Makes the sink, creates the update object in process and connects the sink to it: the
  // HRESULT, -1 when the sink cannot be made, -2 after a fault (its box is shown).
  LONG CreateUpdateObject();
  // For tests: a sink over an object made elsewhere, not connected. 1 or 0.
  int UseUpdateObject(IDispatch* pUpdater);
  // The record whose values become the object's properties (borrowed: it outlives the
  // window); its name and the command parameter are kept as BSTRs.
  void SetTarget(const SUpgradeTarget* pTarget, const char* pParam);
  // The main window (class "Q7WINDOW", overlapped, no title) at the rectangle; its creation
  // builds the face and starts the update. The handle, or 0.
  HWND CreateMain(const RECT& rc, HINSTANCE hResources);
  // Gives up the window's reference of the sink (disconnected first); faults are logged.
  void ReleaseSink();

  // CCommandTarget
  void OnCommand(int32_t nId) override;

  CUpgraderSink* m_pSink;
  int m_nPercent;
  int m_nPreviousPercent;
  char* m_pText;  // 4096 bytes; the first 40 hold the shown status text

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnCreate();
  void BuildFace();
  void StartUpdateJob();
  void DrawStatus(const char* pText);
  void DrawProgress(int nPercent);
  void Invalidate(int x, int y, int w, int h);

  HINSTANCE m_hResources;
  CDibDC m_Face;  // the canvases of bitmaps 214, 212 and 213, kept at 24 bits
  CDibDC m_ButtonImage;
  CDibDC m_BarImage;
  int m_nBarWidth;
  int m_nBarHeight;
  CRgnHolder m_Shape;
  CMemDC m_BackBuffer;
  CFontHolder m_Font;
  SIZE m_StatusSize;
  CImageButton m_Abort;
  const SUpgradeTarget* m_pTarget;
  wchar_t* m_bstrName;  // BSTRs, owned
  wchar_t* m_bstrParam;
  RECT m_rcPress;
  POINT m_ptPress;
};

#endif
