// The job's limits as the operator set them under the update object's own key
// (HKLM\SOFTWARE\Q7DAVEDA\Q7OAutoUpdate, which no update may write): DWORDs "JobLimitMB"
// (bytes per job, in MB), "FileDeadlineSec" and "JobDeadlineSec"; a missing or 0 value
// keeps its default (JobLimits.h). Any thread; reads the registry each call.
#ifndef Q7_UPDATE_UPDATELIMITS_H
#define Q7_UPDATE_UPDATELIMITS_H

#include "JobLimits.h"

SJobLimits ReadJobLimits();

#endif
