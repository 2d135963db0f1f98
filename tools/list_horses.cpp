// Prints a few horse names of a racing database, evenly spread through its
// index, so that a newcomer to the sample has names to type.
#include <iostream>
#include <string>

#include "horses.h"
#include "io_error.h"
#include "utilities.h"

int main(int argc, char** argv) {
    using namespace racelens;
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: list_horses DATA-FOLDER/ [COUNT]\n";
        return 2;
    }
    const int count = argc == 3 ? std::stoi(argv[2]) : 5;
    try {
        Horses horses;
        horses.OpenHorseFiles(argv[1]);
        const int64_t total = int64_t{horses.n1()} + horses.n2();
        for (int i = 0; i < count && total > 0; ++i) {
            Record32 record;
            horses.ReadHorseRecord(1 + total * (2 * i + 1) / (2 * count), record);
            const std::string name = HorseName(record);
            std::cout << "    " << name.substr(0, name.find_last_not_of(' ') + 1) << "\n";
        }
    } catch (const IoError& e) {
        std::cerr << "list_horses: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "list_horses: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
