/*
 * Makes a temporary folder, points the registry's options at it through the environment and undoes
 * both at the end of its life, with helpers that read and write whole files as raw bytes. Options
 * read the variable when they are built, so the folder has to come first.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

// A fresh folder for the hives of one test, named in PELMAR_REGISTRY_DIR while it lives
// so that nothing can reach the real hives; removed at the end.
class HiveFolder {
public:
    HiveFolder()
    {
        // mkdtemp replaces the six X in place, which is why the string must be writable.
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmar-registry-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            ADD_FAILURE() << "no temporary folder";
        m_path = pattern;
        if (const char* old = std::getenv("PELMAR_REGISTRY_DIR"))
            m_previous = old;
        ::setenv("PELMAR_REGISTRY_DIR", m_path.c_str(), 1);
    }
    ~HiveFolder()
    {
        // Taking an error code keeps remove_all from throwing out of a destructor.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        if (m_previous)
            ::setenv("PELMAR_REGISTRY_DIR", m_previous->c_str(), 1);
        else
            ::unsetenv("PELMAR_REGISTRY_DIR");
    }
    // A copy would remove the folder under the other one.
    HiveFolder(const HiveFolder&) = delete;
    HiveFolder& operator=(const HiveFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path currentUser() const { return m_path / "HKEY_CURRENT_USER.reg"; }
    std::filesystem::path localMachine() const { return m_path / "HKEY_LOCAL_MACHINE.reg"; }

    static std::string read(const std::filesystem::path& file)
    {
        // A file that cannot be opened reads as empty.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void write(const std::filesystem::path& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_previous;
};
