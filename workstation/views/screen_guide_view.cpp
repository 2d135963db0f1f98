/*
 * Makes the guide window once, under the context's owner, and binds the command that runs it
 * modally through Show.
 */
#include "views/screen_guide_view.h"

#include "views/screen_guide_form.h"

namespace racelens::workstation {

ScreenGuideView::ScreenGuideView(const ViewContext& context)
    : window_(new TScreenGuideForm(context.owner)) {
    context.commands.Bind(Command::kScreenGuide, [this] {
        Show();
        return true;
    });
}

void ScreenGuideView::Show() {
    window_->exec();
}

}  // namespace racelens::workstation
