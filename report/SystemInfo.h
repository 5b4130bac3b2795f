// The report's machine description: seven lines (Windows, Internet Explorer, DirectX,
// memory, display adapters, processor, sound devices), each "label\t..value \r\n", read
// only from the registry and the system's queries. Runs on the thread that sets the report
// up. Every probe empties its buffer first and never writes past its 1024 bytes.
#ifndef Q7_REPORT_SYSTEMINFO_H
#define Q7_REPORT_SYSTEMINFO_H

#include <cstddef>

const size_t kInfoValue = 1024;

// The seven lines into pOut (nOut bytes, at most 1023 characters of text are kept).
void BuildSystemInfo(char* pOut, size_t nOut);

void GetOsVersionText(char* pValue);
void GetIeVersion(char* pValue);
void GetDirectXVersion(char* pValue);
void GetMemoryText(char* pValue);
void GetDisplayText(char* pValue);
void GetCpuText(char* pValue);
void GetSoundText(char* pValue);

#endif
