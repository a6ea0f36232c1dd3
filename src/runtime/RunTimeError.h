#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// A run-time error inside a handler. Handlers catch it and take their own error path,
// as the program never shows an error to the user; the code tells what went wrong.
class RunTimeError : public std::runtime_error {
public:
    enum Code {
        InvalidCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        TypeMismatch = 13,
    };

    RunTimeError(Code code, const std::string& what) : std::runtime_error(what), m_code(code) {}
    Code code() const { return m_code; }

private:
    Code m_code;
};

} // namespace runtime
