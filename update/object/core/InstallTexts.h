// The installer's texts (Message events, boxes, the report), CP949 bytes. Platform-free.
#ifndef Q7_UPDATE_CORE_INSTALLTEXTS_H
#define Q7_UPDATE_CORE_INSTALLTEXTS_H

// These arrays have no size here, so sizeof cannot be used on them through this header. A const
// array is local to its source by default, so the defining source must see these declarations or
// write extern itself.
extern const char kTextInstallDone[];
extern const char kTextCheckDone[];
extern const char kTextStopped[];
extern const char kTextCopying[];
extern const char kTextBadDownload[];
extern const char kTextLaunchFailed[];
extern const char kTextBusyBox[];
extern const char kCaptionUpdateFailed[];
extern const char kTextNoExecutable[];
extern const char kCaptionRunError[];
extern const char kCaptionNoExecutable[];
extern const char kTextNoLibrary[];
extern const char kTextNeedDirectX[];
extern const char kCaptionNotStarted[];
extern const char kTextRunFailedCode[];
extern const char kTextSupportBegin[];
extern const char kTextSupportEnd[];
extern const char kTextReportTitle[];

#endif
