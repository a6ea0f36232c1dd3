#pragma once

// Where the translation walk of a control list meets a control.

#include "lang/ControlList.h"

#include <gtest/gtest.h>

#include <string>

// The position of the control of that name (and index: -1 for a plain control).
inline std::size_t controlAt(const lang::ControlList& list, const std::string& name, int index = -1)
{
    for (std::size_t i = 0; i < list.count(); ++i)
        if (list.name(i) == name && list.index(i).value_or(-1) == index)
            return i;
    ADD_FAILURE() << name << " is not in " << list.formName();
    return 0;
}
