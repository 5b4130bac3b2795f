// CPanelContainer: the top-level popup under the frame that shows one catalogue panel at a
// time (593 x 171, Quorvel 593 x 193) and slides when the panel changes; it holds the
// browse menu, the two gateway panels and the eight catalogue panels. CBrowsePanel: the
// browse menu's four site buttons. The frame owns it; window thread.
#ifndef Q7_LAUNCHER_PANELCONTAINER_H
#define Q7_LAUNCHER_PANELCONTAINER_H

#include "CataloguePanel.h"
#include "GatewayPanel.h"
#include "ImageButton.h"
#include "PanelBase.h"

class CBrowsePanel : public CPanelBase, public CCommandTarget {
 public:
  CBrowsePanel();
  ~CBrowsePanel() override;
  void OnCommand(int32_t nId) override;
  CImageButton* m_apButtons[4];

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CPanelContainer : public CPanelBase {
 public:
  CPanelContainer();
  // Hides the panels and shows the one of the number (1 browse, 2 comics, ..., 20 Rokkadan).
  void ShowPanel(int32_t nNumber);
  // Slides the container out and in (AnimateWindow when the system has it).
  void SlidePanel();
  // The catalogue panel of the entry.
  CCataloguePanel& Panel(PanelTables::EPanel e) { return *m_apPanels[e]; }
  // The number shown last (0 none).
  int32_t m_nShown;

  CBrowsePanel m_browse;
  CStarCraftPanel m_starCraft;
  CDiabloPanel m_diablo2;
  CCataloguePanel m_iko, m_palisor, m_palisor3, m_wexhop, m_comix, m_quorvel, m_mobile, m_rokkadan;
  // The slide's waits in milliseconds (250, 100, 250); tests shorten them.
  static DWORD s_anSlideMs[3];

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnCreate();
  CCataloguePanel* m_apPanels[PanelTables::ePanels];
};

// The launcher's first command-line token (the first entry of the argument vector);
// tests may set another.
const char* FirstToken();
void SetFirstTokenForTests(const char* pToken);

#endif
