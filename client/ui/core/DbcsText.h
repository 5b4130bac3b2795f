// DbcsText: character boundaries in double-byte texts (code pages 949 and 932), so that
// cuts, caret moves and deletes never leave half a character. Pure functions over a byte
// range; used by the edit box, the IME chat input and the text box on the main thread.
#ifndef Q7_UI_CORE_DBCSTEXT_H
#define Q7_UI_CORE_DBCSTEXT_H

#include <cstdint>

namespace DbcsText {

// Code page 949 (lead bytes 0x81-0xFE) or 932 (0x81-0x9F, 0xE0-0xFC); for any other page
// every byte with its high bit set counts as a lead byte.
bool IsLead(uint8_t nByte, int32_t nCodePage);
// Bytes of the character at nPos: 2 for a lead byte with a byte after it, else 1 (0 at the end).
int32_t CharBytes(const char* pText, int32_t nLen, int32_t nPos, int32_t nCodePage);
// The last character boundary at or before nPos (nPos clamped to 0..nLen).
int32_t Floor(const char* pText, int32_t nLen, int32_t nPos, int32_t nCodePage);
// The first character boundary at or after nPos (nPos clamped to 0..nLen).
int32_t Ceil(const char* pText, int32_t nLen, int32_t nPos, int32_t nCodePage);
// Start of the character that ends at the boundary nPos (0 at the start).
int32_t Previous(const char* pText, int32_t nLen, int32_t nPos, int32_t nCodePage);
// Copies the longest whole-character prefix of pSrc[0..nLen) that fits nSize - 1 bytes,
// then a zero; returns the bytes copied. Nothing is written when nSize < 1.
int32_t CopyBounded(char* pDst, int32_t nSize, const char* pSrc, int32_t nLen, int32_t nCodePage);
// nLen without a last lone lead byte (half a character cut off by its source).
int32_t Whole(const char* pText, int32_t nLen, int32_t nCodePage);
// strlen bounded by nMax.
int32_t Length(const char* pText, int32_t nMax);

}  // namespace DbcsText

#endif
