// CChatLines: the store and rules of a chat list without its drawing: a ring of 1024
// slots of 256 bytes, the lines (oldest first) with their colours and lives, the scroll
// top and the fading step, and where each shown line goes. Part of CChatList (which draws
// it); main thread only. Setup, then AddLine / SetTop / Update; Places for a draw.
#ifndef Q7_UI_CORE_CHATLINES_H
#define Q7_UI_CORE_CHATLINES_H

#include <cstdint>

#include "GameObject.h"

// Where one line is drawn: its index in the list and its text's top-left corner.
struct SChatPlace {
  int32_t s_nLine;
  int32_t s_nX;
  int32_t s_nY;
};

class CChatLines : public CGameObject {
 public:
  static const int32_t kSlots = 1024;
  static const int32_t kSlotSize = 256;  // 255 bytes and the terminator

  CChatLines();

  // Capacity 1..1024 (the list holds at most capacity - 1 lines), page 0..capacity,
  // the colour of AddText and the life of a new line in ticks (0: no fading).
  void Setup(int32_t nCapacity, int32_t nPage, uint32_t nDefaultColour, int32_t nLife);
  // The font's character width and line height (the line step is height + 1).
  void SetMetrics(int32_t nWidth, int32_t nHeight);

  void AddText(const char* pText) { AddLine(pText, m_nDefaultColour); }
  // Appends a line, cut to 255 bytes at a character boundary; a full list drops its oldest.
  void AddLine(const char* pText, uint32_t nColour);
  int32_t GetCount() const { return m_nCount; }
  int32_t GetTop() const { return m_nTop; }
  // Clamped to 0..count - page (0 while fewer lines than a page).
  void SetTop(int32_t n);
  // The fading step (only with a life): every life - 1, lines below 1 removed.
  void Update() override;

  // Line i, oldest first (0..count - 1); "" outside.
  const char* GetLine(int32_t i) const { return i >= 0 && i < m_nCount ? m_apLine[i] : ""; }
  uint32_t GetColour(int32_t i) const { return i >= 0 && i < m_nCount ? m_anColour[i] : 0; }
  int32_t GetLife(int32_t i) const { return i >= 0 && i < m_nCount ? m_anLife[i] : 0; }
  int32_t GetPage() const { return m_nPage; }
  int32_t GetCapacity() const { return m_nCapacity; }
  int32_t IsFading() const { return m_bFading; }
  int32_t GetCharWidth() const { return m_nCharWidth; }
  int32_t GetLineStep() const { return m_nLineHeight + 1; }

  // The places of Draw (bAtTop false: the newest line at (x, y), older ones above, at most a
  // page, top ignored) or DrawAt (bAtTop true: the page from top downwards ending at y, or
  // every line with the last at y while fewer than a page). pOut holds at least a page;
  // returns the number of places, oldest first.
  int32_t Places(bool bAtTop, int32_t x, int32_t y, SChatPlace* pOut) const;

  int32_t m_nX;  // place of the newest line for Draw and DrawShadow
  int32_t m_nY;

 private:
  void RemoveAt(int32_t i);

  int32_t m_bFading;
  int32_t m_nLife;
  char m_aStore[kSlots][kSlotSize];
  int32_t m_nStore;
  const char* m_apLine[kSlots];
  int32_t m_nCount;
  uint32_t m_anColour[kSlots];
  int32_t m_anLife[kSlots];
  int32_t m_nCapacity;
  int32_t m_nPage;
  int32_t m_nTop;
  int32_t m_nCharWidth;
  int32_t m_nLineHeight;
  uint32_t m_nDefaultColour;
};

#endif
