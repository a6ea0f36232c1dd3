#include "platform/file/FileAccess.h"
#include "platform/file/TemporaryName.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

#ifndef _WIN32
#include <sys/random.h>
#endif

namespace platform::file {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryExtension = ".tmp";
constexpr std::size_t kTemporaryHexDigits = 16;

// Capitals are refused because %llx writes lower case only.
bool isLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// 64 bits from the system's random source for each name: a generator seeded once would
// make every later name follow from its seed, which std::random_device gives 32 bits of.
std::uint64_t randomWord()
{
#ifndef _WIN32
    std::uint64_t word = 0;
    if (::getrandom(&word, sizeof word, 0) == static_cast<ssize_t>(sizeof word))
        return word;
#endif
    thread_local std::random_device source;
    return static_cast<std::uint64_t>(source()) << 32 | source();
}

} // namespace

std::string utf8Of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

fs::path freshTemporaryOf(const fs::path& file)
{
    char digits[kTemporaryHexDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(randomWord()));
    const std::string name = "." + utf8Of(file.filename()) + "." + digits + std::string(kTemporaryExtension);
    // Built from UTF-8 explicitly: a narrow string would be read in the ANSI code page on Windows.
    return folderOf(file) / fs::path(std::u8string(name.begin(), name.end()));
}

bool isTemporaryNameOf(const fs::path& file, std::string_view candidate)
{
    const std::string prefix = "." + utf8Of(file.filename()) + ".";
    // For "a.txt" the prefix ".a.txt." has 7 characters, so only a candidate of 7 + 16 + 4 = 27
    // can match.
    if (candidate.size() != prefix.size() + kTemporaryHexDigits + kTemporaryExtension.size()
        || !candidate.starts_with(prefix) || !candidate.ends_with(kTemporaryExtension))
        return false;
    const std::string_view digits = candidate.substr(prefix.size(), kTemporaryHexDigits);
    return std::all_of(digits.begin(), digits.end(), isLowerHex);
}

ReplaceResult replaceFile(const fs::path& file, std::string_view bytes, const ReplaceOptions& options)
{
    return replaceFileWith(file, [&](const ContentSink& sink) { return sink(bytes); }, options);
}

} // namespace platform::file
