// ReadNoticeFile: "Q7LauncherNotice.dat" beside the program into the marquee text and the
// panels' notice blocks (at most 1 MB is read; the grammar is NoticeFile's). Window
// thread, once by the frame's creation.
#ifndef Q7_LAUNCHER_NOTICEREADER_H
#define Q7_LAUNCHER_NOTICEREADER_H

#include "NoticeFile.h"

// 1 when the file was read, 0 when it cannot be opened (everything then stays empty).
int ReadNoticeFile(SNoticeFile& file);

#endif
