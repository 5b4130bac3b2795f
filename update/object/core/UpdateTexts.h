// The update session's texts (Message events), CP949 bytes. Platform-free constants.
#ifndef Q7_UPDATE_CORE_UPDATETEXTS_H
#define Q7_UPDATE_CORE_UPDATETEXTS_H

extern const char kTextNoMemory[];
extern const char kTextConnecting[];
extern const char kTextSearching[];
extern const char kTextCancelHint[];
extern const char kTextSendError[];
extern const char kTextConnectFailed[];
extern const char kTextRecvError[];
extern const char kTextBusy[];
// A printf format taking four ints (file id, action, bytes so far, size) and a double, the rate in
// KB/s. Its result is cut to a 128-byte buffer.
extern const char kTextReceiving[];
extern const char kTextCountMismatch[];
// A printf format taking two ints: position from 1, then total.
extern const char kTextChecking[];
extern const char kTextBadCrc[];
extern const char kTextCreateFailed[];
extern const char kTextWriteFailed[];
extern const char kTextSizeFailed[];

#endif
