// The upgrader's own texts (message boxes, the status line's sample, the button's tooltip,
// the font's face), CP949 bytes. Platform-free constants.
#ifndef Q7_UPGRADER_CORE_UPGRADERTEXTS_H
#define Q7_UPGRADER_CORE_UPGRADERTEXTS_H

extern const char kTextNoWinsock2[];
extern const char kCaptionCannotRun[];
extern const char kTextBadCommandLine[];
extern const char kCaptionError[];
extern const char kCaptionFault[];
extern const char kTextReRegistered[];
extern const char kTextControl[];
extern const char kTextUnsupportedApp[];
extern const char kCaptionUpgraderFault[];
extern const char kTextInitialising[];
extern const char kTextAbortTip[];
extern const char kFontFace[];
// With the blank before the comma: the repair failed on the type library only.
extern const char kTextNotRegisteredTypeLib[];
extern const char kTextNotRegistered[];
extern const char kTextNoAggregation[];
extern const char kTextNoInterface[];
extern const char kTextInitControl[];

#endif
