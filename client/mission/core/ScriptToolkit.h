// Seam of the script controls to the UI toolkit: the parts a control owns (a button of
// either family, a scroll bar with its two arrows and two images, a font with its text
// bracket) and the toolkit that makes them. The client puts its buttons, bar and fonts
// behind it; tests use a recording double. Main thread; a part is deleted by its control.
#ifndef Q7_MISSION_SCRIPTTOOLKIT_H
#define Q7_MISSION_SCRIPTTOOLKIT_H

#include <cstdint>

// A UI button: one sprite set (the frames are the looks) or four images.
class IScriptButtonPart {
 public:
  virtual ~IScriptButtonPart() {}
  // The button's own mouse step.
  virtual void Update() = 0;
  virtual bool IsPointerOver() const = 0;
  // The button reports a click in this tick.
  virtual bool IsClicked() const = 0;
  // One step of the current sprite animation (the inactive control's step).
  virtual void Advance() = 0;
  virtual void DrawAt(int32_t nX, int32_t nY, int32_t nMode, int32_t nLevel) = 0;
  virtual void SetState(uint8_t nState) = 0;
  // The sprite's frame, or the four-image button's image.
  virtual void SetFrame(int32_t nFrame) = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
};

// A vertical scroll bar with its background and thumb images and its two arrows.
class IScriptScrollPart {
 public:
  virtual ~IScriptScrollPart() {}
  virtual void SetRange(int32_t nFirst, int32_t nSecond) = 0;
  virtual void SetPage(int32_t nFirst, int32_t nSecond) = 0;
  virtual void SetPos(int32_t nFirst, int32_t nSecond) = 0;
  // The vertical value.
  virtual int32_t GetPos() const = 0;
  virtual void GetThumbPos(int32_t* pX, int32_t* pY) const = 0;
  virtual void ScrollUp() = 0;
  virtual void ScrollDown() = 0;
  // The bar's own mouse step (drag, clicks in the track).
  virtual void Update() = 0;
  virtual IScriptButtonPart& Up() = 0;
  virtual IScriptButtonPart& Down() = 0;
  virtual void DrawBar(int32_t nX, int32_t nY) = 0;
  virtual void DrawThumb(int32_t nX, int32_t nY) = 0;
};

// A font of the game's face with the blitter's text bracket.
class IScriptFontPart {
 public:
  virtual ~IScriptFontPart() {}
  virtual void Begin() = 0;
  virtual void TextOut(int32_t nX, int32_t nY, const char* pText, uint32_t nColour) = 0;
  virtual void End() = 0;
};

// What a scroll control hands the toolkit: the bar's screen place and size, its images'
// and arrows' files in one folder, the arrows' places.
struct SScriptScrollDesc {
  int32_t s_nBarX;
  int32_t s_nBarY;
  int32_t s_nBarWidth;
  int32_t s_nBarHeight;
  int32_t s_nThumbWidth;
  int32_t s_nThumbHeight;
  int32_t s_nUpX;
  int32_t s_nUpY;
  int32_t s_nDownX;
  int32_t s_nDownY;
  const char* s_pFolder;
  const char* s_pUpFile;
  const char* s_pDownFile;
  const char* s_pBarFile;
  const char* s_pThumbFile;
};

class IScriptToolkit {
 public:
  virtual ~IScriptToolkit() {}
  // A button of kind 1..4 at (x, y): one sprite set apFile[0] or, with bFour, the four
  // images apFile[0..3], from pFolder; none when it does not load (or another kind).
  virtual IScriptButtonPart* MakeButton(int32_t nKind, bool bFour, int32_t nX, int32_t nY, const char* pFolder,
                                        const char* const apFile[4]) = 0;
  // The bar with its images and arrows; none unless all four files load.
  virtual IScriptScrollPart* MakeScroll(const SScriptScrollDesc& desc) = 0;
  // A 6 x 12 font of the game's face; none without memory.
  virtual IScriptFontPart* MakeFont() = 0;
};

#endif
