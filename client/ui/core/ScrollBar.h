// CScrollBar: a vertical scroll bar's logic: a track, a thumb and a position within a range
// shown a page at a time. It reads the mouse once a tick (Update) and draws nothing: its
// owner draws the thumb at GetThumbPos and its list from GetPos. Pairs are (first,
// second); only the second members move, the first are handed back unchanged. Owns
// nothing; main thread only. Calls: Create, SetRange, SetPage, SetPos, then Update a tick.
#ifndef Q7_UI_CORE_SCROLLBAR_H
#define Q7_UI_CORE_SCROLLBAR_H

#include <cstdint>

#include "InputMgr.h"

struct SScrollPair {
  int32_t s_nFirst;
  int32_t s_nSecond;
};

class CScrollBar {
 public:
  CScrollBar();
  ~CScrollBar() {}

  // Track and thumb sizes; the thumb starts at (x, y).
  void Create(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nThumbWidth, int32_t nThumbHeight,
              CInputMgr* pInput);
  // Store only; SetPos afterwards places the thumb.
  void SetRange(int32_t nFirst, int32_t nSecond) { m_Range = SScrollPair{nFirst, nSecond}; }
  void SetPage(int32_t nFirst, int32_t nSecond) { m_Page = SScrollPair{nFirst, nSecond}; }
  // Stores the position and places the thumb; an inert bar (page >= range) goes to 0.
  void SetPos(int32_t nFirst, int32_t nSecond);
  void GetPos(SScrollPair* pOut) const { *pOut = m_Pos; }
  void GetThumbPos(SScrollPair* pOut) const { *pOut = SScrollPair{m_nThumbX, m_nThumbY}; }
  void ScrollUp();
  void ScrollDown();
  // 1 when the primary button is down and the pointer lies strictly inside the track.
  int HitTest() const;
  // The tick: drag, arming, page steps.
  void Update();

  int32_t IsDragging() const { return m_bDragging; }

 private:
  int32_t Largest() const { return m_Range.s_nSecond - m_Page.s_nSecond; }
  int32_t Travel() const { return m_nHeight - m_nThumbHeight; }
  int32_t Bottom() const { return m_nY + m_nHeight - m_nThumbHeight; }
  // The thumb for the position: travel x position / largest, the bottom at the largest.
  void PlaceThumb();
  void PageUp();
  void PageDown();
  void Drag(int32_t py);

  int32_t m_nX;
  int32_t m_nY;
  int32_t m_nWidth;
  int32_t m_nHeight;
  int32_t m_nThumbWidth;
  int32_t m_nThumbHeight;
  int32_t m_nThumbX;
  int32_t m_nThumbY;
  CInputMgr* m_pInput;
  int32_t m_bArmed;
  int32_t m_bDragging;
  SScrollPair m_Pos;
  SScrollPair m_Range;
  SScrollPair m_Page;
};

#endif
