// The trainer view and the jockey view: the person picker opened on the
// current horse's trainer (jockey), then the combination browser with that
// person's horses, then the chosen horse's past performances. The windows
// are the caller's; this is the order of things and what each step changes.
#pragma once

#include <string>

#include "core/combo_lines.h"

namespace racelens::workstation {

class ComboBrowser;
struct CurrentHorse;
class Glass;
class PersonPicker;
struct RacingDatabase;

// The browser's captions for one person.
struct ComboCaptions {
    std::string title;       // "Trainer =  " and the name
    std::string humanLabel;  // "Trainer Combos"
    std::string humanName;   // the name as the picker showed it
    std::string otherKind;   // "Jockey": the second sort item and the Human check box
    PersonKind kind = PersonKind::kTrainer;
};

ComboCaptions CaptionsOf(PersonKind kind, const std::string& name);

// The two modal windows of the views.
class PersonViewWindows {
  public:
    virtual ~PersonViewWindows() = default;
    // Shows the picker on its table; true when it was closed with OK.
    virtual bool PickPerson(PersonKind kind, PersonPicker& picker) = 0;
    // Shows the browser on its lines; true when it was closed with OK.
    virtual bool Browse(ComboBrowser& browser, const ComboCaptions& captions) = 0;
    // Around the reading of the person's horses and their races, which
    // takes a moment on a long list.
    virtual void BeginWork() {}
    virtual void EndWork() {}
};

struct PersonViewContext {
    RacingDatabase& database;
    CurrentHorse& currentHorse;
    Glass& glass;
    PersonViewWindows& windows;
};

// Runs the trainer view or the jockey view once. Cancel in the picker
// changes nothing; Cancel in the browser keeps the chosen person as the
// current horse's; OK there with a line selected has the lookup show that
// horse by its whole name. Throws IoError when a record cannot be read;
// the current horse is then as it was.
void RunPersonView(const PersonViewContext& context, PersonKind kind, PersonPicker& picker,
                   ComboBrowser& browser);

}  // namespace racelens::workstation
