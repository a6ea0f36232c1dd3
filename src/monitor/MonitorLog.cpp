/*
 * Info is the default threshold, so debug messages need a logging rule.
 */
#include "MonitorLog.h"

Q_LOGGING_CATEGORY(lcMonitor, "pelmar.monitor", QtInfoMsg)
