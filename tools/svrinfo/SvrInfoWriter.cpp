#include "SvrInfoWriter.h"

#include <cstdio>

void CSvrInfoWriter::AddComment(const std::string& strText) { AddRaw("# " + strText); }

void CSvrInfoWriter::AddServer(int32_t nId, int32_t nType, int32_t nValue, const std::string& strHost,
                               const std::string& strName) {
  AddRaw(std::to_string(nId) + " " + std::to_string(nType) + " " + std::to_string(nValue) + " " + strHost + " " +
         strName);
}

void CSvrInfoWriter::AddRaw(const std::string& strLine) { m_strText += strLine + "\r\n"; }

void CSvrInfoWriter::SetDemo() {
  AddComment("id type value host name");
  AddServer(1, 0, 0, "127.0.0.1", "List");
  AddServer(2, 1, 0, "127.0.0.1", "Login");
  AddServer(3, 2, 0, "127.0.0.1", "Login Binup");
  AddServer(11, 3, 0, "127.0.0.1", "\xBC\xAD\xB9\xF6 1");
  AddServer(12, 3, 0, "127.0.0.1", "\xBC\xAD\xB9\xF6 2");
  AddServer(13, 3, 1, "127.0.0.1", "Free Battle");
}

bool CSvrInfoWriter::Write(const char* pPath) const {
  if (pPath == 0) return false;
  FILE* pFile = std::fopen(pPath, "wb");
  if (pFile == 0) return false;
  bool bOk = std::fwrite(m_strText.data(), 1, m_strText.size(), pFile) == m_strText.size();
  bOk = std::fclose(pFile) == 0 && bOk;
  return bOk;
}
