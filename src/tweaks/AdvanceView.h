#pragma once

#include <string>

namespace tweaks {

// The advanced window as its behaviour sees it: six option boxes PelmarCB1(0..5),
// "&Appliquer" (PelmarCmd1) and "&Fermer" (ReyCommand1). Texts are UTF-8.
class AdvanceView {
public:
    virtual ~AdvanceView() = default;

    // The load-time translation: the window's texts exported into the master language file
    // of `programFolder`, then translated from the chosen one.
    virtual void translateAtLoad(const std::string& programFolder) = 0;
    virtual bool isTicked(int index) const = 0;
    // While an "&Appliquer" is at work: the button unusable and the cursor busy.
    virtual void setApplyBusy(bool busy) = 0;
    // A message beside the window, not modal, as plain text.
    virtual void showMessage(const std::string& title, const std::string& text) = 0;
    // Unloads the window; the view goes away afterwards, not during the call.
    virtual void closeWindow() = 0;
    virtual void showMainWindow() = 0;
};

} // namespace tweaks
