// CCataloguePanel: one catalogue entry's panel (593 x 171, Quorvel 593 x 193): its notice
// block, link buttons and animated start button from the skin atlas, painted straight
// from the atlas and its block, and the command table of PanelTables. The eight panels are
// this class with their entry's tables. Owns its widgets; window thread; the container
// constructs, creates and destroys it.
#ifndef Q7_LAUNCHER_CATALOGUEPANEL_H
#define Q7_LAUNCHER_CATALOGUEPANEL_H

#include "AnimButton.h"
#include "ImageButton.h"
#include "PanelBase.h"
#include "PanelTables.h"

class CComixLists;

class CCataloguePanel : public CPanelBase, public CCommandTarget {
 public:
  explicit CCataloguePanel(PanelTables::EPanel ePanel);
  ~CCataloguePanel() override;

  void OnCommand(int32_t nId) override;
  // Where a notice click lands (client coordinates, signed 16-bit).
  bool InNoticeArea(int x, int y) const;

  const PanelTables::SLayout& m_layout;
  SNoticeBlock m_block;
  int32_t m_nListMode;  // the comics panel: 0 notice, 1 weekly top 10, 2 new releases
  CComixLists* m_pComixLists;  // the comics panel: the frame's lists (not owned); 0 none
  enum { eMaxWidgets = 5 };
  CImageButton* m_apWidgets[eMaxWidgets];  // owned; the start button is a CAnimButton

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnCreate();
  void OnPaint();
  void PaintComixList(HDC hDC);  // CataloguePanel_Comix.cpp
  void OnLButtonDown(LPARAM lParam);
  void Page(const PanelTables::SCommand& c);
  void StartPalisor2();
  void StartPalisor3();
  void StartQuorvel();
  void StartRokkadan();
};

// The rand-like sequence the setup mirrors are picked by: the C runtime's own, never
// seeded, so every run picks the same sequence.
int32_t MirrorPick(int32_t nCount);

#endif
