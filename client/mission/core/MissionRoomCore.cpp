/*
 * Holds the state behind the room: the root window, the layout text it is built from, the services
 * and the word counters. Init creates the root, and until then Open, LoadBytes and Frame return at
 * once. Frame opens a new word budget, and TakeFrameWord draws on it for all windows together. The
 * statement operations read and write the player's data through m_Services and fall back to 0 or
 * to no action when the service is null.
 */
#include "MissionRoomCore.h"

#include <cstring>
#include <new>

#include "ErrLog.h"
#include "MissionHost.h"
#include "RoomData.h"
#include "ScriptData.h"
#include "ScriptReader.h"
#include "ScriptWindow.h"
#include "SessionData.h"
#include "ValueStore.h"

const char* MissionBoundName(uint32_t nBound) {
  switch (nBound) {
    case eMissionWordBudget: return "eMissionWordBudget";
    case eMissionFrameBudget: return "eMissionFrameBudget";
    default: return 0;
  }
}

CMissionRoomCore::CMissionRoomCore()
    : m_anComplete{0, 0}, m_anPlayable{0, 0}, m_bPause(0), m_pRoot(0), m_pLayout(0),
      m_Services{0, 0, 0, 0, 0, 0}, m_nBounds(0),
      m_nWordBudget(CScriptWindow::kWordsPerStep), m_nFrameBudget(CScriptWindow::kWordsPerFrame),
      m_nFrameWords(0), m_bFrameLogged(0) {}

CMissionRoomCore::~CMissionRoomCore() { Release(); }

int CMissionRoomCore::Init(const SMissionServices& services) {
  Release();
  m_pRoot = new (std::nothrow) CScriptWindow(0, "SYSTEM", 0, 0);
  if (!m_pRoot) return 0;
  m_pRoot->SetOwner(this);
  // Stored after Release, which clears the services along with the rest.
  m_Services = services;
  return 1;
}

// Brings back the constructed state except for the two budgets, which keep values set by
// SetWordBudget and SetFrameBudget across a new Init.
void CMissionRoomCore::Release() {
  // The procedures' readers borrow the layout text; they are never read after this.
  if (m_pLayout) {
    m_pLayout->Release();
    delete m_pLayout;
    m_pLayout = 0;
  }
  delete m_pRoot;
  m_pRoot = 0;
  m_Services = SMissionServices{0, 0, 0, 0, 0, 0};
  m_anComplete[0] = m_anComplete[1] = 0;
  m_anPlayable[0] = m_anPlayable[1] = 0;
  m_bPause = 0;
  m_nBounds = 0;
  m_nFrameWords = 0;
  m_bFrameLogged = 0;
}

void CMissionRoomCore::Open(const char* pName) {
  // The reader's existence marks the layout as built. It stays set even when the file could not be
  // read, so another attempt needs Release and Init first.
  if (!m_pRoot || m_pLayout) return;  // the layout is built once
  m_pLayout = new (std::nothrow) CScriptReader;
  if (!m_pLayout) return;
  m_pLayout->Open(pName);
  Build();
}

void CMissionRoomCore::LoadBytes(const uint8_t* pStored, int32_t nSize) {
  if (!m_pRoot || m_pLayout) return;
  m_pLayout = new (std::nothrow) CScriptReader;
  if (!m_pLayout) return;
  m_pLayout->LoadBytes(pStored, nSize);
  Build();
}

void CMissionRoomCore::Frame() {
  if (!m_pRoot) return;
  // Only the count starts anew; m_bFrameLogged stays, so a script that overruns in every frame is
  // reported once until Release.
  m_nFrameWords = 0;
  if (!m_bPause) {
    m_pRoot->GetScriptData()->AdvanceImages();
    m_pRoot->Process();
  }
  m_pRoot->Draw();
}

int32_t CMissionRoomCore::GetMoney() {
  return m_Services.s_pValueStore ? m_Services.s_pValueStore->Get(0) : 0;
}

void CMissionRoomCore::SubMoney(int32_t n) {
  if (m_Services.s_pValueStore) m_Services.s_pValueStore->Set(0, ScriptSub(GetMoney(), n));
}

int32_t CMissionRoomCore::GetLevel(int32_t nLine) {
  // The level table has the eight creature lines only.
  if (nLine < 0 || nLine > 7 || !m_Services.s_pHost) return 0;
  return m_Services.s_pHost->GetLevel(nLine);
}

int32_t CMissionRoomCore::GetTryAmount(int32_t i) {
  // A negative index arrives as a large unsigned one: -1 becomes 4294967295.
  return m_Services.s_pSessionData ? m_Services.s_pSessionData->GetStat(static_cast<uint32_t>(i)) : 0;
}

void CMissionRoomCore::SetTryAmount(int32_t i, int32_t v) {
  if (m_Services.s_pSessionData) m_Services.s_pSessionData->SetStat(static_cast<uint32_t>(i), v);
}

int32_t CMissionRoomCore::GetCharacter() {
  if (!m_Services.s_pSessionData) return 0;
  return static_cast<int32_t>(m_Services.s_pSessionData->Record().s_nCreatureLine);
}

// The session record is written first and keeps the new line even when there is no room data or no
// slot; the slot's copies follow only if it is found.
void CMissionRoomCore::SetCharacter(int32_t n) {
  // The battle indexes the creature lines with it: only 0..7 is taken.
  if (n < 0 || n > 7 || !m_Services.s_pSessionData) return;
  CSessionData::SRecord& rec = m_Services.s_pSessionData->Record();
  rec.s_nCreatureLine = static_cast<uint32_t>(n);
  rec.s_nValue0 = static_cast<uint32_t>(n);
  if (!m_Services.s_pRoomData) return;
  CRoomData::SSlot* pSlot = m_Services.s_pRoomData->GetSlot(rec.s_nOwnSlot);
  if (!pSlot) return;
  pSlot->s_nValue = static_cast<uint32_t>(n);
  const uint32_t nWord = static_cast<uint32_t>(n);
  // Copied as bytes because the target is not accessed as a 32-bit word, so its alignment does not
  // matter.
  std::memcpy(pSlot->s_aScreen1, &nWord, sizeof(nWord));  // the word after the line word
}

// Tests before counting, so the count never passes the budget: with a budget of 2, two calls give
// true and the third gives false.
bool CMissionRoomCore::TakeFrameWord() {
  if (IsFrameSpent()) return false;
  ++m_nFrameWords;
  return true;
}

// More than a query: the first call that finds the budget spent also reports the bound.
bool CMissionRoomCore::IsFrameSpent() {
  if (m_nFrameWords < m_nFrameBudget) return false;
  if (!m_bFrameLogged) {
    m_bFrameLogged = 1;
    ReportBound("CMissionRoomCore::Frame", eMissionFrameBudget);
  }
  return true;
}

void CMissionRoomCore::ReportBound(const char* pWhere, uint32_t nErr) {
  // Counted before the host is looked at, so GetBoundCount is right without a log too.
  ++m_nBounds;
  if (!m_Services.s_pHost) return;
  char szLine[256];
  Kestal::FormatFailNamed(szLine, static_cast<int>(sizeof(szLine)), Kestal::eFailInput, pWhere,
                          "script bound", MissionBoundName(nErr), nErr);
  m_Services.s_pHost->LogLine(szLine);
}
