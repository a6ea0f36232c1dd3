#pragma once

#include "monitor/MonitorLook.h"

#include <string>

namespace monitor {

// The "Visualisation" page propAiMemCpu as its behaviour sees it: the preview monitor
// aiMemCpu1, the option-button array optShow (0 CPU, 1 Mem, 2 CPU + Mem) and the test button
// cmdLancerLeTest. Texts are UTF-8.
class DisplayPageView {
public:
    virtual ~DisplayPageView() = default;

    // The page's fixed texts (frame and options), in the language in force.
    virtual void translate() = 0;
    virtual void setPreview(LookProperty property, std::uint32_t value) = 0;
    // The preview's Enabled: it starts or stops its refresh.
    virtual void setPreviewEnabled(bool enabled) = 0;
    // Checks option `index`, or none when -1; checking is no choice of the user.
    virtual void checkOption(int index) = 0;
    virtual void setTestCaption(const std::string& caption) = 0;
};

} // namespace monitor
