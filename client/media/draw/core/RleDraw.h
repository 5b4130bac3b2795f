// Whole pictures into the frame buffer: run-length sprite frames (16-bit, or 8-bit through
// a palette of 256 colours), plain or mirrored, whole or in part, and plain 16-bit images.
// Rows go in blocks through the buffer's run-length row routines, images through its span
// routines; clipping is per run, never per pixel, and every row's data is consumed whole.
// Platform-free; no allocation; the caller's thread.
#ifndef Q7_MEDIA_DRAW_CORE_RLEDRAW_H
#define Q7_MEDIA_DRAW_CORE_RLEDRAW_H

#include <cstdint>

#include "FrameBuffer.h"

namespace Rle {

// Frame top-left at (x, y); clipped. Mirrored: source column c lands on x + w - 1 - c.
void Draw16(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pRuns,
            int32_t nMode, int32_t nLevel, bool bMirror);
void Draw8(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pRuns,
           const uint16_t* pPalette, int32_t nMode, int32_t nLevel, bool bMirror);
// Blend with a level falling from nLevel on the top drawn row towards 0; nothing for h 0.
void Draw8Fade(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pRuns,
               const uint16_t* pPalette, int32_t nLevel);
// Columns l .. r - 1 of rows t .. b - 1, the part's corner at (x, y); bClip cuts it to the
// buffer, else the caller keeps it inside. The frame must have at least b rows.
void DrawPart16(CFrameBuffer& fb, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b,
                const uint16_t* pRuns, int32_t nMode, int32_t nLevel, bool bClip);
// Row r one pixel further right per row (x + r); clipped.
void DrawSheared16(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pRuns,
                   int32_t nMode, int32_t nLevel);
void DrawSheared8(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pRuns,
                  const uint16_t* pPalette, int32_t nMode, int32_t nLevel);
// As DrawPart16 unclipped, sheared.
void DrawPartSheared16(CFrameBuffer& fb, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b,
                       const uint16_t* pRuns, int32_t nMode, int32_t nLevel);

// Plain image of w x h pixels, rows nPitch apart, clipped to (0, 0) .. (clip w, clip h)
// (itself cut to the buffer); with bKeyed, pixels equal to nKey are skipped.
void DrawImage(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pPixels,
               int32_t nPitch, int32_t nClipW, int32_t nClipH, bool bKeyed, uint16_t nKey, int32_t nMode,
               int32_t nLevel);
// The same without clipping; the caller keeps the image inside.
void DrawImageNoClip(CFrameBuffer& fb, int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pPixels,
                     int32_t nPitch, bool bKeyed, uint16_t nKey, int32_t nMode, int32_t nLevel);

}  // namespace Rle

#endif
