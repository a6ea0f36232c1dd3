// pelmar-free-helper: run with administrator rights (through pkexec), it takes only the
// names of the advanced window's actions on its command line and reads nothing else.
#include "ReclaimHelper.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

#ifdef PELMAR_HELPER_TEST_ROOT
// The tests' build only: the tree named by PELMAR_HELPER_TEST_ROOT stands in for the
// machine (its proc/ for /proc, and so on), and the swap calls are written to its swap-calls
// file. While the tree holds a file "kill-after-swapoff", the program kills itself right
// after its first swapoff, as the OOM killer may.
class RecordedSwapCalls final : public platform::helper::SwapCalls {
public:
    explicit RecordedSwapCalls(std::string root) : m_root(std::move(root)), m_file(m_root + "/swap-calls") {}
    int swapOff(const std::string& path) override
    {
        const int result = record("off " + path);
        if (std::ifstream(m_root + "/kill-after-swapoff"))
            std::raise(SIGKILL);
        return result;
    }
    int swapOn(int, const std::string& path, int flags) override
    {
        return record("on " + path + ' ' + std::to_string(flags));
    }

private:
    int record(const std::string& line)
    {
        std::ofstream out(m_file, std::ios::app);
        out << line << '\n';
        return out ? 0 : EIO;
    }
    std::string m_root;
    std::string m_file;
};
#endif

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
#ifdef PELMAR_HELPER_TEST_ROOT
    const char* root = std::getenv("PELMAR_HELPER_TEST_ROOT");
    if (!root || !*root) {
        std::cerr << "refused: PELMAR_HELPER_TEST_ROOT is not set\n";
        return platform::helper::kExitRefused;
    }
    RecordedSwapCalls swap(root);
    return platform::helper::runReclaimHelper(args, root, swap, std::cout, std::cerr);
#else
    return platform::helper::runReclaimHelper(args, "", platform::helper::systemSwapCalls(), std::cout,
                                              std::cerr);
#endif
}
