// The version list on disk: an application folder's "LIST.UDT" (made from "update.fid" the
// first time), the installed files' fingerprints and the version request built from them.
// Update job's worker thread; the caller owns the lists. Parsing is the core's.
#ifndef Q7_UPDATE_VERSIONFILES_H
#define Q7_UPDATE_VERSIONFILES_H

#include <cstdint>
#include <string>
#include <vector>

#include "UpdateProtocol.h"
#include "VersionList.h"

// The folder's list in file order: 1 when read (even empty), 0 for the folder "c:", no list,
// a failed conversion or an unreadable file.
int ReadVersionList(const char* pFolder, std::vector<SVersionRecord>* pList);
// LIST.UDT from update.fid, sorted by file number, written whole through a temporary; the
// update.fid is deleted only then. 1, or 0 (nothing changed on disk).
int ConvertFidFile(const char* pFidPath, const char* pListPath);
// The LIST.UDT at pPath, in file order, replacing *pList: 1, or 0 when it cannot be read.
int ReloadVersionList(const char* pPath, std::vector<SVersionRecord>* pList);
// The request entry of a record: 1 with {file number, fingerprint CRC} when the installed
// file resolves inside its folder, exists and can be read; 0 (entry untouched) otherwise.
int CheckInstalledFile(const char* pAppFolder, const SVersionRecord& r, SVersionEntry* pEntry);
// The version request of the application; *pModuleList gets the folder's records sorted by
// file number (empty without a list).
void BuildVersionRequestFor(const char* pAppFolder, uint16_t nAppId, std::vector<uint8_t>* pRequest,
                            std::vector<SVersionRecord>* pModuleList);

#endif
