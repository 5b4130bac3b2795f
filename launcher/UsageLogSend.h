// The launcher's one usage log and its exchange with the log server: the address from
// "logsvr.cfg" beside the program, events with the local hour, one TCP message at the end
// (connect bounded to 3 seconds, so an absent server never holds the launcher). Window
// thread: reset and first event by the frame's creation, the send by its destruction.
#ifndef Q7_LAUNCHER_USAGELOGSEND_H
#define Q7_LAUNCHER_USAGELOGSEND_H

#include <stdint.h>

#include "UsageLog.h"

SUsageLog& UsageLog();
// The address text (at most 64 bytes) into the 65-byte buffer; the buffer, or 0.
char* ReadLogServer(char* pBuffer);
// One record with the local hour; the log.
SUsageLog* AddUsageLog(uint16_t nEvent);
// 1 when the whole log was handed to the network, else 0.
int SendUsageLog(const char* pAddress);

#endif
