// Fuzz target of the MIME builder: the input is split at 0xFF bytes into a subject, up to
// three text parts and up to two attachments (each part's first byte picks its encoding),
// then the message is built as it follows DATA. Asserts: no sanitizer report; the data
// ends with the one terminating lone dot and no other line of it, whichever of CR LF, CR
// or LF a server takes as a line end, is a lone dot; every line end of the data is CR LF.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FakeMailSystem.h"
#include "SmtpMessage.h"

namespace {

std::vector<std::string> Pieces(const uint8_t* pData, size_t nSize) {
  std::vector<std::string> v(1);
  for (size_t i = 0; i < nSize; ++i) {
    if (pData[i] == 0xFF) {
      v.emplace_back();
    } else {
      v.back() += static_cast<char>(pData[i]);
    }
  }
  return v;
}

// The encoding a piece asks for and the rest of it.
int32_t TakeEncoding(std::string& s) {
  if (s.empty()) return eEncAuto;
  const int32_t n = static_cast<unsigned char>(s[0]) % 5;
  s.erase(0, 1);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  std::vector<std::string> v = Pieces(pData, nSize);
  CFakeMailSystem sys;
  CSmtpMessage m(&sys);
  m.m_From = SMailAddress("player@mail.test", 0);
  m.m_To = SMailAddress("player@mail.test", 0);
  m.SetSubject(v[0].c_str());
  for (size_t i = 1; i < v.size() && i <= 5; ++i) {
    std::string s = v[i];
    const int32_t nEncoding = TakeEncoding(s);
    if (i <= 3) {
      m.m_vText.push_back(CSmtpTextPart(s.c_str(), "text/plain", "euc_kr", nEncoding));
    } else {
      const std::string strPath = "file" + std::to_string(i) + ".txt";
      sys.m_Files[strPath] = s;
      m.m_vFiles.push_back(CSmtpFilePart(strPath.c_str(), 0, 0, 0, "iso-8859-1", nEncoding));
    }
  }
  std::string strData;
  m.BuildData(strData);
  const std::string kEnd = "\r\n.\r\n";
  if (strData.size() < kEnd.size() || strData.compare(strData.size() - kEnd.size(), kEnd.size(), kEnd) != 0) {
    std::abort();
  }
  const std::string strBody = strData.substr(0, strData.size() - 3);  // up to the terminator's dot
  size_t nStart = 0;
  for (size_t i = 0; i <= strBody.size(); ++i) {
    if (i == strBody.size() || strBody[i] == '\r' || strBody[i] == '\n') {
      if (i - nStart == 1 && strBody[nStart] == '.') std::abort();
      nStart = i + 1;
    }
    if (i < strBody.size() && strBody[i] == '\n' && (i == 0 || strBody[i - 1] != '\r')) std::abort();
    if (i < strBody.size() && strBody[i] == '\r' && (i + 1 >= strBody.size() || strBody[i + 1] != '\n')) {
      std::abort();
    }
  }
  return 0;
}
