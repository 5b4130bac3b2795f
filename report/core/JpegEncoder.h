// CJpegEncoder: the reporter's baseline JPEG writer (T.81 sequential DCT, the typical
// Huffman tables of Annex K, fixed quantisation, three components at full resolution).
// Made on the stack for one image; owns its planes and scan buffer (growing, so never
// overrun) and a bit writer that starts clean for every image. One thread at a time.
// Order: EncodeDib (or EncodeTopDown), then write the bytes it returned.
#ifndef Q7_REPORT_JPEGENCODER_H
#define Q7_REPORT_JPEGENCODER_H

#include <cstddef>
#include <cstdint>
#include <vector>

class CJpegEncoder {
 public:
  CJpegEncoder();

  // A 24-bit DIB's pixels (bottom-up rows of blue, green, red, padded to 4 bytes), nSize
  // bytes of them: the whole JPEG file into out. 0 when the size or the block is wrong.
  int EncodeDib(const uint8_t* pPixels, size_t nSize, int32_t nWidth, int32_t nHeight, std::vector<uint8_t>& out);
  // The same from top-down rows of nStride bytes.
  int EncodeTopDown(const uint8_t* pPixels, size_t nStride, int32_t nWidth, int32_t nHeight,
                    std::vector<uint8_t>& out);

  // The bytes of a DIB row of that width.
  static size_t Stride(int32_t nWidth) { return (static_cast<size_t>(nWidth) * 3 + 3) / 4 * 4; }

  // Building blocks, public for the tests.
  // 64 samples (row by row) to 64 quantised coefficients in zigzag order (table 0 or 1).
  static void TransformBlock(const int16_t* pSamples, int32_t nTable, int16_t* pZigzag);
  // Entropy-codes one block (zigzag order) against the DC value of the block before it.
  void EncodeBlock(const int16_t* pZigzag, int32_t& nPrevDc, int32_t nTable);
  // Pads the last byte with 1-bits; the scan data so far.
  void FinishScan();
  const std::vector<uint8_t>& Scan() const { return m_vScan; }
  void ResetScan();

  static const uint8_t kZigzag[64];     // natural index of each zigzag position
  static const uint8_t kQuant[2][64];   // quantisation values in zigzag order

 private:
  struct SCodes {
    uint16_t s_aCode[256];
    uint8_t s_aLength[256];
  };

  void WriteBits(uint32_t nBits, int32_t nCount);
  void WriteHeaders(std::vector<uint8_t>& out, int32_t nWidth, int32_t nHeight) const;
  static void BuildCodes(const uint8_t* pCounts, const uint8_t* pSymbols, SCodes& codes);

  SCodes m_aDc[2];
  SCodes m_aAc[2];
  std::vector<uint8_t> m_vScan;
  uint32_t m_nPending;   // bits waiting for their byte, most significant first
  int32_t m_nPendingBits;
};

#endif
