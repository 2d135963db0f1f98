#include "views/resource_lists_view.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>
#include <QTimer>

#include "core/condition_books.h"
#include "core/web_links.h"
#include "ui/settings_file.h"
#include "views/pdf_books_form.h"
#include "views/web_link_form.h"

namespace racelens::workstation {

ResourceListsView::ResourceListsView(const ViewContext& context, Shell& shell)
    : folders_(context.folders),
      messages_(context.messages),
      owner_(context.owner),
      shell_(shell),
      books_(new TPDFbooks(context.owner)),
      webLinks_(new TWebLinkForm(context.owner)) {
    context.commands.Bind(Command::kConditionBooks, [this] {
        OpenConditionBook();
        return true;
    });
    context.commands.Bind(Command::kWebLinks, [this] {
        OpenWebLink();
        return true;
    });
}

void ResourceListsView::OpenConditionBook() {
    // The list is the folder as it is now: books added or removed while the
    // workstation runs show at the next showing.
    CreateResourcesFolder(folders_);
    books_->SetBooks(ConditionBooks(folders_.resources));
    if (books_->exec() != QDialog::Accepted) return;
    // An empty list confirmed: no book to open.
    const std::optional<std::string> book = books_->ChosenBook();
    if (!book) return;
    const std::string path = ConditionBookPath(folders_, *book);
    // The desktop is given the file's name as text: a name that is no text
    // of the system's encoding would reach it as another, missing file.
    const QByteArray bytes = QByteArray::fromStdString(path);
    if (QFile::encodeName(QFile::decodeName(bytes)) != bytes) {
        messages_.Error("The condition book " + path +
                        " could not be opened: its name is not text of the system's encoding "
                        "(UTF-8), so the PDF viewer cannot be given it. Rename the file.");
        return;
    }
    if (!shell_.OpenDocument(path))
        messages_.Error("The condition book " + path + " could not be opened.");
}

void ResourceListsView::OpenWebLink() {
    if (webLinks_->exec() != QDialog::Accepted) return;
    const int entry = webLinks_->ChosenEntry();
    if (entry < 0 || static_cast<size_t>(entry) >= kWebLinks.size()) return;
    const WebLink& link = kWebLinks[static_cast<size_t>(entry)];

    const QString file = SettingsFilePath();
    const std::string fileText = file.toLocal8Bit().toStdString();
    if (!toldSettingsFolder_ && QFileInfo(file).isDir()) {
        toldSettingsFolder_ = true;
        messages_.Message(SettingsFolderText(fileText));
    }
    const QSettings settings(file, QSettings::IniFormat);
    const QString key = QString::fromLatin1(kWebLinkSection) + "/" + link.setting;
    const QVariant value = settings.value(key, QString::fromLatin1(link.defaultSite));
    if (value.typeId() != QMetaType::QString) {
        messages_.Message(NotOneAddressText(static_cast<size_t>(entry), fileText));
        return;
    }
    const std::string site = value.toString().trimmed().toLocal8Bit().toStdString();

    const WebLinkChoice choice =
        ChooseWebLink(static_cast<size_t>(entry), site, fileText);
    if (!choice.problem.empty()) {
        messages_.Message(choice.problem);
        return;
    }
    if (!shell_.OpenWebPage(choice.address)) {
        messages_.Error("The web page " + choice.address + " could not be opened.");
        return;
    }
    // The workstation closes only after the update page was opened.
    if (choice.closesWorkstation && owner_ != nullptr)
        QTimer::singleShot(kCloseAfterUpdateMs, owner_, [owner = owner_] { owner->close(); });
}

}  // namespace racelens::workstation
