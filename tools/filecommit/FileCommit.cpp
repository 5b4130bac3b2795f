/*
 * Sends a file's bytes through a temporary: Open, any number of Write calls, then Commit, which
 * renames it into place. A failed write is remembered in m_bFailed, so a caller may check Commit's
 * result alone. A non-empty m_strTemp means a temporary is still to be deleted, and Release resets
 * the object for another Open.
 */
#include "FileCommit.h"

#include <filesystem>
#include <system_error>

CFileCommit::CFileCommit() : m_pFile(0), m_bFailed(0) {}

CFileCommit::~CFileCommit() { Release(); }

int CFileCommit::Open(const std::string& strTarget) {
  Release();
  if (strTarget.empty()) return 0;
  // An error from making the folders is not tested here, because fopen then fails and reports it.
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(strTarget).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const std::string strTemp = strTarget + ".part";
  FILE* pFile = std::fopen(strTemp.c_str(), "wb");
  if (pFile == 0) return 0;
  m_pFile = pFile;
  m_strTarget = strTarget;
  m_strTemp = strTemp;
  return 1;
}

int CFileCommit::Write(const void* pData, size_t nSize) {
  if (m_pFile == 0 || m_bFailed) return 0;
  if (nSize != 0 && std::fwrite(pData, 1, nSize, m_pFile) != nSize) m_bFailed = 1;
  return m_bFailed ? 0 : 1;
}

int CFileCommit::Commit() {
  if (m_pFile == 0) return 0;
  // fclose flushes buffered bytes, so a full disk may show only here. The handle is gone even on
  // failure, so it is nulled before Release can close it again.
  const int bClosed = std::fclose(m_pFile) == 0;
  m_pFile = 0;
  if (!bClosed || m_bFailed) {
    Release();
    return 0;
  }
  std::error_code ec;
  std::filesystem::rename(m_strTemp, m_strTarget, ec);
  std::error_code ecKind;
  if (ec && std::filesystem::is_regular_file(m_strTarget, ecKind)) {
    // Windows' rename may refuse to replace a file: take the old one away first.
    std::filesystem::remove(m_strTarget, ec);
    std::filesystem::rename(m_strTemp, m_strTarget, ec);
  }
  if (ec) {
    Release();
    return 0;
  }
  // The temporary now bears the target's name, so Release must find no name to delete.
  m_strTemp.clear();
  Release();
  return 1;
}

void CFileCommit::Release() {
  if (m_pFile != 0) {
    std::fclose(m_pFile);
    m_pFile = 0;
  }
  if (!m_strTemp.empty()) {
    std::error_code ec;
    std::filesystem::remove(m_strTemp, ec);
  }
  m_bFailed = 0;
  m_strTarget.clear();
  m_strTemp.clear();
}

int CFileCommit::WriteWhole(const std::string& strTarget, const std::vector<uint8_t>& vBytes) {
  CFileCommit file;
  if (!file.Open(strTarget)) return 0;
  if (!file.Write(vBytes.data(), vBytes.size())) return 0;
  return file.Commit();
}
