#include "ui/scripted_run.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "ui/glass_pane.h"
#include "ui/main_form.h"

namespace racelens::workstation {

namespace {

void Key(QWidget& target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &release);
    // Keys the field posts on to the pane are handled before the next one.
    QCoreApplication::processEvents();
}

}  // namespace

void StartScriptedRun(TMainForm& form, CommandTable& commands) {
    const QString pageFile = qEnvironmentVariable("RACELENS_PAGE_TEXT");
    if (pageFile.isEmpty()) return;
    const QStringList lines =
        qEnvironmentVariable("RACELENS_TYPE_LINES").split('\n', Qt::SkipEmptyParts);
    // Once the window's own steps at its showing are done (the resources
    // folder made, the history read), from the event loop.
    commands.OnWindowShown([&form, lines, pageFile] {
        QMetaObject::invokeMethod(
            &form,
            [&form, lines, pageFile] {
                for (const QString& line : lines) {
                    for (const QChar c : line)
                        Key(form.nameEdit(), c.isLetter() ? c.toUpper().unicode() : c.unicode(), c);
                    Key(form.nameEdit(), Qt::Key_Return, "\r");
                }
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::processEvents();
                QFile out(pageFile);
                if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    for (int i = 0; i < form.glass().lineCount(); ++i)
                        out.write((form.glass().LineText(i) + '\n').toUtf8());
                } else {
                    qWarning("Cannot write the page text to %s", qPrintable(pageFile));
                }
                out.close();
                // From the event loop, as a user's Alt+F4 would come. A message the
                // close raises would wait for a user who is not there: it is told on
                // standard error and the program ends with status 1.
                QTimer::singleShot(0, &form, [&form] {
                    QTimer::singleShot(0, [] {
                        QWidget* modal = QApplication::activeModalWidget();
                        if (modal == nullptr) return;
                        const auto* box = qobject_cast<QMessageBox*>(modal);
                        qWarning("The scripted run ended on a message: %s",
                                 qPrintable(box ? box->text() : modal->windowTitle()));
                        QCoreApplication::exit(1);
                    });
                    form.close();
                });
            },
            Qt::QueuedConnection);
    });
}

}  // namespace racelens::workstation
