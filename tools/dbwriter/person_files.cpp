/*
 * Turns the trainer and jockey descriptions into four files for each kind: an index sorted by
 * name, a map from person number to index record, a map from person number to the first record of
 * the person's horse list, and the lists themselves. Index and list positions are handed out in
 * one pass each, and the maps store those positions. Both kinds are built in memory, with their
 * range checks and name packing, before the folder is created and the files are written.
 */
#include <algorithm>
#include <filesystem>
#include <numeric>
#include <stdexcept>

#include "packing.h"
#include "persons.h"
#include "writer.h"

namespace racelens::dbwriter {

namespace {

// The list file is addressed with 16-bit record numbers.
constexpr size_t kListRecordLimit = 0x10000;

// files is a borrowed pointer to the set passed to BuildPersonFiles, which must outlive the
// images.
struct PersonFileImages {
    const PersonFileSet* files = nullptr;
    std::vector<Record32> index;
    std::vector<PersonMapRecord> map;
    std::vector<HorseListRecord> listMap;
    std::vector<HorseListRecord> lists;
};

// Builds the four files of one kind of person. horseOwner gives, for a horse,
// the person number its record carries (trainer or jockey).
PersonFileImages BuildPersonFiles(const std::vector<PersonDescription>& people,
                                  const PersonFileSet& files,
                                  const std::vector<HorseDescription>& horses,
                                  uint16_t (*horseOwner)(const HorseDescription&)) {
    const std::string kind = files.indexFile;
    const uint16_t mask = files.numberMask;
    // Indexed by person number, so it has mask + 1 slots; slot 0 stays null, since number 0 is
    // refused.
    std::vector<const PersonDescription*> byNumber(size_t{mask} + 1, nullptr);
    uint16_t highest = 0;
    for (const PersonDescription& person : people) {
        if (person.number == 0 || person.number > mask)
            throw std::invalid_argument(kind + ": person number out of range: " + person.name);
        if (byNumber[person.number])
            throw std::invalid_argument(kind + ": person number used twice: " + person.name);
        byNumber[person.number] = &person;
        highest = std::max(highest, person.number);
    }
    // The name search reaches index records 1 to the mask; distinct numbers
    // within the mask keep to it already.
    if (people.size() > mask)
        throw std::invalid_argument(kind + ": more persons than the name search reaches");

    // Each run sorted on its own by the unpacked name.
    std::vector<std::string> names;
    names.reserve(people.size());
    for (const PersonDescription& person : people)
        names.push_back(NormalName(person.name, 48));
    std::vector<size_t> order(people.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Puts the first run ahead of the second, then goes by name; the sort is stable, so equal
    // names keep the order of the description.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (people[a].secondRun != people[b].secondRun) return !people[a].secondRun;
        return names[a] < names[b];
    });
    const size_t secondRun = static_cast<size_t>(std::count_if(
        people.begin(), people.end(), [](const PersonDescription& p) { return p.secondRun; }));

    // Derived horse lists, in horse-number order.
    std::vector<std::vector<uint32_t>> derived(size_t{mask} + 1);
    for (const HorseDescription& horse : horses) {
        // Only the bits of the mask count as the person number: with a mask of 0x3FFF, 0x4001 is
        // person 1. Number 0, a number nobody has and a person with an explicit list derive
        // nothing.
        const uint16_t owner = horseOwner(horse) & mask;
        if (owner != 0 && byNumber[owner] && !byNumber[owner]->horses)
            derived[owner].push_back(horse.number);
    }
    size_t listRecords = 1;  // record 0 is not a list
    for (uint32_t n = 1; n <= highest; ++n) {
        if (!byNumber[n]) continue;
        auto& list = derived[n];
        if (!byNumber[n]->horses) std::sort(list.begin(), list.end());
        // A person takes one record for the count, even with no horses, plus one for each horse.
        // Lists of 1 and 2 horses need 1 + 2 + 3 = 6 records.
        listRecords += 1 + (byNumber[n]->horses ? byNumber[n]->horses->size() : list.size());
    }
    if (listRecords > kListRecordLimit)
        throw std::invalid_argument(kind + ": horse lists need " + std::to_string(listRecords) +
                                    " records, more than the list file can address");

    PersonFileImages out;
    out.files = &files;
    out.index.resize(1 + people.size());
    // Both maps end at the highest number in use; entries of numbers without a person stay zero.
    out.map.resize(size_t{highest} + 1);
    out.listMap.resize(size_t{highest} + 1);
    out.lists.resize(listRecords);

    person_index_header::FirstRunCount::Put(out.index[0],
                                            static_cast<uint16_t>(people.size() - secondRun));
    person_index_header::SecondRunCount::Put(out.index[0], static_cast<uint16_t>(secondRun));
    uint16_t record = 1;
    for (size_t i : order) {
        Record32& r = out.index[record];
        // PackName throws for a name that is too long or has a character outside the alphabet,
        // still before any file is written.
        person_record::PackedName::Put(r, PackedBytes<30>(PackName(people[i].name, 48, 30)));
        person_record::Number::Put(r, people[i].number);
        person_map::IndexRecord::Put(out.map[people[i].number], record);
        ++record;
    }

    // Walks the same persons with the same list sizes as the counting loop above, so at ends
    // exactly on listRecords and no write passes the end of lists. A change to one loop has to be
    // made in the other.
    uint32_t at = 1;
    for (uint32_t n = 1; n <= highest; ++n) {
        if (!byNumber[n]) continue;
        const std::vector<uint32_t>& list = byNumber[n]->horses ? *byNumber[n]->horses : derived[n];
        horse_list_map::FirstRecord::Put(out.listMap[n], at);
        horse_list::Value::Put(out.lists[at], static_cast<int32_t>(list.size()));
        ++at;
        for (uint32_t horse : list) {
            horse_list::Value::Put(out.lists[at], static_cast<int32_t>(horse));
            ++at;
        }
    }
    return out;
}

void WriteImages(const std::string& folder, const PersonFileImages& images) {
    WriteRecords(folder + images.files->indexFile, images.index);
    WriteRecords(folder + images.files->mapFile, images.map);
    WriteRecords(folder + images.files->listMapFile, images.listMap);
    WriteRecords(folder + images.files->listFile, images.lists);
}

}  // namespace

void WritePersonFiles(const std::string& folder, const DatabaseDescription& db) {
    // Both sets are checked before anything is written.
    const PersonFileImages trainers = BuildPersonFiles(
        db.trainers, kTrainerFiles, db.horses, [](const HorseDescription& h) { return h.trainer; });
    const PersonFileImages jockeys = BuildPersonFiles(
        db.jockeys, kJockeyFiles, db.horses, [](const HorseDescription& h) { return h.jockey; });
    std::filesystem::create_directories(folder);
    WriteImages(folder, trainers);
    WriteImages(folder, jockeys);
}

}  // namespace racelens::dbwriter
