// Writes the form tables of src/forms/ from the Qt windows:
//   pelmar-form-tables <source folder>/src/forms
// Runs offscreen; the drift test (tests/forms) compares the same text with the files.

#include "FormWriter.h"
#include "LiveWindows.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <src/forms folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    formtables::LiveWindows live;
    for (QWidget* window : live.windows()) {
        const std::string file = std::string(argv[1]) + "/" + window->objectName().toStdString() + "Form.cpp";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << formtables::formSource(window);
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return EXIT_SUCCESS;
}
