// Writer of the server list svr.info: one line "id type value host name" per server,
// with optional comment lines ("#"); lines end with CR LF.
#ifndef Q7_TOOLS_SVRINFOWRITER_H
#define Q7_TOOLS_SVRINFOWRITER_H

#include <cstdint>
#include <string>

class CSvrInfoWriter {
 public:
  // Appends a comment line ("# " + text).
  void AddComment(const std::string& strText);
  // Appends a server line; a name may hold blanks.
  void AddServer(int32_t nId, int32_t nType, int32_t nValue, const std::string& strHost, const std::string& strName);
  // Appends a line as it stands (for damaged fixtures).
  void AddRaw(const std::string& strLine);
  // The demo data set's list: one list server, one login server of each type and three
  // game servers, all on 127.0.0.1.
  void SetDemo();

  const std::string& GetText() const { return m_strText; }
  // Writes the text; false when it cannot be written.
  bool Write(const char* pPath) const;

 private:
  std::string m_strText;
};

#endif
