// CGatewayPanel: a Battle.net gateway panel (593 x 171): the game's gateways in a list view
// with their echo times, measured row after row (one CIcmpSocket per row), five buttons
// (refresh, three pages, start) and the start with the chosen gateway written for the game.
// CStarCraftPanel and CDiabloPanel are it with their game's tables. Owns its widgets, list
// and row sockets; the container creates and destroys it on the window thread, and its
// WM_DESTROY (or destructor) stops and waits for every row's thread.
#ifndef Q7_LAUNCHER_GATEWAYPANEL_H
#define Q7_LAUNCHER_GATEWAYPANEL_H

#include <string>

#include "GatewayRules.h"
#include "IcmpSocket.h"
#include "ImageButton.h"
#include "PanelBase.h"

struct SGatewayLayout;

class CGatewayPanel : public CPanelBase, public CCommandTarget, public IPingSink {
 public:
  enum { eButtons = 5, eMsgRowEnd = WM_APP + 108, eColumnTime = 2 };

  explicit CGatewayPanel(GatewayRules::EGame eGame);
  ~CGatewayPanel() override;

  void OnCommand(int32_t nId) override;
  // Every "Time" cell to "-", the refresh button disabled, the first row measured.
  void RefreshGateways();
  // Writes the row's gateway for the game and asks for its start after the window has
  // gone; a box when no row is given (-1), the game is missing or the write fails.
  void StartWithRow(int32_t nRow);
  // Stops every row's measurement and waits for its thread; idempotent.
  void StopMeasurements();
  // A cell's text ("" outside the list); the row being measured (-1 when no pass runs).
  std::string CellText(int32_t nRow, int32_t nColumn) const;
  int32_t MeasuredRow() const { return m_nMeasuring; }

  GatewayRules::EGame m_eGame;
  HWND m_hList;
  CImageButton* m_apButtons[eButtons];  // owned
  CIcmpSocket m_aSockets[GatewayRules::eMaxRows];
  int32_t m_nRows;
  std::string m_astrName[GatewayRules::eMaxRows];     // read from the table and settings at WM_CREATE
  std::string m_astrAddress[GatewayRules::eMaxRows];

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The receive threads' reports, posted to the window as eMsgRowEnd.
  void OnPingFailed(int32_t nRow) override;
  void OnEchoReply(int32_t nRow, const uint8_t* pPacket, int32_t nLength, const sockaddr_in& sender) override;
  void OnSendResult(int32_t nRow, int32_t nCode) override;

 private:
  void OnCreate();
  void OnPaint();
  void OnNotify(const NMHDR* pHeader);
  void ReadRows();
  void MeasureRow(int32_t nRow);
  // The row's end on the window thread: its cell, then the next row or the pass's end.
  void EndRow(int32_t nRow, GatewayRules::ERowState eState, int32_t nMs);
  void PostEnd(int32_t nRow, GatewayRules::ERowState eState, int32_t nMs);
  void SetCell(int32_t nRow, int32_t nColumn, const std::string& strText);
  const SGatewayLayout& m_layout;
  HWND m_hNotify;  // the window the receive threads post to (set while they may run)
  int32_t m_nMeasuring;
};

class CStarCraftPanel : public CGatewayPanel {
 public:
  CStarCraftPanel() : CGatewayPanel(GatewayRules::eStarCraft) {}
};

class CDiabloPanel : public CGatewayPanel {
 public:
  CDiabloPanel() : CGatewayPanel(GatewayRules::eDiablo2) {}
};

#endif
