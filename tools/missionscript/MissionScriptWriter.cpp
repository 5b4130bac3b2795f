#include "MissionScriptWriter.h"

#include <iconv.h>

#include <cerrno>

bool WriteMissionScript(const std::string& strUtf8, std::vector<uint8_t>* pOut, std::string* pError,
                        bool bPlain) {
  pOut->clear();
  const size_t nNul = strUtf8.find('\0');
  if (nNul != std::string::npos) {
    *pError = "a NUL at byte " + std::to_string(nNul) + " would end the script there";
    return false;
  }
  iconv_t cd = iconv_open("CP949", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    *pError = "iconv has no UTF-8 to CP949 conversion";
    return false;
  }
  std::vector<char> vOut(strUtf8.size() * 2 + 16);
  char* pIn = const_cast<char*>(strUtf8.data());
  size_t nIn = strUtf8.size();
  char* pDst = vOut.data();
  size_t nLeft = vOut.size();
  const size_t nRes = iconv(cd, &pIn, &nIn, &pDst, &nLeft);
  const int nErr = errno;
  iconv_close(cd);
  if (nRes == static_cast<size_t>(-1)) {
    const size_t nAt = static_cast<size_t>(pIn - strUtf8.data());
    *pError = (nErr == EILSEQ ? "a character CP949 does not have, or bad UTF-8, at byte "
                              : "a cut UTF-8 character at byte ") + std::to_string(nAt);
    return false;
  }
  const size_t nBytes = vOut.size() - nLeft;
  pOut->resize(nBytes);
  for (size_t i = 0; i < nBytes; ++i) {
    const uint8_t b = static_cast<uint8_t>(vOut[i]);
    (*pOut)[i] = bPlain ? b : static_cast<uint8_t>(~b);
  }
  return true;
}
