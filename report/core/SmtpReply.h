// CSmtpReplyReader: collects one SMTP reply from the bytes a socket delivers, in whatever
// pieces they come. A reply is complete with its last line (the fourth character a space,
// or the bare code); continuation lines ("250-...") are read whole. Holds at most 1023
// bytes of reply text; a line over 512 bytes (its CR LF included), more than 64 lines, or
// bytes that are no reply end it as a failure.
// Order: Reset, Feed until it answers done or failed, then Code and Text. One thread.
#ifndef Q7_REPORT_SMTPREPLY_H
#define Q7_REPORT_SMTPREPLY_H

#include <cstddef>
#include <string>

class CSmtpReplyReader {
 public:
  enum EFeed { eMore = 0, eDone = 1, eFailed = -1 };
  static constexpr size_t kMaxText = 1023;
  static constexpr size_t kMaxLine = 512;  // a reply line's bound, CR LF included
  static constexpr size_t kMaxLines = 64;  // an EHLO reply names a dozen extensions

  CSmtpReplyReader() { Reset(); }
  void Reset();

  // Takes the next received bytes; bytes after a complete reply are not consumed.
  // Returns eMore, eDone or eFailed; after eDone or eFailed further Feeds change nothing.
  EFeed Feed(const char* pBytes, size_t nLen, size_t* pUsed = 0);

  // The reply code of the first line (valid after eDone).
  int Code() const { return m_nCode; }
  // The reply's lines joined by CR LF, without the last line end (cut at kMaxText).
  const std::string& Text() const { return m_strText; }

 private:
  EFeed EndLine();

  std::string m_strLine;
  std::string m_strText;
  size_t m_nLines;
  int m_nCode;
  EFeed m_eState;
};

#endif
