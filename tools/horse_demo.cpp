// Writes a small horse index into a folder and looks names up in it, to
// show the horse reader at work before the console tool exists.
#include <iostream>

#include "horses.h"
#include "io_error.h"
#include "utilities.h"
#include "writer.h"

using namespace racelens;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: horse_demo FOLDER/ [NAME...]\n";
        return 2;
    }
    const std::string folder = argv[1];
    dbwriter::DatabaseSpec db;
    db.horses = {{"ADMIRAL'S DELIGHT", 1, 3, 7, 40},
                 {"BOLD RULER'S KIN", 2, 5, 9, 0x80 | 41},
                 {"CAPTAIN O'HARA", 3, 5, 2, 39},
                 {"DR. FEELGOOD", 4, 1, 1, 42},
                 {"FAST-TRACK FANNY", 5, 2, 4, 0x80 | 40}};
    dbwriter::WriteHorseFiles(folder, db);
    try {
        Horses horses;
        horses.OpenHorseFiles(folder);
        std::cout << "HORSE.IDX: " << horses.n1() << " + " << horses.n2() << " horses\n";
        for (int i = 2; i < argc; ++i) {
            // A positive result is the number of the record found; otherwise its negation is the
            // nearest place. The record read goes into currentHorse(), which the lines below
            // decode, so they must run before the next search.
            const int32_t result = horses.FindHorse(argv[i], horses.currentHorse());
            // The name is packed into the record's first 16 bytes. They are copied out because
            // UnpackName changes the string it is given.
            std::string name(reinterpret_cast<const char*>(horses.currentHorse().data()), 16);
            UnpackName(name, 255, 24);
            if (result > 0) {
                // The low seven bits of byte 31 count years from 1980: 0x80 | 41 is masked to 41,
                // which prints 2021.
                std::cout << "  " << argv[i] << " -> record " << result << ": " << name
                          << " (foaled " << 1980 + (horses.currentHorse()[31] & 0x7F) << ")\n";
            } else {
                std::cout << "  " << argv[i] << " -> not found, nearest place " << -result << "\n";
            }
        }
    } catch (const IoError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
