// The window propAiMemCpu as the translation walk meets it, written by tools/form-tables
// from the Qt window (src/forms/README.md): not edited by hand.

#include "forms/Forms.h"

namespace forms {

namespace {

const Control kControls[] = {
    {"aiMemCpu", "aiMemCpu1", -1, "propAiMemCpu", 6, 4, 587, 159,
     nullptr, "",
     true, true, {}, 0x000000u, 0x808080u, ""},
    {"QGroupBox", "Frame1", -1, "propAiMemCpu", 6, 166, 589, 45,
     "Choix", "",
     true, true, {}, kInherited, kInherited, ""},
    {"QRadioButton", "optShow", 0, "Frame1", 118, 14, 55, 25,
     "CPU", "",
     true, true, {"MS Sans Serif", 8, true, false, false}, 0xFF0000u, kInherited, ""},
    {"QRadioButton", "optShow", 1, "Frame1", 251, 14, 55, 25,
     "Mem", "",
     true, true, {"MS Sans Serif", 8, true, false, false}, 0xFF0000u, kInherited, ""},
    {"QRadioButton", "optShow", 2, "Frame1", 392, 14, 91, 25,
     "CPU + Mem", "",
     true, true, {"MS Sans Serif", 8, true, false, false}, 0xFF0000u, kInherited, ""},
    {"QPushButton", "cmdLancerLeTest", -1, "propAiMemCpu", 230, 216, 151, 23,
     "Lancer", "",
     true, true, {}, kInherited, kInherited, ""},
};

} // namespace

const Form& propAiMemCpuForm()
{
    static const Form form{"propAiMemCpu", "Visualisation", 600, 244, kControls};
    return form;
}

} // namespace forms
