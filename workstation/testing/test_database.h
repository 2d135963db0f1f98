// Test support: a small racing database and the profile folder the
// workstation expects it in.
#pragma once

#include <cstdint>
#include <string>

#include "database_description.h"
#include "database_files.h"

namespace racelens::workstation::testing {

// Day number of a calendar date.
uint16_t Day(uint16_t year, uint16_t month, uint16_t day);

// Three horses, two trainers, two jockeys and four races on three dates:
// 2 March 2020 (Aqueduct, track 2, races 1 and 2), 9 March 2020 (track 121)
// and 16 March 2020 (track 2).
dbwriter::DatabaseDescription SmallDatabase();

// Horses with races for the figure graph: GRAPHED (seven races, newest
// first: 10 Mar 2020 dirt 30, 25 Feb turf 25, 10 Feb without a figure,
// 20 Jan artificial and sloppy 15, 1 Dec 2019 dirt and muddy 20, 20 Nov
// without a race figure, 11 Oct dirt 40, all at Aqueduct; base figure 20),
// NEVER RAN, NO FIGURES (two races, neither with a figure) and NEWEST
// WITHOUT (its newest race has no race figure).
dbwriter::DatabaseDescription FigureDatabase();

// A field of 14 on 16 March 2020, Aqueduct race 2, the horses FieldName(1)
// to FieldName(14) in finishing order, each with an earlier race on 2 March;
// and a race of three on 9 March 2020, Aqueduct race 4, whose second starter
// has horse number 25, which HORSE.MAP holds no horse for (FIELD A won it,
// LATE HORSE FROM ABERDEEN, a name of 24 characters, was third).
dbwriter::DatabaseDescription FieldDatabase();
// «FIELD A» to «FIELD N».
std::string FieldName(int place);

// profile + "/BrackwaterData/Racelens/Data/", where the workstation looks.
std::string DataFolderOf(const std::string& profile);

// Writes db into the data folder of profile and gives that folder.
std::string WriteProfileDatabase(const std::string& profile,
                                 const dbwriter::DatabaseDescription& db);

// The twelve file names of a racing database.
using racelens::kDatabaseFiles;

}  // namespace racelens::workstation::testing
