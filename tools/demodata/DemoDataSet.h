// CDemoDataSet: the demo data set, every file the client reads so far, made in memory by
// the writers the tests use (server list, level table, character data, fixed settings, the ten stages'
// headers, terrain, portal pairs, map animations and structures, the system sounds, the
// mission room). Paths are relative to the client's folder, lower case, with '/'. Owns the files' bytes;
// one thread. Init, then GetFiles or Write, then Release.
#ifndef Q7_TOOLS_DEMODATASET_H
#define Q7_TOOLS_DEMODATASET_H

#include <cstdint>
#include <string>
#include <vector>

struct SDemoFile {
  std::string s_strPath;
  std::vector<uint8_t> s_vBytes;
};

class CDemoDataSet {
 public:
  CDemoDataSet();
  ~CDemoDataSet();

  // Makes every file; 1, or 0 (cleared, GetFailedPath names the file) when a writer
  // refuses its part.
  int Init();
  // Frees the files; idempotent.
  void Release();

  const std::vector<SDemoFile>& GetFiles() const { return m_vFiles; }
  // Writes every file under strRoot (folders made as needed, each file whole or not at
  // all); 1, or 0 for an empty root or at the first file that cannot be written
  // (GetFailedPath).
  int Write(const std::string& strRoot);
  const std::string& GetFailedPath() const { return m_strFailed; }

  // The client's fixed paths the set covers, for checks against the client's own tables.
  static uint32_t StageCount();
  static const char* StageFolder(uint32_t n);  // "data/map/seoul/"; null out of range
  static const char* StageFile(uint32_t n);    // "seoul.smp"; null out of range
  static uint32_t SoundCount();
  static const char* SoundPath(uint32_t n);    // "kor/data/etc_wav/sys01.wav"; null out of range

 private:
  int Add(const std::string& strPath, const std::vector<uint8_t>& vBytes);
  // Add for each file in order; 0 at the first refused.
  int AddAll(const std::vector<SDemoFile>& vFiles);

  std::vector<SDemoFile> m_vFiles;
  std::string m_strFailed;

  CDemoDataSet(const CDemoDataSet&) = delete;
  CDemoDataSet& operator=(const CDemoDataSet&) = delete;
};

#endif
