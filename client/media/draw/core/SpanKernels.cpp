// Fast span and run-length row routines: eight pixels per step in 16-bit vector lanes. A
// span shorter than eight, and the tail of a longer one, is covered by blocks that overlap
// (two of four, two of two, or a last block of eight ending on the last pixel), each computed
// from the destination as it was before any of them is stored; so every pixel goes through
// the one vector formula of its mode. The mode is chosen once per span or per block of rows.
#include "SpanKernels.h"

#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "PixelFormat.h"

namespace {

// The kernels below are small and sit in the inner loops: always inline them.
#define Q7_HOT inline __attribute__((always_inline))

typedef uint16_t V8 __attribute__((vector_size(16)));
typedef int16_t V8S __attribute__((vector_size(16)));
typedef uint8_t V16B __attribute__((vector_size(16)));
typedef uint32_t V4D __attribute__((vector_size(16)));
typedef uint64_t V2Q __attribute__((vector_size(16)));

// Keeps a vector in a register: without it GCC reloads an operand used twice from memory
// once per use, and in the cheap modes the loads, not the arithmetic, bound the loop.
#if defined(__SSE2__)
#define Q7_IN_REGISTER(v) __asm__("" : "+x"(v))
#else
#define Q7_IN_REGISTER(v) ((void)0)
#endif

Q7_HOT V8 Splat(uint32_t n) { return V8{} + static_cast<uint16_t>(n); }

// (a x b) >> 16 per lane.
Q7_HOT V8 MulHi(V8 a, V8 b) {
#if defined(__SSE2__)
  return (V8)_mm_mulhi_epu16((__m128i)a, (__m128i)b);
#else
  typedef uint32_t V8W __attribute__((vector_size(32)));
  return __builtin_convertvector((__builtin_convertvector(a, V8W) * __builtin_convertvector(b, V8W)) >> 16, V8);
#endif
}
Q7_HOT V16B Max(V16B a, V16B b) { return a > b ? a : b; }
Q7_HOT V8S Max(V8S a, V8S b) { return a > b ? a : b; }
Q7_HOT V8S Min(V8S a, V8S b) { return a < b ? a : b; }

// Lane reversals of 8, of the low 4 and of the low 2 pixels: word shuffles within each
// half and a swap of the halves (SSE2 has no byte shuffle).
#if defined(__clang__)
Q7_HOT V8 Reverse8(V8 v) {
  V4D h = (V4D)__builtin_shufflevector(v, v, 3, 2, 1, 0, 7, 6, 5, 4);
  return (V8)__builtin_shufflevector(h, h, 2, 3, 0, 1);
}
Q7_HOT V8 Reverse4(V8 v) { return __builtin_shufflevector(v, v, 3, 2, 1, 0, 4, 5, 6, 7); }
Q7_HOT V8 Reverse2(V8 v) { return __builtin_shufflevector(v, v, 1, 0, 2, 3, 4, 5, 6, 7); }
#else
Q7_HOT V8 Reverse8(V8 v) {
  V4D h = (V4D)__builtin_shuffle(v, V8{3, 2, 1, 0, 7, 6, 5, 4});
  return (V8)__builtin_shuffle(h, V4D{2, 3, 0, 1});
}
Q7_HOT V8 Reverse4(V8 v) { return __builtin_shuffle(v, V8{3, 2, 1, 0, 4, 5, 6, 7}); }
Q7_HOT V8 Reverse2(V8 v) { return __builtin_shuffle(v, V8{1, 0, 2, 3, 4, 5, 6, 7}); }
#endif

// Loads and stores of 8, 4, 2 or 1 pixels (the low lanes), any alignment.
Q7_HOT V8 Load8(const uint16_t* p) { V8 v; std::memcpy(&v, p, 16); return v; }
Q7_HOT V8 Load4(const uint16_t* p) { uint64_t q; std::memcpy(&q, p, 8); return (V8)V2Q{q, 0}; }
Q7_HOT V8 Load2(const uint16_t* p) { uint32_t q; std::memcpy(&q, p, 4); return (V8)V4D{q, 0, 0, 0}; }
Q7_HOT V8 Load1(const uint16_t* p) { return V8{*p}; }
Q7_HOT void Store8(uint16_t* p, V8 v) { std::memcpy(p, &v, 16); }
Q7_HOT void Store4(uint16_t* p, V8 v) { uint64_t q = ((V2Q)v)[0]; std::memcpy(p, &q, 8); }
Q7_HOT void Store2(uint16_t* p, V8 v) { uint32_t q = ((V4D)v)[0]; std::memcpy(p, &q, 4); }
Q7_HOT void Store1(uint16_t* p, V8 v) { *p = v[0]; }

template <int F565>
struct SFmt {
  static constexpr uint16_t kR = F565 ? 0xF800 : 0x7C00, kG = F565 ? 0x07E0 : 0x03E0, kB = 0x001F;
  static constexpr uint16_t kAll = kR | kG | kB;
  static constexpr uint16_t kRShift = F565 ? 11 : 10, kGMax = F565 ? 63 : 31;
  static constexpr uint16_t kHalfMask = F565 ? 0xF7DE : 0x7BDE, kTint = F565 ? 0xFFE0 : 0x7FE0;
};

// Every channel c of p times k / 2048, floored, kept in its field: with k = a << 11 that is
// (c x a) >> 5 for a level a of 1..31 (each product fits 16 bits, the high half floors).
template <int F>
Q7_HOT V8 Scale(V8 p, V8 k) {
  typedef SFmt<F> M;
  return (MulHi(p & M::kR, k) & M::kR) + (MulHi(p & M::kG, k) & M::kG) + MulHi(p & M::kB, k);
}

// One struct per drawing mode: op(d, s) -> the new destination lanes.
struct SCopy {
  Q7_HOT V8 operator()(V8, V8 s) const { return s; }
};
// The source's channels only (level 32 of modes 1, 6 and 7; RGB555 drops bit 15).
struct SMaskSrc {
  V8 m_vMask;
  Q7_HOT V8 operator()(V8, V8 s) const { return s & m_vMask; }
};
// The destination's channels only (blend at level 0 on RGB555).
struct SMaskDst {
  V8 m_vMask;
  Q7_HOT V8 operator()(V8 d, V8) const { return d & m_vMask; }
};
struct SFill {
  V8 m_vColor;
  Q7_HOT V8 operator()(V8, V8) const { return m_vColor; }
};
template <int F>
struct SBlend {
  V8 m_vA, m_vIA;  // level a and 32 - a, each shifted left by 11
  Q7_HOT V8 operator()(V8 d, V8 s) const { return Scale<F>(s, m_vA) + Scale<F>(d, m_vIA); }
};
template <int F>
struct SHalf {
  Q7_HOT V8 operator()(V8 d, V8 s) const { return ((d & SFmt<F>::kHalfMask) >> 1) + ((s & SFmt<F>::kHalfMask) >> 1); }
};
// Per-channel maximum: red and blue lie in different bytes, so one byte maximum takes both;
// green straddles the bytes and is compared as a (positive) signed word.
template <int F>
struct SMaxOf {
  Q7_HOT V8 operator()(V8 d, V8 s) const {
    const uint16_t kRB = SFmt<F>::kR | SFmt<F>::kB, kG = SFmt<F>::kG;
    Q7_IN_REGISTER(d);
    Q7_IN_REGISTER(s);
    return (V8)Max((V16B)(d & kRB), (V16B)(s & kRB)) | (V8)Max((V8S)(d & kG), (V8S)(s & kG));
  }
};
// Per-channel sum, saturated at the channel's maximum.
template <int F>
struct SAddSat {
  Q7_HOT V8 operator()(V8 d, V8 s) const {
    typedef SFmt<F> M;
    const V8 rd = F ? d >> 11 : (d >> 10) & 31, rs = F ? s >> 11 : (s >> 10) & 31;
    const V8S r = Min((V8S)(rd + rs), V8S{} + 31);
    const V8S g = Min((V8S)(((d >> 5) & M::kGMax) + ((s >> 5) & M::kGMax)), V8S{} + M::kGMax);
    const V8S b = Min((V8S)((d & 31) + (s & 31)), V8S{} + 31);
    return ((V8)r << M::kRShift) | ((V8)g << 5) | (V8)b;
  }
};
template <int F>
struct SShade {
  Q7_HOT V8 operator()(V8, V8 s) const { return (s & SFmt<F>::kHalfMask) >> 1; }
};
template <int F>
struct STint {
  Q7_HOT V8 operator()(V8, V8 s) const { return (s & 0x1F) | SFmt<F>::kTint; }
};
// c + ((max - c) x (32 - a)) >> 5: the complement of a field is max - c.
template <int F>
struct SWhiten {
  V8 m_vIA;
  Q7_HOT V8 operator()(V8, V8 s) const { return (s & SFmt<F>::kAll) + Scale<F>(~s, m_vIA); }
};
template <int F>
struct SDarken {
  V8 m_vA;
  Q7_HOT V8 operator()(V8, V8 s) const { return Scale<F>(s, m_vA); }
};

// Source readers: 16-bit pixels or 8-bit indices through a palette; Get<N>(i) holds pixels
// i .. i + N - 1 in its low lanes, Rev<N>(i) the same pixels in reverse order.
struct SDirect {
  const uint16_t* m_pSrc;
  Q7_HOT SDirect From(int32_t i) const { return SDirect{m_pSrc + i}; }
  Q7_HOT V8 Get8(int32_t i) const { return Load8(m_pSrc + i); }
  Q7_HOT V8 Get4(int32_t i) const { return Load4(m_pSrc + i); }
  Q7_HOT V8 Get2(int32_t i) const { return Load2(m_pSrc + i); }
  Q7_HOT V8 Get1(int32_t i) const { return Load1(m_pSrc + i); }
  Q7_HOT V8 Rev8(int32_t i) const { return Reverse8(Get8(i)); }
  Q7_HOT V8 Rev4(int32_t i) const { return Reverse4(Get4(i)); }
  Q7_HOT V8 Rev2(int32_t i) const { return Reverse2(Get2(i)); }
};
struct SPalette {
  const uint8_t* m_pSrc;
  const uint16_t* m_pPal;
  Q7_HOT uint16_t At(int32_t i) const { return m_pPal[m_pSrc[i]]; }
  Q7_HOT V8 Get8(int32_t i) const {
    return V8{At(i), At(i + 1), At(i + 2), At(i + 3), At(i + 4), At(i + 5), At(i + 6), At(i + 7)};
  }
  Q7_HOT V8 Get4(int32_t i) const { return V8{At(i), At(i + 1), At(i + 2), At(i + 3)}; }
  Q7_HOT V8 Get2(int32_t i) const { return V8{At(i), At(i + 1)}; }
  Q7_HOT V8 Get1(int32_t i) const { return V8{At(i)}; }
  Q7_HOT V8 Rev8(int32_t i) const {
    return V8{At(i + 7), At(i + 6), At(i + 5), At(i + 4), At(i + 3), At(i + 2), At(i + 1), At(i)};
  }
  Q7_HOT V8 Rev4(int32_t i) const { return V8{At(i + 3), At(i + 2), At(i + 1), At(i)}; }
  Q7_HOT V8 Rev2(int32_t i) const { return V8{At(i + 1), At(i)}; }
};

// n pixels, source i onto destination i.
template <class Op, class Src>
Q7_HOT void RunFwd(uint16_t* d, const Src s, int32_t n, const Op& op) {
  if (n >= 8) {
    const V8 vLast = op(Load8(d + n - 8), s.Get8(n - 8));
    for (int32_t i = 0; i < n - 8; i += 8) Store8(d + i, op(Load8(d + i), s.Get8(i)));
    Store8(d + n - 8, vLast);
  } else if (n >= 4) {
    const V8 a = op(Load4(d), s.Get4(0)), b = op(Load4(d + n - 4), s.Get4(n - 4));
    Store4(d, a);
    Store4(d + n - 4, b);
  } else if (n >= 2) {
    const V8 a = op(Load2(d), s.Get2(0)), b = op(Load2(d + n - 2), s.Get2(n - 2));
    Store2(d, a);
    Store2(d + n - 2, b);
  } else if (n == 1) {
    Store1(d, op(Load1(d), s.Get1(0)));
  }
}

// The same for long spans (rows of images and of the screen): four blocks per step, so the
// loop's own work is spread over 32 pixels.
template <class Op, class Src>
Q7_HOT void RunFwdLong(uint16_t* d, const Src s, int32_t n, const Op& op) {
  int32_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const V8 a = op(Load8(d + i), s.Get8(i)), b = op(Load8(d + i + 8), s.Get8(i + 8));
    const V8 c = op(Load8(d + i + 16), s.Get8(i + 16)), e = op(Load8(d + i + 24), s.Get8(i + 24));
    Store8(d + i, a);
    Store8(d + i + 8, b);
    Store8(d + i + 16, c);
    Store8(d + i + 24, e);
  }
  if (i < n) RunFwd(d + i, s.From(i), n - i, op);
}

// n pixels, source i onto destination n - 1 - i.
template <class Op, class Src>
Q7_HOT void RunRev(uint16_t* d, const Src s, int32_t n, const Op& op) {
  if (n >= 8) {
    const V8 vLast = op(Load8(d), s.Rev8(n - 8));
    for (int32_t i = 0; i < n - 8; i += 8) {
      uint16_t* p = d + n - 8 - i;
      Store8(p, op(Load8(p), s.Rev8(i)));
    }
    Store8(d, vLast);
  } else if (n >= 4) {
    const V8 a = op(Load4(d + n - 4), s.Rev4(0)), b = op(Load4(d), s.Rev4(n - 4));
    Store4(d + n - 4, a);
    Store4(d, b);
  } else if (n >= 2) {
    const V8 a = op(Load2(d + n - 2), s.Rev2(0)), b = op(Load2(d), s.Rev2(n - 2));
    Store2(d + n - 2, a);
    Store2(d, b);
  } else if (n == 1) {
    Store1(d, op(Load1(d), s.Get1(0)));
  }
}

// The routine families: which modes they have and which brighten.
enum EKind { eKindSpan, eKindMirror, eKindPalette };

// Calls fn(op) with the operation of the mode and level in a routine of kind K; false when
// the mode writes nothing there. Levels above 32 count as 32; levels below 0 draw nothing in
// modes 1, 6 and 7, level 32 gives the source's channels and level 0 the destination's
// (mode 1), white (mode 6) or black (mode 7).
template <int F, int K, class Fn>
inline bool WithOp(int32_t nMode, int32_t nLevel, Fn&& fn) {
  typedef SFmt<F> M;
  const uint32_t a = nLevel > kLevelFull ? uint32_t(kLevelFull) : nLevel < 0 ? 0u : uint32_t(nLevel);
  const bool bLevelled = nMode == eModeBlend || nMode == eModeWhiten || nMode == eModeDarken;
  if (bLevelled && nLevel < 0) return false;
  if (K != eKindSpan && nMode > eModeShade) return false;
  switch (nMode) {
    case eModeCopy: fn(SCopy{}); return true;
    case eModeBlend:
      if (a == kLevelFull) fn(SMaskSrc{Splat(M::kAll)});
      else if (a > 0) fn(SBlend<F>{Splat(a << 11), Splat((32 - a) << 11)});
      else if (!F) fn(SMaskDst{Splat(M::kAll)});
      else return false;
      return true;
    case eModeHalf: fn(SHalf<F>{}); return true;
    case eModeBrighten:
      if ((K == eKindSpan && F) || K == eKindMirror) fn(SMaxOf<F>{});
      else fn(SAddSat<F>{});
      return true;
    case eModeShade: fn(SShade<F>{}); return true;
    case eModeTint: fn(STint<F>{}); return true;
    case eModeWhiten:
      if (a == kLevelFull) fn(SMaskSrc{Splat(M::kAll)});
      else if (a > 0) fn(SWhiten<F>{Splat((32 - a) << 11)});
      else fn(SFill{Splat(M::kAll)});
      return true;
    case eModeDarken:
      if (a == kLevelFull) fn(SMaskSrc{Splat(M::kAll)});
      else if (a > 0) fn(SDarken<F>{Splat(a << 11)});
      else fn(SFill{V8{}});
      return true;
    default: return false;
  }
}

// A copy, or the source's channels, also when the two spans overlap (rows of one buffer):
// overlapping spans go through memmove.
inline bool Overlap(const uint16_t* pDst, const uint16_t* pSrc, int32_t n) {
  const uintptr_t d = reinterpret_cast<uintptr_t>(pDst), s = reinterpret_cast<uintptr_t>(pSrc);
  const uintptr_t nBytes = static_cast<uintptr_t>(n) * 2;
  return d != s && d + nBytes > s && s + nBytes > d;
}
template <class Op>
inline void CopySpan(uint16_t* pDst, const uint16_t* pSrc, int32_t n, const Op& op) {
  if (Overlap(pDst, pSrc, n)) {
    std::memmove(pDst, pSrc, static_cast<size_t>(n) * 2);
    if (std::is_same<Op, SCopy>::value) return;
    pSrc = pDst;
  }
  RunFwdLong(pDst, SDirect{pSrc}, n, op);
}

// Unmirrored 16-bit span, modes 1..7 (0 in Span below).
template <int F>
__attribute__((noinline)) void SpanModes(uint16_t* pDst, const uint16_t* pSrc, int32_t n, int32_t nMode,
                                         int32_t nLevel) {
  WithOp<F, eKindSpan>(nMode, nLevel, [&](const auto& op) {
    if constexpr (std::is_same<std::decay_t<decltype(op)>, SMaskSrc>::value) CopySpan(pDst, pSrc, n, op);
    else RunFwd(pDst, SDirect{pSrc}, n, op);
  });
}

// Copies, the most common span, take a short path of their own.
template <int F>
void Span(uint16_t* pDst, const uint16_t* pSrc, int32_t n, int32_t nMode, int32_t nLevel) {
  if (n < 1) return;
  if (nMode != eModeCopy) SpanModes<F>(pDst, pSrc, n, nMode, nLevel);
  else if (pDst != pSrc) CopySpan(pDst, pSrc, n, SCopy{});
}

template <int F>
void SpanMirror(uint16_t* pDst, const uint16_t* pSrc, int32_t n, int32_t nMode, int32_t nLevel) {
  if (n < 1) return;
  WithOp<F, eKindMirror>(nMode, nLevel, [&](const auto& op) { RunRev(pDst, SDirect{pSrc}, n, op); });
}

template <int F, bool bMirror>
void PalSpan(uint16_t* pDst, const uint8_t* pSrc, int32_t n, int32_t nMode, int32_t nLevel,
             const uint16_t* pPal) {
  if (n < 1 || !pPal) return;
  const SPalette src{pSrc, pPal};
  WithOp<F, eKindPalette>(nMode, nLevel, [&](const auto& op) {
    if (bMirror) RunRev(pDst, src, n, op);
    else RunFwd(pDst, src, n, op);
  });
}

template <class T>
const T* SkipRows(const T* p, int32_t nRows) {
  for (int32_t k = 0; k < nRows; ++k) {
    uint32_t nRuns = *p++;
    for (uint32_t i = 0; i < nRuns; ++i) p += 2 + p[1];
  }
  return p;
}

// The rows of one mode. A run cut on the left of the screen starts nCutL pixels into its
// source; a mirrored run's first source pixel is its rightmost screen pixel, so there the
// cut on the right is the one skipped in the source.
template <bool bMirror, bool bClip, class T, class MakeSrc, class Op>
const T* RowsOf(const SRleRows& r, const T* p, const MakeSrc& src, const Op& op) {
  int32_t x = r.s_nX;
  for (int32_t k = 0; k < r.s_nRows; ++k, x += r.s_nShear) {
    uint16_t* const pRow = r.s_ppRows[k];
    uint32_t nRuns = *p++;
    if (!bClip) {
      uint16_t* d = pRow + x + (bMirror ? r.s_nW : 0);
      for (; nRuns; --nRuns) {
        const int32_t nSkip = p[0], n = p[1];
        p += 2;
        if (bMirror) {
          d -= nSkip + n;
          RunRev(d, src(p), n, op);
        } else {
          d += nSkip;
          RunFwd(d, src(p), n, op);
          d += n;
        }
        p += n;
      }
      continue;
    }
    // sx: the screen column where the next run starts (forward) or ends (mirrored, exclusive).
    int32_t sx = x + (bMirror ? r.s_nW : 0);
    for (; nRuns; --nRuns) {
      const int32_t nSkip = p[0], n = p[1];
      p += 2;
      int32_t s0;
      if (bMirror) s0 = sx -= nSkip + n;
      else s0 = sx += nSkip, sx += n;
      if (s0 >= r.s_nMin && s0 + n <= r.s_nMax) {
        if (bMirror) RunRev(pRow + s0, src(p), n, op);
        else RunFwd(pRow + s0, src(p), n, op);
      } else {
        const int32_t nCutL = s0 < r.s_nMin ? r.s_nMin - s0 : 0;
        const int32_t nCutR = s0 + n > r.s_nMax ? s0 + n - r.s_nMax : 0;
        const int32_t m = n - nCutL - nCutR;
        if (m > 0) {
          if (bMirror) RunRev(pRow + (s0 + nCutL), src(p + nCutR), m, op);
          else RunFwd(pRow + (s0 + nCutL), src(p + nCutL), m, op);
        }
      }
      p += n;
    }
  }
  return p;
}

template <class T, class MakeSrc, class Op>
const T* Rows(const SRleRows& r, const T* p, const MakeSrc& src, const Op& op) {
  if (r.s_bMirror) return r.s_bClip ? RowsOf<true, true>(r, p, src, op) : RowsOf<true, false>(r, p, src, op);
  return r.s_bClip ? RowsOf<false, true>(r, p, src, op) : RowsOf<false, false>(r, p, src, op);
}

template <int F>
const uint16_t* RleRows(const SRleRows& r, const uint16_t* p, int32_t nMode, int32_t nLevel) {
  if (!p || r.s_nRows <= 0) return p;
  const uint16_t* pEnd = nullptr;
  auto src = [](const uint16_t* q) { return SDirect{q}; };
  auto draw = [&](const auto& op) { pEnd = Rows(r, p, src, op); };
  const bool bDrawn =
      r.s_bMirror ? WithOp<F, eKindMirror>(nMode, nLevel, draw) : WithOp<F, eKindSpan>(nMode, nLevel, draw);
  return bDrawn ? pEnd : SkipRows(p, r.s_nRows);
}

template <int F>
const uint8_t* RleRows8(const SRleRows& r, const uint8_t* p, int32_t nMode, int32_t nLevel, const uint16_t* pPal) {
  if (!p || r.s_nRows <= 0) return p;
  if (!pPal) return SkipRows(p, r.s_nRows);
  const uint8_t* pEnd = nullptr;
  auto src = [pPal](const uint8_t* q) { return SPalette{q, pPal}; };
  const bool bDrawn = WithOp<F, eKindPalette>(nMode, nLevel, [&](const auto& op) { pEnd = Rows(r, p, src, op); });
  return bDrawn ? pEnd : SkipRows(p, r.s_nRows);
}

const SSpanSet g_aSets[2] = {
    {&Span<0>, &SpanMirror<0>, &PalSpan<0, false>, &PalSpan<0, true>, &RleRows<0>, &RleRows8<0>, &MakeColor555},
    {&Span<1>, &SpanMirror<1>, &PalSpan<1, false>, &PalSpan<1, true>, &RleRows<1>, &RleRows8<1>, &MakeColor565},
};

}  // namespace

const SSpanSet& GetSpanSet(int b565) { return g_aSets[b565 ? 1 : 0]; }
