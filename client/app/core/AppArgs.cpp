/*
 * Splits the client's command line into the fixed buffers of SAppArgs. Parse clears the record,
 * chooses a reading by the argument count and answers whether the start may go on, with CopyWord
 * doing the bounded copies. LaunchMode and TicketValid only read the filled record, so Parse has
 * to run before them.
 */
#include "AppArgs.h"

#include <cstdlib>
#include <cstring>

#ifndef Q7_DEVELOPER_SWITCH
#define Q7_DEVELOPER_SWITCH "/vorbinex"
#endif

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The two words of argument 1; false when the validity word's value is not 1.
bool ReadModeAndValidity(int32_t nArgc, const char* const* ppArgv, SAppArgs& out) {
  const char* p = nArgc > 1 ? ppArgv[1] : nullptr;
  p = AppArgs::CopyWord(out.s_szMode, sizeof out.s_szMode, p);
  AppArgs::CopyWord(out.s_szValid, sizeof out.s_szValid, p);
  return std::atoi(out.s_szValid) == 1;
}

}  // namespace

namespace AppArgs {

const char* DeveloperSwitch() { return Q7_DEVELOPER_SWITCH; }

const char* CopyWord(char* pDst, uint32_t nSize, const char* pSrc) {
  if (nSize == 0) return pSrc;
  pDst[0] = 0;
  if (!pSrc) return pSrc;
  while (*pSrc && IsSpace(*pSrc)) ++pSrc;
  uint32_t n = 0;
  // Bytes that do not fit are still stepped over, so the returned pointer stands after the whole
  // word and the next call cannot pick up its tail.
  for (; *pSrc && !IsSpace(*pSrc); ++pSrc)
    if (n + 1 < nSize) pDst[n++] = *pSrc;
  pDst[n] = 0;
  return pSrc;
}

int Parse(int32_t nArgc, const char* const* ppArgv, SAppArgs& out) {
  std::memset(&out, 0, sizeof out);
  if (nArgc == 6) {
    if (!ReadModeAndValidity(nArgc, ppArgv, out)) return 0;
    CopyWord(out.s_szUserId, sizeof out.s_szUserId, ppArgv[3]);
    CopyWord(out.s_szTicket, sizeof out.s_szTicket, ppArgv[5]);
    out.s_bTicketFlag = 1;
    return 1;
  }
  if (nArgc == 7) {
    CopyWord(out.s_szSwitch, sizeof out.s_szSwitch, ppArgv[6]);
    // A match returns before argument 1 is read, so the mode word stays empty and LaunchMode gives
    // 0.
    if (std::strcmp(out.s_szSwitch, DeveloperSwitch()) == 0) {
      out.s_bDeveloper = 1;
      CopyWord(out.s_szUserId, sizeof out.s_szUserId, ppArgv[3]);
      CopyWord(out.s_szTicket, sizeof out.s_szTicket, ppArgv[5]);
      return 1;
    }
    return ReadModeAndValidity(nArgc, ppArgv, out) ? 1 : 0;
  }
  return ReadModeAndValidity(nArgc, ppArgv, out) ? 1 : 0;
}

int32_t LaunchMode(const SAppArgs& args) { return std::atoi(args.s_szMode) != 0 ? 1 : 0; }

int32_t TicketValid(const SAppArgs& args) {
  return args.s_bTicketFlag && std::strlen(args.s_szTicket) == 24 ? 1 : 0;
}

}  // namespace AppArgs
