// The version list of an installed application: "LIST.UDT" ("%d|%d|%s|%s|\r\n" lines, split
// at "|" only) and its older form "update.fid" (four blank-separated fields), read from and
// written to text in memory; the stable sort by file number; the installed path of a record
// from its folder macro. Platform-free; the update object's files and folders come in.
#ifndef Q7_UPDATE_CORE_VERSIONLIST_H
#define Q7_UPDATE_CORE_VERSIONLIST_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum { kVersionFieldChars = 260 };  // names and targets hold at most 259 characters

struct SVersionRecord {
  uint16_t s_nFirst;   // carried from update.fid, not otherwise used
  int16_t s_nFileId;   // the server's number of the file; 0 is the list itself
  char s_szName[kVersionFieldChars];
  char s_szTarget[kVersionFieldChars];
};

// Cuts the next record out of [*ppCursor, pEnd): 1 and the cursor past its fourth "|", or
// -1 when no complete record is left. Numbers are decimal with leading blanks and a sign,
// read up to the first other character and cut to 16 bits; longer fields are cut to 259.
int SplitRecord(const char** ppCursor, const char* pEnd, SVersionRecord* pRecord);
// Every complete record of a LIST.UDT text, appended in file order; the number appended.
size_t ParseListText(const char* pText, size_t nSize, std::vector<SVersionRecord>* pOut);
// The records of an update.fid text: a record whose first field is not a number ends the
// reading; a record cut short joins with its missing fields cleared. The number appended.
size_t ParseFidText(const char* pText, size_t nSize, std::vector<SVersionRecord>* pOut);
// The LIST.UDT text of the records; file number 0 is written with the name "list.udt".
std::string FormatListText(const std::vector<SVersionRecord>& vRecords);
// Empties the target and moves the source's records into it by ascending file number
// (signed; equal numbers keep their order); the source is left empty. The number moved.
size_t SortVersionList(std::vector<SVersionRecord>* pTarget, std::vector<SVersionRecord>* pSource);

// The installed path of a record: "<TARGETDIR>", "<SYSDIR>" or "<WINDIR>" (in that order of
// precedence; text before the macro dropped) replaced by its folder, then the rest of the
// target, then the name. 0 (refused) for a target without a macro, a rest that
// IsSafeTargetRest refuses, a name holding a folder, a rest and name whose join the rule for
// names from outside (Kestal::RelativeName) refuses, or a missing folder; a rest that does
// not start with a separator gets one after a folder that does not end with one, so the
// file stays inside that folder.
int ResolveInstalledPath(const SVersionRecord& r, const std::string& strAppFolder, const std::string& strSysFolder,
                         const std::string& strWinFolder, std::string* pPath);

#endif
