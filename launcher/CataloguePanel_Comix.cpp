// The comics panel's list view: in list mode 1 or 2, instead of the notice, the ten entries
// of the weekly top 10 or of the new releases in two columns of five, each with its number
// image from the atlas.
#include <string.h>

#include "CataloguePanel.h"
#include "ComixLists.h"
#include "GdiHolders.h"
#include "SkinImage.h"

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";  // 굴림

}  // namespace

void CCataloguePanel::PaintComixList(HDC hDC) {
  HDC hAtlas = SkinAtlas().m_hDC;
  CFontHolder font;
  font.CreateByName(90, kGulim, 0);
  SelectObject(hDC, font.m_hFont);
  SetTextColor(hDC, 0x808080);
  SetBkMode(hDC, TRANSPARENT);
  const CComixLists* pLists = m_pComixLists;
  const char (*pRows)[ComixText::eRowBytes] = 0;
  if (pLists) pRows = m_nListMode == 1 ? pLists->m_aTop10 : pLists->m_aNewComix;
  for (int r = 0; r < 5; ++r) {
    const int y = 55 + 16 * r;
    const int aNumberX[2] = {131 + 10 * r, 181 + 10 * r}, aAtX[2] = {30, 174};
    for (int c = 0; c < 2; ++c) {
      if (hAtlas) BitBlt(hDC, aAtX[c], y, 9, 9, hAtlas, aNumberX[c], 149, SRCCOPY);
      if (!pRows) continue;
      // A worker may be writing the row: read it only within its own bytes.
      const char* pRow = pRows[5 * c + r];
      TextOutA(hDC, aAtX[c] + 13, y, pRow, static_cast<int>(strnlen(pRow, ComixText::eRowBytes)));
    }
  }
  SelectObject(hDC, GetStockObject(DEFAULT_GUI_FONT));
}
