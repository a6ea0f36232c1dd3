/*
 * Gathers the forms' addresses in one static array, so the returned span outlives the call.
 */
#include "Forms.h"

#include <array>

namespace forms {

std::span<const Form* const> allForms()
{
    static const std::array<const Form*, 4> forms = {&frmEssaiMemCpuForm(), &frmMenuForm(), &advanceForm(),
                                                     &propAiMemCpuForm()};
    return forms;
}

} // namespace forms
