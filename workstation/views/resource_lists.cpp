/*
 * Creates the condition-book window and the web-link window, each constructed with the context's
 * owner widget.
 */
#include "views/resource_lists.h"

#include "views/pdf_books_form.h"
#include "views/web_link_form.h"

namespace racelens::workstation {

ResourceLists::ResourceLists(const ViewContext& context)
    : books_(new TPDFbooks(context.owner)), webLinks_(new TWebLinkForm(context.owner)) {}

}  // namespace racelens::workstation
