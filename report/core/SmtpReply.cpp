#include "SmtpReply.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void CSmtpReplyReader::Reset() {
  m_strLine.clear();
  m_strText.clear();
  m_nLines = 0;
  m_nCode = 0;
  m_eState = eMore;
}

CSmtpReplyReader::EFeed CSmtpReplyReader::EndLine() {
  // The CR of the CR LF; a bare LF ends a line as well.
  if (!m_strLine.empty() && m_strLine.back() == '\r') {
    m_strLine.pop_back();
  }
  const std::string& s = m_strLine;
  if (s.size() < 3 || !IsDigit(s[0]) || !IsDigit(s[1]) || !IsDigit(s[2]) || (s.size() > 3 && s[3] != ' ' && s[3] != '-')) {
    return eFailed;
  }
  int nCode = (s[0] - '0') * 100 + (s[1] - '0') * 10 + (s[2] - '0');
  if (m_strText.empty()) {
    m_nCode = nCode;  // the first line's (000 included)
  } else if (nCode != m_nCode) {
    return eFailed;  // every line of one reply carries the same code
  }
  if (++m_nLines > kMaxLines) {
    return eFailed;  // a reply that never ends
  }
  if (!m_strText.empty()) {
    m_strText += "\r\n";
  }
  m_strText += s;
  if (m_strText.size() > kMaxText) {
    m_strText.resize(kMaxText);
  }
  bool bLast = s.size() == 3 || s[3] == ' ';
  m_strLine.clear();
  return bLast ? eDone : eMore;
}

CSmtpReplyReader::EFeed CSmtpReplyReader::Feed(const char* pBytes, size_t nLen, size_t* pUsed) {
  size_t i = 0;
  while (m_eState == eMore && i < nLen) {
    char c = pBytes[i++];
    if (c == '\n') {
      m_eState = EndLine();
    } else if (c == '\0' || m_strLine.size() + 2 > kMaxLine) {
      m_eState = eFailed;  // no reply line holds a NUL or runs this long
    } else {
      m_strLine += c;
    }
  }
  if (pUsed) {
    *pUsed = i;
  }
  return m_eState;
}
