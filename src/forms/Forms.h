#pragma once

// The program's windows, described (Form.h). The tables are written from the Qt windows by
// tools/form-tables, and a test fails when they drift from them.

#include "forms/Form.h"

#include <span>

namespace forms {

const Form& frmEssaiMemCpuForm();
const Form& frmMenuForm();
const Form& advanceForm();
const Form& propAiMemCpuForm();

// Every window above, in that order.
std::span<const Form* const> allForms();

} // namespace forms
