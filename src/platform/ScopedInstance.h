#pragma once

namespace platform {

class System;
class Desktop;

// Installs an implementation of System or Desktop for the lifetime of the object, then puts
// back the one installed before.
template <typename Interface>
class ScopedInstance {
public:
    explicit ScopedInstance(Interface& installed) : m_previous(Interface::setInstance(&installed)) {}
    ~ScopedInstance() { Interface::setInstance(m_previous); }
    ScopedInstance(const ScopedInstance&) = delete;
    ScopedInstance& operator=(const ScopedInstance&) = delete;

private:
    Interface* m_previous;
};

using ScopedSystem = ScopedInstance<System>;
using ScopedDesktop = ScopedInstance<Desktop>;

} // namespace platform
