/*
 * Turns 24-bit blue, green, red pixels into a complete JPEG file in a byte vector. EncodeDib flips
 * the rows and passes them to EncodeTopDown, which makes three level-shifted planes, writes the
 * headers and runs each 8x8 block through TransformBlock and EncodeBlock. The coded bits gather in
 * m_vScan through WriteBits and are appended to the output after FinishScan. The Huffman codes are
 * built once in the constructor, while the scan buffer, the pending bits and the DC predictions
 * start afresh for each image.
 */
#include "JpegEncoder.h"

#include <cstring>

namespace {

// T.81 Annex K.3: code counts per length, then the symbols (K.3 and K.5 luminance,
// K.4 and K.6 chrominance).
const uint8_t kDcCounts[2][16] = {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                                  {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}};
// One list serves both DC tables, because both name the categories 0 to 11 in rising order and
// differ only in their counts.
const uint8_t kDcSymbols[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// The counts of a row must add up to 162, the length of its symbol list, since BuildCodes reads as
// many symbols as the counts say.
const uint8_t kAcCounts[2][16] = {{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
                                  {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77}};
const uint8_t kAcSymbols[2][162] = {
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
     0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
     0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
     0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
     0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
     0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
     0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
     0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
     0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa},
    {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
     0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
     0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
     0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
     0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
     0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
     0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
     0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
     0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};

// cos((2x + 1) k pi / 16) to four decimals, indexed [k][x].
float g_aCos[8][8];
// Cosine of a pi / 16 for a from 0 to 7; the zero at a = 8 is handled in SCosTable.
const float kCosK[8] = {1.0f, 0.9808f, 0.9239f, 0.8315f, 0.7071f, 0.5556f, 0.3827f, 0.1951f};

// Fills g_aCos during static initialisation, through the object g_CosTable. After that the table
// is only read, so encoders on several threads can share it without a lock.
struct SCosTable {
  SCosTable() {
    for (int k = 0; k < 8; ++k) {
      for (int x = 0; x < 8; ++x) {
        // (2x + 1) k mod 32 picks the entry and its sign from the first quadrant's values.
        int a = ((2 * x + 1) * k) % 32;
        // The angle is folded about 16, where the cosine is symmetric, then about 8, where its
        // sign changes. For k = 5, x = 2, a is 25 and folds to 7, giving 0.1951; for k = 1, x = 7,
        // a is 15 and folds to 1, giving -0.9808.
        float fSign = 1.0f;
        if (a > 16) {
          a = 32 - a;
        }
        if (a > 8) {
          a = 16 - a;
          fSign = -1.0f;
        }
        g_aCos[k][x] = a == 8 ? 0.0f : fSign * kCosK[a];
      }
    }
  }
} g_CosTable;

// The bit length of the magnitude, which is also the number of extra bits sent after the Huffman
// code: 0 gives 0, -3 gives 2 and 5 gives 3.
int32_t Category(int32_t v) {
  uint32_t m = static_cast<uint32_t>(v < 0 ? -v : v);
  int32_t n = 0;
  while (m) {
    ++n;
    m >>= 1;
  }
  return n;
}

// JPEG stores its 16-bit numbers high byte first.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// Drops the fraction, so the luma of pure blue, 29.07, becomes 29. The limits are tested first
// because converting a float outside the target's range is undefined in C++.
uint8_t ClampByte(float f) {
  if (f < 0.0f) {
    return 0;
  }
  if (f > 255.0f) {
    return 255;
  }
  return static_cast<uint8_t>(f);
}

}  // namespace

const uint8_t CJpegEncoder::kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                           12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                           35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                           58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// TransformBlock divides by these values and WriteHeaders copies them into the file, so both must
// use the same table or a decoder would scale the coefficients wrongly. Row 0 is for Y, row 1 for
// Cb and Cr.
const uint8_t CJpegEncoder::kQuant[2][64] = {
    {16, 11, 12, 14, 12, 10, 16, 14,  13,  14,  18,  17,  16,  19,  24,  40,  26,  24,  22,  22,  24, 49,
     36, 37, 29, 40, 58, 51, 61, 60,  57,  51,  56,  55,  64,  72,  92,  78,  64,  68,  87,  69,  66, 57,
     80, 109, 81, 87, 95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99},
    {17, 18, 18, 24, 21, 24, 47, 26, 26, 47, 99, 66, 56, 66, 99, 99, 99, 99, 99, 99, 99, 99,
     99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
     99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99}};

CJpegEncoder::CJpegEncoder() : m_nPending(0), m_nPendingBits(0) {
  for (int t = 0; t < 2; ++t) {
    BuildCodes(kDcCounts[t], kDcSymbols, m_aDc[t]);
    BuildCodes(kAcCounts[t], kAcSymbols[t], m_aAc[t]);
  }
}

// With the luminance DC counts, symbol 0 gets the code 00, symbols 1 to 5 get 010 to 110 and
// symbol 6 gets 1110. A symbol that is not listed keeps length 0, and WriteBits would then write
// nothing for it.
void CJpegEncoder::BuildCodes(const uint8_t* pCounts, const uint8_t* pSymbols, SCodes& codes) {
  // T.81 C.1 and C.2: codes of each length follow one another, doubling at each new length.
  std::memset(&codes, 0, sizeof(codes));
  uint32_t nCode = 0;
  int k = 0;
  for (int nLen = 1; nLen <= 16; ++nLen) {
    for (int i = 0; i < pCounts[nLen - 1]; ++i, ++k) {
      codes.s_aCode[pSymbols[k]] = static_cast<uint16_t>(nCode++);
      codes.s_aLength[pSymbols[k]] = static_cast<uint8_t>(nLen);
    }
    nCode <<= 1;
  }
}

// Needed before the first block of an image, or bits left from an earlier scan would run into the
// new one.
void CJpegEncoder::ResetScan() {
  m_vScan.clear();
  m_nPending = 0;
  m_nPendingBits = 0;
}

// Appends the low nCount bits of nBits, highest first. Higher bits are ignored and a count of 0
// writes nothing; EncodeBlock relies on both.
void CJpegEncoder::WriteBits(uint32_t nBits, int32_t nCount) {
  for (int32_t i = nCount - 1; i >= 0; --i) {
    m_nPending = (m_nPending << 1) | ((nBits >> i) & 1);
    if (++m_nPendingBits == 8) {
      uint8_t b = static_cast<uint8_t>(m_nPending);
      m_vScan.push_back(b);
      // A zero follows a data byte of 0xFF, or a decoder would read it as the start of a marker.
      if (b == 0xFF) {
        m_vScan.push_back(0x00);
      }
      m_nPending = 0;
      m_nPendingBits = 0;
    }
  }
}

void CJpegEncoder::FinishScan() {
  if (m_nPendingBits) {
    // One to seven bits are pending here, so 0x7F holds enough ones; with 3 pending, 5 are
    // written. Going through WriteBits also stuffs the byte if it ends up as 0xFF.
    WriteBits(0x7F, 8 - m_nPendingBits);
  }
}

// The samples must already be shifted to -128..127. Two passes take 1024 multiplications where the
// direct sum would take 4096.
void CJpegEncoder::TransformBlock(const int16_t* pSamples, int32_t nTable, int16_t* pZigzag) {
  // F(u, v) = 1/4 C(u) C(v) sum s(y, x) c(v, x) c(u, y), taken row pass then column pass.
  float aRow[8][8];  // [y][v]
  for (int y = 0; y < 8; ++y) {
    for (int v = 0; v < 8; ++v) {
      float f = 0.0f;
      for (int x = 0; x < 8; ++x) {
        f += pSamples[y * 8 + x] * g_aCos[v][x];
      }
      aRow[y][v] = f;
    }
  }
  int16_t aCoef[64];
  for (int u = 0; u < 8; ++u) {
    for (int v = 0; v < 8; ++v) {
      float f = 0.0f;
      for (int y = 0; y < 8; ++y) {
        f += aRow[y][v] * g_aCos[u][y];
      }
      float fCu = u == 0 ? 0.7071f : 1.0f;
      float fCv = v == 0 ? 0.7071f : 1.0f;
      // The fraction is dropped here and again by the integer division below. A flat block of -128
      // gives about -1023.98, stored as -1023, and divided by 16 this becomes -63.
      aCoef[u * 8 + v] = static_cast<int16_t>(static_cast<int32_t>(0.25f * fCu * fCv * f));
    }
  }
  for (int k = 0; k < 64; ++k) {
    // The coefficients lie in natural order but the divisors in zigzag order, hence the two
    // different indexes.
    pZigzag[k] = static_cast<int16_t>(aCoef[kZigzag[k]] / kQuant[nTable][k]);
  }
}

// Writes the DC difference, then the AC coefficients as pairs of zero run and value. nPrevDc is
// updated here, so the caller keeps one for each component and starts it at 0, as a decoder does.
void CJpegEncoder::EncodeBlock(const int16_t* pZigzag, int32_t& nPrevDc, int32_t nTable) {
  const SCodes& dc = m_aDc[nTable];
  const SCodes& ac = m_aAc[nTable];
  int32_t nDiff = pZigzag[0] - nPrevDc;
  nPrevDc = pZigzag[0];
  int32_t s = Category(nDiff);
  WriteBits(dc.s_aCode[s], dc.s_aLength[s]);
  // A negative value is sent as the low bits of the value minus one: -3 has category 2 and -4 ends
  // in 00, while 3 is sent as 11.
  WriteBits(static_cast<uint32_t>(nDiff < 0 ? nDiff - 1 : nDiff), s);
  int32_t nRun = 0;
  for (int k = 1; k < 64; ++k) {
    int32_t v = pZigzag[k];
    if (v == 0) {
      ++nRun;
      continue;
    }
    // The symbol has four bits for the run, so sixteen zeros at a time go out as 0xF0. For 18
    // zeros before a 5, one 0xF0 is written, then symbol 0x23 (run 2, category 3) and the bits
    // 101.
    for (; nRun >= 16; nRun -= 16) {
      WriteBits(ac.s_aCode[0xF0], ac.s_aLength[0xF0]);
    }
    int32_t c = Category(v);
    int32_t nSym = (nRun << 4) | c;
    WriteBits(ac.s_aCode[nSym], ac.s_aLength[nSym]);
    WriteBits(static_cast<uint32_t>(v < 0 ? v - 1 : v), c);
    nRun = 0;
  }
  // Trailing zeros were counted but not written, and the end-of-block symbol stands for them. If
  // position 63 holds a value the block is already full and no such symbol may follow.
  if (pZigzag[63] == 0) {
    WriteBits(ac.s_aCode[0x00], ac.s_aLength[0x00]);
  }
}

void CJpegEncoder::WriteHeaders(std::vector<uint8_t>& out, int32_t nWidth, int32_t nHeight) const {
  out.push_back(0xFF);
  out.push_back(0xD8);
  for (int t = 0; t < 2; ++t) {
    const uint8_t aDqt[5] = {0xFF, 0xDB, 0x00, 0x43, static_cast<uint8_t>(t)};
    out.insert(out.end(), aDqt, aDqt + 5);
    out.insert(out.end(), kQuant[t], kQuant[t] + 64);
  }
  // 0x01A2 is the segment length 418: 2 length bytes, two DC tables of 29 bytes and two AC tables
  // of 179. It must change with the size of the tables.
  const uint8_t aDht[4] = {0xFF, 0xC4, 0x01, 0xA2};
  out.insert(out.end(), aDht, aDht + 4);
  for (int t = 0; t < 2; ++t) {
    out.push_back(static_cast<uint8_t>(t));  // class 0 (DC), id t
    out.insert(out.end(), kDcCounts[t], kDcCounts[t] + 16);
    out.insert(out.end(), kDcSymbols, kDcSymbols + 12);
    out.push_back(static_cast<uint8_t>(0x10 | t));
    out.insert(out.end(), kAcCounts[t], kAcCounts[t] + 16);
    out.insert(out.end(), kAcSymbols[t], kAcSymbols[t] + 162);
  }
  const uint8_t aSof[4] = {0xFF, 0xC0, 0x00, 0x11};
  out.insert(out.end(), aSof, aSof + 4);
  out.push_back(8);
  // Height comes before width, both in 16 bits, hence the limit of 65535. These are the real
  // sizes, not the padded ones, so a decoder crops the padding.
  Put16(out, static_cast<uint32_t>(nHeight));
  Put16(out, static_cast<uint32_t>(nWidth));
  // The table numbers here and in the scan header must agree with nTable in EncodeTopDown: 0 for
  // component 1, 1 for components 2 and 3.
  const uint8_t aComp[10] = {3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1};
  out.insert(out.end(), aComp, aComp + 10);
  const uint8_t aSos[14] = {0xFF, 0xDA, 0x00, 0x0C, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0x00, 0x3F, 0x00};
  out.insert(out.end(), aSos, aSos + 14);
}

int CJpegEncoder::EncodeDib(const uint8_t* pPixels, size_t nSize, int32_t nWidth, int32_t nHeight,
                            std::vector<uint8_t>& out) {
  out.clear();
  if (!pPixels || nWidth <= 0 || nHeight <= 0 || nWidth > 65535 || nHeight > 65535) {
    return 0;
  }
  size_t nStride = Stride(nWidth);
  // Dividing avoids a product that could overflow a 32-bit size_t. A width of 5 has a stride of
  // 16, so 3 rows need at least 48 bytes.
  if (nSize / nStride < static_cast<size_t>(nHeight)) {
    return 0;  // the block is shorter than its rows
  }
  // Bottom-up rows: start at the last row and step back.
  const uint8_t* pTop = pPixels + nStride * static_cast<size_t>(nHeight - 1);
  std::vector<uint8_t> vTopDown(nStride * static_cast<size_t>(nHeight));
  for (int32_t y = 0; y < nHeight; ++y) {
    std::memcpy(&vTopDown[nStride * static_cast<size_t>(y)], pTop - nStride * static_cast<size_t>(y), nStride);
  }
  return EncodeTopDown(vTopDown.data(), nStride, nWidth, nHeight, out);
}

int CJpegEncoder::EncodeTopDown(const uint8_t* pPixels, size_t nStride, int32_t nWidth, int32_t nHeight,
                                std::vector<uint8_t>& out) {
  out.clear();
  // No buffer size is passed, so the caller must guarantee nHeight readable rows.
  if (!pPixels || nWidth <= 0 || nHeight <= 0 || nWidth > 65535 || nHeight > 65535 ||
      nStride < static_cast<size_t>(nWidth) * 3) {
    return 0;
  }
  ResetScan();
  // Rounded up to whole blocks: a width of 10 gives 16.
  const size_t W = (static_cast<size_t>(nWidth) + 7) / 8 * 8;
  const size_t H = (static_cast<size_t>(nHeight) + 7) / 8 * 8;
  // Padding pixels are 0 in Y, Cb and Cr before the level shift.
  std::vector<int16_t> vPlane[3];
  for (auto& v : vPlane) {
    v.assign(W * H, -128);
  }
  for (size_t y = 0; y < static_cast<size_t>(nHeight); ++y) {
    const uint8_t* p = pPixels + nStride * y;
    for (size_t x = 0; x < static_cast<size_t>(nWidth); ++x, p += 3) {
      float b = p[0], g = p[1], r = p[2];
      uint8_t Y = ClampByte(0.299f * r + 0.587f * g + 0.114f * b);
      uint8_t Cb = ClampByte(0.5f * b - (0.1687f * r + 0.3313f * g) + 128.0f);
      uint8_t Cr = ClampByte(0.5f * r - 0.4187f * g - 0.0813f * b + 128.0f);
      vPlane[0][y * W + x] = static_cast<int16_t>(Y - 128);
      vPlane[1][y * W + x] = static_cast<int16_t>(Cb - 128);
      vPlane[2][y * W + x] = static_cast<int16_t>(Cr - 128);
    }
  }
  out.reserve(W * H / 4 + 1024);
  WriteHeaders(out, nWidth, nHeight);
  int32_t aPrevDc[3] = {0, 0, 0};
  int16_t aSamples[64];
  int16_t aZigzag[64];
  for (size_t by = 0; by < H; by += 8) {
    for (size_t bx = 0; bx < W; bx += 8) {
      // Without subsampling, the blocks alternate Y, Cb, Cr, the order in which the scan header
      // names the components.
      for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < 8; ++y) {
          std::memcpy(&aSamples[y * 8], &vPlane[c][(by + y) * W + bx], 8 * sizeof(int16_t));
        }
        int32_t nTable = c == 0 ? 0 : 1;
        TransformBlock(aSamples, nTable, aZigzag);
        EncodeBlock(aZigzag, aPrevDc[c], nTable);
      }
    }
  }
  // Must come before the copy, or the last bits would stay behind in m_nPending.
  FinishScan();
  out.insert(out.end(), m_vScan.begin(), m_vScan.end());
  out.push_back(0xFF);
  out.push_back(0xD9);
  return 1;
}
