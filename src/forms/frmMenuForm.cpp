// The window frmMenu as the translation walk meets it, written by tools/form-tables
// from the Qt window (src/forms/README.md): not edited by hand.

#include "forms/Forms.h"

namespace forms {

namespace {

// Menus and actions get no window of their own in FormWindow, hence the zero places; their
// captions are kept as plain text there. The nullptr tool tips stay absent even when a translation
// sets one. Each parent comes before its children, which font inheritance needs: menu's Tahoma 9
// becomes font 1 after the form's own font 0, mmm matches it, and RL, having no family, takes 1
// from mmm.
const Control kControls[] = {
    {"QMenu", "menu", -1, "frmMenu", 0, 0, 0, 0,
     "Free Ram", nullptr,
     false, true, {"Tahoma", 9, false, false, false}, kInherited, kInherited, ""},
    {"QAction", "s1", -1, "menu", 0, 0, 0, 0,
     "-", nullptr,
     true, true, {}, kInherited, kInherited, ""},
    {"QAction", "retour", -1, "menu", 0, 0, 0, 0,
     "&Pelmar Free", nullptr,
     true, true, {}, kInherited, kInherited, ""},
    {"QMenu", "mmm", -1, "menu", 0, 0, 0, 0,
     "&Statistiques", nullptr,
     false, true, {"Tahoma", 9, false, false, false}, kInherited, kInherited, ""},
    {"QAction", "RL", -1, "mmm", 0, 0, 0, 0,
     "Ram Libre", nullptr,
     true, true, {}, kInherited, kInherited, ""},
    {"QAction", "RO", -1, "mmm", 0, 0, 0, 0,
     "Ram occupé", nullptr,
     true, true, {}, kInherited, kInherited, ""},
    {"QAction", "rr", -1, "menu", 0, 0, 0, 0,
     "-", nullptr,
     true, true, {}, kInherited, kInherited, ""},
    {"QAction", "update", -1, "menu", 0, 0, 0, 0,
     "&Update", nullptr,
     true, true, {}, kInherited, kInherited, ""},
    {"QAction", "contact", -1, "menu", 0, 0, 0, 0,
     "&Contactez Moi", nullptr,
     true, true, {}, kInherited, kInherited, ""},
    {"QAction", "pelmar", -1, "menu", 0, 0, 0, 0,
     "&Pelmar Web Site", nullptr,
     true, true, {}, kInherited, kInherited, ""},
    {"QAction", "s3", -1, "menu", 0, 0, 0, 0,
     "-", nullptr,
     true, true, {}, kInherited, kInherited, ""},
    {"QAction", "quit", -1, "menu", 0, 0, 0, 0,
     "Quiter", nullptr,
     true, true, {}, kInherited, kInherited, ""},
};

} // namespace

const Form& frmMenuForm()
{
    // Built on the first call and shared by every later one, so the address stays the same and
    // lists or windows may hold on to it.
    static const Form form{"frmMenu", "Pelmar Free Ram (Win:95-98-me-NT4-2000-XP)", 208, 40, kControls};
    return form;
}

} // namespace forms
