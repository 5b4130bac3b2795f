// Fast span routines: eight pixels per step in 16-bit vector lanes (every intermediate
// product of a channel and a level fits 16 bits), the last count % 8 pixels one by one.
// The same mode templates run on a vector and on a single pixel, so both paths agree.
#include "SpanKernels.h"

#include <cstring>

#include "PixelFormat.h"

namespace {

typedef uint16_t V8 __attribute__((vector_size(16)));

template <int F565>
struct SFmt {
  static constexpr uint16_t kRShift = F565 ? 11 : 10;
  static constexpr uint16_t kGMax = F565 ? 63 : 31;
  static constexpr uint16_t kHalfMask = F565 ? 0xF7DE : 0x7BDE;
  static constexpr uint16_t kTint = F565 ? 0xFFE0 : 0x7FE0;
};

inline uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }
inline uint32_t Max(uint32_t a, uint32_t b) { return a > b ? a : b; }
inline V8 Min(V8 a, V8 b) { V8 m = (V8)(a < b); return (a & m) | (b & ~m); }
inline V8 Max(V8 a, V8 b) { V8 m = (V8)(a > b); return (a & m) | (b & ~m); }

inline V8 Reverse(V8 v) {
#if defined(__clang__)
  return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
#else
  return __builtin_shuffle(v, V8{7, 6, 5, 4, 3, 2, 1, 0});
#endif
}

// Channels of a pixel (scalar or vector); Pack puts them back.
template <int F, class T> inline T Red(T p) { return (p >> SFmt<F>::kRShift) & 31; }
template <int F, class T> inline T Green(T p) { return (p >> 5) & SFmt<F>::kGMax; }
template <int F, class T> inline T Blue(T p) { return p & 31; }
template <int F, class T> inline T Pack(T r, T g, T b) { return (r << SFmt<F>::kRShift) | (g << 5) | b; }

// One struct per drawing mode: Do(d, s, a, 32 - a) -> the new destination pixel.
struct SCopy {
  template <int F, class T> static T Do(T, T s, T, T) { return s; }
};
struct SBlend {
  template <int F, class T> static T Do(T d, T s, T a, T ia) {
    return Pack<F>(((Red<F>(s) * a) >> 5) + ((Red<F>(d) * ia) >> 5),
                   ((Green<F>(s) * a) >> 5) + ((Green<F>(d) * ia) >> 5),
                   ((Blue<F>(s) * a) >> 5) + ((Blue<F>(d) * ia) >> 5));
  }
};
struct SHalf {
  template <int F, class T> static T Do(T d, T s, T, T) {
    return ((d & SFmt<F>::kHalfMask) >> 1) + ((s & SFmt<F>::kHalfMask) >> 1);
  }
};
struct SAddSat {
  template <int F, class T> static T Do(T d, T s, T, T) {
    T m31 = T{} + 31, mg = T{} + SFmt<F>::kGMax;
    return Pack<F>(Min(Red<F>(d) + Red<F>(s), m31), Min(Green<F>(d) + Green<F>(s), mg),
                   Min(Blue<F>(d) + Blue<F>(s), m31));
  }
};
struct SMaxOf {
  template <int F, class T> static T Do(T d, T s, T, T) {
    return Pack<F>(Max(Red<F>(d), Red<F>(s)), Max(Green<F>(d), Green<F>(s)), Max(Blue<F>(d), Blue<F>(s)));
  }
};
struct SShade {
  template <int F, class T> static T Do(T, T s, T, T) { return (s & SFmt<F>::kHalfMask) >> 1; }
};
struct STint {
  template <int F, class T> static T Do(T, T s, T, T) { return (s & 0x1F) | SFmt<F>::kTint; }
};
struct SWhiten {
  template <int F, class T> static T Do(T, T s, T, T ia) {
    T r = Red<F>(s), g = Green<F>(s), b = Blue<F>(s);
    return Pack<F>(r + (((31 - r) * ia) >> 5), g + (((SFmt<F>::kGMax - g) * ia) >> 5),
                   b + (((31 - b) * ia) >> 5));
  }
};
struct SDarken {
  template <int F, class T> static T Do(T, T s, T a, T) {
    return Pack<F>((Red<F>(s) * a) >> 5, (Green<F>(s) * a) >> 5, (Blue<F>(s) * a) >> 5);
  }
};

inline V8 Load(const uint16_t* p) { V8 v; std::memcpy(&v, p, sizeof v); return v; }
inline void Store(uint16_t* p, V8 v) { std::memcpy(p, &v, sizeof v); }

// Source readers: a 16-bit row or an 8-bit row through a palette, forwards.
struct SDirect {
  const uint16_t* m_pSrc;
  V8 Block(int32_t i) const { return Load(m_pSrc + i); }
  uint32_t Pixel(int32_t i) const { return m_pSrc[i]; }
};
struct SPalette {
  const uint8_t* m_pSrc;
  const uint16_t* m_pPal;
  V8 Block(int32_t i) const {
    const uint8_t* p = m_pSrc + i;
    return V8{m_pPal[p[0]], m_pPal[p[1]], m_pPal[p[2]], m_pPal[p[3]],
              m_pPal[p[4]], m_pPal[p[5]], m_pPal[p[6]], m_pPal[p[7]]};
  }
  uint32_t Pixel(int32_t i) const { return m_pPal[m_pSrc[i]]; }
};

template <class Op, int F, class Src>
void Run(uint16_t* pDst, Src src, int32_t n, uint32_t a) {
  const V8 va = V8{} + static_cast<uint16_t>(a), via = V8{} + static_cast<uint16_t>(32 - a);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) Store(pDst + i, Op::template Do<F>(Load(pDst + i), src.Block(i), va, via));
  for (; i < n; ++i)
    pDst[i] = static_cast<uint16_t>(Op::template Do<F>(uint32_t(pDst[i]), src.Pixel(i), a, 32 - a));
}

// Source pixel i lands on destination pixel n - 1 - i.
template <class Op, int F, class Src>
void RunMirror(uint16_t* pDst, Src src, int32_t n, uint32_t a) {
  const V8 va = V8{} + static_cast<uint16_t>(a), via = V8{} + static_cast<uint16_t>(32 - a);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint16_t* p = pDst + n - 8 - i;
    Store(p, Op::template Do<F>(Load(p), Reverse(src.Block(i)), va, via));
  }
  for (; i < n; ++i) {
    uint16_t* p = pDst + n - 1 - i;
    *p = static_cast<uint16_t>(Op::template Do<F>(uint32_t(*p), src.Pixel(i), a, 32 - a));
  }
}

// Mode 0 and full-level blends: a plain copy. Rows of a sprite or a screen are short enough
// that an inline vector loop beats a library call; overlapping rows go to memmove.
inline void CopyPixels(uint16_t* pDst, const uint16_t* pSrc, int32_t n) {
  const uintptr_t d = reinterpret_cast<uintptr_t>(pDst), s = reinterpret_cast<uintptr_t>(pSrc);
  const uintptr_t nBytes = static_cast<uintptr_t>(n) * 2;
  if (d == s) return;
  if (d + nBytes > s && s + nBytes > d) {
    std::memmove(pDst, pSrc, nBytes);
    return;
  }
  int32_t i = 0;
  for (; i + 32 <= n; i += 32) {
    V8 a = Load(pSrc + i), b = Load(pSrc + i + 8), c = Load(pSrc + i + 16), e = Load(pSrc + i + 24);
    Store(pDst + i, a);
    Store(pDst + i + 8, b);
    Store(pDst + i + 16, c);
    Store(pDst + i + 24, e);
  }
  for (; i + 8 <= n; i += 8) Store(pDst + i, Load(pSrc + i));
  for (; i < n; ++i) pDst[i] = pSrc[i];
}

// Level rule of the levelled modes: nothing below 0, above 32 counts as 32.
inline bool Level(int32_t nCount, int32_t nLevel, uint32_t& a) {
  if (nCount < 1 || nLevel < 0) return false;
  a = nLevel > kLevelFull ? uint32_t(kLevelFull) : static_cast<uint32_t>(nLevel);
  return true;
}

// Unmirrored 16-bit span, modes 1..7 (0 in Span below); mode 3 saturates on RGB555, takes the maximum on RGB565.
template <int F>
__attribute__((noinline)) void SpanModes(uint16_t* pDst, const uint16_t* pSrc, int32_t n, int32_t nMode,
                                         int32_t nLevel) {
  SDirect src{pSrc};
  uint32_t a = 0;
  switch (nMode) {
    case eModeBlend:
      if (!Level(n, nLevel, a) || a == 0) break;
      if (a == kLevelFull) CopyPixels(pDst, pSrc, n);
      else Run<SBlend, F>(pDst, src, n, a);
      break;
    case eModeHalf: Run<SHalf, F>(pDst, src, n, 0); break;
    case eModeBrighten:
      if (F) Run<SMaxOf, F>(pDst, src, n, 0);
      else Run<SAddSat, F>(pDst, src, n, 0);
      break;
    case eModeShade: Run<SShade, F>(pDst, src, n, 0); break;
    case eModeTint: Run<STint, F>(pDst, src, n, 0); break;
    case eModeWhiten: if (Level(n, nLevel, a)) Run<SWhiten, F>(pDst, src, n, a); break;
    case eModeDarken: if (Level(n, nLevel, a)) Run<SDarken, F>(pDst, src, n, a); break;
    default: break;
  }
}

// Copies, the most common span, take a short path of their own.
template <int F>
void Span(uint16_t* pDst, const uint16_t* pSrc, int32_t n, int32_t nMode, int32_t nLevel) {
  if (n < 1) return;
  if (nMode == eModeCopy) CopyPixels(pDst, pSrc, n);
  else SpanModes<F>(pDst, pSrc, n, nMode, nLevel);
}

// Mirrored 16-bit span: modes 0..4; mode 3 takes the maximum in both formats.
template <int F>
void SpanMirror(uint16_t* pDst, const uint16_t* pSrc, int32_t n, int32_t nMode, int32_t nLevel) {
  if (n < 1) return;
  SDirect src{pSrc};
  uint32_t a = 0;
  switch (nMode) {
    case eModeCopy: RunMirror<SCopy, F>(pDst, src, n, 0); break;
    case eModeBlend: if (Level(n, nLevel, a)) RunMirror<SBlend, F>(pDst, src, n, a); break;
    case eModeHalf: RunMirror<SHalf, F>(pDst, src, n, 0); break;
    case eModeBrighten: RunMirror<SMaxOf, F>(pDst, src, n, 0); break;
    case eModeShade: RunMirror<SShade, F>(pDst, src, n, 0); break;
    default: break;
  }
}

// Palette spans, either direction: modes 0..4; mode 3 saturates in both formats.
template <int F, bool bMirror>
void PalSpan(uint16_t* pDst, const uint8_t* pSrc, int32_t n, int32_t nMode, int32_t nLevel,
             const uint16_t* pPal) {
  if (n < 1 || !pPal) return;
  SPalette src{pSrc, pPal};
  uint32_t a = 0;
  auto run = [&](auto op) {
    typedef decltype(op) Op;
    if (bMirror) RunMirror<Op, F>(pDst, src, n, a);
    else Run<Op, F>(pDst, src, n, a);
  };
  switch (nMode) {
    case eModeCopy: run(SCopy{}); break;
    case eModeBlend: if (Level(n, nLevel, a)) run(SBlend{}); break;
    case eModeHalf: run(SHalf{}); break;
    case eModeBrighten: run(SAddSat{}); break;
    case eModeShade: run(SShade{}); break;
    default: break;
  }
}

const SSpanSet g_aSets[2] = {
    {&Span<0>, &SpanMirror<0>, &PalSpan<0, false>, &PalSpan<0, true>, &MakeColor555},
    {&Span<1>, &SpanMirror<1>, &PalSpan<1, false>, &PalSpan<1, true>, &MakeColor565},
};

}  // namespace

const SSpanSet& GetSpanSet(int b565) { return g_aSets[b565 ? 1 : 0]; }
