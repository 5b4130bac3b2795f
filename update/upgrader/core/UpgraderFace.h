// The arithmetic of the upgrader's window and event sink: the percent of a Progress event,
// the slice of the progress bar a new percent draws, the status text cut to its 40-byte
// line, the window's place on the screen. Platform-free; the window thread calls it.
#ifndef Q7_UPGRADER_CORE_UPGRADERFACE_H
#define Q7_UPGRADER_CORE_UPGRADERFACE_H

#include <cstddef>
#include <cstdint>

enum {
  kFaceWidth = 254, kFaceHeight = 126,  // bitmap 214 and the window
  kButtonWidth = 44, kButtonHeight = 16, kButtonX = 111, kButtonY = 95,  // bitmap 212 holds two halves
  kBarWidth = 228, kBarHeight = 8, kBarX = 13, kBarY = 64,  // bitmap 213
  kStatusX = 20, kStatusY = 80,
  kStatusChars = 40,  // the shown text: at most 39 bytes and the NUL
};

// Progress(op, prgs) as a percent: 0 when prgs <= 0, else op / prgs * 100 in floating point,
// truncated toward zero and held inside 32 bits (not bounded to 100).
int32_t ProgressPercent(int32_t nOp, int32_t nTotal);

// What the bar draws for percent p after percent q: the whole bar restored from the face
// (p is 0), or the bar image's columns [s_nFrom, s_nTo) (empty when p is below q). Percents
// are held to 0..100 for drawing; s_nKept is the percent to remember as the previous one.
struct SBarSlice {
  bool s_bClear;
  int32_t s_nFrom;
  int32_t s_nTo;
  int32_t s_nKept;
};
SBarSlice BarSlice(int32_t nPercent, int32_t nPrevious, int32_t nBarWidth);

// Copies at most 39 bytes of the text and the NUL into pOut (kStatusChars bytes); a CP949
// double-byte character that would be split at the end is left out whole.
void CutStatusText(const char* pText, char* pOut);

// The window's left or top edge: (screen - window) / 2, truncated toward zero.
int32_t CentredEdge(int32_t nScreen, int32_t nWindow);

// The box text for a failed creation of the update object: hr the creation's result,
// nRepair the result of the registration repair (used only for REGDB_E_CLASSNOTREG).
void FormatCreateFailure(int32_t hr, int32_t nRepair, char* pOut, size_t nOut);

// HRESULTs the creation failure distinguishes.
const int32_t kClassNotRegistered = int32_t(0x80040154u);
const int32_t kNoAggregation = int32_t(0x80040110u);
const int32_t kNoInterface = int32_t(0x80004002u);
const int32_t kTypeLibNotRegistered = int32_t(0x80040200u);  // SELFREG_E_TYPELIB

#endif
