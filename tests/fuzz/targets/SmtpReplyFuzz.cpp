// Fuzz target of the SMTP reply reader: the first byte sets the size of the pieces the
// rest is fed in (as a socket might deliver it). Asserts: no sanitizer report; the kept
// text never exceeds its bound; a finished reply has a three-digit code and its first line
// starts with it; pieces after the end change nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SmtpReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) return 0;
  const size_t nPiece = 1 + pData[0] % 17;
  const char* p = reinterpret_cast<const char*>(pData + 1);
  size_t nLeft = nSize - 1;
  CSmtpReplyReader r;
  CSmtpReplyReader::EFeed e = CSmtpReplyReader::eMore;
  while (nLeft && e == CSmtpReplyReader::eMore) {
    size_t n = nLeft < nPiece ? nLeft : nPiece;
    size_t nUsed = 0;
    e = r.Feed(p, n, &nUsed);
    if (nUsed > n) std::abort();
    p += n;
    nLeft -= n;
  }
  if (r.Text().size() > CSmtpReplyReader::kMaxText) std::abort();
  if (e == CSmtpReplyReader::eDone) {
    if (r.Code() < 0 || r.Code() > 999 || r.Text().size() < 3) std::abort();
    if (std::atoi(r.Text().substr(0, 3).c_str()) != r.Code()) std::abort();
    const std::string strText = r.Text();
    if (r.Feed("250 more\r\n", 10) != CSmtpReplyReader::eDone || r.Text() != strText) std::abort();
  }
  return 0;
}
