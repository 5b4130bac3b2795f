/*
 * Reads a sprite set from disk, checks it and brings pixels and palette into the display's format.
 * In Load, ReadWhole fetches the bytes, m_Data parses and converts them, the stored name is
 * compared, then Convert may rewrite the file through ReplaceWhole before the palette and sound
 * are made. The target format, box owner, log hook and injected fault are file-level state shared
 * by every CDmsFile, so SetTarget has to run before Load, LoadMemory or LoadPalette. A failed
 * rewrite does not fail the load.
 */
#include "DmsFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "AppSys.h"
#include "Assert.h"
#include "DataRoot.h"
#include "Display.h"
#include "DxSound.h"
#include "ErrLog.h"
#include "ErrorList.h"

namespace {

HWND g_hOwner = nullptr;
int g_nTarget = -1;  // no display yet
uint8_t g_bAssertIgnored = 0;
CDmsFile::LogHook g_pLogHook = nullptr;
void* g_pLogCtx = nullptr;
bool g_bEnvLogged = false;
EDmsRewriteStep g_eFaultStep = eRewriteNone;
uint32_t g_nFaultErr = 0;

const char kFileError[] = "\xC6\xC4\xC0\xCF\xBF\xA1 \xB9\xAE\xC1\xA6\xB0\xA1 \xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.\n"
                          "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBB \xB4\xD9\xBD\xC3 \xBC\xB3\xC4\xA1 \xC7\xCF\xBD\xC3\xB1\xE2 "
                          "\xB9\xD9\xB6\xF8\xB4\xCF\xB4\xD9.";

// Loading before the display said its format is the caller's bug: nothing is guessed.
bool HasTarget() {
  if (g_nTarget >= 0) return true;
  if (!g_bAssertIgnored) Assert(0, __FILE__, __LINE__, "sprite set loaded before CDmsFile::SetTarget", &g_bAssertIgnored);
  return false;
}

void LogFail(Kestal::EFailKind eKind, const char* pWhere, const char* pCall, uint32_t nErr) {
  // A folder that cannot be written fails for every set in it: its first failure tells it.
  if (eKind == Kestal::eFailEnv) {
    // Environment failures after the first are dropped until SetLogHook clears the flag; input
    // failures are logged each time.
    if (g_bEnvLogged) return;
    g_bEnvLogged = true;
  }
  char szLine[256];
  Kestal::FormatFail(szLine, sizeof(szLine), eKind, pWhere, pCall, nErr);
  if (g_pLogHook) {
    g_pLogHook(g_pLogCtx, szLine);
  } else {
    OutputDebugStringA(szLine);
    OutputDebugStringA("\n");
  }
}

// The system's error of a failed call, or the injected one for that step (0: none).
uint32_t Injected(EDmsRewriteStep eStep) { return g_eFaultStep == eStep ? g_nFaultErr : 0; }
// Must run right after the failed call, before another one changes the thread's error. The
// fallback keeps a failure from being returned as 0, which the callers read as success.
uint32_t LastError(uint32_t nFallback) {
  const DWORD n = GetLastError();
  return n ? n : nFallback;
}

// Whole file; 0, or the error of the call that failed (*ppCall names it).
uint32_t ReadWhole(const std::string& path, std::vector<uint8_t>& v, const char** ppCall) {
  v.clear();
  *ppCall = "CreateFileA";
  // Sharing for writing lets the open succeed while another handle is writing the file, so its
  // size may change during the loop below.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastError(ERROR_FILE_NOT_FOUND);
  uint32_t nErr = 0;
  LARGE_INTEGER nSize;
  *ppCall = "GetFileSizeEx";
  if (!GetFileSizeEx(h, &nSize)) {
    nErr = LastError(ERROR_READ_FAULT);
  } else if (nSize.QuadPart > 0x40000000) {  // far above any set; refused before allocating
    nErr = ERROR_NOT_ENOUGH_MEMORY;
  } else {
    try {
      v.resize(size_t(nSize.QuadPart));
    } catch (const std::bad_alloc&) {
      nErr = ERROR_NOT_ENOUGH_MEMORY;
    }
    *ppCall = "ReadFile";
    size_t nAt = 0;
    // Reads at most 1 MiB at a time: a file of 2.5 MiB takes at least three rounds. A read of no
    // bytes cuts v to what arrived, which also ends the loop.
    while (!nErr && nAt < v.size()) {
      DWORD nDone = 0;
      const DWORD nWant = DWORD(std::min<size_t>(v.size() - nAt, 1u << 20));
      if (!ReadFile(h, v.data() + nAt, nWant, &nDone, nullptr)) nErr = LastError(ERROR_READ_FAULT);
      else if (nDone == 0) v.resize(nAt);  // the file shrank meanwhile
      nAt += nDone;
    }
  }
  CloseHandle(h);
  if (nErr) std::vector<uint8_t>().swap(v);
  return nErr;
}

// The bytes as path's new content: written to path + ".tmp" in the same folder, flushed,
// then moved over path, so the original stays whole until the new file is complete. 0, or
// the error of the call that failed (*ppCall names it); the temporary file is gone then.
uint32_t ReplaceWhole(const std::string& path, const std::vector<uint8_t>& v, const char** ppCall) {
  const std::string tmp = path + ".tmp";
  *ppCall = "CreateFileA";
  uint32_t nErr = Injected(eRewriteCreate);
  // CREATE_ALWAYS empties a temporary file left by an interrupted run; share mode 0 keeps others
  // out while it is written.
  HANDLE h = nErr ? INVALID_HANDLE_VALUE
                  : CreateFileA(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nErr ? nErr : LastError(ERROR_ACCESS_DENIED);
  *ppCall = "WriteFile";
  nErr = Injected(eRewriteWrite);
  for (size_t nAt = 0; !nErr && nAt < v.size();) {
    DWORD nDone = 0;
    const DWORD nWant = DWORD(std::min<size_t>(v.size() - nAt, 1u << 20));
    // No progress counts as an error, or the loop would never end.
    if (!WriteFile(h, v.data() + nAt, nWant, &nDone, nullptr) || nDone == 0) nErr = LastError(ERROR_WRITE_FAULT);
    nAt += nDone;
  }
  if (!nErr) {
    *ppCall = "FlushFileBuffers";
    nErr = Injected(eRewriteFlush);
    if (!nErr && !FlushFileBuffers(h)) nErr = LastError(ERROR_WRITE_FAULT);
  }
  // Closed before the move, because a file opened without delete sharing cannot be renamed.
  CloseHandle(h);
  if (!nErr) {
    *ppCall = "MoveFileExA";
    nErr = Injected(eRewriteMove);
    if (!nErr && !MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      nErr = LastError(ERROR_ACCESS_DENIED);
  }
  if (nErr) DeleteFileA(tmp.c_str());
  return nErr;
}

// Copied with memcpy because the byte block promises no alignment for the field; data shorter than
// a header gives 0.
uint16_t StoredFormat(const std::vector<uint8_t>& v) {
  uint16_t n = 0;
  if (v.size() >= sizeof(SDmsHeader)) std::memcpy(&n, v.data() + offsetof(SDmsHeader, s_nFormat), sizeof(n));
  return n;
}

}  // namespace

CDmsFile::CDmsFile() : m_Data(), m_apSlots(), m_pSound(nullptr) {}

CDmsFile::~CDmsFile() { Release(); }

void CDmsFile::SetTarget(const CDisplay& display) { SetTarget(display.GetWindow(), display.Is565()); }

void CDmsFile::SetTarget(HWND hOwner, int b565) {
  g_hOwner = hOwner;
  // Stores just -1, 0 or 1, since Load compares with 0 and 1 exactly: 5 becomes 1, -3 becomes -1.
  g_nTarget = b565 < 0 ? -1 : (b565 ? 1 : 0);
}

int CDmsFile::TargetIs565() { return g_nTarget; }

HWND CDmsFile::Owner() { return g_hOwner; }

void CDmsFile::SetLogHook(LogHook pHook, void* pCtx) {
  g_pLogHook = pHook;
  g_pLogCtx = pCtx;
  g_bEnvLogged = false;
}

void CDmsFile::InjectRewriteFault(EDmsRewriteStep eStep, uint32_t nErr) {
  g_eFaultStep = eStep;
  // Injected returns 0 for no fault, so a zero code is replaced.
  g_nFaultErr = nErr ? nErr : ERROR_ACCESS_DENIED;
}

int CDmsFile::ConvertTo555(const char* pPath) { return Convert(pPath, 0, "CDmsFile::ConvertTo555"); }

int CDmsFile::ConvertTo565(const char* pPath) { return Convert(pPath, 1, "CDmsFile::ConvertTo565"); }

int CDmsFile::Convert(const char* pPath, int b565, const char* pWhere) {
  if (!pPath || !pPath[0]) {
    LogFail(Kestal::eFailInput, pWhere, "path", Kestal::eErrArg1);
    return 0;
  }
  std::vector<uint8_t> v;
  const char* pCall = "";
  uint32_t nErr = ReadWhole(pPath, v, &pCall);
  if (nErr) {
    LogFail(Kestal::eFailEnv, pWhere, pCall, nErr);
    return 0;
  }
  const uint16_t nWant = b565 ? uint16_t(eDmsRgb565) : uint16_t(eDmsRgb555);
  // Taken before ConvertDmsImage works on v in place, after which the original format may no
  // longer be there to read.
  const uint16_t nStored = StoredFormat(v);
  // Runs even when the format already matches, so a damaged file returns 0 instead of passing as
  // converted.
  if (ConvertDmsImage(v.data(), v.size(), b565) != eDmsOk) {
    LogFail(Kestal::eFailInput, pWhere, "ConvertDmsImage", Kestal::eErrArg1);
    return 0;
  }
  if (nStored == nWant) return 1;
  nErr = ReplaceWhole(pPath, v, &pCall);
  if (nErr) {
    LogFail(Kestal::eFailEnv, pWhere, pCall, nErr);
    return 0;
  }
  return 1;
}

int CDmsFile::Fail(const char* pText, const char* pCaption) {
  Release();
  AppMessageBox(g_hOwner, pText, pCaption, MB_OK);
  return 0;
}

int CDmsFile::Load(const char* pName, const char* pFolder) {
  Release();
  if (!HasTarget()) return 0;
  if (!pName) pName = "";
  if (!pFolder) pFolder = "";
  const std::string path = DataRoot::Join(std::string("kor\\") + pFolder + pName);
  std::vector<uint8_t> v;
  const char* pCall = "";
  if (ReadWhole(path, v, &pCall) != 0) {
    const std::string text = std::string("File Open Error - ") + pFolder + pName;
    return Fail(text.c_str(), kFileError);
  }
  // The set is brought into the display's format in memory whatever the disk allows.
  if (m_Data.Parse(v.data(), v.size(), g_nTarget) != eDmsOk) {
    const std::string text = std::string("File Data Error - ") + pFolder + pName;
    return Fail(text.c_str(), kFileError);
  }
  // Letter case is ignored: a stored HERO.DMS matches a request for hero.dms.
  if (lstrcmpiA(m_Data.Header().s_szName, pName) != 0) return Fail(path.c_str(), "File Name Error");
  // Rewritten once, so later loads read the display's format straight away; a folder that
  // cannot be written keeps the original, and this load stands on the memory copy.
  const uint16_t nStored = StoredFormat(v);
  // Convert reads the file from disk again and its result is ignored, so m_Data is untouched
  // either way. A stored format that is neither of the two is left alone.
  if (nStored == eDmsRgb555 && g_nTarget == 1) ConvertTo565(path.c_str());
  else if (nStored == eDmsRgb565 && g_nTarget == 0) ConvertTo555(path.c_str());
  if (m_Data.RawPalette()) {
    m_apSlots[0] = new uint16_t[256];
    ConvertPalette(m_Data.RawPalette(), g_nTarget, m_apSlots[0]);
  }
  if (m_Data.Header().s_szSound[0]) {
    const std::string wave = DataRoot::Join(std::string("kor\\") + pFolder + m_Data.Header().s_szSound);
    // The buffer is not tested: a set whose sound is null still loads, and CSpriteAni::PlaySound
    // skips it.
    m_pSound = LoadWaveBuffer(wave.c_str());
  }
  return 1;
}

int CDmsFile::LoadMemory(const uint8_t* pData, size_t nSize) {
  Release();
  if (!HasTarget()) return 0;
  // Load passes the display's format here; -1 is passed instead because these pixels are already
  // in it. The palette is still converted, no box is shown, and a sound named in the header is not
  // loaded.
  if (m_Data.Parse(pData, nSize, -1) != eDmsOk) return 0;
  if (m_Data.RawPalette()) {
    m_apSlots[0] = new uint16_t[256];
    ConvertPalette(m_Data.RawPalette(), g_nTarget, m_apSlots[0]);
  }
  return 1;
}

void CDmsFile::Release() {
  m_Data.Release();
  for (uint16_t*& p : m_apSlots) {
    delete[] p;
    p = nullptr;
  }
  if (m_pSound) m_pSound->Release();
  m_pSound = nullptr;
}

void CDmsFile::PutSlot(int i, uint16_t* pPalette) {
  // An index outside 0 to 7 leaves ownership with the caller.
  if (i < 0 || i >= kPaletteSlots) return;
  // Putting back the pointer the slot already holds must not free it. Otherwise the old array is
  // gone, and pointers taken earlier from Palette or GetSlot die with it.
  if (m_apSlots[i] != pPalette) delete[] m_apSlots[i];
  m_apSlots[i] = pPalette;
}

uint16_t* CDmsFile::LoadPalette(const char* pName) {
  if (!HasTarget()) return nullptr;
  if (!pName) pName = "";
  std::vector<uint8_t> v;
  const char* pCall = "";
  if (ReadWhole(std::string("kor\\") + pName, v, &pCall) != 0 || v.size() < kDmsPaletteBytes) {
    AppMessageBox(g_hOwner, pName, "Palette File Read Error", MB_OK);
    return nullptr;
  }
  // Allocated with new[], so the caller can free it with delete[] or hand it to PutSlot.
  uint16_t* p = new uint16_t[256];
  ConvertPalette(v.data(), g_nTarget, p);
  return p;
}
