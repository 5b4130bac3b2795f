// CBannerPhase: the banner strip's phases and its hover rule. Open: the picture stands and
// the pointer over the hot area shows the hand, a press there is the click. Closed (after
// Reset): the picture slides out over the slide ticks and stays away until the closed
// ticks are over. Opening: it slides back in over the slide ticks, then open again.
// Owned by the banner; main thread: SetTimes, Reset, one Tick a tick. Platform-free.
//
//   phase     Tick                                      next
//   eOpen     (the banner steps button, picture, hover)  eClosed on Reset
//   eClosed   counter + 1                               eOpening at the closed ticks
//   eOpening  counter + 1                               eOpen at the slide ticks (button enabled)
#ifndef Q7_UI_CORE_BANNERPHASE_H
#define Q7_UI_CORE_BANNERPHASE_H

#include <cstdint>

class CBannerPhase {
 public:
  enum EPhase { eOpen = 0, eClosed, eOpening };
  // What a hover step asks of the banner.
  enum EHover { eHoverNone = 0, eHoverHand, eHoverArrow, eHoverClick };

  CBannerPhase();

  // Slide ticks (opentime) and closed ticks (closetime).
  void SetTimes(int32_t nSlide, int32_t nClosed);
  int32_t GetSlideTicks() const { return m_nSlide; }
  int32_t GetClosedTicks() const { return m_nClosed; }
  // Counter 0, closed phase.
  void Reset();
  // Back to the open phase (as after Init), hover outside.
  void Open();

  // One tick of the closed or opening phase; true in the tick the opening ends (the
  // banner enables its exit button then). Nothing happens while open.
  bool Tick();

  // The first row drawn of a part of nHeight rows: 0 while open; rising to nHeight while
  // closed, falling back while opening. With slide ticks of 0 or less the part is away for
  // the whole closed phase and the opening ends at its first tick.
  int32_t PartRow(int32_t nHeight) const;

  // The hover step (open phase only; none otherwise) for the pointer and the left button.
  EHover Hover(int32_t nMouseX, int32_t nMouseY, bool bButton);
  static bool InHotArea(int32_t x, int32_t y) { return x > 93 && x < 625 && y > 521 && y < 580; }

  EPhase GetPhase() const { return m_ePhase; }
  int32_t GetCounter() const { return m_nCounter; }
  bool IsHoverInside() const { return m_bInside; }
  static const char* PhaseName(EPhase e);

 private:
  EPhase m_ePhase;
  int32_t m_nCounter;
  int32_t m_nSlide;
  int32_t m_nClosed;
  bool m_bInside;
};

#endif
