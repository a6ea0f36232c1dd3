#pragma once

#include <QLoggingCategory>

// Diagnostics of the monitor: failures the user never sees (samplers that cannot read
// their counters, a memory status without a total). Off by default; turn on with
// QT_LOGGING_RULES="pelmar.monitor.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcMonitor)
