// Writes a 16-bit picture (RGB555 or RGB565) as a 24-bit bottom-up BMP: 14-byte file header,
// 40-byte info header, rows padded to 4 bytes. Platform-free; nothing is kept.
#ifndef Q7_MEDIA_DRAW_CORE_BMPWRITER_H
#define Q7_MEDIA_DRAW_CORE_BMPWRITER_H

#include <cstdint>
#include <vector>

#include "PixelOps.h"

// The file's bytes into out; 0 (out empty) for a null or empty picture.
int BuildBmp24(const SLockInfo& pic, int b565, std::vector<uint8_t>& out);
// The file at pPath (replaced); 0 when the picture is empty or the file cannot be written
// (then nothing, or a removed partial file, is left).
int WriteBmp24(const char* pPath, const SLockInfo& pic, int b565);

#endif
