// CSmtpMessage: one MIME mail (addresses, text parts, file attachments, header map) and
// the text it becomes on the wire (BuildMessage, before SMTP dot-stuffing). Owns copies of
// everything; reads the attachment files through the IMailSystem it was made with while
// building. One thread at a time; fill it, then hand it to CSmtp::SendMessage.
#ifndef Q7_REPORT_SMTPMESSAGE_H
#define Q7_REPORT_SMTPMESSAGE_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MailSystem.h"

// Header values never carry the caller's CR or LF: both are dropped.
std::string StripLineBreaks(const char* pText);
// True for local@domain in the plain address syntax (no spaces, quotes, brackets or controls).
bool IsMailAddress(const std::string& strAddress);
// The subject as it stands when 7-bit, else RFC 2047 encoded words of CP949 ("ks_c_5601-1987").
std::string EncodeHeaderWord(const std::string& strText);

struct SMailAddress {
  std::string s_strName;
  std::string s_strAddress;
  SMailAddress() {}
  SMailAddress(const char* pAddress, const char* pName)
      : s_strName(StripLineBreaks(pName)), s_strAddress(StripLineBreaks(pAddress)) {}
};

enum ETransferEncoding { eEncAuto = 0, eEnc7Bit = 1, eEnc8Bit = 2, eEncQuoted = 3, eEncBase64 = 4 };

struct CSmtpMsgPart {
  std::string m_strContentType;
  std::string m_strCharset;
  std::string m_strContentId;
  int32_t m_nEncoding;
  CSmtpMsgPart() : m_nEncoding(eEncAuto) {}
};

struct CSmtpTextPart : CSmtpMsgPart {
  std::string m_strText;
  CSmtpTextPart(const char* pText, const char* pContentType, const char* pCharset, int32_t nEncoding);
};

struct CSmtpFilePart : CSmtpMsgPart {
  std::string m_strPath;
  std::string m_strName;
  int32_t m_bInline;
  CSmtpFilePart(const char* pPath, const char* pName, int32_t bInline, const char* pContentType,
                const char* pCharset, int32_t nEncoding);
};

class CSmtpMessage {
 public:
  enum EMultipart { eAuto = 0, eMixed = 1, eAlternative = 2, eRelated = 3 };

  // Takes the time and zone of now from pSys (which must outlive the message).
  explicit CSmtpMessage(IMailSystem* pSys);

  SMailAddress m_From;
  SMailAddress m_To;
  std::string m_strSubject;
  std::vector<CSmtpTextPart> m_vText;
  std::vector<SMailAddress> m_vRecipients;
  std::vector<SMailAddress> m_vBlind;
  std::vector<CSmtpFilePart> m_vFiles;
  SMailTime m_Created;
  int32_t m_nMultipart;
  std::string m_strMessageId;
  int32_t m_nZone;

  void SetSubject(const char* pSubject) { m_strSubject = StripLineBreaks(pSubject); }
  // Header map: insertion order kept; Remove drops the first entry of that exact name.
  void AddHeader(const std::string& strName, const std::string& strValue);
  void RemoveHeader(const std::string& strName);
  bool HasHeader(const std::string& strName) const;
  const std::vector<std::pair<std::string, std::string> >& Headers() const { return m_vHeaders; }

  // The whole message, headers and body, without dot-stuffing and the final "\r\n.\r\n".
  void BuildMessage(std::string& out);
  // The message as it follows DATA: dot-stuffed after every line end and ended by
  // "\r\n.\r\n", so that no line of it is a lone dot.
  void BuildData(std::string& out);

  // The encoding of Algorithm "choose": 4 base64, 3 quoted-printable, 2 8bit, 1 7bit.
  static int32_t ChooseEncoding(const uint8_t* pData, size_t nSize);
  // Encodes data with encoding (0: chosen from it); out gets the text and its name.
  static void EncodePart(int32_t nEncoding, const std::string& data, std::string& out, std::string& strName);
  // "ddd, d MMM yyyy H:mm:ss +zzzz" as the Date header reads.
  static std::string FormatDate(const SMailTime& time, int32_t nZone);

 private:
  void CommitHeaders();
  void ReplaceHeader(const std::string& strName, const std::string& strValue);
  void AppendTextPart(std::string& out, const CSmtpTextPart& part, const std::string& strBoundary);
  void AppendFilePart(std::string& out, const CSmtpFilePart& part, const std::string& strBoundary);

  IMailSystem* m_pSys;
  std::vector<std::pair<std::string, std::string> > m_vHeaders;
};

#endif
