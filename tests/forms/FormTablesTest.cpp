// The form tables are the Qt windows' own: each table is the one the generator writes from
// the window today, and the Qt windows' walk is the descriptions' walk.

#include "FormWriter.h"
#include "LiveWindows.h"
#include "forms/FormControlList.h"
#include "forms/Forms.h"
#include "lang/ModTrans.h"
#include "lang/qt/QtControlList.h"
#include "lang/qt/QtModTrans.h"
#include "support/TempFolder.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The macro has to be a string literal, since it is joined to the folder at compile time; the
// closing slash lets a file name follow directly.
const std::string kForms = PELMAR_SOURCE_DIR "/src/forms/";

class FormTables : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each test gets its own LiveWindows.
    formtables::LiveWindows live;
};

} // namespace

TEST_F(FormTables, EachTableIsTheOneTheQtWindowWrites)
{
    for (QWidget* window : live.windows()) {
        // The object name picks the file: a window named frmMenu is held against
        // src/forms/frmMenuForm.cpp, so the two names must change together.
        const std::string file = kForms + window->objectName().toStdString() + "Form.cpp";
        // The whole source text is compared, layout included, and a mismatch does not stop the
        // loop, so one run reports each drifted table.
        EXPECT_EQ(formtables::formSource(window), readBytes(file))
            << file << " has drifted from the Qt window: build/tools/pelmar-form-tables src/forms writes it again";
    }
}

TEST_F(FormTables, TheQtWalkOfEachWindowIsTheDescriptionsWalk)
{
    // Windows and descriptions are paired by position, so both lists must keep one order; stopping
    // here keeps allForms()[w] in range.
    ASSERT_EQ(live.windows().size(), forms::allForms().size());
    for (std::size_t w = 0; w < live.windows().size(); ++w) {
        const lang::QtControlList qt(live.windows()[w]);
        const forms::FormControlList described(*forms::allForms()[w]);
        SCOPED_TRACE(described.formName());
        EXPECT_EQ(qt.formName(), described.formName());
        EXPECT_EQ(qt.formCaption(), described.formCaption());
        // A differing count ends the test, as the loop below uses one index for both walks.
        ASSERT_EQ(qt.count(), described.count());
        for (std::size_t i = 0; i < qt.count(); ++i) {
            SCOPED_TRACE(qt.name(i));
            EXPECT_EQ(qt.name(i), described.name(i));
            EXPECT_EQ(qt.index(i), described.index(i));
            EXPECT_EQ(qt.caption(i), described.caption(i));
            EXPECT_EQ(qt.toolTip(i), described.toolTip(i));
        }
    }
}

TEST_F(FormTables, TheMasterFileThroughTheQtWindowsIsTheOneThroughTheDescriptions)
{
    TempFolder folder;
    const std::string throughQt = (folder / "Qt.lng").string();
    const std::string throughForms = (folder / "Forms.lng").string();
    // Both files start with the same run-time texts, so a difference at the end comes from the
    // forms' texts.
    ModTrans::SaveRunTimeTexts(throughQt);
    ModTrans::SaveRunTimeTexts(throughForms);
    for (std::size_t w = 0; w < live.windows().size(); ++w) {
        ModTrans::SaveFormTexts(live.windows()[w], QString::fromStdString(throughQt));
        ModTrans::SaveFormTexts(forms::FormControlList(*forms::allForms()[w]), throughForms);
    }
    EXPECT_EQ(readBytes(folder / "Qt.lng"), readBytes(folder / "Forms.lng"));
}
