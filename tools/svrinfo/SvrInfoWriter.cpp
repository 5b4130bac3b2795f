/*
 * Collects the server list as text in m_strText and writes it out in one go. AddComment and
 * AddServer check the finished line before passing it to AddRaw, the one place that appends, so a
 * refused line changes nothing. AddRaw adds the CR LF itself, and callers pass lines without it.
 */
#include "SvrInfoWriter.h"

#include <cstdio>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
// A std::string can carry a zero byte inside, where C string handling would end the line, so it
// counts as a line end.
bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == 0; }

bool HasLineEnd(const std::string& s) {
  for (char c : s)
    if (IsLineEnd(c)) return true;
  return false;
}

// The reader splits the host at the first blank and keeps 63 bytes of it.
bool IsGoodHost(const std::string& s) {
  if (s.empty() || s.size() > CSvrInfoWriter::kMaxHost) return false;
  for (char c : s)
    if (IsBlank(c) || IsLineEnd(c)) return false;
  return true;
}

// The reader skips the blanks before the name and ends it at the line end.
bool IsGoodName(const std::string& s) { return !s.empty() && !IsBlank(s[0]) && !HasLineEnd(s); }

}  // namespace

ESvrInfoField CSvrInfoWriter::AddComment(const std::string& strText) {
  if (HasLineEnd(strText)) return eSvrInfoBadComment;
  const std::string strLine = "# " + strText;
  if (strLine.size() > kMaxLine) return eSvrInfoLineTooLong;
  AddRaw(strLine);
  return eSvrInfoOk;
}

ESvrInfoField CSvrInfoWriter::AddServer(int32_t nId, int32_t nType, int32_t nValue, const std::string& strHost,
                                        const std::string& strName) {
  if (!IsGoodHost(strHost)) return eSvrInfoBadHost;
  if (!IsGoodName(strName)) return eSvrInfoBadName;
  const std::string strLine =
      std::to_string(nId) + " " + std::to_string(nType) + " " + std::to_string(nValue) + " " + strHost + " " + strName;
  // The limit leaves out the CR LF, which AddRaw adds later: 1023 characters pass, 1024 are
  // refused.
  if (strLine.size() > kMaxLine) return eSvrInfoLineTooLong;
  AddRaw(strLine);
  return eSvrInfoOk;
}

void CSvrInfoWriter::AddRaw(const std::string& strLine) { m_strText += strLine + "\r\n"; }

void CSvrInfoWriter::SetDemo() {
  AddComment("id type value host name");
  AddServer(1, 0, 0, "127.0.0.1", "List");
  AddServer(2, 1, 0, "127.0.0.1", "Login");
  AddServer(3, 2, 0, "127.0.0.1", "Login Binup");
  // The blank after \xF6 also ends the hex escape; a digit directly behind it would be read as
  // part of the escape.
  AddServer(11, 3, 0, "127.0.0.1", "\xBC\xAD\xB9\xF6 1");
  AddServer(12, 3, 0, "127.0.0.1", "\xBC\xAD\xB9\xF6 2");
  AddServer(13, 3, 1, "127.0.0.1", "Free Battle");
}

bool CSvrInfoWriter::Write(const char* pPath) const {
  if (pPath == 0) return false;
  // Binary mode keeps the CR LF as stored; text mode on Windows would write CR CR LF.
  FILE* pFile = std::fopen(pPath, "wb");
  if (pFile == 0) return false;
  bool bOk = std::fwrite(m_strText.data(), 1, m_strText.size(), pFile) == m_strText.size();
  // fclose stands first so that the file is closed even after a short write, and its result counts
  // because buffered bytes may fail only then.
  bOk = std::fclose(pFile) == 0 && bOk;
  return bOk;
}

const char* CSvrInfoWriter::FieldName(ESvrInfoField eField) {
  switch (eField) {
    case eSvrInfoOk: return "ok";
    case eSvrInfoBadHost: return "bad host";
    case eSvrInfoBadName: return "bad name";
    case eSvrInfoBadComment: return "bad comment";
    case eSvrInfoLineTooLong: return "line too long";
  }
  return "unknown";
}
