// Resource ids of the report dialog (Q7Report.rc) and its procedure (BugReport.cpp).
#ifndef Q7_REPORT_RESOURCE_H
#define Q7_REPORT_RESOURCE_H

#define IDD_REPORT 101
#define IDB_BANNER 105
#define IDC_REPORT_TEXT 1000
#define IDC_REPORT_PROGRESS 1006

#endif
