// The shipped and the user's language folders: where the master goes, what the list shows.
#include "lang/LanguageFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Lays out a program folder with its Lang subfolder and a separate user folder in a temporary
// directory, then checks what languageFolders() makes of them: the place of the master file, the
// merged list of names and the path behind a name. The read-only question is a callback, so a test
// chooses the answer without touching permissions. both() passes installed as true, which brings
// the user's folder into play.
class LanguageFoldersTest : public testing::Test {
protected:
    TempFolder folder;
    std::string programFolder = (folder / "program").string();
    std::string userFolder = (folder / "user").string();

    void SetUp() override
    {
        std::filesystem::create_directories(folder / "program" / "Lang");
        std::filesystem::create_directories(folder / "user");
    }
    lang::LanguageFolders both() { return lang::languageFolders(programFolder, true, userFolder, [](const std::string&) { return false; }); }
};

TEST_F(LanguageFoldersTest, TheMasterGoesToTheUsersFolderWhenInstalledOrWhenTheShippedFolderIsReadOnly)
{
    struct Case {
        bool installed;
        bool readOnly;
        bool toUser;
    };
    // The master stays in the shipped folder only in the first case, neither installed nor
    // read-only; either condition alone moves it.
    for (const Case& c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}, Case{true, true, true}}) {
        std::string asked;
        const lang::LanguageFolders folders =
            lang::languageFolders(programFolder, c.installed, userFolder, [&](const std::string& f) {
                asked = f;
                return c.readOnly;
            });
        SCOPED_TRACE(testing::Message() << "installed " << c.installed << ", read-only " << c.readOnly);
        EXPECT_EQ(folders.shipped, programFolder + "/Lang");
        // An empty user path means that the user's folder takes no part.
        EXPECT_EQ(folders.user, c.toUser ? userFolder : std::string());
        EXPECT_EQ(folders.master(), (c.toUser ? userFolder : programFolder + "/Lang") + "/Francais.lng");
        // An installed copy goes to the user's folder whatever the callback answers, so the test
        // does not demand that it was asked.
        if (!c.installed) {
            EXPECT_EQ(asked, folders.shipped) << "the shipped folder is the one checked";
        }
    }
}

TEST_F(LanguageFoldersTest, TheListShowsBothFoldersEachNameOnceSortedWithoutRegardToCase)
{
    writeBytes(folder / "program" / "Lang" / "English.lng", "");
    writeBytes(folder / "program" / "Lang" / "catalan.LNG", "");
    writeBytes(folder / "program" / "Lang" / "Notes.txt", "");
    writeBytes(folder / "user" / "Francais.lng", "");
    writeBytes(folder / "user" / "English.lng", "");
    writeBytes(folder / "user" / "deutsch.lng", "");
    writeBytes(folder / "user" / ".hidden.lng", "");
    std::filesystem::create_directory(folder / "user" / "Old.lng");
    // English.lng is in both folders but listed once. Notes.txt, the dot file and the folder named
    // Old.lng are left out, while the extension .LNG is accepted. Plain byte order would put
    // "English.lng" before "catalan.LNG".
    EXPECT_EQ(both().names(), (std::vector<std::string>{"catalan.LNG", "deutsch.lng", "English.lng", "Francais.lng"}));
}

TEST_F(LanguageFoldersTest, WithoutTheUsersFolderTheListIsTheShippedFolderAlone)
{
    writeBytes(folder / "program" / "Lang" / "English.lng", "");
    writeBytes(folder / "user" / "Francais.lng", "");
    // Neither installed nor read-only, so the Francais.lng in the user's folder must not appear.
    const lang::LanguageFolders shipped = lang::languageFolders(programFolder, false, userFolder, [](const std::string&) { return false; });
    EXPECT_EQ(shipped.names(), (std::vector<std::string>{"English.lng"}));
    EXPECT_EQ(shipped.pathOf("English.lng"), programFolder + "/Lang/English.lng");
}

TEST_F(LanguageFoldersTest, ANameStandsForTheUsersFileWhenThereIsOneElseTheShippedOne)
{
    writeBytes(folder / "program" / "Lang" / "English.lng", "");
    writeBytes(folder / "program" / "Lang" / "Deutsch.lng", "");
    writeBytes(folder / "user" / "English.lng", "");
    std::filesystem::create_directory(folder / "user" / "Deutsch.lng"); // a folder is no file
    // English.lng exists in both folders and the user's copy wins; for Deutsch.lng the user's
    // folder has only a directory of that name, so the shipped file is taken.
    const lang::LanguageFolders folders = both();
    EXPECT_EQ(folders.pathOf("English.lng"), userFolder + "/English.lng");
    EXPECT_EQ(folders.pathOf("Deutsch.lng"), programFolder + "/Lang/Deutsch.lng");
    EXPECT_EQ(folders.pathOf(""), programFolder + "/Lang/") << "no name: the shipped folder, as before";
}

} // namespace
