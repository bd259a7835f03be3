// Writes the page's constants module: the numbers the page shares with the program, taken
// from the program's own tables when the site is built, so the page defines none by hand.
#include <fstream>
#include <iostream>

#include "page_descriptions.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: page-constants OUTPUT.js\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Written by web/tools/page_constants.cpp when the site is built: the numbers the\n"
           "// page shares with the program, from the program's own tables.\n"
           "export const Constants = Object.freeze("
        << coilrun::PageConstantsJson() << ");\n";
    out.close();
    if (!out) {
        std::cerr << "page-constants: " << argv[1] << " cannot be written\n";
        return 1;
    }
    return 0;
}
