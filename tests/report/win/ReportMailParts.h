// Test helper: finds an attachment in a received mail by its file name and decodes its
// base64 body.
#ifndef Q7_TESTS_REPORT_REPORTMAILPARTS_H
#define Q7_TESTS_REPORT_REPORTMAILPARTS_H

#include <string>

#include "Encoder.h"

// The decoded bytes of the base64 part whose filename is strName; empty when none.
inline std::string DecodedAttachment(const std::string& strMail, const std::string& strName) {
  size_t n = strMail.find("filename=\"" + strName + "\"");
  if (n == std::string::npos || strMail.rfind("base64", n) == std::string::npos) {
    return std::string();
  }
  size_t nBody = strMail.find("\r\n\r\n", n);
  size_t nEnd = strMail.find("\r\n--", nBody + 4);
  if (nBody == std::string::npos || nEnd == std::string::npos) {
    return std::string();
  }
  std::string strB64 = strMail.substr(nBody + 4, nEnd - nBody - 4);
  CBase64 b;
  b.Decode(strB64.c_str());
  // Padding decodes to zero bytes that are not part of the data.
  size_t nLen = b.DecodedLength();
  size_t nPad = 0;
  while (!strB64.empty() && strB64.back() == '=') {
    strB64.pop_back();
    ++nPad;
  }
  return std::string(reinterpret_cast<const char*>(b.DecodedData()), nLen - nPad);
}

#endif
