#include "core/person_lookup.h"

#include "core/combo_browser.h"
#include "core/current_horse.h"
#include "core/glass.h"
#include "core/person_picker.h"
#include "core/racing_database.h"

namespace racelens::workstation {

ComboCaptions CaptionsOf(PersonKind kind, const std::string& name) {
    if (kind == PersonKind::kTrainer)
        return {"Trainer =  " + name, "Trainer Combos", name, "Jockey", kind};
    return {"Jockey =  " + name, "Jockey Combos", name, "Trainer", kind};
}

void RunPersonView(const PersonViewContext& context, PersonKind kind, PersonPicker& picker,
                   ComboBrowser& browser) {
    CurrentHorse& current = context.currentHorse;
    const bool trainers = kind == PersonKind::kTrainer;
    picker.Open(trainers ? current.trainerNumber : current.jockeyNumber);
    current.DropHandOver();
    if (!context.windows.PickPerson(kind, picker)) return;
    const std::optional<uint16_t> person = picker.chosen();
    if (!person) return;
    const std::string name = picker.table().SelectedSlot().text;

    {
        // Ended however the reading ends, a failed read included.
        struct Work {
            PersonViewWindows& windows;
            explicit Work(PersonViewWindows& w) : windows(w) { windows.BeginWork(); }
            ~Work() { windows.EndWork(); }
        } work(context.windows);
        browser.Fill(BuildComboTable(context.database, kind, *person, current.horseNumber));
    }
    // Read whole: the person chosen is the current one, whatever the browser ends with.
    (trainers ? current.trainerNumber : current.jockeyNumber) = *person;
    if (!context.windows.Browse(browser, CaptionsOf(kind, name))) return;
    // OK on an empty list, or without a selected line, chooses nothing.
    const ComboLine* line = browser.chosen();
    if (line == nullptr) return;
    // The whole name: the line's 20 characters would not find a longer one.
    current.HandOverForNextLookup(line->horseName);
    context.glass.LookUpName(line->horseName);
}

}  // namespace racelens::workstation
