// help-captions french|LANGFILE OUTDIR PAGE...: each page written into OUTDIR with the
// captions it names filled in (HelpCaptions.h). A name without a caption fails the build,
// naming it. One run does every page of a language: the Windows cross build runs it under Wine.

#include "HelpCaptions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool readWhole(const std::filesystem::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: help-captions french|LANGFILE OUTDIR PAGE...\n");
        return 2;
    }
    const std::string language = argv[1];
    std::string file;
    if (language != "french" && !readWhole(argv[1], file)) {
        std::fprintf(stderr, "help-captions: cannot read %s\n", argv[1]);
        return 1;
    }
    const lang::ProfileDocument document = lang::ProfileDocument::parse(file);
    const helpcaptions::Captions captions =
        language == "french" ? helpcaptions::frenchCaptions() : helpcaptions::fileCaptions(document);
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        std::string page;
        if (!readWhole(argv[i], page)) {
            std::fprintf(stderr, "help-captions: cannot read %s\n", argv[i]);
            status = 1;
            continue;
        }
        const helpcaptions::Result result = helpcaptions::fillIn(page, captions);
        for (const std::string& name : result.unknown)
            std::fprintf(stderr, "%s: no caption for {{%s}} in %s\n", argv[i], name.c_str(), argv[1]);
        std::ofstream out(folder / std::filesystem::path(argv[i]).filename(), std::ios::binary);
        out << result.page;
        if (!result.unknown.empty() || !out.good())
            status = 1;
    }
    return status;
}
