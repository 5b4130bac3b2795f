/*
 * Turns UTF-8 script text into CP949 bytes and, unless plain output is asked for, inverts the bits
 * of each byte. WriteMissionScript refuses text with a NUL, then calls ToCp949, which has one body
 * for Windows and one for iconv. A failure returns false with a message in pError and leaves the
 * output empty.
 */
#include "MissionScriptWriter.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

#ifdef _WIN32
// UTF-8 to CP949 through the system's code pages (the Windows builds' demo data set).
bool ToCp949(const std::string& strUtf8, std::vector<char>* pOut, std::string* pError) {
  pOut->clear();
  if (strUtf8.empty()) return true;
  const int nIn = static_cast<int>(strUtf8.size());
  // This call only measures, and the second one fills the buffer. The flag makes malformed input
  // fail instead of being replaced.
  const int nWide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, strUtf8.data(), nIn, 0, 0);
  if (nWide <= 0) {
    *pError = "bad UTF-8";
    return false;
  }
  std::vector<wchar_t> vWide(static_cast<size_t>(nWide));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, strUtf8.data(), nIn, vWide.data(), nWide);
  // Set when a character had to be replaced by the default one. Best-fit look-alikes are turned
  // off, so they count as missing too.
  BOOL bDefault = FALSE;
  const int nOut = WideCharToMultiByte(949, WC_NO_BEST_FIT_CHARS, vWide.data(), nWide, 0, 0, 0, &bDefault);
  if (nOut > 0) {
    pOut->resize(static_cast<size_t>(nOut));
    WideCharToMultiByte(949, WC_NO_BEST_FIT_CHARS, vWide.data(), nWide, pOut->data(), nOut, 0, &bDefault);
  }
  if (nOut <= 0 || bDefault) {
    pOut->clear();
    *pError = "a character CP949 does not have";
    return false;
  }
  return true;
}
#else
bool ToCp949(const std::string& strUtf8, std::vector<char>* pOut, std::string* pError) {
  iconv_t cd = iconv_open("CP949", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    *pError = "iconv has no UTF-8 to CP949 conversion";
    return false;
  }
  // CP949 needs at most two bytes for a character, which takes at least one in UTF-8, so the
  // result fits in a single call.
  pOut->assign(strUtf8.size() * 2 + 16, 0);
  char* pIn = const_cast<char*>(strUtf8.data());
  size_t nIn = strUtf8.size();
  char* pDst = pOut->data();
  size_t nLeft = pOut->size();
  const size_t nRes = iconv(cd, &pIn, &nIn, &pDst, &nLeft);
  // Saved at once, because iconv_close may change errno.
  const int nErr = errno;
  iconv_close(cd);
  if (nRes == static_cast<size_t>(-1)) {
    // iconv leaves pIn at the character it could not convert.
    const size_t nAt = static_cast<size_t>(pIn - strUtf8.data());
    *pError = (nErr == EILSEQ ? "a character CP949 does not have, or bad UTF-8, at byte "
                              : "a cut UTF-8 character at byte ") + std::to_string(nAt);
    pOut->clear();
    return false;
  }
  pOut->resize(pOut->size() - nLeft);
  return true;
}
#endif

}  // namespace

bool WriteMissionScript(const std::string& strUtf8, std::vector<uint8_t>* pOut, std::string* pError,
                        bool bPlain) {
  pOut->clear();
  const size_t nNul = strUtf8.find('\0');
  if (nNul != std::string::npos) {
    *pError = "a NUL at byte " + std::to_string(nNul) + " would end the script there";
    return false;
  }
  std::vector<char> vOut;
  if (!ToCp949(strUtf8, &vOut, pError)) return false;
  // Inversion keeps the length and undoes itself: 0x41 becomes 0xBE, and inverting that gives 0x41
  // back.
  pOut->resize(vOut.size());
  for (size_t i = 0; i < vOut.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(vOut[i]);
    (*pOut)[i] = bPlain ? b : static_cast<uint8_t>(~b);
  }
  return true;
}
