/*
 * Builds a MIME mail from headers, text parts and file parts, in the form the DATA phase of SMTP
 * expects. BuildData calls BuildMessage, which settles the headers, opens the multipart levels
 * that the number of parts calls for and has AppendTextPart and AppendFilePart add the bodies
 * through EncodePart. The clock, the files and the registered types come from the IMailSystem
 * given to the constructor. The header list lasts from one build to the next, so the builder
 * replaces its own entries instead of adding them twice.
 */
#include "SmtpMessage.h"

#include <cstdio>
#include <cstring>

#include "Encoder.h"
#include "MailText.h"

namespace {

// Replaces the first "%s" only; a percent sign in the inserted text has no effect, as this is not
// printf.
std::string Format(const char* pFormat, const std::string& a) {
  std::string s(pFormat);
  size_t n = s.find("%s");
  return n == std::string::npos ? s : s.replace(n, 2, a);
}

// MIME types ignore case, so "TEXT/html" matches as well. The folding is plain ASCII and does not
// depend on the locale.
bool StartsWithText(const std::string& strType) {
  if (strType.size() < 5) {
    return false;
  }
  const char* p = "text/";
  for (size_t i = 0; i < 5; ++i) {
    char c = strType[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != p[i]) {
      return false;
    }
  }
  return true;
}

std::string Hex8(uint32_t n) {
  char a[16];
  std::snprintf(a, sizeof(a), "%8.8X", n);
  return a;
}

std::string AddressEntry(const SMailAddress& a) {
  std::string s;
  if (!a.s_strName.empty()) {
    s += "\"" + a.s_strName + "\" ";
  }
  return s + "<" + a.s_strAddress + ">";
}

// The file name after the last '\' (CP949 trail bytes may be '\', so lead bytes skip one).
std::string FileNameOf(const std::string& strPath) {
  size_t nAfter = std::string::npos;
  for (size_t i = 0; i < strPath.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(strPath[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < strPath.size()) {
      ++i;
    } else if (c == '\\') {
      nAfter = i + 1;
    }
  }
  // Without a backslash, or with nothing after the last one, the whole path serves as the name.
  if (nAfter == std::string::npos || nAfter >= strPath.size()) {
    return strPath;
  }
  return strPath.substr(nAfter);
}

}  // namespace

// Division and remainder truncate toward zero, so hours and minutes keep the same sign: -330 gives
// 30 + 500 = 530, and 210 gives -30 - 300 = -330.
int32_t ZoneOffsetFromBias(int32_t nBias) { return -(nBias % 60) - (nBias / 60) * 100; }

// Keeps a value on one header line: a CR or LF inside it would end the header early. Null gives an
// empty string.
std::string StripLineBreaks(const char* pText) {
  std::string s;
  for (const char* p = pText; p && *p; ++p) {
    if (*p != '\r' && *p != '\n') {
      s += *p;
    }
  }
  return s;
}

// Needs exactly one '@', with text on both sides, and at most 254 characters in total. The domain
// takes letters, digits, '-' and '.', and need not contain a dot.
bool IsMailAddress(const std::string& strAddress) {
  size_t nAt = strAddress.find('@');
  if (nAt == 0 || nAt == std::string::npos || nAt + 1 >= strAddress.size() ||
      strAddress.find('@', nAt + 1) != std::string::npos || strAddress.size() > 254) {
    return false;
  }
  for (size_t i = 0; i < strAddress.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(strAddress[i]);
    bool bAlnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (i < nAt) {
      if (!bAlnum && !std::strchr("!#$%&'*+-/=?^_`{|}~.", c)) {
        return false;
      }
    } else if (i > nAt && !bAlnum && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

std::string EncodeHeaderWord(const std::string& strText) {
  bool b8Bit = false;
  for (unsigned char c : strText) {
    b8Bit = b8Bit || c >= 0x80;
  }
  if (!b8Bit) {
    return strText;
  }
  // 39 bytes give 52 base64 characters: each word stays within RFC 2047's 75.
  const size_t kChunk = 39;
  std::string out;
  size_t i = 0;
  while (i < strText.size()) {
    size_t nEnd = i;
    while (nEnd < strText.size()) {
      // A byte from 0x81 up is taken as the first of a two-byte character, so that a pair is not
      // divided between two encoded words.
      size_t nChar = static_cast<unsigned char>(strText[nEnd]) >= 0x81 && nEnd + 1 < strText.size() ? 2 : 1;
      // With 38 bytes taken, a two-byte character would make 40, so the word ends at 38. The limit
      // is far above 2, so the outer loop advances each time.
      if (nEnd + nChar - i > kChunk) {
        break;
      }
      nEnd += nChar;
    }
    CBase64 b64;
    // The overload with a size is needed because the chunk has no terminating zero of its own.
    b64.Encode(reinterpret_cast<const uint8_t*>(strText.data() + i), static_cast<uint32_t>(nEnd - i));
    if (!out.empty()) {
      // Folds the header: the tab marks the next line as a continuation, and a reader drops the
      // break between two encoded words.
      out += "\r\n\t";
    }
    out += "=?ks_c_5601-1987?B?";
    out.append(b64.EncodedData() ? b64.EncodedData() : "", b64.EncodedLength());
    out += "?=";
    i = nEnd;
  }
  return out;
}

// The type and the charset go into header lines and lose their line breaks; the text is body and
// keeps them.
CSmtpTextPart::CSmtpTextPart(const char* pText, const char* pContentType, const char* pCharset, int32_t nEncoding) {
  m_strText = pText ? pText : "";
  m_strContentType = StripLineBreaks(pContentType);
  m_strCharset = StripLineBreaks(pCharset);
  m_nEncoding = nEncoding;
}

CSmtpFilePart::CSmtpFilePart(const char* pPath, const char* pName, int32_t bInline, const char* pContentType,
                             const char* pCharset, int32_t nEncoding)
    : m_strPath(pPath ? pPath : ""), m_strName(StripLineBreaks(pName)), m_bInline(bInline) {
  m_strContentType = StripLineBreaks(pContentType);
  m_strCharset = StripLineBreaks(pCharset);
  m_nEncoding = nEncoding;
}

// pSys is called at once, so it must not be null. The time taken here becomes the Date header,
// however late the message is built.
CSmtpMessage::CSmtpMessage(IMailSystem* pSys) : m_nMultipart(eAuto), m_nZone(0), m_pSys(pSys) {
  std::memset(&m_Created, 0, sizeof(m_Created));
  m_pSys->Now(m_Created, m_nZone);
}

// Names may repeat. BuildMessage writes the list from back to front, so the header added last
// comes out first.
void CSmtpMessage::AddHeader(const std::string& strName, const std::string& strValue) {
  m_vHeaders.push_back(std::make_pair(strName, strValue));
}

// Removes the first match only, and the name must match in case too.
void CSmtpMessage::RemoveHeader(const std::string& strName) {
  for (size_t i = 0; i < m_vHeaders.size(); ++i) {
    if (m_vHeaders[i].first == strName) {
      m_vHeaders.erase(m_vHeaders.begin() + static_cast<long>(i));
      return;
    }
  }
}

bool CSmtpMessage::HasHeader(const std::string& strName) const {
  for (const auto& h : m_vHeaders) {
    if (h.first == strName) {
      return true;
    }
  }
  return false;
}

void CSmtpMessage::ReplaceHeader(const std::string& strName, const std::string& strValue) {
  RemoveHeader(strName);
  AddHeader(strName, strValue);
}

std::string CSmtpMessage::FormatDate(const SMailTime& t, int32_t nZone) {
  static const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Day and month are checked before they index the tables; values out of range fall back to the
  // first entry.
  const char* pDay = t.s_nDayOfWeek < 7 ? kDays[t.s_nDayOfWeek] : "Sun";
  const char* pMonth = t.s_nMonth >= 1 && t.s_nMonth <= 12 ? kMonths[t.s_nMonth - 1] : "Jan";
  // The sign is printed apart from the four digits: 900 gives +0900 and -330 gives -0330.
  int32_t nMag = nZone < 0 ? -nZone : nZone;
  char a[96];
  std::snprintf(a, sizeof(a), "%s, %u %s %u %u:%02u:%02u %c%4.4d", pDay, t.s_nDay, pMonth, t.s_nYear, t.s_nHour,
                t.s_nMinute, t.s_nSecond, nZone > 0 ? '+' : '-', static_cast<int>(nMag % 10000));
  return a;
}

void CSmtpMessage::CommitHeaders() {
  static const char* const kDefaults[4][2] = {
      {"X-Priority", "3 (Normal)"}, {"X-MSMail-Priority", "Normal"}, {"X-Mailer", "Report Mailer"},
      {"Importance", "Normal"}};
  // These are added only where the name is absent, so values the caller has set stay, and a second
  // build adds no duplicates.
  for (const auto& d : kDefaults) {
    if (!HasHeader(d[0])) {
      AddHeader(d[0], d[1]);
    }
  }
  // Date, Subject, To and From are rewritten from the members at each build, so an entry of that
  // name added through AddHeader is replaced.
  ReplaceHeader("Date", FormatDate(m_Created, m_nZone));
  ReplaceHeader("Subject", EncodeHeaderWord(m_strSubject));
  std::string strTo;
  if (!m_To.s_strName.empty()) {
    strTo += "\"" + m_To.s_strName + "\" ";
  }
  if (!m_To.s_strAddress.empty()) {
    strTo += "<" + m_To.s_strAddress + ">";
  }
  for (const SMailAddress& a : m_vRecipients) {
    if (!strTo.empty()) {
      // One recipient to a line, folded with a tab, which keeps a long list from becoming one long
      // line.
      strTo += ",\r\n\t";
    }
    strTo += AddressEntry(a);
  }
  ReplaceHeader("To", strTo);
  ReplaceHeader("From", AddressEntry(m_From));
}

int32_t CSmtpMessage::ChooseEncoding(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) {
    return eEnc7Bit;  // nothing to protect
  }
  size_t nPrintable = 0;
  bool bNul = false;
  bool bLong = false;
  size_t nStart = 0;
  for (size_t i = 0; i < nSize; ++i) {
    uint8_t c = pData[i];
    if (c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 126)) {
      ++nPrintable;
    }
    bNul = bNul || c == 0;
    if (c == 13) {
      if (i > nStart && i - nStart - 1 > 76) {
        bLong = true;
      }
      nStart = i + 1;
    }
  }
  // A NUL byte would end the text encodings' input: only base64 carries it.
  if (bNul || static_cast<uint64_t>(nPrintable) * 100 / nSize < 90) {
    // Tab, LF and CR count as printable. The share is an integer percentage: 899 of 1000 gives 89
    // and means base64, 950 of 1000 does not. The 64-bit product cannot wrap where size_t has 32
    // bits.
    return eEncBase64;
  }
  if (bLong) {
    return eEncQuoted;
  }
  // Reached with at least 90 percent printable bytes; a single other byte is enough for 8bit.
  return nPrintable < nSize ? eEnc8Bit : eEnc7Bit;
}

void CSmtpMessage::EncodePart(int32_t nEncoding, const std::string& data, std::string& out, std::string& strName) {
  // A value outside the known encodings asks for the choice to be made from the data. The part's
  // own setting is not changed.
  if (nEncoding < eEnc7Bit || nEncoding > eEncBase64) {
    nEncoding = ChooseEncoding(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  }
  // The text encodings read up to the first zero byte, and send CR LF line ends only.
  std::string text;
  if (nEncoding != eEncBase64) {
    NormaliseLineEnds(text, std::string(data.c_str()));
  }
  std::string tmp;
  switch (nEncoding) {
    case eEnc7Bit:
      strName = "7bit";
      // Changes the text only when the caller asked for 7bit: ChooseEncoding picks it when there
      // is no byte to replace.
      StripToSevenBit(tmp, text);
      WrapLines(out, tmp, 76);
      break;
    case eEnc8Bit:
      strName = "8bit";
      WrapLines(out, text, 76);
      break;
    case eEncQuoted:
      strName = "quoted-printable";
      CQuotedPrintable::Encode(out, text);
      break;
    default: {
      strName = "base64";
      CBase64 b64;
      // Takes the original data, not the normalised text, so a binary file keeps its exact bytes.
      // If the encoder cannot allocate, the body stays empty.
      if (b64.Encode(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint32_t>(data.size())) &&
          b64.EncodedData()) {
        tmp.assign(b64.EncodedData(), b64.EncodedLength());
      }
      // The base64 alphabet has none of the break characters of WrapLines, so the cuts fall at 76
      // characters.
      WrapLines(out, tmp, 76);
      break;
    }
  }
}

void CSmtpMessage::AppendTextPart(std::string& out, const CSmtpTextPart& part, const std::string& strBoundary) {
  // An empty boundary means this is the sole part: its headers then continue those of the message,
  // and the blank line written before the body ends both.
  if (!strBoundary.empty()) {
    out += "\r\n--" + strBoundary + "\r\n";
  }
  out += "Content-Type: " + part.m_strContentType;
  if (StartsWithText(part.m_strContentType)) {
    out += ";\r\n\tcharset=\"" + part.m_strCharset + "\"";
  }
  out += "\r\n";
  std::string strEncoded, strName;
  EncodePart(part.m_nEncoding, part.m_strText, strEncoded, strName);
  out += "Content-Transfer-Encoding: " + strName;
  if (!part.m_strContentId.empty()) {
    out += "\r\nContent-ID: <" + part.m_strContentId + ">";
  }
  out += "\r\n\r\n" + strEncoded;
}

void CSmtpMessage::AppendFilePart(std::string& out, const CSmtpFilePart& part, const std::string& strBoundary) {
  std::string bytes;
  // Read before anything is appended, so a file that fails leaves no boundary or half-written
  // headers behind.
  if (!m_pSys->ReadFile(part.m_strPath, bytes)) {
    return;  // left out; the rest of the mail still goes
  }
  if (!strBoundary.empty()) {
    out += "\r\n--" + strBoundary + "\r\n";
  }
  std::string strName = !part.m_strName.empty() ? part.m_strName : StripLineBreaks(FileNameOf(part.m_strPath).c_str());
  std::string strType = "application/octet-stream";
  size_t nDot = strName.find('.');
  if (nDot != std::string::npos) {
    std::string strRegistered = StripLineBreaks(m_pSys->ContentTypeOf(strName.substr(nDot)).c_str());
    if (!strRegistered.empty()) {
      strType = strRegistered;
    }
  }
  // The type given by the caller wins over the registered one, which wins over the general
  // default.
  if (!part.m_strContentType.empty()) {
    strType = part.m_strContentType;
  }
  out += "Content-Type: " + strType;
  if (StartsWithText(strType)) {
    out += ";\r\n\tcharset=\"" + part.m_strCharset + "\"";
  }
  out += ";\r\n\tname=\"" + strName + "\"\r\n";
  std::string strEncoded, strEncName;
  EncodePart(part.m_nEncoding, bytes, strEncoded, strEncName);
  out += "Content-Transfer-Encoding: " + strEncName + "\r\n";
  out += std::string("Content-Disposition: ") + (part.m_bInline ? "inline" : "attachment") + ";\r\n\tfilename=\"" +
         strName + "\"";
  if (!part.m_strContentId.empty()) {
    out += "\r\nContent-ID: <" + part.m_strContentId + ">";
  }
  out += "\r\n\r\n" + strEncoded;
}

void CSmtpMessage::BuildMessage(std::string& out) {
  out.clear();
  // A multipart type left from an earlier build must go, since a message with a single part gets
  // its type from that part.
  RemoveHeader("Content-Type");
  std::string strMain, strSecond;
  if (m_vText.size() + m_vFiles.size() > 1) {
    strMain = "CSmtpMsgPart123X456_000_" + Hex8(m_pSys->TickCount());
    // The choice is stored in the member, so later builds of this object keep it.
    if (m_nMultipart == eAuto) {
      m_nMultipart = m_vFiles.empty() ? eAlternative : eMixed;
    }
    const char* pKind = m_nMultipart == eAlternative ? "alternative" : m_nMultipart == eRelated ? "related" : "mixed";
    AddHeader("Content-Type", std::string("multipart/") + pKind + ";\r\n\tboundary=\"" + strMain + "\"");
  }
  ReplaceHeader("MIME-Version", "1.0");
  // Removed even when no id is set, so that an earlier one does not linger.
  RemoveHeader("Message-ID");
  if (!m_strMessageId.empty()) {
    AddHeader("Message-ID", Format("<%s>", StripLineBreaks(m_strMessageId.c_str())));
  }
  CommitHeaders();
  // Back to front, so on a first build From, To, Subject and Date, added last by CommitHeaders,
  // lead the mail. The test decrements after comparing, which lets the unsigned index stop at 0.
  for (size_t i = m_vHeaders.size(); i-- > 0;) {
    out += m_vHeaders[i].first + ": " + m_vHeaders[i].second + "\r\n";
  }
  if (!strMain.empty()) {
    // The leading CR LF is the blank line that ends the headers. Readers that know MIME skip the
    // sentence, as it stands before the first boundary.
    out += "\r\nThis is a multipart message in MIME format\r\n";
  }
  if (!m_vFiles.empty() && m_vText.size() > 1 && !strMain.empty()) {
    // Several texts beside files get a level of their own: two texts and a file become the outer
    // multipart holding an alternative pair and then the file. The different middle digits keep
    // the two boundaries apart even within one tick.
    strSecond = "CSmtpMsgPart123X456_001_" + Hex8(m_pSys->TickCount());
    out += "\r\n--" + strMain + "\r\nContent-Type: multipart/alternative;\r\n\tboundary=\"" + strSecond + "\"\r\n";
  }
  for (const CSmtpTextPart& part : m_vText) {
    AppendTextPart(out, part, !strSecond.empty() ? strSecond : strMain);
  }
  // The inner level is closed before the files, so that they belong to the outer one.
  if (!strSecond.empty()) {
    out += "\r\n--" + strSecond + "--\r\n";
  }
  for (const CSmtpFilePart& part : m_vFiles) {
    AppendFilePart(out, part, strMain);
  }
  if (!strMain.empty()) {
    out += "\r\n--" + strMain + "--\r\n";
  }
}

void CSmtpMessage::BuildData(std::string& out) {
  std::string strText;
  BuildMessage(strText);
  // The whole stream is made transparent, headers included.
  DotStuff(out, strText);
  // Added after DotStuff, which would otherwise double the dot that ends the data. The CR LF in
  // front puts the dot on a line of its own whatever the text ends with.
  out += "\r\n.\r\n";
}
