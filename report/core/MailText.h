// The mail's text transformations without state: quoted-printable, line wrapping and
// reduction to 7-bit text. Each fills an output string from an input string; any thread.
// Break rules shared by both: the input is split at CR (CR LF and a lone CR are one break;
// a lone LF stays a character of its line).
#ifndef Q7_REPORT_MAILTEXT_H
#define Q7_REPORT_MAILTEXT_H

#include <string>

class CQuotedPrintable {
 public:
  // out = in as quoted-printable, lines of at most 76 characters ("=\r\n" soft breaks).
  static void Encode(std::string& out, const std::string& in);
};

// out = in broken into lines of at most nWidth characters (after " -;.,?!" where possible).
void WrapLines(std::string& out, const std::string& in, int nWidth);

// out = in with every byte from 127 to 255 replaced by '?'.
void StripToSevenBit(std::string& out, const std::string& in);

// out = in with every line end CR LF: a lone CR or a lone LF becomes CR LF (a server that
// takes either alone as a line end reads the text as we wrote it).
void NormaliseLineEnds(std::string& out, const std::string& in);

// SMTP transparency: a '.' that starts the text or follows any line end (CR LF, or a lone
// CR or LF) is doubled, so no line of the data is a lone dot to any server.
void DotStuff(std::string& out, const std::string& in);

#endif
