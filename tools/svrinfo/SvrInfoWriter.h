// Writer of the server list svr.info: one line "id type value host name" per server,
// with optional comment lines ("#"); lines end with CR LF. A line that the reader would
// not give back as written (a line break in a field, a host it cannot hold, a line it
// cuts) is refused and leaves the text as it was.
#ifndef Q7_TOOLS_SVRINFOWRITER_H
#define Q7_TOOLS_SVRINFOWRITER_H

#include <cstddef>
#include <cstdint>
#include <string>

// Why a line was refused.
enum ESvrInfoField {
  eSvrInfoOk = 0,
  eSvrInfoBadHost,      // empty, holds a blank or a line break, or longer than 63 bytes
  eSvrInfoBadName,      // empty, starts with a blank, or holds CR, LF or a zero byte
  eSvrInfoBadComment,   // holds CR, LF or a zero byte
  eSvrInfoLineTooLong,  // the whole line is longer than the reader's 1023 bytes
};

class CSvrInfoWriter {
 public:
  // The reader's limits: a host is read into 64 bytes, a line into 1023 characters.
  static constexpr size_t kMaxHost = 63;
  static constexpr size_t kMaxLine = 1023;

  // Appends a comment line ("# " + text).
  ESvrInfoField AddComment(const std::string& strText);
  // Appends a server line; a name may hold blanks after its first character.
  ESvrInfoField AddServer(int32_t nId, int32_t nType, int32_t nValue, const std::string& strHost,
                          const std::string& strName);
  // Appends a line as it stands, unchecked (for damaged fixtures).
  void AddRaw(const std::string& strLine);
  // The demo data set's list: one list server, one login server of each type and three
  // game servers, all on 127.0.0.1.
  void SetDemo();

  const std::string& GetText() const { return m_strText; }
  // Writes the text; false when it cannot be written.
  bool Write(const char* pPath) const;

  // Short English name of a result, for messages and tests.
  static const char* FieldName(ESvrInfoField eField);

 private:
  std::string m_strText;
};

#endif
