#pragma once

#include "monitor/ColorPageView.h"
#include "monitor/DisplayPageView.h"
#include "monitor/MonitorLook.h"
#include "monitor/SheetView.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A monitor control as the pages see it: its look, and the properties written, in order.
class RecordingControl : public monitor::MonitorControl {
public:
    monitor::MonitorLook current;
    std::vector<std::pair<monitor::LookProperty, std::uint32_t>> written;

    monitor::MonitorLook look() const override { return current; }
    void write(monitor::LookProperty property, std::uint32_t value) override
    {
        current.set(property, value);
        written.emplace_back(property, value);
    }
};

// The "Visualisation" page: what its preview, option buttons and test button were told.
class RecordingDisplayPageView : public monitor::DisplayPageView {
public:
    monitor::MonitorLook preview;
    bool previewEnabled = false;
    int checkedOption = -2; // -2: never told
    std::string testCaption;
    int translations = 0;

    void translate() override { ++translations; }
    void setPreview(monitor::LookProperty property, std::uint32_t value) override { preview.set(property, value); }
    void setPreviewEnabled(bool enabled) override { previewEnabled = enabled; }
    void checkOption(int index) override { checkedOption = index; }
    void setTestCaption(const std::string& caption) override { testCaption = caption; }
};

// The colour page: the colour it was last told to show.
class RecordingColorPageView : public monitor::ColorPageView {
public:
    std::optional<monitor::ShownColor> shown;
    int translations = 0;

    void translate() override { ++translations; }
    void showColor(const monitor::ShownColor& color) override { shown = color; }
};

// The sheet over one control, which a test can take away.
class RecordingSheetView : public monitor::SheetView {
public:
    RecordingControl* edited = nullptr;
    bool applyEnabled = false;
    std::optional<bool> closedAccepted;
    int translations = 0;

    monitor::MonitorControl* control() override { return edited; }
    void translate() override { ++translations; }
    void setApplyEnabled(bool enabled) override { applyEnabled = enabled; }
    void closeSheet(bool accepted) override { closedAccepted = accepted; }
};
