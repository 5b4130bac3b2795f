/*
 * Carries a machine fault into C++ exception handling. CQ7Translator registers Translate with
 * CSehGuard for the current thread. On a fault the guard calls Translate, which rebuilds an
 * EXCEPTION_POINTERS and throws through TranslateStructuredException. The CQ7Exception constructor
 * copies the record and context and formats the message at once, so Log and GetCode later work
 * from the object's own copies. m_bSystem separates this form from the user-coded one.
 */
#include "Q7Exception.h"

#include <stdio.h>
#include <string.h>

#include "ErrorLog.h"
#include "SehGuard.h"

namespace {

const DWORD kDelayModuleNotFound = 0xC06D007E;
const DWORD kDelayProcNotFound = 0xC06D007F;

// Parameter 0 of an access violation is the kind of access, 0 for a read. A record without
// parameters also gives "read".
const char* ReadOrWrite(const EXCEPTION_RECORD& rcd) {
  return rcd.NumberParameters > 0 && rcd.ExceptionInformation[0] != 0 ? "write" : "read";
}

void* AccessAddress(const EXCEPTION_RECORD& rcd) {
  return rcd.NumberParameters > 1 ? reinterpret_cast<void*>(rcd.ExceptionInformation[1]) : 0;
}

const char* Text(const char* p) { return p ? p : ""; }

// Must not return: the guard ends the process if its translator does. The casts only fit the
// pointers to EXCEPTION_POINTERS, and the constructor just reads through them.
void Translate(const EXCEPTION_RECORD* pRecord, const CONTEXT* pContext) {
  EXCEPTION_POINTERS info;
  info.ExceptionRecord = const_cast<EXCEPTION_RECORD*>(pRecord);
  info.ContextRecord = const_cast<CONTEXT*>(pContext);
  TranslateStructuredException(pRecord->ExceptionCode, &info);
}

}  // namespace

CQ7Exception::CQ7Exception(const EXCEPTION_POINTERS* pInfo) {
  // Everything is zeroed first, so a null pInfo or a null member leaves code 0, which the default
  // case formats as Code=0x0.
  memset(&m_ExceptionRecord, 0, sizeof(m_ExceptionRecord));
  memset(&m_Context, 0, sizeof(m_Context));
  m_bSystem = 1;
  m_nUserCode = 0;
  m_pDelayLoadInfo = 0;
  memset(m_szMessage, 0, sizeof(m_szMessage));
  // A copy is needed because the guard keeps one fault block per thread and the next translated
  // fault overwrites it.
  if (pInfo && pInfo->ExceptionRecord) m_ExceptionRecord = *pInfo->ExceptionRecord;
  if (pInfo && pInfo->ContextRecord) m_Context = *pInfo->ContextRecord;
  const EXCEPTION_RECORD& rcd = m_ExceptionRecord;
  const size_t nMax = sizeof(m_szMessage) - 1;
  // msvcrt's formatter: its %p is the one the log readers know (upper-case, full width).
  switch (rcd.ExceptionCode) {
    case kDelayModuleNotFound:
    case kDelayProcNotFound:
      if (rcd.NumberParameters > 0) m_pDelayLoadInfo = reinterpret_cast<const DelayLoadInfo*>(rcd.ExceptionInformation[0]);
      if (!m_pDelayLoadInfo) {
        _snprintf(m_szMessage, nMax, "EXCEPTION : Code=0x%X Addr=0x%p", static_cast<unsigned>(rcd.ExceptionCode), rcd.ExceptionAddress);
      } else if (rcd.ExceptionCode == kDelayModuleNotFound) {
        _snprintf(m_szMessage, nMax, "%s \xC0\xBB \xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",  // %s 을 찾을 수 없습니다.
                  Text(m_pDelayLoadInfo->szDll));
      } else if (m_pDelayLoadInfo->dlp.fImportByName) {
        // szProcName and dwOrdinal share a union, so fImportByName has to be tested before either
        // is read.
        _snprintf(m_szMessage, nMax,
                  "\xC7\xD4\xBC\xF6 %s \xB8\xA6 %s \xBF\xA1\xBC\xAD \xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",  // 함수 %s 를 %s 에서 찾을 수 없습니다.
                  Text(m_pDelayLoadInfo->dlp.szProcName), Text(m_pDelayLoadInfo->szDll));
      } else {
        _snprintf(m_szMessage, nMax,
                  "\xBF\xC0\xB5\xF0\xB3\xCE %d \xB8\xA6 %s \xBF\xA1\xBC\xAD \xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",  // 오디널 %d 를 %s 에서 찾을 수 없습니다.
                  static_cast<int>(m_pDelayLoadInfo->dlp.dwOrdinal), Text(m_pDelayLoadInfo->szDll));
      }
      break;
    case EXCEPTION_ACCESS_VIOLATION:
      _snprintf(m_szMessage, nMax, "EXCEPTION_ACCESS_VIOLATION : Attempt to %s data at addr 0x%p", ReadOrWrite(rcd), AccessAddress(rcd));
      break;
    default:
      _snprintf(m_szMessage, nMax, "EXCEPTION : Code=0x%X Addr=0x%p", static_cast<unsigned>(rcd.ExceptionCode), rcd.ExceptionAddress);
      break;
  }
  // _snprintf writes no terminator when it cuts the text at nMax (511), so the last byte is kept
  // for it.
  m_szMessage[nMax] = 0;
}

CQ7Exception::CQ7Exception(int nUserCode) {
  memset(&m_ExceptionRecord, 0, sizeof(m_ExceptionRecord));
  memset(&m_Context, 0, sizeof(m_Context));
  m_bSystem = 0;
  m_nUserCode = nUserCode;
  m_pDelayLoadInfo = 0;
  memset(m_szMessage, 0, sizeof(m_szMessage));
  strcpy(m_szMessage, "User defined Software exception");
}

CQ7Exception::~CQ7Exception() {}

void CQ7Exception::Log(const char* pFileName) const {
  if (!m_bSystem) return;
  // The line break comes first and none follows, so the access violation detail below continues
  // the same log line.
  AppendErrorLog(pFileName, "\r\ncode=0x%X addr=0x%p ", static_cast<unsigned>(m_ExceptionRecord.ExceptionCode),
                 m_ExceptionRecord.ExceptionAddress);
  if (m_ExceptionRecord.ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
    AppendErrorLog(pFileName, "attempt to %s data at addr 0x%p", ReadOrWrite(m_ExceptionRecord), AccessAddress(m_ExceptionRecord));
}

DWORD CQ7Exception::GetCode() const {
  return m_bSystem ? m_ExceptionRecord.ExceptionCode : static_cast<DWORD>(m_nUserCode);
}

void TranslateStructuredException(unsigned, EXCEPTION_POINTERS* pInfo) {
  throw CQ7Exception(pInfo);
}

CQ7Translator::CQ7Translator() {
  m_pPrevious = reinterpret_cast<void*>(CSehGuard::SetThreadTranslator(&Translate));
}

CQ7Translator::~CQ7Translator() {
  // Translators nest like a stack: destroy them in reverse order and on the thread that made them.
  // A saved 0 leaves the thread without a translator.
  CSehGuard::SetThreadTranslator(reinterpret_cast<CSehGuard::PFNTRANSLATE>(m_pPrevious));
}
