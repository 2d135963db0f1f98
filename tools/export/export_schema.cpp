/*
 * Holds the SQL that shapes an export, as two scripts for two moments: one before the rows go in,
 * one after. Trainers, jockeys and horses keep their racing database numbers as keys, and a race
 * is known by its header record, so rows can refer to each other without a table of new ids. A
 * link or figure that may be absent is a nullable column.
 */
#include "export_schema.h"

namespace racelens::exporter {

// SQLite keeps the text of each CREATE TABLE in the database, so the column comments travel with
// an export. It enforces REFERENCES only on a connection that has foreign keys switched on; then a
// race has to go in before the horse whose last_race names it. The WITHOUT ROWID tables are stored
// in the order of their primary key: the starters of one race lie together by place, and a
// trainer's horses by entry.
const char kExportTables[] = R"(
CREATE TABLE tracks(
    number INTEGER PRIMARY KEY,     -- track number 0-127
    code TEXT NOT NULL,             -- 'Aqu', 'APx'
    name TEXT NOT NULL              -- first 15 characters of the track's name
);
CREATE TABLE trainers(
    number INTEGER PRIMARY KEY,     -- trainer number
    name TEXT NOT NULL
);
CREATE TABLE jockeys(
    number INTEGER PRIMARY KEY,     -- jockey number
    name TEXT NOT NULL
);
CREATE TABLE races(
    id INTEGER PRIMARY KEY,         -- the race's header record in CHART.IDX
    date TEXT NOT NULL,             -- YYYY-MM-DD
    track INTEGER NOT NULL REFERENCES tracks(number),
    race INTEGER NOT NULL,          -- race number on the day's card
    distance INTEGER NOT NULL,      -- yards; 220 a furlong
    surface TEXT NOT NULL,          -- 'dirt', 'turf', 'artificial', 'inner turf'
    starred INTEGER NOT NULL,       -- 1: taken off the turf (shown as *)
    condition TEXT NOT NULL,        -- 'fast', 'mud', 'firm', 'yldg', ...
    condition_offset INTEGER NOT NULL,
    final_time REAL NOT NULL,       -- seconds
    starters INTEGER NOT NULL,
    figure_value INTEGER,           -- race figure value; NULL: none
    extra_value_1 INTEGER,          -- the race's two further figure values
    extra_value_2 INTEGER,
    class TEXT NOT NULL             -- race class: 'C150', 'MSW', 'A3'
);
CREATE TABLE horses(
    number INTEGER PRIMARY KEY,     -- horse number
    name TEXT NOT NULL,
    foaling_year INTEGER NOT NULL,
    sex_mark TEXT NOT NULL,         -- '+' or '^', as the views show it
    trainer INTEGER REFERENCES trainers(number),
    jockey INTEGER REFERENCES jockeys(number),
    last_race INTEGER REFERENCES races(id)
);
CREATE TABLE starters(
    race INTEGER NOT NULL REFERENCES races(id),
    place INTEGER NOT NULL,         -- order in the chart, 1 the winner
    horse INTEGER NOT NULL REFERENCES horses(number),
    position INTEGER,               -- finishing position as shown; NULL: none
    margin REAL,                    -- lengths behind the winner; the winner's is what it won by
    figure INTEGER,                 -- the views' figure, 0-60; NULL: no figure
    figure_value INTEGER,           -- starter figure value; NULL: none
    extra_value_1 INTEGER,          -- the starter's three further figure values
    extra_value_2 INTEGER,
    extra_value_3 INTEGER,
    trainer INTEGER REFERENCES trainers(number),
    jockey INTEGER REFERENCES jockeys(number),
    previous_race INTEGER REFERENCES races(id),
    PRIMARY KEY(race, place)
) WITHOUT ROWID;
CREATE TABLE trainer_horses(
    trainer INTEGER NOT NULL REFERENCES trainers(number),
    entry INTEGER NOT NULL,         -- 1 onwards, in the list's order
    horse INTEGER NOT NULL REFERENCES horses(number),
    PRIMARY KEY(trainer, entry)
) WITHOUT ROWID;
CREATE TABLE jockey_horses(
    jockey INTEGER NOT NULL REFERENCES jockeys(number),
    entry INTEGER NOT NULL,
    horse INTEGER NOT NULL REFERENCES horses(number),
    PRIMARY KEY(jockey, entry)
) WITHOUT ROWID;
)";

// The primary keys already serve lookups by number, by race and place, and by list and entry.
// These add the ways in by name, by date, and from a horse, trainer or jockey back to its rows.
// races_date has its columns in that order to serve a day, a day at one track, or a single race.
// None is UNIQUE, so two horses of one name are accepted.
const char kExportIndexes[] = R"(
CREATE INDEX trainers_name ON trainers(name);
CREATE INDEX jockeys_name ON jockeys(name);
CREATE INDEX horses_name ON horses(name);
CREATE INDEX races_date ON races(date, track, race);
CREATE INDEX starters_horse ON starters(horse);
CREATE INDEX starters_trainer ON starters(trainer);
CREATE INDEX starters_jockey ON starters(jockey);
CREATE INDEX trainer_horses_horse ON trainer_horses(horse);
CREATE INDEX jockey_horses_horse ON jockey_horses(horse);
)";

}  // namespace racelens::exporter
