// help-captions french|LANGFILE IN.html OUT.html: the page with the captions it names filled
// in (HelpCaptions.h). A name without a caption fails the build, naming it.

#include "HelpCaptions.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// When the file cannot be opened, the result is false and out keeps its content.
bool readWhole(const char* path, std::string& out)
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: help-captions french|LANGFILE IN.html OUT.html\n");
        return 2;
    }
    const std::string language = argv[1];
    std::string file, page;
    // With "french" the first argument is no file name: only the page is read and file stays
    // empty.
    if (!readWhole(argv[2], page) || (language != "french" && !readWhole(argv[1], file))) {
        std::fprintf(stderr, "help-captions: cannot read %s\n", file.empty() && language != "french" ? argv[1] : argv[2]);
        return 1;
    }
    // For "french" this parses an empty text, and the document is then not used for the captions.
    const lang::ProfileDocument document = lang::ProfileDocument::parse(file);
    const helpcaptions::Captions captions =
        language == "french" ? helpcaptions::frenchCaptions() : helpcaptions::fileCaptions(document);
    const helpcaptions::Result result = helpcaptions::fillIn(page, captions);
    // Every unknown name is reported before the tool gives up. OUT.html is opened only after this
    // check, so a page with unknown names leaves an existing output file untouched.
    for (const std::string& name : result.unknown)
        std::fprintf(stderr, "%s: no caption for {{%s}} in %s\n", argv[2], name.c_str(), argv[1]);
    if (!result.unknown.empty())
        return 1;
    std::ofstream out(argv[3], std::ios::binary);
    out << result.page;
    return out.good() ? 0 : 1;
}
