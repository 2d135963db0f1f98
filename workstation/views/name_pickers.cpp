#include "views/name_pickers.h"

#include "views/name_picker_forms.h"

namespace racelens::workstation {

NamePickers::NamePickers(const ViewContext& context)
    : horsePicker_(new TNoSuchHORSE(context.owner)),
      trainerPicker_(new TNoSuchTRAINER(context.owner)),
      jockeyPicker_(new TNoSuchJockey(context.owner)) {}

}  // namespace racelens::workstation
