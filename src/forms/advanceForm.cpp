// The window advance as the translation walk meets it, written by tools/form-tables
// from the Qt window (src/forms/README.md): not edited by hand.

#include "forms/Forms.h"

namespace forms {

namespace {

// Row order matters: FormWindow nests a control only in a parent made earlier and stacks later
// siblings higher. The two buttons belong to the window, yet at top 208 they lie over the frame,
// which spans 8 to 248, so they must follow it. The check boxes share one name and are told apart
// by index; their places count from the frame, so number 3 at 16, 120 stands at 24, 128 in the
// window.
const Control kControls[] = {
    {"FramePlus", "FramePlus10", -1, "advance", 8, 8, 321, 240,
     " Optimisation avancée :", "",
     true, true, {}, kInherited, kInherited, ""},
    {"QCheckBox", "PelmarCB1", 0, "FramePlus10", 16, 48, 273, 17,
     "&Déchargez les DLL de la mémoire", "",
     true, true, {}, kInherited, kInherited, ""},
    {"QCheckBox", "PelmarCB1", 1, "FramePlus10", 16, 72, 281, 17,
     "&Nettoyez le fichier SWAP en quittant windows", "",
     true, true, {}, kInherited, kInherited, ""},
    {"QCheckBox", "PelmarCB1", 2, "FramePlus10", 16, 96, 281, 17,
     "&Optimisez la cache L2", "",
     true, true, {}, kInherited, kInherited, ""},
    {"QCheckBox", "PelmarCB1", 3, "FramePlus10", 16, 120, 289, 17,
     "&Optimisez la mémoire du noyau de Windows", "",
     true, true, {}, kInherited, kInherited, ""},
    {"QCheckBox", "PelmarCB1", 4, "FramePlus10", 16, 144, 281, 17,
     "&Optimisez la mémoire utilisée par Windows", "",
     true, true, {}, kInherited, kInherited, ""},
    {"QCheckBox", "PelmarCB1", 5, "FramePlus10", 16, 168, 265, 17,
     "&Activez l'accés rapide au  mémoire ", "",
     true, true, {}, kInherited, kInherited, ""},
    {"ButtonPlus", "PelmarCmd1", -1, "advance", 8, 208, 105, 25,
     "&Appliquer", "",
     true, true, {}, kInherited, kInherited, ""},
    {"ButtonPlus", "ReyCommand1", -1, "advance", 184, 208, 113, 25,
     "&Fermer", "",
     true, true, {}, kInherited, kInherited, ""},
};

} // namespace

const Form& advanceForm()
{
    // Static because callers keep the reference; the span takes its length from the table, so an
    // added row needs no count changed.
    static const Form form{"advance", " Pelmar Free 2.7", 332, 251, kControls};
    return form;
}

} // namespace forms
