/*
 * Translates key presses into shortcut codes for the current screen. SetScene picks a detect
 * routine and Poll runs it, returning one code or 0. Four screens share the Ctrl+letter routine,
 * each with its own table and latches, while battle has its own routine for function keys, Alt and
 * Esc. A latch holds a key back after it has fired until the release rule of that screen is met.
 */
#include "SceneShortcut.h"

#include <cstring>

#include "InputMgr.h"

namespace {

typedef CSceneShortcut::SShortcut SShortcut;

// Letters by scan code.
enum : uint8_t { Q = 16, E = 18, R = 19, I = 23, O = 24, A = 30, S = 31, D = 32, F = 33, G = 34, H = 35,
                 X = 45, C = 46, B = 48, N = 49 };

// Table order is priority: when several keys go down in the same tick, the earliest entry is
// reported first.
const SShortcut kServerSelect[] = {{R, 1}, {N, 2}, {X, 32}};
const SShortcut kInformation[] = {{N, 3}, {R, 4}, {O, 5}, {X, 32}};
const SShortcut kWaitingRoom[] = {{R, 6}, {F, 7}, {Q, 8}, {I, 9}, {X, 32}};
const SShortcut kRoom[] = {{A, 11}, {B, 12}, {C, 13}, {D, 14}, {E, 15}, {F, 16},
                           {G, 17}, {H, 18}, {R, 19}, {I, 9},  {S, 20}, {X, 32}};
// Battle: function keys by number (tested as IsF3 and its siblings), then Alt and Esc.
struct SFKeyShortcut {
  uint8_t s_nFKey;
  uint8_t s_nCode;
};
const SFKeyShortcut kBattleF[] = {{3, 21}, {4, 22}, {5, 23}, {7, 24}, {8, 25}, {9, 26}, {10, 27}, {11, 28}, {12, 29}};
const uint8_t kCodeAlt = 30;
const uint8_t kCodeEsc = 31;

template <typename T, uint32_t N>
constexpr uint32_t Count(const T (&)[N]) { return N; }

const uint32_t kBattleFCount = Count(kBattleF);

}  // namespace

CSceneShortcut::CSceneShortcut() : m_pInput(0), m_pfnDetect(0) { Init(0); }

void CSceneShortcut::Init(CInputMgr* pInput) {
  // The detect routine chosen by SetScene is left alone; only the manager and the latches are set
  // anew.
  m_pInput = pInput;
  memset(m_bLatch3, 0, sizeof(m_bLatch3));
  memset(m_bLatch4, 0, sizeof(m_bLatch4));
  memset(m_bLatch6, 0, sizeof(m_bLatch6));
  memset(m_bLatch7, 0, sizeof(m_bLatch7));
  memset(m_bLatch8, 0, sizeof(m_bLatch8));
}

void CSceneShortcut::SetScene(int nKind) {
  switch (nKind) {
    case 3: m_pfnDetect = &CSceneShortcut::DetectServerSelect; break;
    case 4: m_pfnDetect = &CSceneShortcut::DetectInformation; break;
    case 6: m_pfnDetect = &CSceneShortcut::DetectWaitingRoom; break;
    case 7: m_pfnDetect = &CSceneShortcut::DetectRoom; break;
    case 8: m_pfnDetect = &CSceneShortcut::DetectBattle; break;
    default: break;  // screens without shortcuts of their own keep the last set
  }
}

int CSceneShortcut::Poll() {
  if (!m_pfnDetect || !m_pInput) return 0;
  return (this->*m_pfnDetect)();
}

int CSceneShortcut::DetectServerSelect() {
  // The checks for all five tables are gathered here; a table that grows without its latch array
  // stops the build.
  static_assert(Count(kServerSelect) == sizeof(m_bLatch3) / sizeof(uint32_t), "one latch per shortcut");
  static_assert(Count(kInformation) == sizeof(m_bLatch4) / sizeof(uint32_t), "one latch per shortcut");
  static_assert(Count(kWaitingRoom) == sizeof(m_bLatch6) / sizeof(uint32_t), "one latch per shortcut");
  static_assert(Count(kRoom) == sizeof(m_bLatch7) / sizeof(uint32_t), "one latch per shortcut");
  // The two extra latches belong to Alt and Esc.
  static_assert(Count(kBattleF) + 2 == sizeof(m_bLatch8) / sizeof(uint32_t), "one latch per shortcut");
  return DetectCtrlLetters(kServerSelect, Count(kServerSelect), m_bLatch3, 0);
}

int CSceneShortcut::DetectInformation() { return DetectCtrlLetters(kInformation, Count(kInformation), m_bLatch4, 0); }

int CSceneShortcut::DetectWaitingRoom() { return DetectCtrlLetters(kWaitingRoom, Count(kWaitingRoom), m_bLatch6, 0); }

// The last argument makes this screen wait for Ctrl to be released as well before a letter can
// fire again.
int CSceneShortcut::DetectRoom() { return DetectCtrlLetters(kRoom, Count(kRoom), m_bLatch7, 1); }

int CSceneShortcut::DetectCtrlLetters(const SShortcut* pTable, uint32_t nCount, uint32_t* pLatches,
                                      int bNeedCtrlUp) {
  const int bCtrl = m_pInput->IsCtrl();
  // Normally letting go of the letter is enough: tapping R twice with Ctrl held gives 6 twice in
  // the waiting room. With bNeedCtrlUp both must be up, so in the room the same taps give 19 once.
  for (uint32_t i = 0; i < nCount; ++i)
    if (!m_pInput->IsKey(pTable[i].s_nScan) && !(bNeedCtrlUp && bCtrl)) pLatches[i] = 0;
  if (!bCtrl) return 0;
  for (uint32_t i = 0; i < nCount; ++i) {
    if (pLatches[i] || !m_pInput->IsKey(pTable[i].s_nScan)) continue;
    pLatches[i] = 1;
    // Returning at once leaves the other pressed keys unlatched, so they are reported on later
    // polls if still held with Ctrl.
    return pTable[i].s_nCode;
  }
  return 0;
}

// Latches 0 to 8 follow the order of kBattleF, 9 is Alt and 10 is Esc. All releases are handled
// before any press, because the first press found ends the call.
int CSceneShortcut::DetectBattle() {
  for (uint32_t i = 0; i < kBattleFCount; ++i)
    if (!m_pInput->IsFKey(kBattleF[i].s_nFKey)) m_bLatch8[i] = 0;
  if (!m_pInput->IsAlt()) m_bLatch8[kBattleFCount] = 0;
  if (!m_pInput->IsKey(kScanEsc)) m_bLatch8[kBattleFCount + 1] = 0;

  for (uint32_t i = 0; i < kBattleFCount; ++i) {
    if (m_bLatch8[i] || !m_pInput->IsFKey(kBattleF[i].s_nFKey)) continue;
    m_bLatch8[i] = 1;
    return kBattleF[i].s_nCode;
  }
  // Reached only when no function key fired: F3 and Alt pressed together give 21 now and 30 on the
  // next poll if Alt is still down.
  if (!m_bLatch8[kBattleFCount] && m_pInput->IsAlt()) {
    m_bLatch8[kBattleFCount] = 1;
    return kCodeAlt;
  }
  if (!m_bLatch8[kBattleFCount + 1] && m_pInput->IsKey(kScanEsc)) {
    m_bLatch8[kBattleFCount + 1] = 1;
    return kCodeEsc;
  }
  return 0;
}
